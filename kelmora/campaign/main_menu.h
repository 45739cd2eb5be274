#pragma once
// The main menu: four boxes on the left of the title art, "New Campaign", "Load Campaign",
// "Options" and "Quit", each acting on the press of the left button over it.

// Box k (0 to 3) is 350 x 80 at (100, 300 + 110 k).
inline constexpr int MAINMENUX = 100, MAINMENUY = 300, MAINMENUSTEP = 110;
inline constexpr int MAINMENUWIDTH = 350, MAINMENUHEIGHT = 80;
// Where tests and tools press "New Campaign": inside its box, on a spot of the team screen that
// the press opens with nothing to press (left of the roster slots, between the hire list's
// buttons).
inline constexpr int NEWCAMPAIGNX = MAINMENUX + 100, NEWCAMPAIGNY = MAINMENUY + MAINMENUHEIGHT / 2;

// Draws the boxes and runs the action of the one pressed in this frame.
void DrawMainMenu();
