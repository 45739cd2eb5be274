// The recording backend: what each drawing call records and the state it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/internal/image_data.h"
#include "platform/recording.h"

namespace {

// Each test draws into a 640x480 recording backend, and fatal errors are thrown as FatalError so
// tests can catch them; TearDown stops recording so one test's records and window do not carry
// into the next.
struct Recording : ::testing::Test {
    void SetUp() override {
        ThrowOnFatal();
        UseRecordingBackend(640, 480);
    }
    void TearDown() override { StopRecording(); }
};

// Corners come from float rotation and scaling, where cos and sin of 90 degrees are not exact, so
// positions are compared within 1e-3 rather than exactly.
void ExpectCorner(const Vertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-3) << "corner x";
    EXPECT_NEAR(v.y, y, 1e-3) << "corner y";
}

// With "abc" measuring 24, each built-in glyph is 8 pixels wide; the record list is empty because
// nothing has been drawn yet.
TEST_F(Recording, StartsWithTheWindowState) {
    int r, g, b, x, y, w, h;
    float sx, sy;
    GetColor(r, g, b);
    GetScale(sx, sy);
    GetViewport(x, y, w, h);
    EXPECT_EQ(GraphicsWidth(), 640);
    EXPECT_EQ(GraphicsHeight(), 480);
    EXPECT_EQ((std::array{r, g, b}), (std::array{255, 255, 255}));
    EXPECT_EQ(GetBlend(), MASKBLEND);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetRotation(), 0.0f);
    EXPECT_EQ((std::array{sx, sy}), (std::array{1.0f, 1.0f}));
    EXPECT_EQ((std::array{x, y, w, h}), (std::array{0, 0, 640, 480}));
    EXPECT_EQ(TextWidth("abc"), 24); // the built-in font
    EXPECT_TRUE(Recorded().empty());
}

// Each channel is clamped on its own: -20 becomes 0, 300 becomes 255 and 128 passes through; alpha
// is held to 0..1 in both directions.
TEST_F(Recording, ColourAndAlphaAreClamped) {
    SetColor(-20, 300, 128);
    SetAlpha(-0.5f);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{0, 255, 128}));
    EXPECT_EQ(GetAlpha(), 0.0f);
    SetAlpha(7.0f);
    EXPECT_EQ(GetAlpha(), 1.0f);
}

// State setters (colour, alpha, blend, viewport, cls colour) make no entries: nine calls give five
// records. Each record carries a snapshot of the state when it was drawn, so the rect keeps colour
// 10,20,30, and Cls carries the cls colour set just before it.
TEST_F(Recording, RecordsEachCallWithItsState) {
    SetColor(10, 20, 30);
    SetAlpha(0.25f);
    SetBlend(LIGHTBLEND);
    SetViewport(5, 6, 70, 80);
    DrawRect(1, 2, 3, 4);
    SetClsColor(1, 2, 3);
    Cls();
    DrawLine(0, 0, 9, 0);
    DrawText("hi", 4, 5);
    Flip(0);
    const auto& rec = Recorded();
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[0].kind, DrawKind::Rect);
    EXPECT_EQ((std::array{rec[0].x, rec[0].y, rec[0].w, rec[0].h}),
              (std::array{1.f, 2.f, 3.f, 4.f}));
    EXPECT_EQ(rec[0].state.r, 10);
    EXPECT_EQ(rec[0].state.b, 30);
    EXPECT_EQ(rec[0].state.alpha, 0.25f);
    EXPECT_EQ(rec[0].state.blend, LIGHTBLEND);
    EXPECT_EQ(rec[0].state.viewWidth, 70);
    EXPECT_EQ(rec[1].kind, DrawKind::Cls);
    EXPECT_EQ(rec[1].state.clsB, 3);
    EXPECT_EQ(rec[2].kind, DrawKind::Line);
    EXPECT_EQ(rec[2].x2, 9.f);
    EXPECT_EQ(rec[3].kind, DrawKind::Text);
    EXPECT_EQ(rec[3].text, "hi");
    EXPECT_EQ(rec[4].kind, DrawKind::Flip);
    EXPECT_EQ(rec[4].sync, 0);
    ClearRecorded();
    EXPECT_TRUE(Recorded().empty());
}

// Vertices 0 and 2 are opposite corners: vertex 0 stays at the given point, and vertex 2 lands at
// 100-30, 50-20, which is 70, 30.
TEST_F(Recording, NegativeRectangleSizesExtendLeftAndUp) {
    DrawRect(100, 50, -30, -20);
    const auto& p = Recorded().at(0).primitives.at(0).vertices;
    ASSERT_EQ(p.size(), 4u);
    ExpectCorner(p[0], 100, 50);
    ExpectCorner(p[2], 70, 30);
}

// MidHandleImage puts the handle at the centre, 10, 5 for a 20x10 image, and rotation turns the
// corners about that handle at the draw point.
TEST_F(Recording, ImagesTurnAboutTheirHandle) {
    Image img = CreateImage(20, 10);
    MidHandleImage(img);
    SetRotation(90);
    DrawImage(img, 100, 100);
    const auto& rec = Recorded().at(0);
    EXPECT_EQ(rec.kind, DrawKind::Image);
    EXPECT_EQ(rec.image, img);
    const auto& q = rec.primitives.at(0).vertices;
    // The top-left corner (-10, -5 from the handle) turns clockwise to (105, 90).
    ExpectCorner(q[0], 105, 90);
    // The opposite corner (+10, +5) turns to (-5, +10), which is 95, 110; texture coordinates are
    // in texels, so that corner takes u 20 and v 10 rather than 1, 1.
    ExpectCorner(q[2], 95, 110);
    EXPECT_EQ(q[2].u, 20.f);
    EXPECT_EQ(q[2].v, 10.f);
}

