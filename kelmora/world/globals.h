#pragma once
// Kelmora's program-wide constants, the world's settings and the time of day.
// Everything here lives for the whole run; ResetKelmoraGlobals puts it back to its start values
// (tests call it between cases).
#include <cstdint>

// Hit codes of the map's hit layer.
inline constexpr int BARRICADE = 4;
inline constexpr int LADDERS = 6;
inline constexpr int BRIDGE = 7;
inline constexpr int STAIRSRIGHT = 8;
inline constexpr int STAIRSLEFT = 9;
inline constexpr int DOORLEFTOPEN = 10;
inline constexpr int DOORLEFTUNLOCKED = 11;
inline constexpr int DOORLEFTCLOSED = 12;
inline constexpr int DOORLEFTLOCKED = 13;
inline constexpr int DOORRIGHTOPEN = 14;
inline constexpr int DOORRIGHTUNLOCKED = 15;
inline constexpr int DOORRIGHTCLOSED = 16;
inline constexpr int DOORRIGHTLOCKED = 17;

// Sky colours at night and by day.
inline constexpr int NightR = 0, NightG = 15, NightB = 34;
inline constexpr int DayR = 149, DayG = 89, DayB = 0;

// Side of a map cell (and of a tile image) in world pixels.
inline constexpr int TILE_SIZE = 32;

// Settings (the screen size and the frame factor are the toolkit's, common/program_globals.h).
extern float GRAVITY;   // per frame unit
extern float MAXSPEED;  // speed limit of tile movement
extern int MapWidth;    // highest cell index in x (300 until a map is loaded)
extern int MapHeight;   // highest cell index in y (100 until a map is loaded)
extern int SunriseTime; // hours
extern int SunsetTime;
extern float FogAmount; // fog alpha

// The time of day in hours, 0 to below 24.
extern float Time;

// Every global above back to its start value, and the toolkit's screen size to 1280 x 800.
void ResetKelmoraGlobals();
