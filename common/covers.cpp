#include "common/covers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/image.h"

namespace {

bool skipHidden = true;

// Steps that the covered columns are narrowed to.
constexpr int COVER_STEP = 8;
// Narrower covered columns are drawn over all the same: the draw costs more than they save.
constexpr int MIN_CUT = 96;
// How far the ends of two bands' open spans may lie apart for the bands to share rectangles.
constexpr int ALIKE = 64;

// The spans of a sorted list that lie outside every span of `cut`, within lo..hi.
std::vector<Span> Outside(const std::vector<Span>& cut, int lo, int hi) {
    std::vector<Span> out;
    int x = lo;
    for (const Span& c : cut) {
        if (c.x1 <= x) continue;
        if (c.x0 >= hi) break;
        if (c.x0 > x) out.push_back({x, c.x0});
        x = std::max(x, c.x1);
    }
    if (x < hi) out.push_back({x, hi});
    return out;
}

// Joins one span into a sorted list of spans that do not touch.
void Join(std::vector<Span>& spans, Span s) {
    std::vector<Span> out;
    for (const Span& t : spans) {
        if (t.x1 < s.x0 || t.x0 > s.x1) {
            out.push_back(t);
        } else {
            s = {std::min(s.x0, t.x0), std::max(s.x1, t.x1)};
        }
    }
    out.push_back(s);
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    spans = std::move(out);
}

bool Alike(const std::vector<Span>& a, const std::vector<Span>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x0 - b[i].x0) > ALIKE || std::abs(a[i].x1 - b[i].x1) > ALIKE)
            return false;
    return true;
}

int FloorStep(int v) {
    return static_cast<int>(std::floor(static_cast<double>(v) / COVER_STEP)) * COVER_STEP;
}

} // namespace

