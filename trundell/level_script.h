#pragma once
// The script of the level being played: set-up, the tutorial's texts, the waves and the end.
// (Stand-in: places the druid, the terrain and the sky in the first frame, then waits.)

namespace trundell {

// One frame of the level script; called at the start of every level frame.
void UpdateLevel();

} // namespace trundell
