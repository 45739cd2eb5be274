// The drawing calls: each turns into primitives under the drawing state and goes to the active
// backend. No GL here.
#include "platform/graphics.h"

#include <cmath>
#include <utility>

#include "platform/fatal.h"
#include "platform/internal/draw_state.h"
#include "platform/internal/font_data.h"
#include "platform/internal/image_data.h"
#include "platform/recording.h"

namespace {

// The casts keep only the low byte, so they rely on r, g and b already lying in 0..255; alpha and
// blend pass through unchanged.
Paint CurrentPaint() {
    const DrawState& s = State();
    return Paint{static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b),
                 s.alpha, s.blend};
}

// Screen point of (ux, uy) in the local space of a shape placed at (px, py).
Vertex Place(float px, float py, float ux, float uy, float tu = 0, float tv = 0) {
    // The local offset goes through the linear map (m00 m01 / m10 m11) and is then added to the
    // placing point; with m00 = m11 = 1 and the others 0, local (3, 4) placed at (10, 20) lands on
    // (13, 24). Texture coordinates pass through untouched.
    const DrawState& s = State();
    return Vertex{px + s.m00 * ux + s.m01 * uy, py + s.m10 * ux + s.m11 * uy, tu, tv};
}

void Emit(DrawBackend* backend, const Vertex* vertices, int count, const ImageData* image = nullptr,
          int frame = 0) {
    // The primitive holds only a pointer to the caller's vertices, so they must stay alive until
    // backend->Draw returns; paint and clip are read from the drawing state at this moment.
    Primitive p;
    p.vertices = vertices;
    p.count = count;
    p.image = image;
    p.frame = frame;
    p.paint = CurrentPaint();
    p.clip = State().viewport;
    backend->Draw(p);
}

// Starts the record of a call when the backend keeps them.
template <typename Fill> void Begin(DrawBackend* backend, DrawKind kind, Fill fill) {
    // Without recording, the fill lambda never runs, so copies such as the text or the polygon's
    // points cost nothing.
    if (!backend->RecordsCalls()) return;
    DrawRecord record;
    record.kind = kind;
    fill(record);
    backend->BeginCall(std::move(record));
}

// The quad of a local rectangle (u0, v0)-(u1, v1) placed at (px, py), textured with the texel
// rectangle (0, 0)-(tw, th).
void EmitQuad(DrawBackend* backend, float px, float py, float u0, float v0, float u1, float v1,
              float tw, float th, const ImageData* image, int frame) {
    // Corners go top-left, top-right, bottom-right, bottom-left in local space; with tw = th = 0,
    // as for a flat rectangle, every corner samples texel (0, 0).
    const Vertex q[4] = {Place(px, py, u0, v0, 0, 0), Place(px, py, u1, v0, tw, 0),
                         Place(px, py, u1, v1, tw, th), Place(px, py, u0, v1, 0, th)};
    Emit(backend, q, 4, image, frame);
}

// A one-pixel line from pixel (ax, ay) to pixel (bx, by), both lit: a parallelogram one pixel
// thick across the minor axis that covers exactly one pixel centre per step of the major axis.
// The small bias breaks ties toward the lower or right pixel.
void LineQuad(float ax, float ay, float bx, float by, Vertex q[4]) {
    // From (0, 0) to (4, 2): x is major, centres run 0.5..4.5 with slope 0.5, the ends are pushed
    // half a pixel outward to s0 = 0 and s1 = 5, and the minor centre line to 0.25 and 2.75 plus
    // bias, so the band one pixel tall holds one centre per column. At x = 1.5 the line sits
    // exactly between y = 0.5 and 1.5, and the bias drops 0.5 and keeps 1.5.
    constexpr float bias = 1.0f / 256;
    const float dx = bx - ax, dy = by - ay;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    // Work in (major, minor) coordinates of pixel centres.
    const float a0 = (xMajor ? ax : ay) + 0.5f, a1 = (xMajor ? bx : by) + 0.5f;
    const float b0 = (xMajor ? ay : ax) + 0.5f, b1 = (xMajor ? by : bx) + 0.5f;
    const float dMajor = a1 - a0;
    // step points away from the line at each end, so a line drawn right to left is lengthened the
    // same way; a zero-length line keeps step 0.5 and slope 0 and becomes the one-pixel square at
    // its point.
    const float step = dMajor >= 0 ? 0.5f : -0.5f;
    const float slope = dMajor != 0 ? (b1 - b0) / dMajor : 0.0f;
    const float s0 = a0 - step, s1 = a1 + step;
    const float m0 = b0 - step * slope + bias, m1 = b1 + step * slope + bias;
    const float corners[4][2] = {
        {s0, m0 - 0.5f}, {s1, m1 - 0.5f}, {s1, m1 + 0.5f}, {s0, m0 + 0.5f}};
    for (int i = 0; i < 4; ++i) {
        q[i] = xMajor ? Vertex{corners[i][0], corners[i][1], 0, 0}
                      : Vertex{corners[i][1], corners[i][0], 0, 0};
    }
}

