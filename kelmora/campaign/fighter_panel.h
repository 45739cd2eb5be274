#pragma once
// The fighter panel and weapon shop in the lower middle of the team screen: the selected
// member's name, kind, statistics, icon and idle preview figure, a box per weapon of its kind
// with "BUY" or "USE", and "Dismiss".

// The weapon box of the n-th filled weapon slot (from 0): 140 x 70, in columns of two.
inline constexpr int WEAPONBOXWIDTH = 140, WEAPONBOXHEIGHT = 70;
int WeaponBoxX(int n);
int WeaponBoxY(int n);

// Draws and handles the panel for ViewingCharacter (empty when nobody is selected).
void DrawFighterPanel();
