// The title art's covers on the recording backend: which texels count as one alpha, the margin
// a cover keeps for bilinear sampling, and the pieces an image is drawn in around a cover.
#include "common/covers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filled_image.h"
#include "platform/graphics.h"
#include "platform/recording.h"

namespace {

class CoversTest : public ::testing::Test {
  protected:
    void SetUp() override { UseRecordingBackend(1280, 800); }
    void TearDown() override {
        SetHiddenDrawsSkipped(true);
        StopRecording();
    }
    // How often each pixel was drawn by the image records since the recording was cleared: a
    // draw covers the intersection of its viewport and the image's rectangle.
    static std::vector<int> DrawnPixels(int w, int h) {
        std::vector<int> count(1280 * 800, 0);
        for (const DrawRecord& r : RecordedOfKind(DrawKind::Image)) {
            const RecordedState& s = r.state;
            const int x0 = std::max({s.viewX, static_cast<int>(std::ceil(r.x - 0.5f)), 0});
            const int x1 = std::min(
                {s.viewX + s.viewWidth, static_cast<int>(std::ceil(r.x + w - 0.5f)), 1280});
            const int y0 = std::max({s.viewY, static_cast<int>(r.y), 0});
            const int y1 = std::min({s.viewY + s.viewHeight, static_cast<int>(r.y) + h, 800});
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) count[y * 1280 + x]++;
        }
        return count;
    }
};

TEST_F(CoversTest, ARunHoldsTheAlphaInEveryRowOfItsBandAndTheRowOnEitherSide) {
    // Four bands of 16 rows; columns 10 to 40 opaque, the rest clear.
    Image image = FilledImage(64, 64, 0);
    for (int y = 0; y < 64; y++)
        for (int x = 10; x < 41; x++) SetTexelAlpha(image, x, y, 255);
    SetTexelAlpha(image, 20, 31, 254); // the last row of band 1, a neighbour row of band 2
    SetTexelAlpha(image, 30, 49, 254); // band 3's own row, but band 3 is the last: no runs anyway
    const BandSpans opaque = AlphaRuns(image, 255);
    ASSERT_EQ(opaque.size(), 4u);
    EXPECT_TRUE(opaque[0].empty()); // the first and last bands sample beyond the image
    EXPECT_TRUE(opaque[3].empty());
    const std::vector<Span> split = {{10, 20}, {21, 41}};
    EXPECT_EQ(opaque[1], split);
    EXPECT_EQ(opaque[2], split);
    const BandSpans clear = AlphaRuns(image, 0);
    const std::vector<Span> sides = {{0, 10}, {41, 64}};
    EXPECT_EQ(clear[1], sides);
    EXPECT_EQ(clear[2], sides);
    EXPECT_TRUE(AlphaRuns(Image(), 255).empty());
}

// Every covered column samples only texels of the run, at any sway, with room for the rounding
// of the texture coordinates: texels floor(px - x) - 1 to floor(px - x) + 2.
TEST_F(CoversTest, ACoverSamplesOnlyItsRunsTexelsAtAnyPlace) {
    const Span runs[] = {{0, 470}, {300, 1380}, {127, 260}, {100, 190}, {1240, 1380}};
    for (const Span& run : runs) {
        for (float x = -100; x <= 0; x += 0.37f) {
            BandSpans cover;
            AddCover(BandSpans{{}, {run}, {}}, x, cover);
            ASSERT_EQ(cover.size(), 3u);
            EXPECT_TRUE(cover[0].empty());
            for (const Span& c : cover[1]) {
                EXPECT_EQ(c.x0 % 8, 0); // in steps, which keep the bands' spans alike
                EXPECT_EQ(c.x1 % 8, 0);
                for (int px = c.x0; px < c.x1; px++) {
                    const int texel = static_cast<int>(std::floor(px + 0.5f - x - 0.5f));
                    ASSERT_GE(texel - 1, run.x0) << run.x0 << " " << x << " " << px;
                    ASSERT_LT(texel + 2, run.x1) << run.x1 << " " << x << " " << px;
                }
            }
            // A wide run keeps all but its margins and the steps.
            if (run.x1 - run.x0 >= 300) {
                ASSERT_EQ(cover[1].size(), 1u);
                EXPECT_GE(cover[1][0].x1 - cover[1][0].x0, run.x1 - run.x0 - 2 * 32 - 6);
            }
        }
    }
}

