/*
 * Builds shapes as distance functions paired with bounding boxes, and a Canvas of straight-alpha
 * float pixels that draws them. Each shape builder captures its parameters by value in a lambda.
 * Union, Intersect, Subtract and Grow wrap the distance functions of the shapes they take, so a
 * composed shape runs its whole tree for every pixel it is asked about. Fill visits only the
 * pixels of the bounds widened by one, turns the distance at each pixel centre into coverage, and
 * hands that to Blend. ToRgba8 and ToRgb8 turn the floats into 8-bit data through ToByte.
 */
#include "tools/asset_kit/canvas.h"

#include <algorithm>
#include <cmath>

// Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue, each divided by 255, and higher bits
// are ignored: 0xFF8000 gives r=1, g≈0.502, b=0.
Rgba Hex(uint32_t rgb, float a) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f,
            static_cast<float>((rgb >> 8) & 255) / 255.0f, static_cast<float>(rgb & 255) / 255.0f,
            a};
}

// Each channel, alpha included, moves linearly from f to t: k=0 gives f and k=1 gives t. k is not
// clamped, so values outside 0..1 extrapolate.
Rgba Mix(Rgba f, Rgba t, float k) {
    return {f.r + (t.r - f.r) * k, f.g + (t.g - f.g) * k, f.b + (t.b - f.b) * k,
            f.a + (t.a - f.a) * k};
}

// Nothing is clamped, so a factor above 1 can push channels past 1 until ToByte clamps them.
Rgba Shade(Rgba c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

uint8_t ToByte(float v) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5+0.5, which is
    // 128, and out-of-range input is clamped to 0 or 255.
    float s = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint8_t>(s);
}

// The distance is exact: distance from the centre minus the radius. The box is the circle's
// enclosing square.
Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
            {cx - r, cy - r, cx + r, cy + r}};
}

// Gives the clamped projection parameter of the point onto segment a→b, where 0 is a and 1 is b. A
// zero-length segment returns 0, so the point a is used and there is no division by zero.
static float SegmentParam(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    if (len2 <= 0) return 0;
    return std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f);
}

Shape Capsule(float ax, float ay, float bx, float by, float r) {
    return TaperedCapsule(ax, ay, bx, by, r, r);
}

Shape TaperedCapsule(float ax, float ay, float bx, float by, float ra, float rb) {
    // The box is widened on every side by the larger radius, so both round ends fit inside it.
    float m = std::max(ra, rb);
    return {
        [=](float x, float y) {
            float t = SegmentParam(x, y, ax, ay, bx, by);
            float px = ax + (bx - ax) * t, py = ay + (by - ay) * t;
            // The radius is interpolated at the same t as the nearest axis point. With ra=2 and
            // rb=6, the edge at the middle of the axis lies 4 from it.
            return std::hypot(x - px, y - py) - (ra + (rb - ra) * t);
        },
        {std::min(ax, bx) - m, std::min(ay, by) - m, std::max(ax, bx) + m, std::max(ay, by) + m}};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // hx and hy are the half-sizes of the inner rectangle whose corners are the centres of the
    // rounded corners.
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return {[=](float x, float y) {
                float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                // qx and qy are positive outside the inner rectangle along their axis. Outside,
                // the distance is the length of their positive parts; inside, the larger negative
                // one counts. For the square 0..10 with radius 2, the centre gives q=(-3,-3), so
                // -3-2 = -5, which is 5 from each side.
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {x0, y0, x1, y1}};
}

Shape Rect(float x0, float y0, float x1, float y1) {
    return RoundRect(x0, y0, x1, y1, 0);
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact enough for the one-pixel edge of small ellipses.
    float k = std::min(rx, ry);
    return {[=](float x, float y) {
                float nx = (x - cx) / rx, ny = (y - cy) / ry;
                // The point is scaled so that the ellipse becomes a unit circle, then multiplied
                // by the smaller radius. With rx=4 and ry=2, a point 8 right of the centre gives
                // (2-1)·2 = 2 against a true distance of 4, so the result is right only near the
                // edge.
                return (std::sqrt(nx * nx + ny * ny) - 1.0f) * k;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape Polygon(std::vector<float> xy) {
    // xy holds x,y pairs, and a trailing odd value is skipped. The box starts inverted at ±1e9, so
    // the first point sets every side.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        b.x0 = std::min(b.x0, xy[i]);
        b.x1 = std::max(b.x1, xy[i]);
        b.y0 = std::min(b.y0, xy[i + 1]);
        b.y1 = std::max(b.y1, xy[i + 1]);
    }
    return {[xy](float x, float y) {
                size_t n = xy.size() / 2;
                float best = 1e9f;
                bool inside = false;
                // j trails i and starts at the last vertex, so each pass covers the edge j→i,
                // including the edge that closes the polygon.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
                    float t = SegmentParam(x, y, ax, ay, bx, by);
                    best = std::min(best,
                                    std::hypot(x - (ax + (bx - ax) * t), y - (ay + (by - ay) * t)));
                    // This is the even-odd ray test: each edge that straddles the point's height
                    // and crosses to its right toggles inside. The straddle test leaves out
                    // horizontal edges, so by-ay is never zero in the division.
                    if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax)
                        inside = !inside;
                }
                // The magnitude is the unsigned distance to the nearest edge, and the sign comes
                // only from the crossing count.
                return inside ? -best : best;
            },
            b};
}

Shape Union(Shape a, Shape b) {
    // The minimum of the two distances is inside wherever either shape is, and the box encloses
    // both boxes.
    return {[a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); },
            {std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
             std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)}};
}

