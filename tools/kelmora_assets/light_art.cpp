// The light patterns laid over the map (multiplied, so bright with soft variation and never
// black), the sun, the muzzle-flash glow and the drifting fog.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/kelmora_assets/art.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPattern = 640;
constexpr float kMinChannel = 24.0f / 255.0f;

Rgba KeepLit(Rgba c) {
    return {std::max(c.r, kMinChannel), std::max(c.g, kMinChannel), std::max(c.b, kMinChannel), 1};
}

// Diagonal shafts of light, seamless at 640: stripes along x + y with a whole number of periods.
float Shafts(float x, float y) {
    float u = (x + y) / kPattern; // one period across the pattern
    float s = 0.5f + 0.5f * std::sin(u * 2 * static_cast<float>(M_PI) * 3);
    float t = 0.5f + 0.5f * std::sin(u * 2 * static_cast<float>(M_PI) * 5 + 1.3f);
    return s * s * 0.6f + t * t * t * 0.4f;
}

// Ambient light over open space: cool, bright, with shafts and slow blotches.
Canvas Backlight() {
    Canvas c(kPattern, kPattern);
    c.PaintAll([](float x, float y) {
        float n = Fbm(x / 80.0f, y / 80.0f, 8, 8, 4, 101u);
        float l = 0.72f + 0.18f * Shafts(x, y) + 0.22f * (n - 0.5f);
        Rgba tint = Hex(0xd9ecff);
        return KeepLit(Shade(tint, std::clamp(l, 0.3f, 1.0f)));
    });
    return c;
}

// Over walls and panels: grime, rust streaks and pools of light.
Canvas Overlay() {
    Canvas c(kPattern, kPattern);
    c.PaintAll([](float x, float y) {
        float grime = Fbm(x / 40.0f, y / 40.0f, 16, 16, 5, 202u);
        float streak = Fbm(x / 8.0f, y / 128.0f, 80, 5, 3, 203u); // vertical drips
        float pool = Fbm(x / 160.0f, y / 160.0f, 4, 4, 2, 204u);
        float l = 0.62f + 0.35f * (pool - 0.5f) * 2 * 0.5f + 0.25f * (grime - 0.5f) -
                  0.12f * std::max(0.0f, streak - 0.55f) * 4;
        Rgba tint = Mix(Hex(0xe6eef8), Hex(0xf2dcc0), std::clamp(grime * 1.4f - 0.5f, 0.0f, 1.0f));
        return KeepLit(Shade(tint, std::clamp(l + 0.18f, 0.25f, 1.0f)));
    });
    return c;
}

Canvas Sun() {
    const int size = 256;
    Canvas c(size, size, Rgba{0, 0, 0, 1});
    c.PaintAll([&](float x, float y) {
        float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
        float core = std::clamp((0.16f - d) / 0.04f, 0.0f, 1.0f);
        float halo = std::pow(std::max(0.0f, 1.0f - d), 2.6f);
        Rgba glow = Mix(Hex(0xff7a1a), Hex(0xffe6a8), halo);
        Rgba out = Shade(glow, std::min(1.0f, halo * 1.1f));
        out = Mix(out, Hex(0xfffbef), core);
        out.a = 1;
        return out;
    });
    return c;
}

Canvas LightImage() {
    const int size = 128;
    Canvas c(size, size, Rgba{0, 0, 0, 1});
    c.PaintAll([&](float x, float y) {
        float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
        float f = std::pow(std::max(0.0f, 1.0f - d), 2.2f);
        Rgba glow = Mix(Hex(0xff9a3c), Hex(0xfff4d0), std::min(1.0f, f * 1.6f));
        Rgba out = Shade(glow, f);
        out.a = 1;
        return out;
    });
    return c;
}

Canvas Fog() {
    const int size = 512;
    Canvas c(size, size);
    c.PaintAll([](float x, float y) {
        float n = Fbm(x / 128.0f, y / 64.0f, 4, 8, 5, 301u);
        float wisp = std::clamp((n - 0.42f) / 0.4f, 0.0f, 1.0f);
        return Rgba{0.78f, 0.86f, 0.95f, wisp * wisp * 0.22f};
    });
    return c;
}

} // namespace

void MakeLightPatterns(const std::string& root) {
    WriteJpeg(root + "/map/backlight.jpg", Backlight(), 92);
    WriteJpeg(root + "/map/overlay.jpg", Overlay(), 92);
    WriteJpeg(root + "/map/sun.jpg", Sun(), 92);
    WritePng(root + "/map/lightimage.png", LightImage(), false);
    WritePng(root + "/map/fog.png", Fog());
}
