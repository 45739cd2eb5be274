#include "kelmora/world/globals.h"

#include "common/program_globals.h"

int Framelimit = 60;
int TILE_SIZE = 32;
float GRAVITY = 0.4f;
float MAXSPEED = 50;
int MapWidth = 300;
int MapHeight = 100;
int SunriseTime = 8;
int SunsetTime = 22;
float FogAmount = 1.0f;
int OnClosedList = 10;

int CurTime = 0, PrevTime = 0;
float ElapsedTime = 0;
int FPS = 0, ElapsedLoops = 0, CheckFPS = 0;
int PrevMouseY = 0;
float CameraX = 0, CameraY = 1200;
float CameraShake = 0;
float Time = 0;
int UpdateCh = 0;
ImageFont Font1, Font2;

void ResetKelmoraGlobals() {
    ScreenWidth = 1280;
    ScreenHeight = 800;
    Framelimit = 60;
    TILE_SIZE = 32;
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
}
