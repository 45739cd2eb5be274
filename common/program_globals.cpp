/*
 * Defines the toolkit globals with start values of zero and empty images; ResetProgramGlobals
 * restores those same values and also clears PopUpList, so each test starts from the same state.
 */
#include "common/program_globals.h"

#include "common/popups.h"

float FPSfactor = 0;
int MouseHit1 = 0, MouseHit2 = 0, MouseDown1 = 0, MouseUp1 = 0, MouseYspeed = 0;
int MouseDown2 = 0, KeyHitR = 0;
int ScreenWidth = 0, ScreenHeight = 0;
Image UpButton, GlowButton, DownButton, MenuFrame, MenuBack;
std::array<Image, 10> LCDletters;

void ResetProgramGlobals() {
    FPSfactor = 0;
    MouseHit1 = MouseHit2 = MouseDown1 = MouseUp1 = MouseYspeed = 0;
    MouseDown2 = KeyHitR = 0;
    ScreenWidth = ScreenHeight = 0;
    UpButton = GlowButton = DownButton = MenuFrame = MenuBack = Image();
    LCDletters.fill(Image());
    PopUpList.Clear();
}
