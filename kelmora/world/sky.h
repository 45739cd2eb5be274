#pragma once
// The sky: a colour for the time of day, which becomes the next frame's clear colour, and the
// sun on its ellipse about the middle of the screen's bottom edge.
#include "platform/image.h"

extern Image SunIMG; // "map\sun.jpg", handle at its centre

struct SkyColour {
    int r = 0, g = 0, b = 0;
    bool operator==(const SkyColour&) const = default;
};
// The sky at time t (hours): night, dawn, day or dusk.
SkyColour SkyColourAt(float t);
// The sun's centre on the screen at time t.
void SunPosition(float t, float& x, float& y);

// Sets the clear colour and draws the sun additively; leaves ALPHABLEND. Returns 0.
int DrawSky();
