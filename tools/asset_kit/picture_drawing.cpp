/*
 * Turns decoded pictures into float canvases and draws canvases onto each other for previews.
 * Sample is the shared filter. DrawTurned maps each destination pixel back into the source and
 * samples it there. PictureSheet places pictures in a grid through DrawTurned. Upscale and
 * DrawTiled copy whole pixels without filtering.
 */
#include "tools/asset_kit/picture_drawing.h"

#include "tools/asset_kit/image_files.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDeg = static_cast<float>(M_PI) / 180.0f;
} // namespace

Canvas ToCanvas(const Picture& p) {
    Canvas c(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            c.Set(x, y,
                  {p.R(x, y) / 255.0f, p.G(x, y) / 255.0f, p.B(x, y) / 255.0f, p.A(x, y) / 255.0f});
    return c;
}

Canvas LoadCanvas(const std::string& path) {
    return ToCanvas(ReadPicture(path));
}

Rgba Sample(const Canvas& c, float x, float y) {
    // Pixel centres sit at half-integer coordinates, so sampling at (1.5, 2.5) lands exactly on
    // pixel (1, 2) with weight 1.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    Rgba sum{};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int sx = x0 + i, sy = y0 + j;
            if (sx < 0 || sy < 0 || sx >= c.Width() || sy >= c.Height()) continue;
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            Rgba p = c.Get(sx, sy);
            // Colours are also weighted by alpha, so the colour of a transparent neighbour cannot
            // bleed into an edge.
            sum.r += p.r * p.a * w;
            sum.g += p.g * p.a * w;
            sum.b += p.b * p.a * w;
            sum.a += p.a * w;
        }
    // Dividing by the summed alpha turns the premultiplied sum back into straight colour. A
    // near-zero alpha returns the sum as it is.
    if (sum.a > 1e-6f) sum = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
    return sum;
}

void DrawTurned(Canvas& dst, const Canvas& src, float hx, float hy, float x, float y, float deg,
                float sx, float sy) {
    float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    // Sets a radius around (x, y) that covers the scaled picture at any angle. It is the distance
    // to the corner farthest from the handle, plus a 2-pixel margin.
    float reach = std::hypot(std::max(hx, src.Width() - hx) * std::abs(sx),
                             std::max(hy, src.Height() - hy) * std::abs(sy)) +
                  2;
    for (int py = static_cast<int>(y - reach); py <= static_cast<int>(y + reach); ++py)
        for (int px = static_cast<int>(x - reach); px <= static_cast<int>(x + reach); ++px) {
            if (px < 0 || py < 0 || px >= dst.Width() || py >= dst.Height()) continue;
            float dx = px + 0.5f - x, dy = py + 0.5f - y;
            // Inverse mapping: the offset from (x, y) is turned back by the angle and divided by
            // the scale, which gives source coordinates measured from the handle.
            float u = (c * dx + s * dy) / sx + hx, v = (-s * dx + c * dy) / sy + hy;
            if (u < -1 || v < -1 || u > src.Width() + 1 || v > src.Height() + 1) continue;
            Rgba p = Sample(src, u, v);
            if (p.a > 0) dst.Blend(px, py, p);
        }
}

Canvas Upscale(const Canvas& c, int k, bool checker) {
    Canvas out(c.Width() * k, c.Height() * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            if (checker) out.Set(x, y, ((x / 8 + y / 8) % 2) ? Hex(0x505860) : Hex(0x3a4048));
            // Integer division repeats each source pixel over a k x k block; the checkerboard
            // squares are 8 pixels wide.
            out.Blend(x, y, c.Get(x / k, y / k));
        }
    return out;
}

void DrawTiled(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
               int dw, int dh, bool multiply) {
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            int x = dx + i, y = dy + j;
            if (x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) continue;
            // The modulo wraps the offset into the source rectangle. For example, a 16-wide source
            // drawn 40 wide repeats columns 0-15, 0-15, 0-7.
            Rgba p = src.Get(sx + i % sw, sy + j % sh);
            if (!multiply) {
                dst.Blend(x, y, p);
                continue;
            }
            Rgba d = dst.Get(x, y);
            dst.Set(x, y, {d.r * p.r, d.g * p.g, d.b * p.b, d.a});
        }
}

Canvas PictureSheet(const std::vector<Canvas>& pictures, int cell, int perRow) {
    // Rounds up: 5 pictures at 3 per row need 2 rows. An empty list still gets one row of cells.
    int rows = static_cast<int>((pictures.size() + perRow - 1) / perRow);
    Canvas sheet(perRow * cell, std::max(rows, 1) * cell);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.Set(x, y, ((x / 8 + y / 8) % 2) ? Hex(0x8a9098) : Hex(0x6a7078));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& p = pictures[i];
        // Leaves 4 pixels on each side. A 200-pixel picture in a 100-pixel cell gets fit 0.46,
        // while smaller pictures keep fit 1.
        float fit = std::min(1.0f, (cell - 8.0f) / std::max(p.Width(), p.Height()));
        float w = p.Width() * fit, h = p.Height() * fit;
        float cx = (i % perRow) * cell + cell / 2.0f, cy = (i / perRow) * cell + cell / 2.0f;
        sheet.Outline(Rect(cx - w / 2 - 1, cy - h / 2 - 1, cx + w / 2 + 1, cy + h / 2 + 1), 1,
                      Hex(0xffe040));
        DrawTurned(sheet, p, p.Width() / 2.0f, p.Height() / 2.0f, cx, cy, 0, fit, fit);
    }
    return sheet;
}
