// Widget skins. The buttons are nine-cell skins cut at 14, 20, 40 and 50 pixels: the edges are
// tiled along their length and the centre in both directions, so those parts stay uniform along
// the tiling direction. Light colours, so that tints and black labels read on them.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/shared_art.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/palette.h"

#include <cmath>

using namespace palette;

namespace {

struct ButtonLook {
    Rgba face, rim, light, shadow;
    bool pressed;
};

// Distance of a pixel inside the 36 x 36 button body to its nearest edge, by side.
Canvas Button(const ButtonLook& b) {
    Canvas c(64, 64);
    const float x0 = 14, y0 = 14, x1 = 50, y1 = 50;
    c.Fill(RoundRect(x0, y0, x1, y1, 5), b.rim);
    c.Fill(RoundRect(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 3.5f), [&](float x, float y) {
        float top = y - y0, left = x - x0, bottom = y1 - y, right = x1 - x;
        return Bevel(b.face, b.light, b.shadow, b.pressed, top, left, bottom, right, 5, 0.8f);
    });
    return c;
}

Canvas Frame() {
    // 18 x 18: 6-pixel corners and edges, the inside left empty.
    Canvas c(18, 18);
    Rgba line = Hex(0xbfe9ff), dark = Hex(0x0b1016);
    c.Fill(Rect(0, 0, 18, 2), line);
    c.Fill(Rect(0, 16, 18, 18), line);
    c.Fill(Rect(0, 0, 2, 18), line);
    c.Fill(Rect(16, 0, 18, 18), line);
    c.Fill(Rect(2, 2, 16, 3), dark);
    c.Fill(Rect(2, 15, 16, 16), dark);
    c.Fill(Rect(2, 2, 3, 16), dark);
    c.Fill(Rect(15, 2, 16, 16), dark);
    // Corner brackets in neon.
    for (float x : {0.0f, 12.0f})
        for (float y : {0.0f, 12.0f}) {
            float bx = x == 0 ? 0 : 14, by = y == 0 ? 0 : 14;
            c.Fill(Rect(x, by, x + 6, by + 4), kNeon);
            c.Fill(Rect(bx, y, bx + 4, y + 6), kNeon);
        }
    c.Clear(3, 3, 15, 15);
    return c;
}

Canvas MenuBack() {
    Canvas c(512, 256);
    c.PaintAll([](float x, float y) {
        float brush = Fbm(x / 64, y / 1.5f, 0, 0, 3, 701u) - 0.5f;
        Rgba col = Mix(Hex(0xdce4ec), Hex(0xb7c4d1), y / 256);
        col = Shade(col, 1.0f + brush * 0.06f);
        // A faint hexagonal mesh.
        float hx = std::fmod(x, 24.0f),
              hy = std::fmod(y + (static_cast<int>(x / 24) % 2) * 7, 14.0f);
        if (hx < 1 || hy < 1) col = Shade(col, 0.97f);
        col.a = 1;
        return col;
    });
    c.Fill(Rect(0, 0, 512, 3), Hex(0x8fb8d6));
    return c;
}

// Seven-segment digits, 1 : 2, white on transparent, the unlit segments faintly shown.
Canvas Digit(int d) {
    static const int kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const float w = 40, h = 80, t = 4.2f, m = 6, mid = h / 2;
    // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle
    const float seg[7][4] = {{m + 3, m, w - m - 3, m},           {w - m, m + 3, w - m, mid - 3},
                             {w - m, mid + 3, w - m, h - m - 3}, {m + 3, h - m, w - m - 3, h - m},
                             {m, mid + 3, m, h - m - 3},         {m, m + 3, m, mid - 3},
                             {m + 3, mid, w - m - 3, mid}};
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    for (int s = 0; s < 7; ++s) {
        bool on = kSegments[d] & (1 << s);
        c.Fill(Capsule(seg[s][0], seg[s][1], seg[s][2], seg[s][3], t),
               Rgba{1, 1, 1, on ? 1.0f : 0.1f});
    }
    return c;
}

} // namespace

void MakeWidgets(const std::string& root) {
    WritePng(root + "/GFX/upbutton.png",
             Button({Hex(0xc9d5e1), Hex(0x2c3a4a), Hex(0xf4f9ff), Hex(0x8093a8), false}));
    WritePng(root + "/GFX/glowbutton.png",
             Button({Hex(0xe2f6ff), Hex(0x22b8d8), Hex(0xffffff), Hex(0x8fc9dc), false}));
    WritePng(root + "/GFX/downbutton.png",
             Button({Hex(0xa9b7c6), Hex(0x1d2733), Hex(0xd6e0ea), Hex(0x66788c), true}));
    WritePng(root + "/GFX/Menuframe.png", Frame());
    WriteJpeg(root + "/GFX/Menuback.jpg", MenuBack(), 90);
    for (int d = 0; d < 10; ++d) WritePng(root + "/GFX/LCD" + std::to_string(d) + ".png", Digit(d));
}