// DrawImageRect ignores the mid handle: vertex 0 stays exactly at 50, 60, and scale -1 mirrors the
// 40-wide rect to x 50-40 = 10 while y runs to 60+20 = 80.
TEST_F(Recording, ImageRectTurnsAboutItsTopLeft) {
    Image img = CreateImage(8, 8);
    MidHandleImage(img);
    SetScale(-1, 1);
    DrawImageRect(img, 50, 60, 40, 20);
    const auto& q = Recorded().at(0).primitives.at(0).vertices;
    ExpectCorner(q[0], 50, 60);
    ExpectCorner(q[2], 10, 80); // mirrored to the left
}

// The offset 16 shifts the tile grid so columns start at 16 modulo 32, and primitives come left to
// right; three of them means one row covers the 20-pixel-high viewport.
TEST_F(Recording, TileImageCoversTheViewport) {
    Image img = CreateImage(32, 32);
    SetViewport(10, 10, 40, 20);
    TileImage(img, 16, 0);
    const auto& prims = Recorded().at(0).primitives;
    // Columns at -16 and 16 and 48 reach x 10..50; rows at 0 and 32 reach y 10..30.
    ASSERT_EQ(prims.size(), 3u);
    ExpectCorner(prims[0].vertices[0], -16, 0);
    ExpectCorner(prims[2].vertices[0], 48, 0);
}

// The built-in font is 8 wide and 16 high per glyph, and the single byte 0xa4 measures as one
// glyph. Glyphs advance by 8 whether drawn or not, so "B" starts at 10 + 2*8 = 26.
TEST_F(Recording, TextUsesTheCurrentFontMetrics) {
    EXPECT_EQ(TextWidth("Hello"), 40);
    EXPECT_EQ(TextHeight("Hello"), 16);
    EXPECT_EQ(TextWidth("\xa4"), 8);
    DrawText("A B", 10, 20);
    // "A" and "B" have pixels, the space has none.
    const auto& prims = Recorded().at(0).primitives;
    ASSERT_EQ(prims.size(), 2u);
    ExpectCorner(prims[1].vertices[0], 26, 20);
}

// A failed LoadImage gives a false Image that still remembers its file name. Drawing it, asking
// its width, or reaching its data each raise FatalError, and the message holds both MSG_NULL and
// that name.
TEST_F(Recording, MissingImagesStopNamingTheFile) {
    Image missing = LoadImage("GFX\\nothing-here.png");
    EXPECT_FALSE(missing);
    try {
        DrawImage(missing, 0, 0);
        FAIL() << "drawing a missing image must stop";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find(MSG_NULL), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("GFX\\nothing-here.png"), std::string::npos);
    }
    EXPECT_THROW(ImageWidth(missing), FatalError);
    EXPECT_THROW(missing.Data(), FatalError);
}

// Loading this font needs the system font file at this path; the assert stops the test if it is
// absent. Widths add up across a split string, and the font in use is kept in each record's state.
TEST_F(Recording, TrueTypeMetricsNeedNoWindow) {
    const ImageFont font =
        LoadImageFont("/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf", 14);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    const int w = TextWidth("Money 1,250 \xa4");
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 120);
    EXPECT_EQ(TextWidth("ab") + TextWidth("cd"), TextWidth("abcd"));
    EXPECT_GE(TextHeight("x"), 14);
    DrawText("Hi", 0, 0);
    EXPECT_EQ(Recorded().back().state.font, font);
}

// GrabImage records a Grab entry holding the target image and the source position, with no
// primitives needed for the check.
TEST_F(Recording, GrabsAndLinesAreRecorded) {
    const Image img = CreateImage(32, 32);
    GrabImage(img, 64, 32);
    const auto grabs = RecordedOfKind(DrawKind::Grab);
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs[0].image, img);
    EXPECT_EQ((std::array{grabs[0].x, grabs[0].y}), (std::array{64.f, 32.f}));
    // A line lights both ends: its parallelogram spans from the first pixel's left edge to the
    // last pixel's right edge.
    DrawLine(10, 5, 20, 5);
    const auto& q = Recorded().back().primitives.at(0).vertices;
    // The sentinels start beyond any real coordinate, so the loop finds the leftmost and rightmost
    // vertex over all corners.
    float x0 = 1e9, x1 = -1e9;
    for (const Vertex& v : q) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    EXPECT_NEAR(x0, 10, 1e-4);
    EXPECT_NEAR(x1, 21, 1e-4);
}

// This test is not in the fixture, so it sets ThrowOnFatal itself and stops recording. State
// setters still work, draw calls record nothing and raise nothing, but drawing a missing image
// still stops.
TEST(NoWindow, DrawingIsIgnoredButMissingImagesStillStop) {
    ThrowOnFatal();
    StopRecording();
    SetColor(1, 2, 3); // the state still works
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 6);
    const Image img = CreateImage(4, 4);
    Cls();
    DrawRect(0, 0, 10, 10);
    DrawImage(img, 0, 0);
    TileImage(img);
    GrabImage(img, 0, 0);
    DrawText("headless", 0, 0);
    Flip(-1);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_THROW(DrawImage(LoadImage("GFX\\absent.png"), 0, 0), FatalError);
}

} // namespace
