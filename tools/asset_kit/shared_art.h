#pragma once
// Pictures and looks that both games draw the same way.
#include "tools/asset_kit/canvas.h"

#include <cstdint>

// A round splash of blood, n x n, its edge wobbling with noise of the given scale.
Canvas BloodSplat(int n, float wobbleScale, uint32_t seed);
// A soft white puff, n x n, with noisy alpha of the given scale; the games tint it.
Canvas SmokePuff(int n, float puffScale, uint32_t seed);
// The colour of a bevelled face at the given distances from its four edges: the top and left
// rims catch the light (the bottom and right when pressed), over a rim of the given width.
Rgba Bevel(Rgba face, Rgba light, Rgba shadow, bool pressed, float top, float left, float bottom,
           float right, float width, float strength);
