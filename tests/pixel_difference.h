#pragma once
// Pixel-for-pixel comparison of two back-buffer grabs of the same size, for tests that draw a
// frame two ways that must not differ.
#include <cstddef>

#include "platform/image.h"

// The pixels whose colour (red, green or blue byte) differs.
inline int DifferentPixels(const Pixmap& a, const Pixmap& b) {
    int n = 0;
    for (size_t i = 0; i < a->pixels.size(); i += 4)
        n += a->pixels[i] != b->pixels[i] || a->pixels[i + 1] != b->pixels[i + 1] ||
             a->pixels[i + 2] != b->pixels[i + 2];
    return n;
}