TEST_F(CoversTest, AnImageIsDrawnOnceOnEveryPixelOutsideItsCover) {
    const Image image = FilledImage(1380, 800, 255);
    BandSpans cover(50);
    for (int b = 10; b < 40; b++) cover[b] = {{0, 448}, {1152, 1280}}; // two walls
    for (int b = 40; b < 45; b++) cover[b] = {{0, 416}, {1120, 1280}}; // alike: one rectangle
    cover[45] = {{600, 632}};                                          // too narrow to cut
    cover[46] = {{0, 1280}};                                           // all hidden
    const struct {
        int x, y, w, h;
    } viewports[] = {{0, 0, 1280, 800}, {100, 150, 500, 610}, {-20, -30, 700, 100}};
    for (const auto& v : viewports) {
        SCOPED_TRACE(v.x);
        SetViewport(v.x, v.y, v.w, v.h);
        ClearRecorded();
        DrawImageOutside(image, -37.25f, 0, cover);
        const auto drawn = DrawnPixels(1380, 800);
        int vx, vy, vw, vh;
        GetViewport(vx, vy, vw, vh);
        EXPECT_EQ(vx, v.x);
        EXPECT_EQ(vw, v.w);
        for (int y = 0; y < 800; y++) {
            for (int x = 0; x < 1280; x++) {
                const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
                bool covered = false;
                for (const Span& s : cover[y / COVER_BAND])
                    if (x >= s.x0 && x < s.x1 && s.x1 - s.x0 >= 96) covered = true;
                const int n = drawn[y * 1280 + x];
                ASSERT_LE(n, inside ? 1 : 0) << x << "," << y; // never twice, never outside
                if (inside && !covered) {
                    ASSERT_EQ(n, 1) << x << "," << y;
                }
            }
        }
        // Bands alike are drawn together: the walls' rows take one draw for their open middle.
        EXPECT_LE(RecordedOfKind(DrawKind::Image).size(), 6u);
    }
    SetViewport(0, 0, 1280, 800);
}

TEST_F(CoversTest, SwitchedOffOrWithoutACoverTheImageIsDrawnWhole) {
    const Image image = FilledImage(64, 64, 255);
    const BandSpans cover = {{}, {{0, 1280}}, {}};
    for (bool on : {false, true}) {
        SetHiddenDrawsSkipped(on);
        ClearRecorded();
        DrawImageOutside(image, 3, 0, on ? BandSpans{} : cover);
        auto images = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].state.viewWidth, 1280);
        EXPECT_EQ(images[0].state.viewHeight, 800);
    }
    SetHiddenDrawsSkipped(false);
    EXPECT_FALSE(StateCovers(image));
    EXPECT_FALSE(StateSeesThrough(image));
}

TEST_F(CoversTest, TheDrawingStateDecidesWhetherALayerCoversOrSeesThrough) {
    const Image image = FilledImage(64, 64, 255);
    Image handled = FilledImage(64, 64, 255);
    MidHandleImage(handled);
    const struct {
        int blend;
        float alpha, scale, rotation;
        bool covers, seesThrough;
    } cases[] = {
        {ALPHABLEND, 1, 1, 0, true, true},      {MASKBLEND, 1, 1, 0, true, true},
        {SOLIDBLEND, 1, 1, 0, true, false},     {LIGHTBLEND, 1, 1, 0, false, true},
        {SHADEBLEND, 1, 1, 0, false, false},    {ALPHABLEND, 0.5f, 1, 0, false, true},
        {ALPHABLEND, 1, 0.5f, 0, false, false}, {ALPHABLEND, 1, 1, 30, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blend * 1000 + c.alpha * 100 + c.scale * 10 + c.rotation);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        SetScale(c.scale, c.scale);
        SetRotation(c.rotation);
        EXPECT_EQ(StateCovers(image), c.covers);
        EXPECT_EQ(StateSeesThrough(image), c.seesThrough);
        EXPECT_FALSE(StateCovers(handled)); // a cover needs the handle at the corner
        EXPECT_FALSE(StateSeesThrough(handled));
    }
    SetBlend(MASKBLEND);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}

} // namespace
