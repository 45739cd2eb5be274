// The landscape: the ground and grass textures and the stone structure, which the terrain
// generator grabs into its map images (where pure black turns transparent, so none of them
// has any), and the drifting cloud.
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/trundell_assets/art.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgba kInk = Hex(0x1e1a16); // darkest outline; still above pure black

// Never pure black: every channel at least 12/255.
Rgba Floor(Rgba c) {
    const float m = 12.0f / 255.0f;
    return {std::max(c.r, m), std::max(c.g, m), std::max(c.b, m), c.a};
}

// Earth with layers, roots and pebbles, seamless at 500 pixels both ways (neighbouring map
// cells show the same picture side by side).
Canvas GroundTexture() {
    const int n = 500;
    Canvas c(n, n);
    c.PaintAll([](float x, float y) {
        float soil = Fbm(x / 50, y / 50, 10, 10, 5, 51u);
        float strata = Fbm(x / 125, y / 25, 4, 20, 3, 52u);
        Rgba col = Mix(Hex(0x4e3520), Hex(0x8a6240), soil);
        col = Mix(col, Hex(0x6e5236), std::clamp((strata - 0.45f) * 3, 0.0f, 1.0f) * 0.5f);
        return Floor(col);
    });
    // Pebbles, one chance per 25-pixel cell, drawn again across the wrap.
    for (int gy = 0; gy < 20; ++gy)
        for (int gx = 0; gx < 20; ++gx) {
            if (Hash2(gx, gy, 53u) > 0.35f) continue;
            float x = gx * 25 + 25 * Hash2(gx, gy, 54u), y = gy * 25 + 25 * Hash2(gx, gy, 55u);
            float r = 2.5f + 5 * Hash2(gx, gy, 56u);
            Rgba stone = Mix(Hex(0x6a6660), Hex(0xa8a298), Hash2(gx, gy, 57u));
            for (int wx = -1; wx <= 1; ++wx)
                for (int wy = -1; wy <= 1; ++wy) {
                    float cx = x + wx * n, cy = y + wy * n;
                    if (cx + r < 0 || cy + r < 0 || cx - r > n || cy - r > n) continue;
                    c.Fill(Ellipse(cx, cy + 1, r + 1, r * 0.8f + 1), Floor(Hex(0x3a2816)));
                    c.Fill(Ellipse(cx, cy, r, r * 0.8f),
                           Lit(stone, {cx - r, cy - r, cx + r, cy + r}));
                }
        }
    return c;
}

// A strip of grass laid along each ground line: blades above row 10 (the line), turf below
// fading into the earth.
Canvas GrassTexture() {
    const int w = 256, h = 24;
    Canvas c(w, h);
    c.PaintAll([](float x, float y) {
        if (y < 10) return Rgba{};
        float t = (y - 10) / 14;
        Rgba col = Mix(Hex(0x4f8a2a), Hex(0x3a5a22), t);
        float fleck = Fbm(x / 3, y / 3, 0, 0, 2, 58u);
        return Floor(
            WithAlpha(Shade(col, 0.85f + 0.3f * fleck), std::clamp(1.4f - t * 1.3f, 0.0f, 1.0f)));
    });
    Rng rng(59u);
    for (float x = 1; x < w - 1; x += rng.Range(1.5f, 3.5f)) {
        float top = rng.Range(0.5f, 7), lean = rng.Range(-2.5f, 2.5f);
        Rgba blade = Mix(Hex(0x3e7a22), Hex(0x8cc850), rng.Unit());
        c.Fill(TaperedCapsule(x, 12, std::clamp(x + lean, 0.5f, w - 0.5f), top, 1.1f, 0.3f), blade);
    }
    return c;
}

// One dressed stone block with a lit top edge and a few moss patches.
void Block(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rgba stone =
        Mix(Hex(0x7c7a72), Hex(0x96928a), Hash2(static_cast<int>(x0), static_cast<int>(y0), seed));
    c.Fill(RoundRect(x0, y0, x1, y1, 3), Floor(Hex(0x2e2a26)));
    c.Fill(RoundRect(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 2), [=](float x, float y) {
        float g = Fbm(x / 9, y / 9, 0, 0, 4, seed);
        float light = 1.0f + 0.25f * std::clamp(1 - (y - y0) / 6, 0.0f, 1.0f) -
                      0.2f * std::clamp(1 - (y1 - y) / 5, 0.0f, 1.0f);
        Rgba col = Shade(stone, light * (0.8f + 0.4f * g));
        float moss = Fbm(x / 14, y / 14, 0, 0, 3, seed + 7);
        if (moss > 0.66f) col = Mix(col, Hex(0x4e6e2e), std::min(1.0f, (moss - 0.66f) * 8));
        return Floor(col);
    });
}

// A stone structure: a lintel (rows 0-30) on two short pillars over a block of masonry
// (rows 190-415) that stands on two legs down to the ground. The game's collision lines follow
// the lintel and the masonry; the pillars and legs are scenery.
Canvas Wall() {
    Canvas c(290, 600);
    for (float x : {16.0f, 238.0f}) {
        Block(c, x, 26, x + 36, 194, 61u);
        Block(c, x, 411, x + 36, 600, 62u);
    }
    // Mortar behind the slabs, so the joints between their blocks stay solid.
    const Rgba mortar = Floor(Hex(0x2e2a26));
    c.Fill(Rect(0, 0, 290, 31), mortar);
    c.Fill(Rect(0, 190, 290, 416), mortar);
    Block(c, 0, 0, 290, 31, 63u);
    const float rows[] = {190, 246, 302, 358, 416};
    for (int r = 0; r < 4; ++r) {
        float shift = r % 2 ? 48 : 0;
        float x = 0, widths[] = {96, 110, 84, 120};
        for (int k = 0; x < 290; ++k) {
            float w = (k == 0 ? widths[r] - shift : widths[(r + k) % 4]);
            Block(c, x, rows[r], std::min(290.0f, x + w), rows[r + 1], 64u + r * 8 + k);
            x += w;
        }
    }
    return c;
}

Canvas Cloud() {
    const int w = 400, h = 200;
    Canvas c(w, h);
    c.PaintAll([=](float x, float y) {
        float dx = (x - 200) / 190, dy = (y - 118) / 78;
        float shape = 1 - (dx * dx + dy * dy * (dy > 0 ? 2.5f : 1.0f));
        float puff = Fbm(x / 40, y / 40, 0, 0, 4, 65u);
        float a = std::clamp((shape + 0.6f * (puff - 0.5f)) * 2.5f, 0.0f, 1.0f) * 0.9f;
        if (a <= 0) return Rgba{};
        float shade = 1.0f - 0.22f * std::clamp((y - 90) / 90, 0.0f, 1.0f);
        return Rgba{shade, shade, std::min(1.0f, shade + 0.03f), a};
    });
    return c;
}

} // namespace

void MakeLandscape(const std::string& root) {
    const std::string gfx = root + "/GFX/";
    WritePng(gfx + "groundtexture.png", GroundTexture());
    WritePng(gfx + "grasstexture.png", GrassTexture());
    WritePng(gfx + "wall1.png", Wall());
    WritePng(gfx + "cloud0.png", Cloud());
}
