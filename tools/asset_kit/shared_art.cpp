/*
 * Round sprites shaped by noise, and a bevel colour function. Each sprite paints every pixel from
 * d, its distance to the centre divided by a radius 2 pixels short of the half-size, so d reaches
 * 1 two pixels inside the edge.
 */
#include "tools/asset_kit/shared_art.h"

#include "tools/asset_kit/noise.h"

#include <algorithm>
#include <cmath>

Canvas BloodSplat(int n, float wobbleScale, uint32_t seed) {
    Canvas c(n, n);
    const float m = n / 2.0f, r = n / 2.0f - 2;
    c.PaintAll([=](float x, float y) {
        float d = std::hypot(x - m, y - m) / r;
        float wob = Fbm(x / wobbleScale, y / wobbleScale, 0, 0, 3, seed) - 0.5f;
        // The factor 3 makes the edge steep. Alpha stays 1 out to about two thirds of the radius
        // and falls to 0 at d = 1, shifted by at most a quarter radius by the wobble.
        float a = std::clamp((1.0f - d + wob * 0.5f) * 3.0f, 0.0f, 1.0f);
        return Rgba{0.62f + 0.2f * (1 - d), 0.03f, 0.04f, a};
    });
    return c;
}

Canvas SmokePuff(int n, float puffScale, uint32_t seed) {
    Canvas c(n, n);
    const float m = n / 2.0f, r = n / 2.0f - 2;
    c.PaintAll([=](float x, float y) {
        float d = std::hypot(x - m, y - m) / r;
        float puff = Fbm(x / puffScale, y / puffScale, 0, 0, 4, seed);
        float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Alpha falls off as the square of 1 - d and is then scaled by the noise. The factor runs
        // from 0.28 at puff 0 to 1.18 at puff 1, before the clamp.
        a = a * a * (0.55f + 0.9f * (puff - 0.3f));
        return Rgba{1, 1, 1, std::clamp(a, 0.0f, 1.0f)};
    });
    return c;
}

Rgba Bevel(Rgba face, Rgba light, Rgba shadow, bool pressed, float top, float left, float bottom,
           float right, float width, float strength) {
    Rgba col = face;
    auto bevel = [&](float d, Rgba tone) {
        // Each rim mixes in its tone at full strength at the edge, fading to none at distance
        // width. The shadow rims are mixed last, so they win where rims overlap in corners.
        if (d < width) col = Mix(col, tone, (width - d) / width * strength);
    };
    bevel(pressed ? bottom : top, light);
    bevel(pressed ? right : left, light);
    bevel(pressed ? top : bottom, shadow);
    bevel(pressed ? left : right, shadow);
    return col;
}
