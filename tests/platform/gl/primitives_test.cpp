// Lines, points and polygons land on the right pixels.
#include "gl_fixture.h"

#include <cstdlib>

namespace {

using GlPrimitives = GlTest;

struct LineCase {
    int x1, y1, x2, y2;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

struct Lines : GlTest, ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, LightBothEndsAndOnePixelPerStep) {
    const LineCase& c = GetParam();
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Pixel(c.x1, c.y1)[0], 255) << "start pixel";
    EXPECT_EQ(Pixel(c.x2, c.y2)[0], 255) << "end pixel";
    const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int steps = xMajor ? std::abs(c.x2 - c.x1) : std::abs(c.y2 - c.y1);
    // Count the lit pixels in a box around the line: exactly one per step of the long axis.
    const int bx = std::min(c.x1, c.x2) - 2, by = std::min(c.y1, c.y2) - 2;
    const int bw = std::abs(c.x2 - c.x1) + 5, bh = std::abs(c.y2 - c.y1) + 5;
    const Pixmap box = GrabPixmap(bx, by, bw, bh);
    int lit = 0;
    for (int i = 0; i < bw * bh; ++i) lit += box->pixels[i * 4] == 255;
    EXPECT_EQ(lit, steps + 1);
    // Nothing beyond the ends.
    const int dx = (c.x2 > c.x1) - (c.x2 < c.x1), dy = (c.y2 > c.y1) - (c.y2 < c.y1);
    if (dx == 0 && dy == 0) return;
    EXPECT_EQ(Pixel(c.x2 + dx, c.y2 + dy)[0], 0);
    EXPECT_EQ(Pixel(c.x1 - dx, c.y1 - dy)[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         ::testing::Values(LineCase{10, 10, 60, 10}, LineCase{60, 20, 10, 20},
                                           LineCase{30, 30, 30, 90}, LineCase{40, 90, 40, 30},
                                           LineCase{50, 50, 90, 90}, LineCase{90, 50, 50, 90},
                                           LineCase{100, 100, 160, 117},
                                           LineCase{100, 200, 113, 130}, LineCase{7, 7, 7, 7}));

TEST_F(GlPrimitives, PlotLightsOnePixel) {
    SetColor(0, 255, 0);
    Plot(17, 23);
    EXPECT_EQ(Pixel(17, 23)[1], 255);
    for (auto [x, y] : {std::pair{16, 23}, {18, 23}, {17, 22}, {17, 24}}) {
        EXPECT_EQ(Pixel(x, y)[1], 0);
    }
}

TEST_F(GlPrimitives, ConvexPolygonsMayReachOffTheWindow) {
    DrawPoly({-100, -50, 200, -50, 100, 150});
    DrawPoly({300, 200, 400, 200, 400, 400}); // reaches past the bottom-right corner
    SavePicture("poly");
    EXPECT_EQ(Pixel(0, 0)[0], 255);
    EXPECT_EQ(Pixel(100, 140)[0], 255);
    EXPECT_EQ(Pixel(150, 140)[0], 0);
    EXPECT_EQ(Pixel(319, 215)[0], 255);
    EXPECT_EQ(Pixel(305, 235)[0], 0);
}

} // namespace
