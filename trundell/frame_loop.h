#pragma once
// Trundell's frame: the frame limiter, the frame count, the frame factor and the input
// snapshot, then either the main menu or one frame of the level, then the ground-line view,
// the popups, the cursor and the presentation.

namespace trundell {

// Sleeps so that a frame lasts at least 1000 / FrameLimit milliseconds (truncated): the work
// measured from the end of the previous sleep is padded to 12 milliseconds.
void LimitFrame();
// Frames counted in the last whole second (FPS).
void CountFrames();
// The mouse snapshot of this frame and the presses of R.
void TakeMouseSnapshot();
// Keys 1 and 2: a ground segment from the point where 1 was pressed to the pointer.
void UseGroundLineTool();
// Ten clouds drifting right in screen coordinates.
void DrawClouds();
// The camera eases after the first living druid, leading him toward the pointer, and his magic
// bar is drawn; nothing without one.
void FollowDruid();
// Keeps the camera within 0 and MapWidth - ScreenWidth across and not above -5000.
void ClampCamera();
// One level frame: script, ground-line tool, clouds, objects, terrain, camera, pause key.
void RunLevelFrame();
// Everything of a frame but presenting it.
void DrawTrundellFrame();
// One whole frame, presented at once.
void TrundellFrame();
// The endless loop; the program ends through the menu's "Exit" or the pause popup's "Quit".
[[noreturn]] void RunTrundell();

} // namespace trundell