Shape Intersect(Shape a, Shape b) {
    // The maximum is inside only where both shapes are, and the box is the overlap of the two
    // boxes.
    return {[a, b](float x, float y) { return std::max(a.distance(x, y), b.distance(x, y)); },
            {std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
             std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)}};
}

Shape Subtract(Shape a, Shape cut) {
    // max(a, -cut) is inside a and outside cut. Since the result never reaches beyond a, a's box
    // is kept.
    return {[a, cut](float x, float y) { return std::max(a.distance(x, y), -cut.distance(x, y)); },
            a.bounds};
}

Shape Grow(Shape s, float amount) {
    Box b = s.bounds;
    // Only a positive amount widens the box. A shrunk shape still fits its original box.
    float g = std::max(amount, 0.0f);
    return {[s, amount](float x, float y) { return s.distance(x, y) - amount; },
            {b.x0 - g, b.y0 - g, b.x1 + g, b.y1 + g}};
}

// Pixels are stored row by row, width·height of them, all set to fill. The size_t cast makes the
// multiply happen in size_t rather than int.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Pixels off the canvas are ignored. Colours are kept straight (not premultiplied): source-over is
// worked out on weighted colour and then divided by the new alpha. Red at sa=0.5 over opaque blue
// gives oa=1 and dw=0.5, so r=0.5 and b=0.5.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float oa = sa + d.a * (1 - sa);
    // Guards the division below against a result that is fully transparent.
    if (oa <= 0) return;
    float dw = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * dw) / oa;
    d.g = (c.g * sa + d.g * dw) / oa;
    d.b = (c.b * sa + d.b * dw) / oa;
    d.a = oa;
}

void Canvas::AddLight(int x, int y, Rgba c, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    // Light on a transparent pixel makes it as opaque as the light is bright.
    float oa = std::min(1.0f, d.a + amount * (1 - d.a));
    float keep = oa > 0 ? d.a / oa : 0;
    // keep and add rescale so the stored colour stays straight. On a transparent pixel with amount
    // 0.3, oa=0.3, keep=0 and add=1, so the pixel takes c exactly. On an opaque pixel, rgb grows
    // by c·amount without a clamp.
    float add = oa > 0 ? amount / oa : 0;
    d.r = d.r * keep + c.r * add;
    d.g = d.g * keep + c.g * add;
    d.b = d.b * keep + c.b * add;
    d.a = oa;
}

void Canvas::Fill(const Shape& s, const Paint& paint) {
    // The pixel range is the box rounded outward plus a one-pixel margin for the soft edge,
    // clipped to the canvas.
    int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x0)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y0)) - 1);
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(s.bounds.x1)) + 1);
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(s.bounds.y1)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A distance of -0.5 (half a pixel inside) gives full cover, 0 on the edge gives half,
            // and +0.5 gives none. The paint is sampled at the same pixel centre.
            float cover = std::clamp(0.5f - s.distance(px, py), 0.0f, 1.0f);
            if (cover > 0) Blend(x, y, paint(px, py), cover);
        }
}

void Canvas::Fill(const Shape& s, Rgba c) {
    Fill(s, [c](float, float) { return c; });
}

void Canvas::Outline(const Shape& s, float width, Rgba c) {
    // The shape minus itself shrunk by width leaves a ring whose outer edge is the shape's own
    // edge.
    Fill(Subtract(s, Grow(s, -width)), c);
}

