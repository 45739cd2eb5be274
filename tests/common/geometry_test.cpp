/*
 * Tests the geometry helpers: distance and direction angle, wrapping angles into [0, 360), the
 * signed turn between two angles, CurveValue smoothing scaled by the global FPSfactor, segment
 * crossing, and RGB packing. The angle tests stress infinite, NaN and huge inputs, which must give
 * finite results in range. The smoothing test changes a program global, so it restores the globals
 * when it ends.
 */
#include "common/geometry.h"
#include "common/program_globals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// INF and NaN are edge cases: WrapAngle and GetAngleDiff must turn them into 0.
const float INF = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(Geometry, DistanceAndDirection) {
    EXPECT_EQ(Distance(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(Distance(-1, -1, -1, -1), 0.0f);
    const struct {
        float x2, y2, angle;
    } cases[] = {{0, 10, 90}, {-10, 0, 180}, {0, 0, 0}, {10, 0, 0}, {0, -10, -90}, {5, 5, 45}};
    // Degrees, with +y at 90; coincident points give 0. The float comparison allows for rounding
    // in the arctangent.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GetAngle(0, 0, c.x2, c.y2), c.angle) << c.x2;
}

TEST(Geometry, WrapAngle) {
    const struct {
        float in, out;
    } cases[] = {
        {360, 0},
        {720, 0},
        {-0.5f, 359.5f},
        {-360, 0},
        {359.75f, 359.75f},
        {0, 0},
        {INF, 0},
        {-1e-8f, 0},
        {12345678, 198},
        {-INF, 0},
        {NaN, 0},
        {725, 5},
        {-725, 355},
        {1e12f, std::fmod(1e12f, 360.0f)}, // loops forever without the reduction
        {-1e12f, std::fmod(-1e12f, 360.0f) + 360},
        {3e38f, std::fmod(3e38f, 360.0f)},
    };
    // Exact equality: -725 + 720 = -5, and -5 + 360 = 355. 12345678 is below 2^24, so it is exact
    // as a float: 12345678 - 34293 * 360 = 198.
    for (const auto& c : cases) EXPECT_EQ(WrapAngle(c.in), c.out) << c.in;
    // At these magnitudes only the range is checked, not the exact remainder.
    for (float a : {1e9f, -1e9f, 1e30f, -3e38f}) {
        const float w = WrapAngle(a);
        EXPECT_TRUE(w >= 0 && w < 360) << a << " -> " << w;
    }
}

TEST(Geometry, GetAngleDiff) {
    const struct {
        float a, b, diff;
    } cases[] = {
        {350, 10, 20},
        {10, 350, -20},
        {0, 180, 180},
        {180, 0, -180},
        {0, 540, 180},
        {0, -540, -180},
        {90, 90, 0},
        {-170, 170, -20},
        {0, 1e12f,
         std::fmod(1e12f, 360.0f) > 180 ? std::fmod(1e12f, 360.0f) - 360
                                        : std::fmod(1e12f, 360.0f)},
        {0, INF, 0},
        {INF, INF, 0},
        {NaN, 0, 0},
    };
    // The result is b minus a, brought into [-180, 180]. An exact half turn keeps its sign: (0,
    // 180) gives 180, and (180, 0) gives -180.
    for (const auto& c : cases) EXPECT_EQ(GetAngleDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
}

TEST(Geometry, CurveValueAtSeveralFrameFactors) {
    const struct {
        float factor, number, old, smooth, out;
    } cases[] = {
        {1, 10, 0, 15, 10.0f * (1 / 15.0f * 1)},
        {0.1f, 10, 0, 15, 10.0f * (1 / 15.0f * 0.1f)},
        {15, 10, 0, 15, 10}, // lands exactly on the target
        {10, 10, 0, 5, 10},  // never past it
        {1, -10, 0, 15, -10.0f * (1 / 15.0f * 1)},
        {30, -10, 0, 15, -10}, // never below it
        {1, 7, 7, 15, 7},
        {0, 10, 3, 15, 3}, // a frozen frame does not move
    };
    for (const auto& c : cases) {
        // Each step moves old toward number by (number - old) / smooth * FPSfactor, clamped at the
        // target. With factor 15 and smooth 15 the step is 10, so it lands on 10.
        FPSfactor = c.factor;
        EXPECT_EQ(CurveValue(c.number, c.old, c.smooth), c.out) << c.factor << " " << c.number;
    }
    ResetProgramGlobals();
}

TEST(Geometry, LineSegIsect) {
    const struct {
        const char* what;
        float ax, ay, bx, by, cx, cy, dx, dy;
        int result;
    } cases[] = {
        {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1},
        {"crossing reversed", 10, 10, 0, 0, 10, 0, 0, 10, 1},
        {"shared end point", 0, 0, 10, 10, 10, 10, 20, 0, 0},
        {"end touching the other's middle", 0, 0, 10, 0, 5, 0, 5, 10, 0},
        {"collinear overlapping", 0, 0, 10, 0, 5, 0, 15, 0, 0},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, 0},
        {"apart", 0, 0, 1, 1, 5, 0, 6, -1, 0},
        {"line crosses, segment does not", 0, 0, 10, 0, 20, -5, 20, 5, 0},
    };
    // Only a crossing of both interiors gives 1. Touching, shared end points and collinear overlap
    // give 0.
    for (const auto& c : cases)
        EXPECT_EQ(LineSegIsect(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy), c.result) << c.what;
}

TEST(Geometry, RGBDoesNotMask) {
    // The channels are combined as r << 16 | g << 8 | b without masking. (1, 0, 256) gives 65536 +
    // 256 = 65792, because blue's ninth bit lands in green.
    EXPECT_EQ(RGB(255, 255, 255), 16777215);
    EXPECT_EQ(RGB(1, 0, 256), 65792);
    EXPECT_EQ(RGB(0, 0, 0), 0);
}

} // namespace
