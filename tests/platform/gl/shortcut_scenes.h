#pragma once
// Scenes drawn twice, with the drawing layer's pixel shortcuts and without, for the tests that
// compare the two pictures byte for byte.
#include <functional>

#include "gl_fixture.h"
#include "platform/gl_backend.h"

// An image whose every texel differs from its neighbours, with see-through and half-seen
// texels (none when opaque), so that a sample one texel off or a blend of neighbours shows.
inline Image Patterned(int w, int h, int flags, bool opaque = false) {
    Pixmap p = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = opaque                 ? 0xff
                                   : (x + y) % 7 == 0     ? 0
                                   : (x * 3 + y) % 5 == 0 ? 0x80
                                                          : 0xff;
            WritePixel(p, x, y,
                       alpha << 24 | (x * 37 + y * 11) % 256 << 16 | (x * 13 + y * 29) % 256 << 8 |
                           (x * y * 7 + 40) % 256);
        }
    }
    return LoadImage(p, flags);
}

// A fixed walk of clip rectangles and offsets over the screen.
struct Walk {
    unsigned state = 12345;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};

// The screen after the scene, drawn with the pixel shortcuts on or off.
inline Pixmap DrawnWith(bool shortcuts, const std::function<void()>& scene) {
    SetPixelShortcuts(shortcuts);
    SetClsColor(30, 60, 90);
    Cls();
    scene();
    SetViewport(0, 0, SCREEN_W, SCREEN_H);
    const Pixmap p = GrabPixmap(0, 0, SCREEN_W, SCREEN_H);
    Flip(0);
    SetPixelShortcuts(true);
    return p;
}
