/*
 * Puts a backend in front of the active one for one frame. Each drawing call gets a label from
 * what it draws and, except for art, map and particle draws, from the screen area that holds its
 * start. Each primitive goes on to the inner backend and is also kept with its box clipped to its
 * clip rectangle and the screen. Print then walks the kept primitives from last to first over a
 * coverage grid to count pixels painted over later, counts repeated primitives by shape, image,
 * paint and clip, and prints one row per label. BeginCall must come before the Draw calls it
 * labels.
 */
#include "draw_breakdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "common/program_globals.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"
#include "platform/graphics.h"
#include "platform/internal/image_data.h"
#include "platform/recording.h"

namespace {

// A half-open pixel rectangle; Pixels is zero when it is empty or inverted, and {2, 3, 5, 4} gives
// 3 × 1 = 3.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long long Pixels() const { return x1 > x0 && y1 > y0 ? 1LL * (x1 - x0) * (y1 - y0) : 0; }
};

// One primitive as the frame asked for it.
struct Drawn {
    // An index into names_, taken from label_ when the primitive was drawn.
    int label = 0;
    Box box;
    std::vector<Vertex> vertices;
    const ImageData* image = nullptr;
    int frame = 0;
    Paint paint;
    ClipRect clip;
};

std::string NameOfImage(const ImageData* d) {
    auto is = [d](const Image& i) { return i && &i.Data() == d; };
    if (is(Menu0)) return "art: back layer (menu0)";
    if (is(Menu1)) return "art: middle layer (menu1)";
    if (is(Menu2)) return "art: front layer (menu2)";
    if (is(MenuShip1)) return "art: ships";
    for (const Image& l : MenuLight)
        if (is(l)) return "art: lights";
    for (const Image& p : ParticleImages)
        if (is(p)) return "particles";
    for (const Image& b : BackGroundImages)
        if (is(b)) return "map: backgrounds";
    if (is(FogIMG)) return "map: fog";
    if (is(SunIMG)) return "map: sun";
    for (const auto& column : OverlayIMG)
        for (const Image& i : column)
            if (is(i)) return "map: shade over walls";
    for (const auto& column : AmbientLightIMG)
        for (const Image& i : column)
            if (is(i)) return "map: ambient shade";
    if (is(MenuFrame)) return "skin: frames";
    if (is(UpButton) || is(GlowButton) || is(DownButton)) return "skin: buttons";
    if (is(MenuBack)) return "skin: back";
    for (const Image& t : TileImages)
        if (is(t)) return "map: tiles";
    const std::string& path = d->path;
    const size_t cut = path.find_last_of("\\/");
    return "image " + (cut == std::string::npos ? path : path.substr(cut + 1));
}

class Breakdown : public DrawBackend {
  public:
    Breakdown(DrawBackend* inner, std::vector<ScreenArea> areas, int width, int height)
        : inner_(inner), areas_(std::move(areas)), width_(width), height_(height) {}

    bool RecordsCalls() const override { return true; }
    void BeginCall(DrawRecord&& r) override {
        std::string what;
        switch (r.kind) {
        case DrawKind::Text:
            what = "text";
            break;
        case DrawKind::Rect:
            // Rectangles with alpha below 1 get a row of their own, apart from opaque ones.
            what = r.state.alpha < 1 ? "see-through rectangles" : "rectangles";
            break;
        case DrawKind::Line:
            what = "lines";
            break;
        case DrawKind::Plot:
            what = "points";
            break;
        case DrawKind::Poly:
            what = "polygons";
            break;
        default:
            what = r.image ? NameOfImage(&r.image.Data()) : "images";
            break;
        }
        // Art layers, map layers and particles keep one row each across the whole screen; every
        // other call is split by area.
        if (what.rfind("art:", 0) != 0 && what.rfind("map:", 0) != 0 && what != "particles")
            what += " @ " + AreaOf(r.x, r.y);
        // Every Draw until the next BeginCall takes this label.
        label_ = LabelOf(what);
    }
    void Draw(const Primitive& p) override {
        Drawn d;
        d.label = label_;
        d.vertices.assign(p.vertices, p.vertices + p.count);
        d.image = p.image;
        d.frame = p.frame;
        d.paint = p.paint;
        d.clip = p.clip;
        inner_->Draw(p);
        d.box = BoxOf(p);
        // Only images can be trimmed to their seen texels; flat shapes keep the whole box.
        if (p.image) SeenOnly(p, d.box);
        drawn_.push_back(std::move(d));
    }
    void Clear(int r, int g, int b) override { inner_->Clear(r, g, b); }
    bool ReadBack(int x, int y, int w, int h, uint8_t* rgba) override {
        return inner_->ReadBack(x, y, w, h, rgba);
    }
    void Present(int sync) override { inner_->Present(sync); }

