#pragma once
// The main menu (the falling-boulder intro, the bar of three buttons and the level list) and the
// teardown of a level.

namespace trundell {

// Screen places of the menu.
inline constexpr int MENU_PANEL_Y = 150; // top of the level list panel, 700 x 480
inline constexpr int MENU_ENTRY_STEP = 40, MENU_COLUMN_STEP = 180;

// One menu frame, in screen coordinates; may choose a level (Menu 0, Level set) and ends the
// program on "Exit".
void DrawMenu();
// Empties the world after a level: every particle, character, rock, stone, ground segment and
// remaining body, in this order; LevelTimer and LevelState back to 0.
void NullEverything();

} // namespace trundell
