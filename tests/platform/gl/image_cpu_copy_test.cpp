// An uploaded image gives up its CPU copy of the pixels; whatever asks for them again gets the
// same bytes back from its texture, and edits made through them still reach the screen.
#include <cstdint>
#include <string>

#include "gl_fixture.h"
#include "platform/internal/image_data.h"

namespace {

using ImageCpuCopy = GlTest;

// Every byte value in every channel, alpha 0 with colour included: the read-back must not
// premultiply, mask or round anything.
Pixmap Noise(int w, int h) {
    Pixmap p = CreatePixmap(w, h);
    uint32_t state = 12345;
    for (uint8_t& b : p->pixels) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return p;
}

Rgb RgbOf(uint32_t argb) {
    return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255),
            static_cast<int>(argb & 255)};
}

struct Shape {
    std::string name;
    int width, height;
};

// An atlas cell, an image of its own texture (wider than an atlas cell), and a one-pixel one.
const Shape SHAPES[] = {{"atlas cell", 23, 11}, {"own texture", 300, 37}, {"one pixel", 1, 1}};

TEST_F(ImageCpuCopy, DrawnImageDropsItsCopyAndLockGivesTheSameBytesBack) {
    for (const Shape& s : SHAPES) {
        const Pixmap source = Noise(s.width, s.height);
        const Image image = LoadImage(source, 0);
        ASSERT_TRUE(PixelsHeld(image.Data(), 0)) << s.name;
        DrawImage(image, 0, 0);
        EXPECT_FALSE(PixelsHeld(image.Data(), 0)) << s.name;
        EXPECT_EQ(ImageWidth(image), s.width) << s.name;
        EXPECT_EQ(ImageHeight(image), s.height) << s.name;
        const Pixmap back = LockImage(image);
        EXPECT_TRUE(back->pixels == source->pixels) << s.name;
        UnlockImage(image);
    }
}

TEST_F(ImageCpuCopy, AnEditAfterTheDropReachesTheScreenAndKeepsTheRest) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        Pixmap opaque = Noise(s.width, s.height);
        for (size_t i = 3; i < opaque->pixels.size(); i += 4) opaque->pixels[i] = 255;
        const Image image = LoadImage(opaque, 0);
        DrawImage(image, 0, 0);
        ASSERT_FALSE(PixelsHeld(image.Data(), 0)) << s.name;
        {
            const Pixmap p = LockImage(image);
            WritePixel(p, 0, 0, 0xff10c020u);
        }
        UnlockImage(image);
        Cls();
        DrawImage(image, 10, 20);
        EXPECT_TRUE(PixelsHeld(image.Data(), 0)) << "an image edited once is read back once";
        EXPECT_RGB_NEAR(Pixel(10, 20), (Rgb{0x10, 0xc0, 0x20}), 0);
        const int x = s.width - 1, y = s.height - 1;
        if (x > 0 || y > 0)
            EXPECT_RGB_NEAR(Pixel(10 + x, 20 + y), RgbOf(ReadPixel(opaque, x, y)), 0);
    }
}

TEST_F(ImageCpuCopy, ABufferStillHeldByItsLockerIsKept) {
    const Image image = LoadImage(Noise(8, 8), 0);
    const Pixmap held = LockImage(image);
    DrawImage(image, 0, 0);
    EXPECT_TRUE(PixelsHeld(image.Data(), 0));
    // Written through the held buffer after the upload, as a game holding a lock may.
    WritePixel(held, 3, 3, 0xff0000ffu);
    UnlockImage(image);
    DrawImage(image, 40, 40);
    EXPECT_RGB_NEAR(Pixel(43, 43), (Rgb{0, 0, 255}), 0);
}

TEST_F(ImageCpuCopy, GrabbingIntoADroppedImageShowsTheNewPicture) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        const Image image = CreateImage(s.width, s.height, 1, 0);
        SetColor(200, 0, 0);
        DrawRect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
        GrabImage(image, 0, 0);
        DrawImage(image, 0, 100);
        ASSERT_FALSE(PixelsHeld(image.Data(), 0)) << s.name;
        SetColor(0, 0, 210);
        DrawRect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
        GrabImage(image, 0, 0);
        Cls();
        SetColor(255, 255, 255); // images are drawn tinted by the colour
        DrawImage(image, 0, 100);
        EXPECT_RGB_NEAR(Pixel(s.width - 1, 100 + s.height - 1), (Rgb{0, 0, 210}), 0);
        EXPECT_EQ(ReadPixel(LockImage(image), 0, 0), 0xff0000d2u) << s.name;
    }
}

} // namespace
