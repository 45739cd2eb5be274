#include "platform/gl_backend.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/internal/gl_atlas.h"
#include "platform/internal/gl_batcher.h"
#include "platform/internal/image_data.h"

namespace {

// Where a frame's texels are: its texture and the mapping from texel to texture coordinates.
struct TextureSpot {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, su = 0, sv = 0;
};

class GlBackend : public DrawBackend {
  public:
    explicit GlBackend(SDL_Window* window) : window_(window) {}

    void Start(int width, int height);
    void Draw(const Primitive& given) override;
    GlDrawCounts TakeCounts() { return batcher_.TakeCounts(); }
    int TexturesMade() const { return ownTexturesMade_ + atlas_.PagesMade(); }
    void Clear(int r, int g, int b) override;
    bool ReadBack(int x, int y, int width, int height, uint8_t* rgba) override;
    void Present(int sync) override;
    void Release(ImageData& image);
    bool ReadTexels(const ImageData& image, int frame, uint8_t* rgba);
    std::optional<bool> UploadedOpaque(const ImageData& image, int frame) const;

  private:
    TextureSpot Prepare(const ImageData& image, int frame);
    void Upload(const ImageData& image, int frame, GpuFrame& g);
    void Flush() { batcher_.Flush(); }

    SDL_Window* window_;
    uint32_t context_ = 0;
    int width_ = 0, height_ = 0;
    TextureAtlas atlas_;
    GlBatcher batcher_;
    std::vector<uint8_t> scratch_;
    int ownTexturesMade_ = 0; // images of their own
};

GlBackend* instance = nullptr;
uint32_t contextCount = 0;
bool finishEveryFrame = false;
bool pixelShortcuts = true;

// Texture coordinates of texel centres are exact binary fractions: an atlas page, or an own
// texture with sides of powers of two. Otherwise corners cut elsewhere give the rasteriser other
// numbers to interpolate from, and a pixel centre may land a different rounding error off its
// texel centre.
bool ExactTexels(const ImageData& image, bool atlas) {
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    return atlas || (powerOfTwo(image.width) && powerOfTwo(image.height));
}

// The quad shows its texels one to one, moved by whole pixels: every pixel centre falls on a
// texel centre.
bool WholePixelCopy(const Primitive& p) {
    if (p.count != 4) return false;
    const float dx = p.vertices[0].x - p.vertices[0].u, dy = p.vertices[0].y - p.vertices[0].v;
    if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
    for (int i = 1; i < 4; i++) {
        if (p.vertices[i].x - p.vertices[i].u != dx || p.vertices[i].y - p.vertices[i].v != dy) {
            return false;
        }
    }
    return true;
}

// A quad that is an upright rectangle on the screen: every corner on one of two columns and one
// of two rows, neighbours sharing one of them.
bool UprightRectangle(const Primitive& p) {
    if (p.count != 4) return false;
    for (int i = 0; i < 4; i++) {
        const Vertex &a = p.vertices[i], &b = p.vertices[(i + 1) % 4];
        if ((a.x == b.x) == (a.y == b.y)) return false;
    }
    return true;
}

// Whole numbers small enough that sums and differences of them stay exact in a float.
bool SmallWhole(float v) {
    return v == std::floor(v) && std::fabs(v) <= (1 << 20);
}

// The primitive cut to the clip rectangle on the CPU, into cut[4], when that draws exactly the
// pixels the scissor would have let through, with the same colours:
// - a flat-colour upright rectangle: the cut moves only edges beyond the clip onto its
//   whole-pixel lines, so the same pixel centres stay inside and the colour does not vary;
// - an image copied one texel to one pixel at whole-pixel corners: the cut corners and their
//   texel positions stay whole numbers, so every pixel centre still lands on the same texel
//   centre. Bilinear sampling sees the same exact positions only where texel coordinates are
//   exact binary fractions; elsewhere the image must be sampled nearest.
// Anything else (turned, scaled, fractional copies) keeps its scissor.
bool CutToClip(const Primitive& p, const ClipRect& clip, bool exactTexels, bool bilinear,
               Vertex cut[4]) {
    if (!UprightRectangle(p)) return false;
    if (p.image) {
        if (!WholePixelCopy(p) || (bilinear && !exactTexels)) return false;
        for (int i = 0; i < 4; i++) {
            const Vertex& v = p.vertices[i];
            if (!SmallWhole(v.x) || !SmallWhole(v.y) || !SmallWhole(v.u) || !SmallWhole(v.v))
                return false;
        }
    }
    const float x0 = static_cast<float>(clip.x), x1 = static_cast<float>(clip.x + clip.width);
    const float y0 = static_cast<float>(clip.y), y1 = static_cast<float>(clip.y + clip.height);
    for (int i = 0; i < 4; i++) {
        const Vertex& v = p.vertices[i];
        const float x = std::clamp(v.x, x0, x1), y = std::clamp(v.y, y0, y1);
        cut[i] = Vertex{x, y, v.u + (x - v.x), v.v + (y - v.y)};
    }
    return true;
}

// The clip narrowed to the pixels where an upright, unturned image quad can show texels with any
// alpha, when its blend mode leaves the screen as it is where the sampled alpha is 0. The
// narrowing is a scissor, not a cut: the pixels still drawn get the same texture coordinates.
// A margin of a texel and a pixel on each side covers bilinear sampling's neighbours.
bool SeenPart(const Primitive& p, const GpuFrame& g, ClipRect& clip) {
    if (!LeavesScreenUnderClearTexels(p.paint.blend)) return false;
    if (!UprightRectangle(p)) return false;
    const Vertex &a = p.vertices[0], &b = p.vertices[2];
    if (a.u == b.u || a.v == b.v) return false;
    for (int i = 0; i < 4; i++) {
        const Vertex& v = p.vertices[i];
        if ((v.x == a.x) != (v.u == a.u) || (v.y == a.y) != (v.v == a.v)) return false;
    }
    const double perU = (double(b.x) - a.x) / (double(b.u) - a.u);
    const double perV = (double(b.y) - a.y) / (double(b.v) - a.v);
    auto span = [](double from, double to, double at, double base, double per, int& lo, int& hi) {
        const double s0 = at + (from - base) * per, s1 = at + (to - base) * per;
        lo = static_cast<int>(std::max(std::floor(std::min(s0, s1)) - 1, -1e9));
        hi = static_cast<int>(std::min(std::ceil(std::max(s0, s1)) + 1, 1e9));
    };
    int x0, x1, y0, y1;
    span(g.seenX0 - 1.0, g.seenX1 + 1.0, a.x, a.u, perU, x0, x1);
    span(g.seenY0 - 1.0, g.seenY1 + 1.0, a.y, a.v, perV, y0, y1);
    const int cx0 = std::max(clip.x, x0), cy0 = std::max(clip.y, y0);
    const int cx1 = std::min(clip.x + clip.width, x1), cy1 = std::min(clip.y + clip.height, y1);
    clip = ClipRect{cx0, cy0, std::max(cx1 - cx0, 0), std::max(cy1 - cy0, 0)};
    return true;
}

bool Within(const PixelBox& box, const ClipRect& c) {
    return box.x0 >= c.x && box.y0 >= c.y && box.x1 <= c.x + c.width && box.y1 <= c.y + c.height;
}

ClipRect Intersect(const ClipRect& a, int width, int height) {
    const int x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
    const int x1 = std::min(a.x + a.width, width), y1 = std::min(a.y + a.height, height);
    return ClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

uint8_t AlphaByte(float alpha) {
    return static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

// The pixels whose centres a shape with these corners may cover, within the clip rectangle.
// A little slack outward keeps the estimate on the safe side of the rasteriser's rounding.
PixelBox BoxOf(const Primitive& p, const ClipRect& clip) {
    float x0 = p.vertices[0].x, x1 = x0, y0 = p.vertices[0].y, y1 = y0;
    for (int i = 1; i < p.count; ++i) {
        x0 = std::min(x0, p.vertices[i].x), x1 = std::max(x1, p.vertices[i].x);
        y0 = std::min(y0, p.vertices[i].y), y1 = std::max(y1, p.vertices[i].y);
    }
    const int cx1 = clip.x + clip.width, cy1 = clip.y + clip.height;
    // Far-away corners are held near the clip rectangle before they become integers.
    auto first = [](float v, int lo, int hi) {
        v = std::clamp(v, lo - 2.0f, hi + 2.0f);
        return std::clamp(static_cast<int>(std::ceil(v - 0.5f - 0.01f)), lo, hi);
    };
    auto beyond = [](float v, int lo, int hi) {
        v = std::clamp(v, lo - 2.0f, hi + 2.0f);
        return std::clamp(static_cast<int>(std::ceil(v - 0.5f + 0.01f)), lo, hi);
    };
    return PixelBox{first(x0, clip.x, cx1), first(y0, clip.y, cy1), beyond(x1, clip.x, cx1),
                    beyond(y1, clip.y, cy1)};
}

void FindSeenTexels(const PixelBytes& px, int w, int h, GpuFrame& g) {
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &px[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (x0 >= x1) x0 = y0 = x1 = y1 = 0;
    g.seenX0 = x0, g.seenY0 = y0, g.seenX1 = x1, g.seenY1 = y1;
    g.opaque = AllTexelsOpaque(px, w, h);
}

// The blend mode that gives the same pixels where every texel a draw samples has alpha 255 and
// the draw's alpha is 1: a mode that keeps such a texel as it is may as well not blend. Without
// blending the rasteriser need not read the screen, and a draw that covers whole tiles lets it
// drop what was drawn there before.
BlendMode OpaqueBlend(BlendMode blend, uint8_t alpha) {
    return alpha == 255 && KeepsOpaqueTexels(blend) ? SOLIDBLEND : blend;
}

// The texel positions of every corner lie on the image: an atlas cell's samples then stay
// within the cell and its border copied from its edges.
bool OnImage(const Primitive& p) {
    for (int i = 0; i < p.count; ++i) {
        const Vertex& v = p.vertices[i];
        if (!(v.u >= 0 && v.v >= 0 && v.u <= p.image->width && v.v <= p.image->height))
            return false;
    }
    return true;
}

void ReleaseHook(ImageData& image) {
    if (instance) instance->Release(image);
}

bool ReadHook(const ImageData& image, int frame, uint8_t* rgba) {
    return instance && instance->ReadTexels(image, frame, rgba);
}

std::optional<bool> OpaqueHook(const ImageData& image, int frame) {
    return instance ? instance->UploadedOpaque(image, frame) : std::nullopt;
}

void GlBackend::Start(int width, int height) {
    if (context_ == 0) {
        context_ = ++contextCount;
        SetGpuReleaseHook(ReleaseHook);
        SetGpuReadHook(ReadHook);
        SetGpuOpaqueHook(OpaqueHook);
    }
    batcher_.Flush();
    width_ = width;
    height_ = height;
    batcher_.SetScreenHeight(height);
    batcher_.ForgetAppliedState();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void GlBackend::Draw(const Primitive& given) {
    if (given.count < 3) return;
    Primitive p = given;
    ClipRect clip = Intersect(p.clip, width_, height_);
    if (clip.width == 0 || clip.height == 0) return;
    PixelBox box = BoxOf(p, clip);
    if (box.Empty()) return;
    TextureSpot spot;
    bool filtered = false, atlas = false;
    if (p.image) {
        spot = Prepare(*p.image, p.frame);
        atlas = p.image->gpu[p.frame].page >= 0;
        filtered = p.image->Filtered();
    }
    // At a whole-pixel copy each pixel centre lies on a texel centre, or a rounding error of
    // the texture coordinates (far below the 1/256 texel steps in which the rasteriser weighs
    // bilinear neighbours) off it on images whose sides are no powers of two: bilinear sampling
    // gives the texel itself, as nearest sampling does at less cost.
    const bool nearest = filtered && pixelShortcuts && WholePixelCopy(p);
    // Draws under a clip of their own would each need a scissor change, which ends a batch.
    // Where the shape lies inside its clip, or can be cut to it exactly, it is drawn under the
    // whole screen's scissor like its neighbours.
    const ClipRect screen{0, 0, width_, height_};
    Vertex cut[4];
    if (pixelShortcuts && clip != screen) {
        if (Within(BoxOf(p, screen), clip)) {
            clip = screen;
        } else if (CutToClip(p, clip, p.image && ExactTexels(*p.image, atlas), filtered && !nearest,
                             cut)) {
            p.vertices = cut;
            clip = screen;
            box = BoxOf(p, clip);
            if (box.Empty()) return;
        }
    }
    // A large image of its own is a batch of its own anyway: a scissor round the part of it that
    // can show costs no batch and saves blending its see-through rows and columns.
    if (pixelShortcuts && p.image && !atlas) {
        const GpuFrame& g = p.image->gpu[p.frame];
        const bool whole = g.seenX0 == 0 && g.seenY0 == 0 && g.seenX1 == p.image->width &&
                           g.seenY1 == p.image->height;
        if (!whole && SeenPart(p, g, clip)) {
            if (clip.width == 0 || clip.height == 0) return;
            box = BoxOf(p, clip);
            if (box.Empty()) return;
        }
    }
    BatchKey key{0, false, p.paint.blend, clip};
    if (p.image) {
        key.texture = spot.texture;
        key.atlas = atlas;
        key.filtered = filtered;
        key.nearest = nearest;
        // An own texture clamps to its edges, so any texel position samples the image.
        if (pixelShortcuts && p.image->gpu[p.frame].opaque && (!atlas || OnImage(p)))
            key.blend = OpaqueBlend(key.blend, AlphaByte(p.paint.alpha));
    } else {
        // Flat colours sample the white block at the same place on every atlas page.
        key.texture = atlas_.Texture(atlas_.AnyPage());
        key.atlas = true;
        spot.u0 = TextureAtlas::WHITE / 2.0f / TextureAtlas::PAGE_WIDTH;
        spot.v0 = TextureAtlas::WHITE / 2.0f / TextureAtlas::PAGE_HEIGHT;
    }
    const uint8_t a = AlphaByte(p.paint.alpha);
    GlVertex* out = batcher_.Add(key, p.image == nullptr, box, 3 * (p.count - 2));
    auto corner = [&](const Vertex& v) {
        *out++ = GlVertex{
            v.x,       v.y, spot.u0 + v.u * spot.su, spot.v0 + v.v * spot.sv, p.paint.r, p.paint.g,
            p.paint.b, a};
    };
    for (int i = 1; i + 1 < p.count; ++i) {
        corner(p.vertices[0]);
        corner(p.vertices[i]);
        corner(p.vertices[i + 1]);
    }
}

TextureSpot GlBackend::Prepare(const ImageData& image, int frame) {
    GpuFrame& g = image.gpu[frame];
    if (g.context != context_) {
        g = GpuFrame{};
        const AtlasPlace place = atlas_.Allocate(image.width, image.height, image.Filtered());
        if (place.page >= 0) {
            g.page = place.page;
            g.texture = atlas_.Texture(place.page);
            g.x = place.x;
            g.y = place.y;
            g.u0 = static_cast<float>(place.x) / TextureAtlas::PAGE_WIDTH;
            g.v0 = static_cast<float>(place.y) / TextureAtlas::PAGE_HEIGHT;
            g.su = 1.0f / TextureAtlas::PAGE_WIDTH;
            g.sv = 1.0f / TextureAtlas::PAGE_HEIGHT;
        } else {
            g.texture =
                NewTexture(std::max(image.width, 1), std::max(image.height, 1), image.Filtered());
            ++ownTexturesMade_;
            g.su = 1.0f / std::max(image.width, 1);
            g.sv = 1.0f / std::max(image.height, 1);
        }
        g.context = context_;
        g.version = 0;
    }
    if (g.version != image.Version(frame)) Upload(image, frame, g);
    return TextureSpot{g.texture, g.u0, g.v0, g.su, g.sv};
}

// Puts the frame's pixels into its texture; atlas images get their one-texel border copied
// from the edge pixels.
void GlBackend::Upload(const ImageData& image, int frame, GpuFrame& g) {
    Flush(); // the batch may still use the old pixels
    const PixelBytes& px = FramePixels(image, frame);
    const int w = image.width, h = image.height;
    glBindTexture(GL_TEXTURE_2D, g.texture);
    if (g.page < 0) {
        if (w > 0 && h > 0) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        }
    } else {
        const int bw = w + 2, bh = h + 2;
        scratch_.resize(static_cast<size_t>(bw) * bh * 4);
        for (int y = 0; y < bh; ++y) {
            const int sy = std::clamp(y - 1, 0, h - 1);
            for (int x = 0; x < bw; ++x) {
                const int sx = std::clamp(x - 1, 0, w - 1);
                std::memcpy(&scratch_[(static_cast<size_t>(y) * bw + x) * 4],
                            &px[(static_cast<size_t>(sy) * w + sx) * 4], 4);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.x - 1, g.y - 1, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch_.data());
    }
    g.version = image.Version(frame);
    FindSeenTexels(px, w, h, g);
    DropUploadedPixels(image, frame);
}

// A frame's texels as uploaded (RGBA8 keeps every byte), for an image whose CPU copy was dropped.
bool GlBackend::ReadTexels(const ImageData& image, int frame, uint8_t* rgba) {
    const GpuFrame& g = image.gpu[frame];
    if (g.context != context_ || g.texture == 0) return false;
    Flush();
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4); // RGBA rows are whole words
    if (g.page < 0) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return true;
    }
    // GL 2.1 reads a whole texture: the page, then the frame's rectangle out of it.
    const size_t pageWidth = TextureAtlas::PAGE_WIDTH, row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> page(pageWidth * TextureAtlas::PAGE_HEIGHT * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.data());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(rgba + y * row, &page[((g.y + y) * pageWidth + g.x) * 4], row);
    return true;
}

std::optional<bool> GlBackend::UploadedOpaque(const ImageData& image, int frame) const {
    if (frame >= static_cast<int>(image.gpu.size())) return std::nullopt;
    const GpuFrame& g = image.gpu[frame];
    if (g.context != context_ || g.version != image.Version(frame)) return std::nullopt;
    return g.opaque;
}

void GlBackend::Release(ImageData& image) {
    for (GpuFrame& g : image.gpu) {
        if (g.context != context_) continue;
        if (g.page >= 0) {
            atlas_.Release(g.page);
        } else {
            Flush();
            glDeleteTextures(1, &g.texture);
        }
        g = GpuFrame{};
    }
}

void GlBackend::Clear(int r, int g, int b) {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

bool GlBackend::ReadBack(int x, int y, int width, int height, uint8_t* rgba) {
    Flush();
    if (width <= 0 || height <= 0) return true;
    std::memset(rgba, 0, static_cast<size_t>(width) * height * 4);
    const ClipRect part = Intersect(ClipRect{x, y, width, height}, width_, height_);
    if (part.width == 0 || part.height == 0) return true;
    scratch_.resize(static_cast<size_t>(part.width) * part.height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(part.x, height_ - part.y - part.height, part.width, part.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, scratch_.data());
    // GL rows run bottom to top.
    for (int row = 0; row < part.height; ++row) {
        const uint8_t* src = &scratch_[static_cast<size_t>(part.height - 1 - row) * part.width * 4];
        uint8_t* dst = rgba + (static_cast<size_t>(part.y - y + row) * width + (part.x - x)) * 4;
        std::memcpy(dst, src, static_cast<size_t>(part.width) * 4);
    }
    return true;
}

void GlBackend::Present(int) {
    Flush();
    if (finishEveryFrame) glFinish();
    SDL_GL_SwapWindow(window_);
}

} // namespace

DrawBackend* StartGlBackend(SDL_Window* window, int width, int height) {
    if (!instance) instance = new GlBackend(window);
    instance->Start(width, height);
    return instance;
}

bool SetGlSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SetPixelShortcuts(bool on) {
    pixelShortcuts = on;
}

void SetFinishEveryFrame(bool on) {
    finishEveryFrame = on;
}

int GlTexturesMade() {
    return instance ? instance->TexturesMade() : 0;
}

GlDrawCounts TakeGlDrawCounts() {
    return instance ? instance->TakeCounts() : GlDrawCounts{};
}
