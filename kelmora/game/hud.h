#pragma once
// The match HUD: the turn clock at the top centre, one panel per fighter of each side down the
// left (player) and right (enemy) edges, and the mini-map at the bottom centre. It changes
// nothing but the drawing state.
#include <string>

class TTeams;

// Draws the HUD of this match frame.
void DrawGUI();

// The clock's two LCD digits for the time left: whole seconds, any part of one counting whole.
std::string TurnClockText(float msLeft);
// The health share of a fighter's panel bar: health / full health, 0 when that is no number.
float HealthShare(float health, float fullHealth);
// The panels of a side's fighters from (x, 10) downward; the acting fighter's is moved by
// actingShift.
void DrawFighterPanels(const TTeams& team, int x, int actingShift);