void Canvas::Glow(float cx, float cy, float radius, Rgba c, float strength) {
    // The square around the centre is clipped to the canvas, and the casts truncate toward zero.
    int x0 = std::max(0, static_cast<int>(cx - radius)),
        x1 = std::min(width_ - 1, int(cx + radius));
    int y0 = std::max(0, static_cast<int>(cy - radius)),
        y1 = std::min(height_ - 1, int(cy + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            // The falloff is quadratic: halfway out (d=0.5), the light is a quarter of full
            // strength. The colour's alpha scales the amount as well.
            float f = (1 - d) * (1 - d);
            AddLight(x, y, c, f * strength * c.a);
        }
}

// Right and bottom bounds are exclusive, the rectangle is clipped, and the pixels become all-zero
// Rgba.
void Canvas::Clear(int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) Set(x, y, Rgba{});
}

// The pixels are replaced without blending, and each is sampled at its centre.
void Canvas::PaintAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, paint(x + 0.5f, y + 0.5f));
}

// Each source pixel is blended with its own alpha, and Blend drops those that land off this
// canvas.
void Canvas::Draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) Blend(x + dx, y + dy, src.Get(x, y));
}

void Canvas::Multiply(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Only r, g and b are multiplied, and alpha is left as it was.
            Rgba m = paint(x + 0.5f, y + 0.5f);
            Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
            d.r *= m.r;
            d.g *= m.g;
            d.b *= m.b;
        }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    // The output starts transparent, so parts of the crop rectangle outside this canvas stay
    // transparent.
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < width_ && y + j < height_)
                out.Set(i, j, Get(x + i, y + j));
    return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    size_t n = pixels_.size();
    std::vector<uint8_t> out(n * 4);
    // Spread visible colours into the transparent pixels ring by ring (breadth first): each new
    // pixel takes the mean of its neighbours from earlier rings.
    std::vector<Rgba> colour = pixels_;
    // -1 marks a pixel not yet reached, 0 a visible one, and k ≥ 1 the ring in which a transparent
    // pixel was reached.
    std::vector<int> ring(n, -1);
    std::vector<size_t> frontier;
    for (size_t i = 0; i < n; ++i)
        if (ToByte(pixels_[i].a) > 0) ring[i] = 0;
    // Calls visit for each of the up to eight neighbours that lie on the canvas.
    auto neighbours = [&](size_t i, auto&& visit) {
        int x = static_cast<int>(i % width_), y = static_cast<int>(i / width_);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width_ && ny < height_)
                    visit(static_cast<size_t>(ny) * width_ + nx);
            }
    };
    // Unreached neighbours of visible pixels form ring 1.
    for (size_t i = 0; i < n; ++i)
        if (ring[i] == 0)
            neighbours(i, [&](size_t j) {
                if (ring[j] == -1) {
                    ring[j] = 1;
                    frontier.push_back(j);
                }
            });
    for (int r = 1; !frontier.empty(); ++r) {
        std::vector<size_t> next;
        for (size_t i : frontier) {
            Rgba sum{};
            float count = 0;
            // Visible neighbours count by their alpha, so the colour follows the solid edge.
            neighbours(i, [&](size_t j) {
                if (ring[j] >= 0 && ring[j] < r) {
                    // Only ring 1 averages visible pixels, weighted by their alpha with a floor of
                    // 1e-3. Later rings weight every earlier neighbour equally. count is never
                    // zero, because each frontier pixel was reached from a pixel of an earlier
                    // ring.
                    float w = r == 1 ? std::max(pixels_[j].a, 1e-3f) : 1.0f;
                    sum.r += colour[j].r * w;
                    sum.g += colour[j].g * w;
                    sum.b += colour[j].b * w;
                    count += w;
                }
            });
            colour[i] = {sum.r / count, sum.g / count, sum.b / count, 0};
        }
        // The next ring is found only after the whole frontier is coloured, so pixels of one ring
        // never average each other.
        for (size_t i : frontier)
            neighbours(i, [&](size_t j) {
                if (ring[j] == -1) {
                    ring[j] = r + 1;
                    next.push_back(j);
                }
            });
        // With no visible pixel at all, the frontier starts empty and the colours stay as stored.
        frontier.swap(next);
    }
    // Colour comes from the spread copy, but alpha comes from the original, so spread pixels stay
    // fully transparent.
    for (size_t i = 0; i < n; ++i) {
        out[i * 4 + 0] = ToByte(colour[i].r);
        out[i * 4 + 1] = ToByte(colour[i].g);
        out[i * 4 + 2] = ToByte(colour[i].b);
        out[i * 4 + 3] = ToByte(pixels_[i].a);
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgb8() const {
    std::vector<uint8_t> out(pixels_.size() * 3);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        // Colour times alpha composites over black, so a transparent pixel writes 0,0,0.
        out[i * 3 + 0] = ToByte(p.r * p.a);
        out[i * 3 + 1] = ToByte(p.g * p.a);
        out[i * 3 + 2] = ToByte(p.b * p.a);
    }
    return out;
}
