/*
 * Outlines come from filling a copy of the shape grown by the line width in the line colour, then
 * the shape itself on top; Lit returns a brightening paint.
 */
#include "tools/asset_kit/noise.h"
#include "tools/trundell_assets/art.h"

#include <algorithm>

void Lined(Canvas& c, const Shape& s, const Paint& fill, Rgba line, float width) {
    c.Fill(Grow(s, width), line);
    c.Fill(s, fill);
}

void Lined(Canvas& c, const Shape& s, Rgba fill, Rgba line, float width) {
    c.Fill(Grow(s, width), line);
    c.Fill(s, fill);
}

Paint Lit(Rgba base, Box box, float contrast, uint32_t grain) {
    return [=](float x, float y) {
        float u = (x - box.x0) / std::max(1.0f, box.x1 - box.x0);
        float v = (y - box.y0) / std::max(1.0f, box.y1 - box.y0);
        // At u = v = 0 this gives 1 + contrast, and at u = v = 1 it gives 1 - contrast.
        float light = 1 + contrast * (0.5f - 0.35f * u - 0.65f * v) * 2;
        if (grain) light += 0.08f * (Fbm(x / 3, y / 3, 0, 0, 2, grain) - 0.5f);
        return Shade(base, light);
    };
}