BandSpans AlphaRuns(const Image& image, uint8_t alpha) {
    if (!image) return {};
    const int w = ImageWidth(image), h = ImageHeight(image);
    if (w <= 0 || h <= 0) return {};
    PixelBytes scratch;
    const PixelBytes& pixels = PeekImagePixels(image, 0, scratch);
    if (pixels.size() < static_cast<size_t>(w) * h * 4) return {};
    // Per column, whether it has the alpha in every row so far; a band keeps what all its rows
    // keep.
    std::vector<uint8_t> full(static_cast<size_t>(w));
    BandSpans runs((h + COVER_BAND - 1) / COVER_BAND);
    for (size_t b = 0; b < runs.size(); ++b) {
        const int first = static_cast<int>(b) * COVER_BAND - 1;
        const int last = static_cast<int>(b + 1) * COVER_BAND;
        if (first < 0 || last >= h) continue;
        std::fill(full.begin(), full.end(), uint8_t{1});
        for (int y = first; y <= last; ++y) {
            const uint8_t* row = &pixels[static_cast<size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x)
                if (row[x * 4 + 3] != alpha) full[x] = 0;
        }
        for (int x = 0; x < w;) {
            if (!full[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && full[end]) ++end;
            runs[b].push_back({x, end});
            x = end;
        }
    }
    return runs;
}

void AddCover(const BandSpans& runs, float x, BandSpans& cover) {
    if (cover.size() < runs.size()) cover.resize(runs.size());
    // A pixel's centre samples the texel columns round it, floor(px - x) and the next; two
    // pixels' margin at each end keeps rounding in the texture coordinates inside the run.
    const int left = static_cast<int>(std::ceil(x)) + 2;
    const int right = static_cast<int>(std::floor(x)) - 2;
    for (size_t b = 0; b < runs.size(); ++b) {
        for (const Span& r : runs[b]) {
            const int x0 = FloorStep(r.x0 + left + COVER_STEP - 1);
            const int x1 = FloorStep(r.x1 + right);
            if (x1 > x0) Join(cover[b], {x0, x1});
        }
    }
}

void CoverColumns(BandSpans& cover, int band, int x0, int x1) {
    if (band < 0) return;
    if (cover.size() <= static_cast<size_t>(band)) cover.resize(band + 1);
    x0 = FloorStep(x0 + COVER_STEP - 1);
    x1 = FloorStep(x1);
    if (x1 > x0) Join(cover[band], {x0, x1});
}

bool AllOpaque(const Image& image) {
    return image && ImageOpaque(image);
}

uint32_t PixelsVersion(const Image& image) {
    return image ? ImagePixelsVersion(image) : 0;
}

bool HandleAtCorner(const Image& image) {
    if (!image) return false;
    float hx, hy;
    GetImageHandle(image, hx, hy);
    return hx == 0 && hy == 0;
}

namespace {

bool Unturned() {
    float sx, sy;
    GetScale(sx, sy);
    return sx == 1 && sy == 1 && GetRotation() == 0;
}

} // namespace

bool DrawsAsIs() {
    return skipHidden && Unturned() && KeepsOpaqueTexels(GetBlend());
}

bool DrawsAsIs(const Image& image) {
    return HandleAtCorner(image) && DrawsAsIs();
}

bool StateCovers(const Image& image) {
    return DrawsAsIs(image) && GetAlpha() == 1;
}

bool StateSeesThrough(const Image& image) {
    return skipHidden && HandleAtCorner(image) && Unturned() &&
           LeavesScreenUnderClearTexels(GetBlend());
}

void DrawImageOutside(const Image& image, float x, float y, const BandSpans& cover) {
    if (!skipHidden || cover.empty()) {
        DrawImage(image, x, y);
        return;
    }
    int vx, vy, vw, vh;
    GetViewport(vx, vy, vw, vh);
    // Unturned and unscaled, the image lies within its own rectangle: pieces beyond it would
    // draw nothing.
    int left = vx, right = vx + vw, top0 = vy, bottom = vy + vh;
    if (Unturned()) {
        float hx, hy;
        GetImageHandle(image, hx, hy);
        const float ix = x - hx, iy = y - hy;
        const int w = ImageWidth(image), h = ImageHeight(image);
        left = std::max(left, static_cast<int>(std::floor(std::max(ix, -1e6f))) - 1);
        right = std::min(right, static_cast<int>(std::ceil(std::min(ix + w, 1e6f))) + 1);
        top0 = std::max(top0, static_cast<int>(std::floor(std::max(iy, -1e6f))) - 1);
        bottom = std::min(bottom, static_cast<int>(std::ceil(std::min(iy + h, 1e6f))) + 1);
        if (left >= right || top0 >= bottom) return;
    }
    // Runs of bands with alike open spans go out as one rectangle per span, each as wide as the
    // widest of its bands: a draw saved is worth more than a few pixels.
    std::vector<Span> open;
    int from = top0;
    auto flush = [&](int to) {
        for (const Span& s : open) {
            SetViewport(s.x0, from, s.x1 - s.x0, to - from);
            DrawImage(image, x, y);
        }
    };
    for (int top = top0; top < bottom;) {
        const int b = top >= 0 ? top / COVER_BAND : -1;
        const int end = b < 0 ? std::min(0, bottom) : std::min((b + 1) * COVER_BAND, bottom);
        std::vector<Span> cut;
        if (b >= 0 && b < static_cast<int>(cover.size()))
            for (const Span& c : cover[b])
                if (c.x1 - c.x0 >= MIN_CUT) cut.push_back(c);
        std::vector<Span> here = Outside(cut, left, right);
        if (Alike(here, open)) {
            for (const Span& h : here) Join(open, h);
        } else {
            flush(top);
            open = std::move(here);
            from = top;
        }
        top = end;
    }
    flush(bottom);
    SetViewport(vx, vy, vw, vh);
}

void SetHiddenDrawsSkipped(bool on) {
    skipHidden = on;
}

bool HiddenDrawsSkipped() {
    return skipHidden;
}
