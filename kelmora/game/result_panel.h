#pragma once
// The result panel over a finished match: each side's points and reward, and the OK that pays
// the player's team and hands over to the league flow.
#include "kelmora/fighters/turn_flow.h"

// Panel size and its top-left corner (the window's centre less half the panel).
inline constexpr int RESULTPANELSIZE = 400;
int ResultPanelX();
int ResultPanelY();

// Draws the panel for the scored match; its OK is AcceptMatchResult.
void DrawResultPanel(const SideCount& players, const SideCount& enemies);
