#pragma once
// The global drawing state shared by every drawing call (platform/graphics.h sets and reads it).
#include "platform/blend_mode.h"
#include "platform/draw_backend.h"
#include "platform/font.h"

struct DrawState {
    int width = 0, height = 0; // the window's (or the recording's) size
    int hertz = 60;
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    BlendMode blend = MASKBLEND;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    ClipRect viewport;
    int clsR = 0, clsG = 0, clsB = 0;
    ImageFont font; // nullptr: the built-in font
    // R(rotation) x S(scale), kept in step with rotation and scale.
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
};

DrawState& State();
// The initial state of a new window of that size.
void ResetDrawState(int width, int height, int hertz);
