#include "kelmora/world/globals.h"

#include "common/program_globals.h"

// Start values are set in one place, ResetKelmoraGlobals, which start-up calls first.
int Framelimit;
float GRAVITY, MAXSPEED;
int MapWidth, MapHeight;
int SunriseTime, SunsetTime;
float FogAmount;
int OnClosedList;

int CurTime, PrevTime;
float ElapsedTime;
int FPS, ElapsedLoops, CheckFPS;
int PrevMouseY;
float CameraX, CameraY;
float CameraShake;
float Time;
int UpdateCh;
ImageFont Font1, Font2;
int ComputerPlaysBothSides;

void ResetKelmoraGlobals() {
    ScreenWidth = 1280;
    ScreenHeight = 800;
    Framelimit = 60;
    GRAVITY = 0.4f;
    MAXSPEED = 50;
    MapWidth = 300;
    MapHeight = 100;
    SunriseTime = 8;
    SunsetTime = 22;
    FogAmount = 1.0f;
    OnClosedList = 10;
    CurTime = PrevTime = 0;
    ElapsedTime = 0;
    FPS = ElapsedLoops = CheckFPS = 0;
    PrevMouseY = 0;
    CameraX = 0;
    CameraY = 1200;
    CameraShake = 0;
    Time = 0;
    UpdateCh = 0;
    Font1.reset();
    Font2.reset();
    ComputerPlaysBothSides = 0;
}
