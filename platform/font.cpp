// Fonts: the built-in 8 x 16 font and TrueType fonts rasterised with FreeType; text metrics.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/files.h"
#include "platform/internal/builtin_font.h"
#include "platform/internal/draw_state.h"
#include "platform/internal/font_data.h"
#include "platform/internal/image_data.h"

namespace {

// A glyph image from 8-bit coverage: white, the coverage as alpha.
Image CoverageImage(int width, int height, const unsigned char* coverage, int pitch, int flags) {
    Image image = CreateImage(width, height, 1, flags);
    PixelBytes& px = FramePixels(image.Data(), 0); // a new image: its own buffer
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[y * pitch + x];
        }
    }
    return image;
}

FontData MakeBuiltinFont() {
    FontData font;
    font.height = 16;
    font.size = 16;
    for (Glyph& g : font.glyphs) g.advance = 8;
    for (int i = 0; i < BUILTIN_CHAR_COUNT; ++i) {
        unsigned char coverage[16 * 8];
        bool any = false;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = BUILTIN_FONT_ROWS[i][y] & (0x80 >> x);
                coverage[y * 8 + x] = on ? 255 : 0;
                any = any || on;
            }
        }
        // The pixel font is drawn unfiltered so that it stays sharp.
        if (any)
            font.glyphs[BUILTIN_FIRST_CHAR + i].image =
                CoverageImage(8, 16, coverage, 8, MASKEDIMAGE);
    }
    return font;
}

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

int Ceil26(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

// A glyph is about the pixel size across; one far larger comes from damaged metrics (a tiny
// units-per-em), and rendering every glyph of such a font would take seconds and gigabytes.
constexpr int MAX_GLYPH_SIZES = 4;
constexpr int GLYPH_SLACK_PIXELS = 8;

// Renders the glyph of character c; false when its bitmap would be implausibly large. A
// character the font lacks or cannot load is no failure: it just has no image.
bool RasteriseGlyph(FT_Face face, int c, bool smooth, int ascender, int size, Glyph& g) {
    // Outlines only: embedded bitmaps may come in pixel modes this reader does not walk.
    const FT_Int32 load =
        FT_LOAD_NO_BITMAP | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), load) != 0) return true;
    FT_GlyphSlot slot = face->glyph;
    // The size is checked on the outline, before any pixel is rendered.
    const FT_Pos limit = (static_cast<FT_Pos>(size) * MAX_GLYPH_SIZES + GLYPH_SLACK_PIXELS) * 64;
    if (slot->metrics.width > limit || slot->metrics.height > limit) return false;
    if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return true;
    }
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = ascender - slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pitch <= 0) return true;
    if (static_cast<FT_Pos>(bm.width) > limit / 64 || static_cast<FT_Pos>(bm.rows) > limit / 64) {
        return false;
    }
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < w; ++x) {
            coverage[y * w + x] = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                      ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0)
                                      : row[x];
        }
    }
    g.image = CoverageImage(w, h, coverage.data(), w, MASKEDIMAGE | FILTEREDIMAGE);
    return true;
}

} // namespace

const FontData& BuiltinFont() {
    static const FontData font = MakeBuiltinFont();
    return font;
}

const FontData& CurrentFont() {
    const ImageFont& font = State().font;
    return font ? *font : BuiltinFont();
}

ImageFont LoadImageFont(const std::string& path, int size, int style) {
    FT_Library lib = FreeType();
    if (!lib || size <= 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, NativePath(path).c_str(), 0, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto font = std::make_shared<FontData>();
    font->path = path;
    font->size = size;
    const int ascender = Ceil26(face->size->metrics.ascender);
    font->height = ascender + Ceil26(-face->size->metrics.descender);
    // Text is Latin-1 bytes, whose values are their Unicode code points.
    bool plausible = true;
    for (int c = 32; c < 256 && plausible; ++c) {
        plausible = RasteriseGlyph(face, c, style & SMOOTHFONT, ascender, size, font->glyphs[c]);
    }
    FT_Done_Face(face);
    return plausible ? font : nullptr;
}

void SetImageFont(const ImageFont& font) {
    State().font = font;
}

int TextWidth(const std::string& text) {
    const FontData& font = CurrentFont();
    int width = 0;
    for (unsigned char c : text) width += font.glyphs[c].advance;
    return width;
}

int TextHeight(const std::string&) {
    return CurrentFont().height;
}
