#pragma once
// Pixel tests on the GL backend: one window per test program (offscreen when
// SDL_VIDEODRIVER=offscreen), probes of the back buffer, and pictures under TEST_OUTPUT_DIR.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/image.h"

inline constexpr int SCREEN_W = 320;
inline constexpr int SCREEN_H = 240;

using Rgb = std::array<int, 3>;

// The window is opened once; every test starts from the window's initial drawing state on a
// black back buffer.
struct GlTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
};

// The back-buffer pixel at (x, y).
Rgb Pixel(int x, int y);
// Writes the back buffer (or a crop) as TEST_OUTPUT_DIR/platform_gl/name.png.
void SavePicture(const std::string& name, int x = 0, int y = 0, int w = SCREEN_W, int h = SCREEN_H);
// An image of one colour (alpha 255), unmasked unless flags say otherwise.
Image SolidImage(int w, int h, uint32_t argb, int flags = FILTEREDIMAGE);
// Compares a crop of the back buffer with a committed picture (tolerance per channel); on a
// mismatch the actual crop is saved beside the test output.
::testing::AssertionResult MatchesGolden(const std::string& name, int x, int y, int w, int h,
                                         int tolerance = 3);

#define EXPECT_RGB_NEAR(actual, expected, tol)                                                     \
    do {                                                                                           \
        const Rgb a_ = (actual), e_ = (expected);                                                  \
        for (int c_ = 0; c_ < 3; ++c_) {                                                           \
            EXPECT_NEAR(a_[c_], e_[c_], tol) << "channel " << c_ << " of " << #actual;             \
        }                                                                                          \
    } while (0)