    void Print(const char* screen);

  private:
    // The first listed area that holds the point wins, and each test is half-open, so the order of
    // areas_ matters where areas overlap.
    std::string AreaOf(float x, float y) const {
        for (const ScreenArea& a : areas_)
            if (x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height) return a.name;
        return "elsewhere";
    }
    // Labels are indices in first-seen order, and a name seen again reuses its label, so sums and
    // names_ stay parallel.
    int LabelOf(const std::string& name) {
        for (size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return static_cast<int>(i);
        names_.push_back(name);
        return static_cast<int>(names_.size()) - 1;
    }
    // The pixels whose centres the primitive's bounding box holds, within its clip and the screen.
    Box BoxOf(const Primitive& p) const {
        float x0 = p.vertices[0].x, x1 = x0, y0 = p.vertices[0].y, y1 = y0;
        for (int i = 1; i < p.count; ++i) {
            x0 = std::min(x0, p.vertices[i].x), x1 = std::max(x1, p.vertices[i].x);
            y0 = std::min(y0, p.vertices[i].y), y1 = std::max(y1, p.vertices[i].y);
        }
        // Maps an edge to the first pixel whose centre lies at or past it: with edges 2.5 and 5.5,
        // ceil(2.0) = 2 and ceil(5.0) = 5 give pixels 2, 3 and 4. The inner clamp keeps the int
        // cast in range.
        auto pix = [](float v, int lo, int hi) {
            return std::clamp(static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f) - 0.5f)), lo,
                              hi);
        };
        // The clip is cut to the screen; if nothing is left, the empty Box gives zero pixels, and
        // Print counts that draw as off the screen.
        const int cx0 = std::max(p.clip.x, 0), cy0 = std::max(p.clip.y, 0);
        const int cx1 = std::min(p.clip.x + p.clip.width, width_);
        const int cy1 = std::min(p.clip.y + p.clip.height, height_);
        if (cx1 <= cx0 || cy1 <= cy0) return {};
        return Box{pix(x0, cx0, cx1), pix(y0, cy0, cy1), pix(x1, cx0, cx1), pix(y1, cy0, cy1)};
    }
    // An image of its own texture is scissored to the part of it that holds texels with any
    // alpha (the GL backend's see-through scissor): for an unscaled image, the box shrinks so.
    static void SeenOnly(const Primitive& p, Box& box) {
        const GpuFrame& g = p.image->gpu[p.frame];
        // Only images with a texture of their own (page below 0 and a non-zero context) drawn as a
        // quad are trimmed.
        if (g.page >= 0 || g.context == 0 || p.count != 4) return;
        const Vertex &a = p.vertices[0], &c = p.vertices[2];
        // Unscaled means the screen span from corner 0 to corner 2 equals the texel span.
        if (std::fabs((c.x - a.x) - (c.u - a.u)) > 1e-3f ||
            std::fabs((c.y - a.y) - (c.v - a.v)) > 1e-3f)
            return;
        // dx and dy move texel coordinates to screen ones; the seen rectangle, widened by 2 pixels
        // on each side, can only shrink the box.
        const float dx = a.x - a.u, dy = a.y - a.v;
        box.x0 = std::max(box.x0, static_cast<int>(std::floor(g.seenX0 + dx)) - 2);
        box.y0 = std::max(box.y0, static_cast<int>(std::floor(g.seenY0 + dy)) - 2);
        box.x1 = std::min(box.x1, static_cast<int>(std::ceil(g.seenX1 + dx)) + 2);
        box.y1 = std::min(box.y1, static_cast<int>(std::ceil(g.seenY1 + dy)) + 2);
    }
    // Whether the primitive paints pixel (x, y) with its own colour alone, whatever lies below:
    // full alpha under a blend that takes it as it is, and a flat upright rectangle or an
    // unturned, unscaled image whose texels round the pixel centre all have full alpha.
    static bool Opaque(const Drawn& d, int x, int y) {
        // Alpha must be exactly 1 under a blend that keeps opaque texels; a flat rectangle that
        // passes is opaque at every pixel.
        if (d.paint.alpha != 1 || !KeepsOpaqueTexels(d.paint.blend)) return false;
        if (!d.image) return true;
        const Vertex& v = d.vertices[0];
        const int w = d.image->width, h = d.image->height;
        // Read back once and kept: this tool asks for every drawn pixel.
        const PixelBytes& pixels = FramePixels(*d.image, d.frame);
        // u and t are the pixel centre in texel space, and i and j the texel at or before it. With
        // x = 10, v.x = 4 and v.u = 0, u = 6.5 and i = 6, and the loops check texels 5 to 8.
        const float u = x + 0.5f - (v.x - v.u), t = y + 0.5f - (v.y - v.v);
        const int i = static_cast<int>(std::floor(u - 0.5f)),
                  j = static_cast<int>(std::floor(t - 0.5f));
        // An atlas cell has a border of its edge texels; an image of its own has none counted.
        const bool bordered =
            d.image->gpu.size() > size_t(d.frame) && d.image->gpu[d.frame].page >= 0;
        for (int yy = j - 1; yy <= j + 2; ++yy)
            for (int xx = i - 1; xx <= i + 2; ++xx) {
                int cx = xx, cy = yy;
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) {
                    // Past the image edge, only an atlas cell's one-texel border is allowed, read
                    // as the nearest edge texel; anything further out, or any tap outside a
                    // texture of its own, makes the pixel not opaque.
                    if (!bordered || cx < -1 || cy < -1 || cx > w || cy > h) return false;
                    cx = std::clamp(cx, 0, w - 1), cy = std::clamp(cy, 0, h - 1);
                }
                // Byte 3 of each RGBA texel is alpha, and every tap must be 255.
                if (pixels[(static_cast<size_t>(cy) * w + cx) * 4 + 3] != 255) return false;
            }
        return true;
    }
    // Upright, and for images one texel to one pixel: the cases Opaque can judge.
    static bool Judged(const Drawn& d) {
        // Every corner must share its x with corner 0 or corner 2, and its y likewise, which holds
        // only for an upright quad.
        if (d.vertices.size() != 4) return false;
        const Vertex &a = d.vertices[0], &c = d.vertices[2];
        for (const Vertex& v : d.vertices) {
            if ((v.x != a.x && v.x != c.x) || (v.y != a.y && v.y != c.y)) return false;
            // Unscaled: the same offset from texel to pixel at every corner, up to rounding.
            if (d.image && (std::fabs((v.x - v.u) - (a.x - a.u)) > 1e-3f ||
                            std::fabs((v.y - v.v) - (a.y - a.v)) > 1e-3f))
                return false;
        }
        // The frame must exist so that Opaque reads real pixels.
        return !d.image || d.frame < d.image->FrameCount();
    }

    DrawBackend* inner_;
    std::vector<ScreenArea> areas_;
    int width_, height_;
    int label_ = 0;
    std::vector<std::string> names_;
    // Grows for the whole frame and is read only by Print.
    std::vector<Drawn> drawn_;
};

