#pragma once
// Fonts: the built-in 8 x 16 font (characters 32 to 127) and TrueType fonts at a pixel size.
#include <memory>
#include <string>

enum FontStyle { SMOOTHFONT = 1 };

struct FontData; // defined by the implementation
using ImageFont = std::shared_ptr<FontData>;

// Rasterises the Latin-1 bytes 32-255 at the pixel size; nullptr when the font cannot load.
ImageFont LoadImageFont(const std::string& path, int size, int style = SMOOTHFONT);
// Selects the font for DrawText, TextWidth and TextHeight; nullptr selects the built-in font.
void SetImageFont(const ImageFont& font);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);
