// Rotation, scale, mirroring and handles on real pixels.
#include "gl_fixture.h"

namespace {

using GlTransform = GlTest;

TEST_F(GlTransform, RotationTurnsClockwiseAboutTheRectanglesPosition) {
    SetRotation(90);
    DrawRect(100, 100, 40, 4); // points down the screen after a clockwise quarter turn
    SetRotation(0);
    SavePicture("rotation");
    EXPECT_EQ(Pixel(98, 130)[0], 255);
    EXPECT_EQ(Pixel(130, 101)[0], 0);
    EXPECT_EQ(Pixel(101, 130)[0], 0); // the 4-pixel width lies to the left of x 100
}

// An image 20 x 10, red on its left half and blue on its right, drawn with its handle in the
// middle at (160, 120).
Image HalvesImage() {
    Pixmap p = CreatePixmap(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) WritePixel(p, x, y, x < 10 ? 0xffff0000u : 0xff0000ffu);
    }
    Image img = LoadImage(p, MASKEDIMAGE);
    MidHandleImage(img);
    return img;
}

struct ScaleCase {
    float sx, sy, rotation;
    // Where red and blue land, as offsets from the handle.
    int redX, redY, blueX, blueY;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale " << c.sx << "x" << c.sy << " turned " << c.rotation;
}

struct ImageTransform : GlTest, ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ImageTransform, ScalesFirstThenTurnsAboutTheHandle) {
    const ScaleCase& c = GetParam();
    SetScale(c.sx, c.sy);
    SetRotation(c.rotation);
    DrawImage(HalvesImage(), 160, 120);
    SetScale(1, 1);
    SetRotation(0);
    EXPECT_RGB_NEAR(Pixel(160 + c.redX, 120 + c.redY), (Rgb{255, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(160 + c.blueX, 120 + c.blueY), (Rgb{0, 0, 255}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageTransform,
    ::testing::Values(ScaleCase{1, 1, 0, -5, 0, 5, 0},        // as loaded
                      ScaleCase{-1, 1, 0, 5, 0, -5, 0},       // mirrored about the handle
                      ScaleCase{2, 1, 0, -15, 0, 15, 0},      // twice as wide
                      ScaleCase{1, 1, 90, 0, -5, 0, 5},       // left half turned up
                      ScaleCase{-1, 1, 90, 0, 5, 0, -5},      // mirrored, then turned
                      ScaleCase{1, 3, 180, 5, 12, -5, -12})); // taller, upside down

TEST_F(GlTransform, ViewportClipsEveryKindOfDrawing) {
    SetViewport(50, 40, 100, 60);
    DrawRect(0, 0, SCREEN_W, SCREEN_H);
    SetColor(255, 0, 0);
    DrawLine(0, 70, 300, 70);
    SetViewport(0, 0, SCREEN_W, SCREEN_H);
    SavePicture("viewport");
    EXPECT_EQ(Pixel(50, 40)[1], 255);
    EXPECT_EQ(Pixel(149, 99)[1], 255);
    EXPECT_EQ(Pixel(49, 40)[1], 0);
    EXPECT_EQ(Pixel(150, 99)[1], 0);
    EXPECT_EQ(Pixel(149, 100)[1], 0);
    EXPECT_RGB_NEAR(Pixel(100, 70), (Rgb{255, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(200, 70), (Rgb{0, 0, 0}), 0);
}

TEST_F(GlTransform, ClsClearsTheWholeBufferWhateverTheViewport) {
    DrawRect(0, 0, SCREEN_W, SCREEN_H);
    SetViewport(10, 10, 10, 10);
    SetClsColor(0, 0, 90);
    Cls();
    EXPECT_RGB_NEAR(Pixel(0, 0), (Rgb{0, 0, 90}), 0);
    EXPECT_RGB_NEAR(Pixel(300, 200), (Rgb{0, 0, 90}), 0);
}

TEST_F(GlTransform, NegativeRectangleSizesDrawTowardTheOtherSide) {
    DrawRect(100, 100, -20, -10);
    EXPECT_EQ(Pixel(80, 90)[0], 255);
    EXPECT_EQ(Pixel(99, 99)[0], 255);
    EXPECT_EQ(Pixel(100, 99)[0], 0);
    EXPECT_EQ(Pixel(99, 100)[0], 0);
    EXPECT_EQ(Pixel(79, 95)[0], 0);
}

// A picture of turned and scaled drawing: a gradient sprite at three angles, turned text and a
// turned rectangle, blended over a grid.
TEST_F(GlTransform, TurnedSpritesAndTextMatchTheirPicture) {
    SetColor(60, 60, 60);
    for (int i = 0; i <= 120; i += 10) {
        DrawLine(i, 0, i, 80);
        DrawLine(0, i * 2 / 3, 120, i * 2 / 3);
    }
    Pixmap p = CreatePixmap(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            WritePixel(p, x, y, uint32_t(64 + x * 12) << 24 | uint32_t(x * 16) << 16 | 0x40ff);
        }
    }
    const Image sprite = LoadImage(p);
    MidHandleImage(sprite);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    const float angles[3] = {0, 30, -75};
    for (int i = 0; i < 3; ++i) {
        SetRotation(angles[i]);
        SetScale(1.5f, i == 2 ? -1.0f : 1.0f);
        DrawImage(sprite, 20.0f + 35 * i, 20.5f);
    }
    SetScale(1, 1);
    SetRotation(-20);
    SetColor(255, 220, 120);
    DrawText("Turn", 10, 60);
    SetRotation(45);
    SetColor(120, 255, 120);
    DrawRect(100, 45, 12, 6);
    SetRotation(0);
    EXPECT_TRUE(MatchesGolden("turned", 0, 0, 120, 80));
}

} // namespace