// Checks the frame index against the image's frames and returns the whole image's data; Data()
// itself stops when the handle is empty.
ImageData& FrameOf(const Image& image, int frame) {
    ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return d;
}

} // namespace

void Cls() {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    // Clear ignores the viewport and the transform; only the clear colour from the state is
    // passed.
    Begin(backend, DrawKind::Cls, [](DrawRecord&) {});
    const DrawState& s = State();
    backend->Clear(s.clsR, s.clsG, s.clsB);
}

void DrawRect(float x, float y, float width, float height) {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Rect,
          [&](DrawRecord& r) { r.x = x, r.y = y, r.w = width, r.h = height; });
    // A negative width or height only reorders the quad's corners, so the rectangle extends left
    // or up.
    EmitQuad(backend, x, y, 0, 0, width, height, 0, 0, nullptr, 0);
}

void DrawLine(float x1, float y1, float x2, float y2) {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Line,
          [&](DrawRecord& r) { r.x = x1, r.y = y1, r.x2 = x2, r.y2 = y2; });
    // Only the far end goes through the transform, turning about (x1, y1); both ends then reach
    // LineQuad as screen points.
    const Vertex end = Place(x1, y1, x2 - x1, y2 - y1);
    Vertex q[4];
    LineQuad(x1, y1, end.x, end.y, q);
    Emit(backend, q, 4);
}

void DrawPoly(const std::vector<float>& xy) {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    // Recorded before the check below, so a call with fewer than three points is still recorded
    // but draws nothing; an odd trailing number is dropped by the halving.
    Begin(backend, DrawKind::Poly, [&](DrawRecord& r) { r.points = xy; });
    const int count = static_cast<int>(xy.size() / 2);
    if (count < 3) return;
    // A polygon turns about its first corner.
    std::vector<Vertex> corners(count);
    for (int i = 0; i < count; ++i) {
        // Offsets are taken from the first corner, so that corner stays on (xy[0], xy[1]) and the
        // rest turn and scale about it.
        corners[i] = Place(xy[0], xy[1], xy[2 * i] - xy[0], xy[2 * i + 1] - xy[1]);
    }
    Emit(backend, corners.data(), count);
}

void Plot(float x, float y) {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Plot, [&](DrawRecord& r) { r.x = x, r.y = y; });
    // Built directly in screen space without Place, so rotation and scale never touch it.
    const Vertex q[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    Emit(backend, q, 4);
}

void DrawText(const std::string& text, float x, float y) {
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Text, [&](DrawRecord& r) { r.x = x, r.y = y, r.text = text; });
    const FontData& font = CurrentFont();
    float pen = 0;
    // Each byte is read as unsigned, 0..255, so bytes of 128 and up cannot give a negative index;
    // a glyph without an image still moves the pen.
    for (unsigned char c : text) {
        const Glyph& g = font.glyphs[c];
        if (g.image) {
            const ImageData& d = g.image.Data();
            // The pen runs in local units, so the whole string turns and scales about (x, y), with
            // each glyph offset by its own left and top.
            const float left = pen + g.left, top = static_cast<float>(g.top);
            EmitQuad(backend, x, y, left, top, left + d.width, top + d.height,
                     static_cast<float>(d.width), static_cast<float>(d.height), &d, 0);
        }
        pen += g.advance;
    }
}

