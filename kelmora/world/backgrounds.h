#pragma once
// The parallax backgrounds and the drifting fog, drawn behind the tiles.
#include <array>

#include "platform/image.h"

// "map\background0.png" to "map\background2.png", repeated every 1024 screen pixels.
extern std::array<Image, 3> BackGroundImages;
extern Image FogIMG;      // "map\fog.png", repeated every 512 pixels
extern float FogMovement; // horizontal drift of the fog, 0 down to -512

// Where copy k (-1, 0, 1) of the backgrounds goes for a camera, and which image it shows.
struct BackgroundCopy {
    float x = 0, y = 0;
    bool drawn = false;
    int index = 0; // 0..2, only for a copy that is drawn
};
BackgroundCopy BackgroundPlacement(float x_offset, float y_offset, int k);
// Where fog copy (k, m) goes, k -1..3, m 0..2; false when it lies off the screen.
bool FogPlacement(float x_offset, float y_offset, int k, int m, float& x, float& y);
// One frame of the fog's drift.
void StepFog();
// No backgrounds, no fog, no drift, and nothing known of the tiles.
void ResetBackgrounds();

// Draws the backgrounds and the fog; leaves alpha 1. Returns 0.
int RenderFog(float x_offset, float y_offset);
