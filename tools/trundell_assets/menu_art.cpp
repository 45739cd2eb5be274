// The parchment look of the menus and popups: the parchment itself (stretched over each box),
// the carved frame whose pieces are cut from menuimg.png, the button skins (multiplied over the
// parchment, so they are opaque and light), the cursor and the tick of a passed level.
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/shared_art.h"
#include "tools/trundell_assets/art.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgba kInk = Hex(0x1c140e);

// Soft, large blotches only: the game stretches it to boxes of very different shapes.
Canvas Parchment() {
    const int w = 512, h = 256;
    Canvas c(w, h);
    c.PaintAll([=](float x, float y) {
        float blot = Fbm(x / 90, y / 45, 0, 0, 4, 71u);
        float fibre = Fbm(x / 6, y / 30, 0, 0, 2, 72u);
        float ex = std::min(x, w - x) / 40, ey = std::min(y, h - y) / 20;
        float edge = std::clamp(std::min(ex, ey), 0.0f, 1.0f);
        Rgba col = Mix(Hex(0xc9a86e), Hex(0xf1dfb4), 0.35f + 0.65f * blot);
        col = Shade(col, (0.94f + 0.08f * fibre) * (0.85f + 0.15f * edge));
        return col;
    });
    return c;
}

// The frame picture, 310 x 200: a carved wooden moulding round a box whose inside is the
// rectangle (45, 51)-(264, 146), with round bosses at the corners. Pieces of it are tiled along
// the edges (top 122..183, bottom 122..183, left rows 94..145, right rows 98..144), so the
// moulding is the same all along each edge and the bosses keep clear of those pieces.
Canvas FrameArt() {
    Canvas c(310, 200);
    const float x0 = 45, y0 = 51, x1 = 264, y1 = 147, band = 16;
    Rgba wood = Hex(0x6a4424), gold = Hex(0xd8b050);
    // Moulding: dark outer line, wood with a light ridge, a gold bead next to the box.
    auto moulding = [&](float d) { // d: distance outward from the box edge
        float t = d / band;
        Rgba col = Shade(wood, 0.75f + 0.5f * std::sin(t * 3.14159f));
        if (d < 3) col = Shade(gold, 0.8f + 0.1f * d);
        if (d > band - 1.5f) col = kInk;
        return col;
    };
    c.PaintAll([&](float x, float y) {
        float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
        float d = std::max(dx, dy);
        if (d < 0 || d > band) return Rgba{};
        // Corners: take the larger distance so the mitres meet diagonally.
        return moulding(d);
    });
    // Bosses: top ones centred just outside the top corners, bottom ones below the bottom
    // corners (the bottom corner pieces start at row 142 and reach 45 pixels left).
    auto boss = [&](float cx, float cy, float r) {
        Lined(c, Circle(cx, cy, r), Lit(wood, {cx - r, cy - r, cx + r, cy + r}, 0.4f, 73u), kInk);
        c.Fill(Subtract(Circle(cx, cy, r * 0.62f), Circle(cx, cy, r * 0.42f)), gold);
        c.Fill(Circle(cx, cy, r * 0.22f), gold);
    };
    boss(x0 - 8, y0 - 8, 14);
    boss(x1 + 8, y0 - 8, 14);
    boss(x0 - 8, y1 + 22, 12);
    boss(x1 + 8, y1 + 22, 12);
    return c;
}

struct ButtonLook {
    Rgba face, light, shadow;
    bool pressed;
};

// 64 x 64, cut by the game at 14, 20, 40 and 50: the edges are the same along their length.
// Opaque everywhere, since the game multiplies it over the parchment.
Canvas Button(const ButtonLook& b) {
    Canvas c(64, 64, Hex(0xffffff));
    const float x0 = 14, y0 = 14, x1 = 50, y1 = 50;
    c.PaintAll([&](float x, float y) {
        if (x < x0 || y < y0 || x > x1 || y > y1) return Hex(0xffffff);
        float top = y - y0, left = x - x0, bottom = y1 - y, right = x1 - x;
        float edge = std::min({top, left, bottom, right});
        if (edge < 1.5f) return Hex(0x6a5030); // rim
        return Bevel(b.face, b.light, b.shadow, b.pressed, top, left, bottom, right, 6, 0.7f);
    });
    return c;
}

Canvas Cursor() {
    Canvas c(32, 32);
    c.Glow(16, 16, 12, Hex(0x70a0ff), 0.6f);
    Shape ring = Subtract(Circle(16, 16, 9), Circle(16, 16, 6.5f));
    c.Fill(Grow(ring, 1), kInk);
    c.Fill(ring, Hex(0xdce8ff));
    for (int k = 0; k < 4; ++k) {
        float a = k * 1.5708f, ca = std::cos(a), sa = std::sin(a);
        Shape tick = Capsule(16 + ca * 10, 16 + sa * 10, 16 + ca * 15, 16 + sa * 15, 1.0f);
        c.Fill(Grow(tick, 1), kInk);
        c.Fill(tick, Hex(0xdce8ff));
    }
    c.Fill(Circle(16, 16, 1.5f), Hex(0xffffff));
    return c;
}

// A bold dark tick; the menu tints it cream-coloured over the level's box.
Canvas Tick() {
    Canvas c(24, 24);
    Shape tick = Union(Capsule(4, 13, 9, 19, 2.2f), Capsule(9, 19, 20, 4, 2.2f));
    c.Fill(Grow(tick, 1), kInk);
    c.Fill(tick, Hex(0x2e6a1e));
    return c;
}

} // namespace

void MakeMenuArt(const std::string& root) {
    const std::string gfx = root + "/GFX/";
    WritePng(gfx + "pergamenttexture.png", Parchment());
    WritePng(gfx + "menuimg.png", FrameArt());
    WritePng(gfx + "upbutton.png", Button({Hex(0xe6d8bc), Hex(0xfff8e8), Hex(0x9a8060), false}));
    WritePng(gfx + "glowbutton.png", Button({Hex(0xfffbea), Hex(0xffffff), Hex(0xc8a050), false}));
    WritePng(gfx + "downbutton.png", Button({Hex(0xd8c8a8), Hex(0xffffff), Hex(0x8a7050), true}));
    WritePng(gfx + "cursor.png", Cursor());
    WritePng(gfx + "YesSymbol.png", Tick());
}
