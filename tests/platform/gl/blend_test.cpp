// Blend modes against their formulas, and the mask threshold.
#include "gl_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

struct BlendCase {
    const char* name;
    int mode;
    float alpha;
    Rgb src, dst, expected;
};

int Light(int s, int d, float a) {
    return std::min(255, static_cast<int>(std::lround(s * a + d)));
}
int Mix(int s, int d, float a) {
    return static_cast<int>(std::lround(s * a + d * (1 - a)));
}
int Shade(int s, int d) {
    return static_cast<int>(std::lround(s * d / 255.0));
}

const BlendCase BLENDS[] = {
    {"mask_opaque", MASKBLEND, 1.0f, {200, 100, 50}, {10, 20, 30}, {200, 100, 50}},
    {"mask_half_alpha_draws", MASKBLEND, 0.5f, {200, 100, 50}, {10, 20, 30}, {200, 100, 50}},
    {"mask_low_alpha_skips", MASKBLEND, 0.49f, {200, 100, 50}, {10, 20, 30}, {10, 20, 30}},
    {"solid_ignores_alpha", SOLIDBLEND, 0.2f, {200, 100, 50}, {10, 20, 30}, {200, 100, 50}},
    {"alpha",
     ALPHABLEND,
     0.3f,
     {200, 100, 50},
     {10, 20, 230},
     {Mix(200, 10, 0.3f), Mix(100, 20, 0.3f), Mix(50, 230, 0.3f)}},
    {"light",
     LIGHTBLEND,
     0.5f,
     {200, 100, 50},
     {100, 20, 30},
     {Light(200, 100, 0.5f), Light(100, 20, 0.5f), Light(50, 30, 0.5f)}},
    {"shade_ignores_alpha",
     SHADEBLEND,
     0.1f,
     {128, 255, 64},
     {200, 100, 50},
     {Shade(128, 200), Shade(255, 100), Shade(64, 50)}},
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

struct Blend : GlTest, ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blend, FollowsItsFormulaForRectanglesAndImages) {
    const BlendCase& c = GetParam();
    SetClsColor(c.dst[0], c.dst[1], c.dst[2]);
    Cls();
    SetBlend(c.mode);
    SetAlpha(c.alpha);
    SetColor(c.src[0], c.src[1], c.src[2]);
    DrawRect(10, 10, 20, 20);
    // An image tinted by the colour blends the same way.
    SetColor(255, 255, 255);
    DrawImage(SolidImage(20, 20, 0xff000000u | c.src[0] << 16 | c.src[1] << 8 | c.src[2]), 40, 10);
    EXPECT_RGB_NEAR(Pixel(20, 20), c.expected, 2);
    EXPECT_RGB_NEAR(Pixel(50, 20), c.expected, 2);
    EXPECT_RGB_NEAR(Pixel(5, 5), c.dst, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Blend, ::testing::ValuesIn(BLENDS),
                         [](const auto& test) { return std::string(test.param.name); });

// A row of texels with alpha 0, 100, 127, 128, 200 and 255, drawn under MASKBLEND with the
// given alpha: lit where texel alpha x alpha >= 0.5.
struct MaskCase {
    float alpha;
    std::array<bool, 6> lit;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << "alpha " << c.alpha;
}

struct MaskThreshold : GlTest, ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskThreshold, DrawsWhereTexelAlphaTimesAlphaReachesHalf) {
    const int texelAlpha[6] = {0, 100, 127, 128, 200, 255};
    Pixmap p = CreatePixmap(6, 1);
    for (int i = 0; i < 6; ++i) WritePixel(p, i, 0, uint32_t(texelAlpha[i]) << 24 | 0xffffff);
    const Image img = LoadImage(p, MASKEDIMAGE); // unfiltered: one texel per pixel
    SetAlpha(GetParam().alpha);
    DrawImage(img, 10, 10);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Pixel(10 + i, 10)[0] == 255, GetParam().lit[i])
            << "texel alpha " << texelAlpha[i] << " at alpha " << GetParam().alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alphas, MaskThreshold,
    ::testing::Values(MaskCase{1.0f, {false, false, false, true, true, true}},
                      MaskCase{0.8f, {false, false, false, false, true, true}},
                      MaskCase{0.6f, {false, false, false, false, false, true}},
                      MaskCase{0.4f, {false, false, false, false, false, false}}));

// A tile in ALPHABLEND under a light piece in SHADEBLEND, cell after cell: the batches may be
// merged across cells but each cell must still be the tile multiplied by its piece.
TEST_F(GlTest, AlternatingBlendModesOverlapInCallOrder) {
    SetClsColor(0, 0, 0);
    Cls();
    const Image tile = SolidImage(8, 8, 0xffc86432u, FILTEREDIMAGE | MASKEDIMAGE);
    const Image light = SolidImage(8, 8, 0xff808080u, FILTEREDIMAGE | MASKEDIMAGE);
    for (int cell = 0; cell < 20; ++cell) {
        const float x = 10.3f + 8 * cell;
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        DrawImage(tile, x, 20);
        SetBlend(SHADEBLEND);
        SetAlpha(0.5f);
        DrawImage(light, x, 20);
        // And a flat rectangle in yet another mode over the cell's left half.
        SetBlend(LIGHTBLEND);
        SetAlpha(1);
        SetColor(0, 0, 100);
        DrawRect(x, 20, 4, 8);
        SetColor(255, 255, 255);
    }
    const Rgb shaded{Shade(200, 128), Shade(100, 128), Shade(50, 128)};
    for (int cell = 0; cell < 20; ++cell) {
        const int x = 11 + 8 * cell;
        SCOPED_TRACE("cell " + std::to_string(cell));
        // Left half: the shaded tile with the rectangle added; right half: the shaded tile.
        EXPECT_RGB_NEAR(Pixel(x + 1, 24), (Rgb{shaded[0], shaded[1], shaded[2] + 100}), 2);
        EXPECT_RGB_NEAR(Pixel(x + 5, 24), shaded, 2);
    }
}

// A draw that overlaps a pending batch of another kind must not join an earlier batch of its
// own kind: here the green tile must come after the first shading, not before it.
TEST_F(GlTest, OverlappingDrawsNeverMoveAheadOfEachOther) {
    const Image red = SolidImage(8, 8, 0xffff0000u), green = SolidImage(8, 8, 0xff00ff00u);
    const Image grey = SolidImage(8, 8, 0xff808080u);
    SetBlend(ALPHABLEND);
    DrawImage(red, 10, 10);
    SetBlend(SHADEBLEND);
    DrawImage(grey, 10, 10);
    SetBlend(ALPHABLEND);
    DrawImage(green, 10, 10);
    SetBlend(SHADEBLEND);
    DrawImage(grey, 10, 10);
    EXPECT_RGB_NEAR(Pixel(13, 13), (Rgb{0, Shade(255, 128), 0}), 2);
}

} // namespace
