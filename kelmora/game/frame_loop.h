#pragma once
// Kelmora's frame: time and input are sampled, then either the campaign menu or a match runs,
// popups are serviced and the frame is presented.

extern int CurTime, PrevTime; // clock at the start of this frame and of the previous one
extern float ElapsedTime;     // seconds since the previous frame
// The frame count (common/frame_rate.h): the frames of the last whole second, those counted
// since, and the clock time at which this count ends.
extern int FPS, ElapsedLoops, CheckFPS;
extern int PrevMouseY; // pointer y of the previous frame

// Seconds since the previous frame and the frame factor, kept within 0.1 and 10.
void UpdateFrameTime();
// Frames counted in the last whole second (FPS).
void CountFrames();
// The mouse snapshot of this frame.
void TakeMouseSnapshot();
// The camera follows the acting fighter, shakes and stays inside the map.
void MoveCamera();
// One match frame: debug keys, camera, sky, backgrounds, tiles, fighters, particles, light,
// time of day, HUD and turn logic, and Esc's quit popup.
void RunMatchFrame();
// Everything of a frame but presenting it.
void DrawKelmoraFrame();
// One whole frame, presented at the display's pace.
void KelmoraFrame();
// The endless loop; the program ends through a quit action.
[[noreturn]] void RunKelmora();
