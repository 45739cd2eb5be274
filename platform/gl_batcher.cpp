#include "platform/internal/gl_batcher.h"

#include <algorithm>

#include "platform/graphics.h"

namespace {

// How far back a primitive may move, in batches, and how many may wait: bounds the search.
constexpr size_t LOOK_BACK = 16;
constexpr size_t MAX_PENDING = 256;
// A batch with more primitives than this is not searched box by box: it stops the search.
constexpr size_t MAX_SCANNED = 8192;

bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a == b;
}

bool Joins(const BatchKey& batch, const BatchKey& key, bool flat) {
    if (batch.blend != key.blend || !SameClip(batch.clip, key.clip)) return false;
    return flat ? batch.atlas : batch.texture == key.texture && batch.nearest == key.nearest;
}

bool Covers(const std::vector<PixelBox>& boxes, const PixelBox& box) {
    for (const PixelBox& b : boxes) {
        if (b.Overlaps(box)) return true;
    }
    return false;
}

} // namespace

GlBatcher::Batch* GlBatcher::Find(const BatchKey& key, bool flat, const PixelBox& box) {
    const size_t stop = used_ > LOOK_BACK ? used_ - LOOK_BACK : 0;
    for (size_t i = used_; i-- > stop;) {
        Batch& b = batches_[i];
        if (Joins(b.key, key, flat)) return &b;
        if (!b.bounds.Overlaps(box)) continue;
        if (b.boxes.size() > MAX_SCANNED || Covers(b.boxes, box)) break;
    }
    return nullptr;
}

GlVertex* GlBatcher::Add(const BatchKey& key, bool flat, const PixelBox& box, int vertexCount) {
    Batch* b = Find(key, flat, box);
    if (!b) {
        if (used_ == MAX_PENDING) Flush();
        if (used_ == batches_.size()) batches_.emplace_back();
        b = &batches_[used_++];
        b->key = key;
        b->vertices.clear();
        b->boxes.clear();
        b->bounds = box;
    }
    // A batch begun by a flat colour learns the filter of the first image that joins it.
    if (!flat) b->key.filtered = b->key.filtered || key.filtered;
    b->boxes.push_back(box);
    counts_.primitives++;
    counts_.boxPixels += box.Area();
    b->bounds = PixelBox{std::min(b->bounds.x0, box.x0), std::min(b->bounds.y0, box.y0),
                         std::max(b->bounds.x1, box.x1), std::max(b->bounds.y1, box.y1)};
    const size_t at = b->vertices.size();
    b->vertices.resize(at + vertexCount);
    return &b->vertices[at];
}

void GlBatcher::Apply(const Batch& b) {
    glBindTexture(GL_TEXTURE_2D, b.key.texture);
    // A filter change costs the driver a new sampler set-up: only on a change. A texture made
    // again under an old name may be told its bilinear filter once more, which is harmless.
    if (b.key.filtered && nearestNow_[b.key.texture] != b.key.nearest) {
        const GLint filter = b.key.nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        nearestNow_[b.key.texture] = b.key.nearest;
    }
    if (!stateKnown_ || b.key.blend != appliedBlend_) {
        // Masked: no blending, drawn where texel alpha x alpha >= 0.5.
        if (b.key.blend == MASKBLEND)
            glEnable(GL_ALPHA_TEST);
        else
            glDisable(GL_ALPHA_TEST);
        switch (b.key.blend) {
        case ALPHABLEND:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case LIGHTBLEND:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case SHADEBLEND:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        default: // MASKBLEND, SOLIDBLEND
            glDisable(GL_BLEND);
            break;
        }
        appliedBlend_ = b.key.blend;
    }
    if (!stateKnown_ || !SameClip(b.key.clip, appliedClip_)) {
        // GL counts window rows from the bottom.
        const ClipRect& c = b.key.clip;
        glScissor(c.x, screenHeight_ - c.y - c.height, c.width, c.height);
        appliedClip_ = c;
        counts_.scissors++;
    }
    stateKnown_ = true;
}

void GlBatcher::Flush() {
    for (size_t i = 0; i < used_; ++i) {
        const Batch& b = batches_[i];
        Apply(b);
        const GlVertex* v = b.vertices.data();
        glVertexPointer(2, GL_FLOAT, sizeof(GlVertex), &v->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(GlVertex), &v->u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GlVertex), &v->r);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
        counts_.draws++;
    }
    used_ = 0;
}

void GlBatcher::ForgetAppliedState() {
    stateKnown_ = false;
}

GlDrawCounts GlBatcher::TakeCounts() {
    const GlDrawCounts c = counts_;
    counts_ = GlDrawCounts{};
    return c;
}