void DrawImage(const Image& image, float x, float y, int frame) {
    ImageData& d = FrameOf(image, frame);
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Image,
          [&](DrawRecord& r) { r.x = x, r.y = y, r.image = image, r.frame = frame; });
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    // The local rectangle is shifted by the handle so the handle lands on (x, y): a 32 x 32 image
    // after MidHandleImage spans -16..16 about it.
    EmitQuad(backend, x, y, -d.handleX, -d.handleY, w - d.handleX, h - d.handleY, w, h, &d, frame);
}

void DrawImageRect(const Image& image, float x, float y, float width, float height, int frame) {
    ImageData& d = FrameOf(image, frame);
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::ImageRect, [&](DrawRecord& r) {
        r.x = x, r.y = y, r.w = width, r.h = height, r.image = image, r.frame = frame;
    });
    // The handle is ignored here: the local rectangle starts at 0, and the whole texture stretches
    // over width x height.
    EmitQuad(backend, x, y, 0, 0, width, height, static_cast<float>(d.width),
             static_cast<float>(d.height), &d, frame);
}

void TileImage(const Image& image, float x, float y, int frame) {
    ImageData& d = FrameOf(image, frame);
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::TileImage,
          [&](DrawRecord& r) { r.x = x, r.y = y, r.image = image, r.frame = frame; });
    const ClipRect& v = State().viewport;
    // Recorded even when this returns; the size checks also keep the loops below from stepping by
    // zero.
    if (v.width <= 0 || v.height <= 0 || d.width <= 0 || d.height <= 0) return;
    // Tiles are laid unturned and unscaled; one copy's handle lies on (x, y).
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    const float ox = x - d.handleX, oy = y - d.handleY;
    // Snaps back to the last tile start at or left of the viewport: viewport x 0, ox 10 and w 32
    // give floor(-10 / 32) = -1 and startX = -22, then tiles at 10, 42 and on until one starts at
    // or past the right edge.
    const float startX = ox + std::floor((v.x - ox) / w) * w;
    const float startY = oy + std::floor((v.y - oy) / h) * h;
    for (float ty = startY; ty < v.y + v.height; ty += h) {
        for (float tx = startX; tx < v.x + v.width; tx += w) {
            // Screen-space vertices without Place, so tiles stay unturned and unscaled.
            const Vertex q[4] = {
                {tx, ty, 0, 0}, {tx + w, ty, w, 0}, {tx + w, ty + h, w, h}, {tx, ty + h, 0, h}};
            Emit(backend, q, 4, &d, frame);
        }
    }
}

void GrabImage(const Image& image, int x, int y, int frame) {
    ImageData& d = FrameOf(image, frame);
    DrawBackend* backend = ActiveBackend();
    if (!backend) return;
    Begin(backend, DrawKind::Grab, [&](DrawRecord& r) {
        r.x = static_cast<float>(x), r.y = static_cast<float>(y), r.image = image, r.frame = frame;
    });
    PixelBytes& pixels = FramePixels(d, frame); // kept where the read-back fails
    if (!backend->ReadBack(x, y, d.width, d.height, pixels.data())) return;
    // Masked images turn pure black transparent; others get every alpha byte set to 255, whatever
    // the read-back put there.
    if (d.Masked()) {
        MaskBlack(pixels);
    } else {
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    // Reached only after a successful read-back.
    d.Touch(frame);
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    Pixmap p = CreatePixmap(width, height);
    DrawBackend* backend = ActiveBackend();
    // Without a backend, or when the read fails, the buffer is returned as CreatePixmap made it,
    // its alpha not forced to 255.
    if (backend && backend->ReadBack(x, y, width, height, p->pixels.data())) {
        for (size_t i = 3; i < p->pixels.size(); i += 4) p->pixels[i] = 255;
    }
    return p;
}
