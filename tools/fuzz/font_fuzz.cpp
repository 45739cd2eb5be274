// TrueType fonts: the first byte picks the pixel size and smoothing, the rest is the font file.
#include "fuzz_files.h"
#include "platform/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int pixels = 1 + (data[0] & 63);
    const int style = data[0] & 64 ? SMOOTHFONT : 0;
    const ImageFont font =
        LoadImageFont(WriteFuzzFile("font.ttf", data + 1, size - 1), pixels, style);
    if (font) {
        SetImageFont(font);
        TextWidth("Money 1,250 \xa4");
        TextHeight("x");
        SetImageFont(nullptr);
    }
    return 0;
}
