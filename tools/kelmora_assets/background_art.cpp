// The three parallax backgrounds: one seamless skyline panorama of 3072 pixels, cut into three
// pictures of 1280 whose last 256 columns repeat the start of the next one in the cycle. The game
// lays the next picture over those columns, so the panorama is opaque or clear throughout (but
// for its shapes' smooth one-pixel edges): a see-through pixel would show twice as strong there.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/kelmora_assets/art.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kCycle = 3072, kHeight = 1024, kPicture = 1280, kStep = 1024;

// Draws a shape three times, a cycle apart, so shapes that cross the seam wrap around.
void FillWrapped(Canvas& c, const std::function<Shape(float dx)>& make, const Paint& paint) {
    for (float dx : {-static_cast<float>(kCycle), 0.0f, static_cast<float>(kCycle)})
        c.Fill(make(dx), [&, dx](float x, float y) { return paint(x - dx, y); });
}

struct Layer {
    Rgba body, windowLight;
    float minTop, maxTop, alpha;
    int minWidth, maxWidth;
    uint32_t seed;
};

void Towers(Canvas& c, const Layer& l) {
    Rng rng(l.seed);
    float x = 0;
    while (x < kCycle) {
        float w = static_cast<float>(rng.Int(l.minWidth, l.maxWidth));
        if (x + w > kCycle) w = kCycle - x;
        float top = rng.Range(l.minTop, l.maxTop);
        float x0 = x, x1 = x + w - rng.Range(2, 10);
        int roof = rng.Int(0, 3);
        uint32_t wseed = rng.Next();
        Paint body = [&, top, wseed, x0](float px, float py) {
            Rgba col = Shade(l.body, 1.0f - 0.25f * (py - top) / (kHeight - top));
            // Lit windows on a grid, sparse and in two colours.
            int cx = static_cast<int>((px - x0) / 7), cy = static_cast<int>((py - top) / 9);
            float fx = std::fmod(px - x0, 7.0f), fy = std::fmod(py - top, 9.0f);
            if (py > top + 10 && fx > 2 && fx < 5 && fy > 2 && fy < 6) {
                float h = Hash2(cx, cy, wseed);
                if (h < 0.16f)
                    col = Mix(col, l.windowLight, 0.85f);
                else if (h < 0.2f)
                    col = Mix(col, Hex(0x70e8ff), 0.7f);
            }
            col.a = l.alpha;
            return col;
        };
        FillWrapped(
            c, [=](float dx) { return Rect(x0 + dx, top, x1 + dx, kHeight); }, body);
        float mid = (x0 + x1) / 2;
        if (roof == 1) { // antenna with a warning light
            FillWrapped(
                c, [=](float dx) { return Rect(mid - 1 + dx, top - 40, mid + 1 + dx, top); },
                [&](float, float) { return WithAlpha(l.body, l.alpha); });
            FillWrapped(
                c, [=](float dx) { return Circle(mid + dx, top - 41, 2.2f); },
                [](float, float) { return Hex(0xff5040); });
        } else if (roof == 2) { // dome
            FillWrapped(
                c, [=](float dx) { return Ellipse(mid + dx, top, (x1 - x0) / 2, 14); },
                [&](float, float) { return WithAlpha(Shade(l.body, 1.1f), l.alpha); });
        } else if (roof == 3) { // stepped crown
            FillWrapped(
                c,
                [=](float dx) {
                    return Rect(x0 + w * 0.2f + dx, top - 18, x1 - w * 0.2f + dx, top);
                },
                [&](float, float) { return WithAlpha(l.body, l.alpha); });
        }
        x += w;
    }
}

// The great arena ring far away: two glowing elliptic rails.
void ArenaRing(Canvas& c) {
    const Rgba rail = Mix(Hex(0x2c3350), Hex(0x8fe9ff), 0.55f);
    for (int k = 0; k < 2; ++k) {
        float cx = 1700, cy = 560.0f + 30 * k, rx = 520.0f - 40 * k, ry = 120.0f - 12 * k;
        Shape ring = Subtract(Ellipse(cx, cy, rx, ry), Ellipse(cx, cy, rx - 6, ry - 4));
        c.Fill(Intersect(ring, Rect(0, 0, kCycle, cy + 10)), [&](float, float) { return rail; });
    }
    c.Fill(Rect(1160, 560, 2240, 700), [](float x, float y) {
        float rib = std::fmod(x, 40.0f) < 4 ? 1.15f : 1.0f;
        return Shade(Hex(0x2c3350), rib * (1.0f - (y - 560) / 600));
    });
}

Canvas Panorama() {
    Canvas c(kCycle, kHeight);
    ArenaRing(c);
    Towers(c, {Hex(0x30385a), Hex(0xffc870), 420, 640, 1.0f, 50, 150, 501u});
    Towers(c, {Hex(0x1d2238), Hex(0xffb050), 640, 800, 1.0f, 70, 200, 502u});
    c.Fill(Rect(0, 860, kCycle, kHeight),
           [](float, float y) { return Shade(Hex(0x141828), 1.0f - (y - 860) / 400); });
    return c;
}

} // namespace

void MakeBackgrounds(const std::string& root) {
    // Cut from the finished bytes, so the repeated columns match exactly.
    std::vector<uint8_t> pano = Panorama().ToRgba8();
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> pic(static_cast<size_t>(kPicture) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kPicture; ++x)
                for (int c = 0; c < 4; ++c)
                    pic[(static_cast<size_t>(y) * kPicture + x) * 4 + c] =
                        pano[(static_cast<size_t>(y) * kCycle + (i * kStep + x) % kCycle) * 4 + c];
        WritePngRgba(root + "/map/background" + std::to_string(i) + ".png", kPicture, kHeight, pic);
    }
}
