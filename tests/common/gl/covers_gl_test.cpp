// The covers judge an image by its pixels; once the GL backend has drawn an image and dropped its
// CPU copy, they must judge it the same from the texture, and leave the copy dropped.
#include "common/covers.h"
#include "platform/graphics.h"
#include "platform/internal/image_data.h"

#include <gtest/gtest.h>

namespace {

// Opaque on the left half, clear on the right, half-alpha in a middle strip of rows; and an image
// opaque everywhere.
Image Halves(int w, int h) {
    Pixmap p = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = y >= 40 && y < 50 ? 0x80u : x < w / 2 ? 0xffu : 0u;
            WritePixel(p, x, y, alpha << 24 | 0x336699u);
        }
    return LoadImage(p, 0);
}

Image Opaque(int w, int h) {
    Pixmap p = CreatePixmap(w, h);
    ClearPixels(p, 0xff204060u);
    return LoadImage(p, 0);
}

TEST(CoversOnScreen, ImagesWhoseCopyWasDroppedAreJudgedTheSameAndStayDropped) {
    Graphics(640, 400, 0, 60, 0, "covers GL tests");
    SetBlend(ALPHABLEND);
    // An atlas cell and images of their own texture, square and not a power of two.
    for (const auto& [w, h] : {std::pair{64, 96}, std::pair{600, 130}, std::pair{1000, 90}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const Image halves = Halves(w, h), opaque = Opaque(w, h);
        const BandSpans clearRuns = AlphaRuns(halves, 0), fullRuns = AlphaRuns(halves, 255);
        ASSERT_FALSE(fullRuns.empty());
        ASSERT_TRUE(AllOpaque(opaque));
        ASSERT_FALSE(AllOpaque(halves));
        DrawImage(halves, 0, 0);
        DrawImage(opaque, 0, 0);
        Flip(0);
        ASSERT_FALSE(PixelsHeld(halves.Data(), 0));
        ASSERT_FALSE(PixelsHeld(opaque.Data(), 0));
        EXPECT_EQ(AlphaRuns(halves, 0), clearRuns);
        EXPECT_EQ(AlphaRuns(halves, 255), fullRuns);
        EXPECT_TRUE(AllOpaque(opaque));
        EXPECT_FALSE(AllOpaque(halves));
        EXPECT_FALSE(PixelsHeld(halves.Data(), 0));
        EXPECT_FALSE(PixelsHeld(opaque.Data(), 0));
    }
}

} // namespace
