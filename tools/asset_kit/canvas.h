#pragma once
// A floating-point RGBA picture with anti-aliased shape filling. Shapes are signed distance
// fields (negative inside); a pixel's coverage is taken from the distance at its centre, which
// gives smooth one-pixel edges without supersampling.
#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(uint32_t rgb, float a = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
// The colour times a brightness factor, alpha kept.
Rgba Shade(Rgba c, float factor);
Rgba WithAlpha(Rgba c, float a);

struct Box {
    float x0, y0, x1, y1;
};

using DistanceField = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

struct Shape {
    DistanceField distance;
    Box bounds;
};

Shape Circle(float cx, float cy, float r);
// A segment with round ends of the given radius.
Shape Capsule(float ax, float ay, float bx, float by, float r);
// A segment whose radius changes from ra at a to rb at b.
Shape TaperedCapsule(float ax, float ay, float bx, float by, float ra, float rb);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Rect(float x0, float y0, float x1, float y1);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A closed polygon (any simple polygon, points in either order).
Shape Polygon(std::vector<float> xy);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
// Grows (or with a negative amount shrinks) a shape.
Shape Grow(Shape s, float amount);

class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {});
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba Get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgba c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
    // Source-over with the colour's alpha times coverage.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Adds light: rgb += c.rgb * amount, alpha raised toward 1 by amount.
    void AddLight(int x, int y, Rgba c, float amount);

    void Fill(const Shape& s, const Paint& paint);
    void Fill(const Shape& s, Rgba c);
    // Fills the ring inside the shape's edge, of the given width.
    void Outline(const Shape& s, float width, Rgba c);
    void Glow(float cx, float cy, float radius, Rgba c, float strength = 1.0f);
    // Makes the rectangle transparent (right and bottom edges exclusive).
    void Clear(int x0, int y0, int x1, int y1);
    // Every pixel from the paint (replacing what was there).
    void PaintAll(const Paint& paint);
    // Draws another canvas over this one with its top-left at (dx, dy).
    void Draw(const Canvas& src, int dx, int dy);
    // Multiplies every pixel's colour by the paint's colour.
    void Multiply(const Paint& paint);
    Canvas Crop(int x, int y, int w, int h) const;

    // 8-bit RGBA, straight alpha. Fully transparent pixels take the colour of the nearest
    // visible pixel, so bilinear filtering adds no dark fringe.
    std::vector<uint8_t> ToRgba8() const;
    // 8-bit RGB, alpha dropped (composited over nothing).
    std::vector<uint8_t> ToRgb8() const;

  private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

uint8_t ToByte(float v);
