// Pixel buffers: 32-bit RGBA pixels on the CPU.
#include <algorithm>

#include "platform/fatal.h"
#include "platform/image.h"

namespace {

// A missing buffer stops like any other missing object.
const Pixmap& Need(const Pixmap& p) {
    if (!p) NullError("pixel buffer");
    return p;
}

bool HasAlpha(const PixmapData& p) {
    return p.format != PF_RGB888;
}

bool Inside(const PixmapData& p, int x, int y) {
    return x >= 0 && y >= 0 && x < p.width && y < p.height;
}

// Reorders rows or columns into a new buffer: the pixel at (x, y) comes from from(x, y).
template <typename From> Pixmap Remap(const Pixmap& src, From from) {
    Pixmap out = CopyPixmap(src);
    for (int y = 0; y < src->height; ++y) {
        for (int x = 0; x < src->width; ++x) {
            const auto [sx, sy] = from(x, y);
            // Pixels are 4 bytes and rows are packed at width * 4 bytes, so (2, 1) in a width-10
            // buffer starts at byte (10 + 2) * 4 = 48. The size_t cast keeps the offset from
            // overflowing int on large buffers.
            const uint8_t* s = &src->pixels[(static_cast<size_t>(sy) * src->width + sx) * 4];
            std::copy(s, s + 4, &out->pixels[(static_cast<size_t>(y) * src->width + x) * 4]);
        }
    }
    return out;
}

} // namespace

Pixmap CreatePixmap(int width, int height, int format, int /*align*/) {
    auto p = std::make_shared<PixmapData>();
    p->width = std::max(width, 0);
    p->height = std::max(height, 0);
    // Every format other than PF_RGB888 is stored as PF_RGBA8888, and the align argument plays no
    // part because rows are packed.
    p->format = format == PF_RGB888 ? PF_RGB888 : PF_RGBA8888;
    // Negative sizes were clamped to 0 above, so a bad request yields an empty buffer.
    p->pixels.assign(static_cast<size_t>(p->width) * p->height * 4, 0);
    // A buffer without alpha starts opaque black; one with alpha starts all zero, which is
    // transparent black.
    if (!HasAlpha(*p)) ClearPixels(p, 0xff000000u);
    return p;
}

void ClearPixels(const Pixmap& pixmap, uint32_t argb) {
    Need(pixmap);
    // Forcing alpha to 255 keeps every stored pixel of an alpha-less buffer opaque.
    if (!HasAlpha(*pixmap)) argb |= 0xff000000u;
    // The ARGB value is stored in byte order R, G, B, A, so 0x80112233 becomes 11 22 33 80.
    const uint8_t px[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
    for (size_t i = 0; i < pixmap->pixels.size(); i += 4) std::copy(px, px + 4, &pixmap->pixels[i]);
}

void WritePixel(const Pixmap& pixmap, int x, int y, uint32_t argb) {
    Need(pixmap);
    // Writes outside the buffer are ignored.
    if (!Inside(*pixmap, x, y)) return;
    if (!HasAlpha(*pixmap)) argb |= 0xff000000u;
    uint8_t* p = &pixmap->pixels[(static_cast<size_t>(y) * pixmap->width + x) * 4];
    p[0] = static_cast<uint8_t>(argb >> 16);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb);
    p[3] = static_cast<uint8_t>(argb >> 24);
}

uint32_t ReadPixel(const Pixmap& pixmap, int x, int y) {
    Need(pixmap);
    // Reads outside the buffer give 0.
    if (!Inside(*pixmap, x, y)) return 0;
    const uint8_t* p = &pixmap->pixels[(static_cast<size_t>(y) * pixmap->width + x) * 4];
    // A buffer without alpha reports 255 whatever byte is stored.
    const uint32_t a = HasAlpha(*pixmap) ? p[3] : 255;
    return a << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

Pixmap ConvertPixmap(const Pixmap& pixmap, int format) {
    Pixmap out = CopyPixmap(pixmap);
    // Any other target format gives back an unchanged copy.
    if (format == PF_RGB888 || format == PF_RGBA8888) {
        // A buffer without alpha becomes opaque in one with alpha.
        if (!HasAlpha(*out)) {
            for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
        }
        out->format = format;
    }
    return out;
}

Pixmap CopyPixmap(const Pixmap& pixmap) {
    Need(pixmap);
    return std::make_shared<PixmapData>(*pixmap);
}

Pixmap XFlipPixmap(const Pixmap& pixmap) {
    // Starting from a copy gives the result the same size and format; every pixel is then
    // overwritten from the source.
    Need(pixmap);
    const int w = pixmap->width;
    // Column x reads from column w - 1 - x, so in width 4 column 0 takes column 3 and column 3
    // takes column 0.
    return Remap(pixmap, [w](int x, int y) { return std::pair{w - 1 - x, y}; });
}

Pixmap YFlipPixmap(const Pixmap& pixmap) {
    Need(pixmap);
    const int h = pixmap->height;
    return Remap(pixmap, [h](int x, int y) { return std::pair{x, h - 1 - y}; });
}
