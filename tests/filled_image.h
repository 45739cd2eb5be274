#pragma once
// Images of one colour and alpha for tests of what is drawn where, and single texels changed.
#include <cstdint>

#include "platform/image.h"

// A grey-blue image, unfiltered and unmasked, every texel at this alpha.
inline Image FilledImage(int width, int height, int alpha) {
    Image image = CreateImage(width, height, 1, 0);
    Pixmap px = LockImage(image);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) WritePixel(px, x, y, uint32_t(alpha) << 24 | 0x406080);
    UnlockImage(image);
    return image;
}

inline void SetTexelAlpha(const Image& image, int x, int y, int alpha) {
    Pixmap px = LockImage(image);
    WritePixel(px, x, y, uint32_t(alpha) << 24 | 0x406080);
    UnlockImage(image);
}
