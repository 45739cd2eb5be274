#include "kelmora/world/globals.h"

#include "common/program_globals.h"

// The world's settings get their start values only from ResetKelmoraGlobals, which the start-up
// calls first and the world's reset calls again. (The other layers' globals get theirs from their
// own resets.)
float GRAVITY, MAXSPEED;
int MapWidth, MapHeight;
int SunriseTime, SunsetTime;
float FogAmount;

float Time;

void ResetKelmoraGlobals() {
    ScreenWidth = 1280;
    ScreenHeight = 800;
    GRAVITY = 0.4f;
    MAXSPEED = 50;
    MapWidth = 300;
    MapHeight = 100;
    SunriseTime = 8;
    SunsetTime = 22;
    FogAmount = 1.0f;
    Time = 0;
}
