#pragma once
// The main menu and the teardown of a level.
// (Stand-in menu: the boulder at rest and the bottom bar; "Level Mode" starts the tutorial.)

namespace trundell {

// One menu frame, in screen coordinates; may choose a level (Menu 0, Level set).
void DrawMenu();
// Empties the world after a level: every particle, character, rock, stone, ground segment and
// remaining body, in this order; LevelTimer and LevelState back to 0.
void NullEverything();

} // namespace trundell
