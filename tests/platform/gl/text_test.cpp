// Text on real pixels: both fonts' metrics and where the glyphs land.
#include "gl_fixture.h"

#include "platform/font.h"

namespace {

constexpr const char* TTF = "/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf";

struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Bounds LitBounds(int x, int y, int w, int h) {
    const Pixmap p = GrabPixmap(x, y, w, h);
    Bounds b;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if ((ReadPixel(p, px, py) & 0xffffff) == 0) continue;
            b.x0 = std::min(b.x0, x + px), b.x1 = std::max(b.x1, x + px);
            b.y0 = std::min(b.y0, y + py), b.y1 = std::max(b.y1, y + py);
        }
    }
    return b;
}

using GlText = GlTest;

TEST_F(GlText, BuiltInFontDrawsInsideItsCells) {
    EXPECT_EQ(TextWidth("Hello, World"), 96);
    EXPECT_EQ(TextHeight("x"), 16);
    SetColor(255, 200, 0);
    DrawText("Hello, World", 20, 30);
    const Bounds b = LitBounds(0, 0, 200, 80);
    EXPECT_GE(b.x0, 20);
    EXPECT_LE(b.x1, 20 + 96 - 1);
    EXPECT_GE(b.y0, 30);
    EXPECT_LE(b.y1, 30 + 16 - 1);
    EXPECT_LE(b.x0, 21); // "H" starts at the left of its cell
    // Tinted by the colour.
    bool tinted = false;
    for (int x = 20; x < 28 && !tinted; ++x) {
        for (int y = 30; y < 46 && !tinted; ++y) tinted = Pixel(x, y) == Rgb{255, 200, 0};
    }
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(MatchesGolden("builtin_text", 18, 28, 100, 20));
}

TEST_F(GlText, TrueTypeFontsDrawWithinTheirMetrics) {
    const ImageFont font = LoadImageFont(TTF, 30);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    const int w = TextWidth("Money 12 \xa4"), h = TextHeight("Money");
    EXPECT_GT(w, 100);
    EXPECT_LT(w, 250);
    EXPECT_GE(h, 30);
    EXPECT_LE(h, 40);
    SetBlend(ALPHABLEND);
    DrawText("Money 12 \xa4", 40, 100);
    SavePicture("truetype", 30, 90, 280, 60);
    const Bounds b = LitBounds(0, 60, SCREEN_W, 120);
    EXPECT_GE(b.x0, 40);
    EXPECT_LE(b.x1, 40 + w);
    EXPECT_GE(b.y0, 100);
    EXPECT_LE(b.y1, 100 + h);
    // Anti-aliased: some pixels between dark and full.
    const Pixmap p = GrabPixmap(40, 100, w, h);
    int partial = 0;
    for (size_t i = 0; i < p->pixels.size(); i += 4)
        partial += p->pixels[i] > 20 && p->pixels[i] < 235;
    EXPECT_GT(partial, 10);
    SetImageFont(nullptr);
    EXPECT_EQ(TextWidth("ab"), 16);
}

TEST_F(GlText, AFontThatCannotLoadLeavesTheBuiltInFont) {
    EXPECT_EQ(LoadImageFont("GFX\\missing.ttf", 14), nullptr);
    SetImageFont(LoadImageFont("GFX\\missing.ttf", 14));
    EXPECT_EQ(TextWidth("abc"), 24);
}

} // namespace
