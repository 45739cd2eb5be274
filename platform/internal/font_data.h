#pragma once
// The glyphs of a font: the built-in 8 x 16 font or a TrueType font at a pixel size.
#include <array>

#include "platform/font.h"
#include "platform/image.h"

struct Glyph {
    Image image;     // empty: nothing to draw (a space, a missing character)
    int left = 0;    // offset of the image from the pen position
    int top = 0;     // offset of the image below the text's top edge
    int advance = 0; // pen movement
};

struct FontData {
    std::array<Glyph, 256> glyphs; // by Latin-1 byte
    int height = 0;                // TextHeight
    int size = 0;
    std::string path;
};

// The built-in font (made on first use).
const FontData& BuiltinFont();
// The font DrawText uses now.
const FontData& CurrentFont();
