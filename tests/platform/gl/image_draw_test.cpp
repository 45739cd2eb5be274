// Images on real pixels: grabbing, filtering, tiling, re-uploads and draw order.
#include "gl_fixture.h"

#include <vector>

#include "platform/gl_backend.h"

namespace {

using GlImages = GlTest;

TEST_F(GlImages, BackBufferIsBlackAndReadableBeforeTheFirstFlip) {
    const Pixmap all = GrabPixmap(0, 0, SCREEN_W, SCREEN_H);
    for (size_t i = 0; i < all->pixels.size(); i += 4) {
        ASSERT_EQ(all->pixels[i] | all->pixels[i + 1] | all->pixels[i + 2], 0) << "pixel " << i / 4;
    }
}

TEST_F(GlImages, GrabbingIntoAMaskedImageMakesPureBlackTransparent) {
    SetColor(200, 0, 0);
    DrawRect(10, 10, 4, 8); // left half red, right half black (the cleared buffer)
    const Image masked = CreateImage(8, 8);
    const Image solid = CreateImage(8, 8, 1, FILTEREDIMAGE);
    GrabImage(masked, 10, 10);
    GrabImage(solid, 10, 10);
    const Pixmap m = LockImage(masked), s = LockImage(solid);
    EXPECT_EQ(ReadPixel(m, 1, 1), 0xffc80000u);
    EXPECT_EQ(ReadPixel(m, 6, 1) >> 24, 0u);
    EXPECT_EQ(ReadPixel(s, 6, 1), 0xff000000u);
    // Drawn over white, the masked copy shows white where it was black.
    SetColor(255, 255, 255);
    DrawRect(100, 100, 20, 20);
    DrawImage(masked, 100, 100);
    EXPECT_RGB_NEAR(Pixel(101, 101), (Rgb{200, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(106, 101), (Rgb{255, 255, 255}), 0);
}

TEST_F(GlImages, FilteredImagesStretchIntoASmoothRampAndUnfilteredIntoSteps) {
    Pixmap p = CreatePixmap(2, 1);
    WritePixel(p, 0, 0, 0xff000000u | 0x000010);
    WritePixel(p, 1, 0, 0xffffffffu);
    DrawImageRect(LoadImage(p, FILTEREDIMAGE), 0, 0, 200, 10);
    DrawImageRect(LoadImage(p, 0), 0, 20, 200, 10);
    SavePicture("ramp", 0, 0, 200, 30);
    // Bilinear: flat over the outer quarters, a ramp between texel centres at 50 and 150.
    int previous = -1;
    for (int x = 0; x < 200; ++x) {
        const int v = Pixel(x, 5)[0];
        EXPECT_GE(v, previous) << "at x " << x;
        previous = v;
    }
    EXPECT_NEAR(Pixel(100, 5)[0], 128, 3);
    EXPECT_NEAR(Pixel(75, 5)[0], 64, 3);
    EXPECT_EQ(Pixel(10, 5)[0], 0);
    EXPECT_EQ(Pixel(190, 5)[0], 255);
    // Nearest: a hard step in the middle.
    EXPECT_EQ(Pixel(99, 25)[0], 0);
    EXPECT_EQ(Pixel(100, 25)[0], 255);
}

TEST_F(GlImages, FilteredTilesSideBySideAtFractionalPositionsShowNoSeams) {
    // A tile whose edge texels differ from its inside: a seam would pull in other colours.
    Pixmap p = CreatePixmap(32, 32);
    ClearPixels(p, 0xff3080c0u);
    const Image tile = LoadImage(p);
    // A neighbour in the same atlas page with a loud colour, to catch bleeding.
    const Image loud = SolidImage(32, 32, 0xffff00ffu, FILTEREDIMAGE | MASKEDIMAGE);
    DrawImage(loud, 290, 200);
    SetBlend(ALPHABLEND);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) DrawImage(tile, 10.37f + 32 * col, 20.61f + 32 * row);
    }
    SavePicture("tiles_fractional");
    // Pixel centres covered: x 10.5 to 201.5, y 21.5 to 148.5.
    const Pixmap area = GrabPixmap(10, 21, 192, 128);
    int off = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 192; ++x) off += ReadPixel(area, x, y) != 0xff3080c0u;
    }
    EXPECT_EQ(off, 0) << "pixels that are not the tile colour";
    EXPECT_RGB_NEAR(Pixel(9, 50), (Rgb{0, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(202, 50), (Rgb{0, 0, 0}), 0);
}

TEST_F(GlImages, ChangedPixelsShowAfterUnlockAndAfterAGrab) {
    const Image img = SolidImage(4, 4, 0xff00ff00u, 0);
    DrawImage(img, 0, 0);
    Pixmap px = LockImage(img);
    ClearPixels(px, 0xffff0000u);
    UnlockImage(img);
    DrawImage(img, 10, 0);
    EXPECT_RGB_NEAR(Pixel(1, 1), (Rgb{0, 255, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(11, 1), (Rgb{255, 0, 0}), 0);
    GrabImage(img, 0, 0); // green again
    DrawImage(img, 20, 0);
    EXPECT_RGB_NEAR(Pixel(21, 1), (Rgb{0, 255, 0}), 0);
}

TEST_F(GlImages, BatchedDrawingKeepsTheDrawOrder) {
    // Small images share atlas pages and flat colours join their batches; whatever goes out
    // together, later draws must cover earlier ones.
    const Image red = SolidImage(8, 8, 0xffff0000u), blue = SolidImage(8, 8, 0xff0000ffu);
    const Image big = SolidImage(300, 8, 0xff00ff00u); // its own texture
    for (int i = 0; i < 20; ++i) {
        DrawImage(i % 2 ? red : blue, 10 + i * 4, 10);
        SetColor(255, 255, 0);
        DrawRect(12 + i * 4, 12, 2, 2);
        SetColor(255, 255, 255);
    }
    DrawImage(big, 0, 30);
    DrawImage(red, 20, 30);
    SetBlend(LIGHTBLEND);
    DrawImage(blue, 40, 30);
    EXPECT_RGB_NEAR(Pixel(90, 15), (Rgb{255, 0, 0}), 0);   // the last image, i = 19
    EXPECT_RGB_NEAR(Pixel(13, 13), (Rgb{255, 255, 0}), 0); // a rectangle over image 0
    EXPECT_RGB_NEAR(Pixel(84, 11), (Rgb{0, 0, 255}), 0);   // image 18 over image 17
    EXPECT_RGB_NEAR(Pixel(22, 32), (Rgb{255, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(42, 32), (Rgb{0, 255, 255}), 0);
    EXPECT_RGB_NEAR(Pixel(100, 32), (Rgb{0, 255, 0}), 0);
}

TEST_F(GlImages, TileImageFillsTheViewportFromItsPhase) {
    Pixmap p = CreatePixmap(10, 10);
    ClearPixels(p, 0xff0000ffu);
    for (int i = 0; i < 10; ++i) WritePixel(p, 0, i, 0xffff0000u); // a red left column
    const Image img = LoadImage(p, MASKEDIMAGE);
    SetViewport(20, 20, 50, 30);
    TileImage(img, 3, 0);
    SetViewport(0, 0, SCREEN_W, SCREEN_H);
    SavePicture("tile");
    EXPECT_RGB_NEAR(Pixel(23, 25), (Rgb{255, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(63, 49), (Rgb{255, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(24, 25), (Rgb{0, 0, 255}), 0);
    EXPECT_RGB_NEAR(Pixel(20, 20), (Rgb{0, 0, 255}), 0);
    EXPECT_RGB_NEAR(Pixel(70, 25), (Rgb{0, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(30, 50), (Rgb{0, 0, 0}), 0);
}

TEST_F(GlImages, ImageRectStretchesTheWholeImage) {
    const Image img = SolidImage(3, 3, 0xffffff00u, MASKEDIMAGE);
    DrawImageRect(img, 50, 60, 30, 12);
    EXPECT_RGB_NEAR(Pixel(50, 60), (Rgb{255, 255, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(79, 71), (Rgb{255, 255, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(80, 71), (Rgb{0, 0, 0}), 0);
    EXPECT_RGB_NEAR(Pixel(79, 72), (Rgb{0, 0, 0}), 0);
}

// The soak's memory check waits for this count to settle: a texture is made once, the first
// time an image too large for the atlas is drawn, and a redraw or an edit makes none.
TEST_F(GlImages, TexturesMadeCountsEachNewTextureOnce) {
    const Image big = SolidImage(300, 20, 0xff336699u);
    const int before = GlTexturesMade();
    DrawImage(big, 0, 0);
    Flip(0);
    EXPECT_EQ(GlTexturesMade(), before + 1);
    LockImage(big);
    UnlockImage(big);
    DrawImage(big, 0, 30);
    Flip(0);
    EXPECT_EQ(GlTexturesMade(), before + 1);
}

} // namespace
