// What was found in an image's pixels is found again only for new pixels or another image, and
// keeps no image alive.
#include "common/pixel_finding.h"

#include <gtest/gtest.h>

#include "filled_image.h"

namespace {

// Whether the image is opaque, counting how often its pixels were judged.
struct Judge {
    int looks = 0;
    bool operator()(const Image& image) {
        looks++;
        return AllOpaque(image);
    }
};

TEST(PixelFindingTest, FindsAgainOnlyForNewPixelsOrAnotherImage) {
    PixelFinding<bool> opaque;
    Judge judge;
    Image image = FilledImage(8, 8, 255);
    EXPECT_TRUE(opaque.Of(image, judge));
    EXPECT_TRUE(opaque.Of(image, judge));
    EXPECT_TRUE(opaque.Of(Image(image), judge)); // a copy of the handle is the same image
    EXPECT_EQ(judge.looks, 1);

    SetTexelAlpha(image, 3, 3, 0); // new pixels in the same image
    EXPECT_FALSE(opaque.Of(image, judge));
    EXPECT_EQ(judge.looks, 2);

    Image twin = FilledImage(8, 8, 0); // another image, possibly at the same pixel version
    SetTexelAlpha(twin, 3, 3, 0);
    EXPECT_FALSE(opaque.Of(twin, judge));
    EXPECT_EQ(judge.looks, 3);

    opaque.Forget();
    EXPECT_FALSE(opaque.Of(twin, judge));
    EXPECT_EQ(judge.looks, 4);
}

TEST(PixelFindingTest, KeepsNoImageAlive) {
    PixelFinding<bool> opaque;
    Judge judge;
    Image image = FilledImage(8, 8, 255);
    const WeakImage named(image);
    EXPECT_TRUE(named.Names(image));
    opaque.Of(image, judge);
    image = Image();
    EXPECT_TRUE(named.Gone());
    // A new image, even one that reuses the freed memory, is judged for itself.
    Image next = FilledImage(8, 8, 0);
    EXPECT_FALSE(named.Names(next));
    EXPECT_FALSE(opaque.Of(next, judge));
    EXPECT_EQ(judge.looks, 2);
    // An empty handle is named by nothing.
    EXPECT_FALSE(WeakImage().Names(Image()));
}

} // namespace
