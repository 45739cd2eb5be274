#pragma once
// The program globals that the shared toolkit reads. Each program fills them: the frame factor
// and the mouse snapshot once per frame, the screen size, the skins and the LCD digits at
// start-up. Tests put them back with ResetProgramGlobals.
#include <array>

#include "platform/image.h"

// Frame factor of this frame: every per-frame speed, rate and timer is multiplied by it.
extern float FPSfactor;

// Mouse snapshot, sampled once per frame. MouseUp1: the left button was down in the previous
// frame and is up now. MouseYspeed: the pointer's vertical movement since the previous frame.
// MouseDown2 and KeyHitR are read by Trundell only, MouseYspeed by Kelmora only.
extern int MouseHit1, MouseHit2, MouseDown1, MouseUp1, MouseYspeed;
extern int MouseDown2, KeyHitR;

// The window size in pixels.
extern int ScreenWidth, ScreenHeight;

// Widget skins and the popup background (Kelmora's; Trundell loads only the button skins).
extern Image UpButton, GlowButton, DownButton, MenuFrame, MenuBack;
// The digit images 0 to 9 of DrawLCD.
extern std::array<Image, 10> LCDletters;

// Every global above back to its start value: 0, empty, no images; and no popups listed.
void ResetProgramGlobals();
