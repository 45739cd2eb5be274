#pragma once
// The mini-map: one pixel per hit cell, built once after the map loads, with a square for every
// living fighter drawn over it each frame.
#include <cstdint>

#include "platform/image.h"

extern Pixmap MiniMapPIX; // 301 x 101, made at start-up before the map is loaded
extern Image MiniMapIMG;

// Makes the pixel buffer for the default map size.
void MakeMiniMap();
// The colour (0xAARRGGBB) of a hit code, given the colour written just before it; black is
// transparent.
uint32_t MiniMapColour(int code, uint32_t previous);
// Writes every cell and the white border, then makes MiniMapIMG from the buffer. Returns 0.
int UpdateMiniMap();
// The picture at (x, y) at alpha 0.5 and the fighter squares; width and height are not used.
// Leaves white and alpha 1. Returns 0.
int DrawMiniMap(int x, int y, int width, int height);
