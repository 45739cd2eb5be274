#pragma once
// Collects triangles into as few GL draws as possible. A primitive joins the latest pending
// batch of its texture, blend mode and clip rectangle unless a batch after that one covers any
// of its pixels, so the picture is exactly that of drawing in call order: only primitives that
// share no pixel change places. Flat-colour primitives join any batch of an atlas page (every
// page has a white block for them).
#include <SDL_opengl.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/draw_backend.h"
#include "platform/gl_backend.h"

struct GlVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

struct BatchKey {
    GLuint texture = 0;
    bool atlas = false; // the texture is an atlas page
    BlendMode blend = MASKBLEND;
    ClipRect clip;
    // The texture's own filter, and whether this batch samples it nearest instead (each pixel
    // centre on a texel centre, where bilinear sampling gives that texel anyway).
    bool filtered = false, nearest = false;
};

// The pixels a primitive may touch: columns x0..x1-1, rows y0..y1-1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

class GlBatcher {
  public:
    // Room for vertexCount vertices of a primitive with that key (flat: any atlas page will
    // do) covering box. The pointer is valid until the next call.
    GlVertex* Add(const BatchKey& key, bool flat, const PixelBox& box, int vertexCount);
    // Draws every pending batch in order.
    void Flush();
    // The window's height, for the scissor rectangles.
    void SetScreenHeight(int height) { screenHeight_ = height; }
    // The GL state was changed behind the batcher's back.
    void ForgetAppliedState();
    // The counts so far, started again from zero.
    GlDrawCounts TakeCounts();

  private:
    struct Batch {
        BatchKey key;
        std::vector<GlVertex> vertices;
        std::vector<PixelBox> boxes;
        PixelBox bounds;
    };
    Batch* Find(const BatchKey& key, bool flat, const PixelBox& box);
    void Apply(const Batch& b);

    std::vector<Batch> batches_; // the first used_ are pending; the rest keep their memory
    size_t used_ = 0;
    int screenHeight_ = 0;
    bool stateKnown_ = false;
    BlendMode appliedBlend_ = MASKBLEND;
    ClipRect appliedClip_;
    std::unordered_map<GLuint, bool> nearestNow_; // filtered textures now sampled nearest
    GlDrawCounts counts_;
};