void Breakdown::Print(const char* screen) {
    struct Sum {
        long long primitives = 0, pixels = 0, hidden = 0, transparent = 0, offScreen = 0, twice = 0;
    };
    // One Sum per label, indexed the same way as names_.
    std::vector<Sum> sums(names_.size());
    // From the last draw back: a pixel painted over in full by a later draw is hidden below it.
    std::vector<uint8_t> covered(static_cast<size_t>(width_) * height_, 0);
    // Going from last to first, covered holds the pixels that later opaque draws have filled when
    // an earlier draw is checked.
    for (auto d = drawn_.rbegin(); d != drawn_.rend(); ++d) {
        Sum& s = sums[d->label];
        s.primitives++;
        s.pixels += d->box.Pixels();
        // A box with no pixels, whether its clip is empty or it lies off the screen, counts as
        // off.
        if (d->box.Pixels() == 0) s.offScreen++;
        if (d->paint.alpha == 0 && LeavesScreenUnderClearTexels(d->paint.blend)) s.transparent++;
        const bool judged = Judged(*d);
        for (int y = d->box.y0; y < d->box.y1; ++y)
            for (int x = d->box.x0; x < d->box.x1; ++x) {
                uint8_t& c = covered[static_cast<size_t>(y) * width_ + x];
                // A pixel already covered is hidden for this draw. A draw only marks pixels it
                // finds uncovered, so it never hides itself.
                if (c) {
                    s.hidden++;
                } else if (judged && Opaque(*d, x, y)) {
                    c = 1;
                }
            }
    }
    // The same shape, paint and clip again (pieces of one image under clips of their own are not).
    std::set<std::tuple<std::vector<float>, const ImageData*, int, int, int, int, float, int,
                        std::vector<int>>>
        seen;
    // Going forward, the first of identical primitives is not counted, and each later one counts
    // once as twice.
    for (const Drawn& d : drawn_) {
        std::vector<float> corners;
        for (const Vertex& v : d.vertices) corners.insert(corners.end(), {v.x, v.y, v.u, v.v});
        auto key =
            std::make_tuple(corners, d.image, d.frame, int(d.paint.r), int(d.paint.g),
                            int(d.paint.b), d.paint.alpha, d.paint.blend,
                            std::vector<int>{d.clip.x, d.clip.y, d.clip.width, d.clip.height});
        if (!seen.insert(key).second) sums[d.label].twice++;
    }
    std::vector<size_t> order(names_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Rows go from most box pixels to fewest; std::sort is not stable, so the order of equal rows
    // is unspecified.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return sums[a].pixels > sums[b].pixels; });
    std::printf("%s, one frame by what draws (box pixels; hidden: painted over in full later)\n",
                screen);
    std::printf("  %-44s %6s %10s %10s %5s %5s %5s\n", "what @ where", "prims", "box px",
                "hidden px", "a=0", "off", "twice");
    // Totals over all rows for the last line.
    Sum all;
    for (size_t i : order) {
        const Sum& s = sums[i];
        std::printf("  %-44s %6lld %10lld %10lld %5lld %5lld %5lld\n", names_[i].c_str(),
                    s.primitives, s.pixels, s.hidden, s.transparent, s.offScreen, s.twice);
        all.primitives += s.primitives, all.pixels += s.pixels, all.hidden += s.hidden;
        all.transparent += s.transparent, all.offScreen += s.offScreen, all.twice += s.twice;
    }
    std::printf("  %-44s %6lld %10lld %10lld %5lld %5lld %5lld\n", "all", all.primitives,
                all.pixels, all.hidden, all.transparent, all.offScreen, all.twice);
}

} // namespace

// The screen size is read once, when the breakdown is made, so every box is clipped to it.
void PrintBreakdown(const char* screen, void (*draw)(), const std::vector<ScreenArea>& areas) {
    DrawBackend* gl = ActiveBackend();
    Breakdown breakdown(gl, areas, GraphicsWidth(), GraphicsHeight());
    SetActiveBackend(&breakdown);
    draw();
    // The previous backend is restored before printing, so the table goes out with the game's own
    // backend in place.
    SetActiveBackend(gl);
    breakdown.Print(screen);
}
