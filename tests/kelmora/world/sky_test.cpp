#include "kelmora/world/sky.h"

#include "common/program_globals.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/map_drawing.h"
#include "world_fixture.h"

namespace {

class SkyTest : public WorldTest {};

TEST_F(SkyTest, ColourFollowsTheTimeOfDay) {
    const struct {
        float t;
        SkyColour sky;
    } cases[] = {
        {0, {0, 15, 34}},      {6, {0, 15, 34}},   {7, {37, 33, 25}},      {8, {74, 52, 17}},
        {9.99f, {147, 88, 0}}, {10, {149, 89, 0}}, {19.99f, {149, 89, 0}}, {20, {149, 89, 0}},
        {21, {112, 70, 8}},    {22, {75, 52, 17}}, {23.99f, {1, 15, 33}},  {24, {0, 15, 34}},
    };
    for (const auto& c : cases) EXPECT_EQ(SkyColourAt(c.t), c.sky) << "t = " << c.t;
    // Just after 6 the sky starts toward the day; dawn stops one short of the day's red.
    EXPECT_GT(SkyColourAt(6.1f).r, 0);
    EXPECT_EQ(SkyColourAt(9.9999f).r, 147);
}

TEST_F(SkyTest, SunRunsOnAnEllipseAboutTheBottomMiddle) {
    float x, y;
    SunPosition(8, x, y);
    EXPECT_FLOAT_EQ(x, 1280);
    EXPECT_FLOAT_EQ(y, 800);
    SunPosition(8 + 90.0f / 11, x, y); // a = -90: straight up
    EXPECT_NEAR(x, 640, 0.01);
    EXPECT_NEAR(y, 400, 0.01);
    SunPosition(0, x, y); // a = 88: below the screen
    EXPECT_GT(y, 800 + 390);
}

TEST_F(SkyTest, BackgroundCopiesScrollAtTwoFifthsAndCycleThroughThreeImages) {
    BackgroundCopy left = BackgroundPlacement(3000, 1200, -1);
    BackgroundCopy mid = BackgroundPlacement(3000, 1200, 0);
    BackgroundCopy right = BackgroundPlacement(3000, 1200, 1);
    EXPECT_FALSE(left.drawn);
    EXPECT_TRUE(mid.drawn);
    EXPECT_EQ(mid.index, 1);
    EXPECT_FLOAT_EQ(mid.x, -176);
    EXPECT_FLOAT_EQ(mid.y, 400 - 480);
    EXPECT_TRUE(right.drawn);
    EXPECT_EQ(right.index, 2);
    EXPECT_FLOAT_EQ(right.x, 848);
    // Far to the right the cycle wraps to image 0.
    EXPECT_EQ(BackgroundPlacement(3 * 2560 + 10, 1200, 0).index, 0);
    // Too far down the backgrounds lie below the screen.
    EXPECT_FALSE(BackgroundPlacement(3000, -1100, 0).drawn);
    EXPECT_FALSE(BackgroundPlacement(3000, 3600, 0).drawn);
}

TEST_F(SkyTest, BackgroundLeftOfTheOriginNamesAnImageOfTheCycle) {
    // A camera left of the map's origin draws the left copy, whose index would be negative.
    for (float x : {-1.0f, -100.0f, -2600.0f, -5000.0f}) {
        for (int k = -1; k <= 1; k++) {
            BackgroundCopy copy = BackgroundPlacement(x, 1200, k);
            if (!copy.drawn) continue;
            EXPECT_GE(copy.index, 0) << x << " " << k;
            EXPECT_LE(copy.index, 2) << x << " " << k;
        }
    }
    EXPECT_TRUE(BackgroundPlacement(-100, 1200, -1).drawn);
    EXPECT_EQ(BackgroundPlacement(-100, 1200, -1).index, 1); // -2 wrapped
    EXPECT_EQ(BackgroundPlacement(-100, 1200, 0).index, 2);  // -1 wrapped
}

TEST_F(SkyTest, FogDriftsAndWrapsAfter512) {
    FPSfactor = 1;
    FogMovement = -511.9f;
    StepFog();
    EXPECT_EQ(FogMovement, 0);
    FogMovement = 0;
    FPSfactor = 10;
    StepFog();
    EXPECT_FLOAT_EQ(FogMovement, -2);
    float x, y;
    EXPECT_TRUE(FogPlacement(1000, 500, 0, 0, x, y));
    EXPECT_FLOAT_EQ(x, -400 + -2);
    EXPECT_FLOAT_EQ(y, -200);
    EXPECT_FALSE(FogPlacement(1000, 500, -1, 0, x, y)); // -914: left of -512
    EXPECT_TRUE(FogPlacement(1000, 500, 3, 1, x, y));
    EXPECT_FLOAT_EQ(x, 1134);
    EXPECT_FALSE(FogPlacement(1000, 500, 0, 2, x, y)); // y 824: below the screen
}

TEST_F(SkyTest, CellWalkStartsAtTheCameraCell) {
    std::vector<std::array<float, 4>> visits;
    ForEachVisibleCell(40, 0, [&](int tx, int ty, float sx, float sy) {
        visits.push_back({float(tx), float(ty), sx, sy});
    });
    ASSERT_FALSE(visits.empty());
    EXPECT_EQ(visits[0], (std::array<float, 4>{1, 0, -40, -32}));
    // 42 columns (sx -40 .. 1272) by 26 rows (sy -32 .. 768).
    EXPECT_EQ(visits.size(), 42u * 26u);
    // Near the map's end the walk stops at MapWidth / MapHeight.
    visits.clear();
    ForEachVisibleCell(300 * TILE_SIZE - 100, 100 * TILE_SIZE - 100,
                       [&](int tx, int ty, float, float) {
                           EXPECT_LE(tx, 300);
                           EXPECT_LE(ty, 100);
                           visits.push_back({});
                       });
    EXPECT_EQ(visits.size(), 5u * 5u);
}

} // namespace
