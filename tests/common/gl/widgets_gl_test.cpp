// What a player sees of the toolkit: real frames from the GL backend (offscreen), checked by
// pixel facts and written as pictures under TEST_OUTPUT_DIR/common_gl.
#include "common/popups.h"
#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "platform/graphics.h"
#include "platform/input.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

constexpr int W = 640, H = 400;
using Rgb = std::array<int, 3>;

// A button skin whose pixels tell which band they come from: x and y each below 20, from 20 to
// 39, or from 40 on; one colour per pair.
Rgb BandColour(int bx, int by) {
    return {60 + 80 * bx, 60 + 80 * by, 200 - 60 * bx};
}

Image BandSkin() {
    Pixmap p = CreatePixmap(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb c = BandColour(x < 20 ? 0 : x < 40 ? 1 : 2, y < 20 ? 0 : y < 40 ? 1 : 2);
            WritePixel(p, x, y, 0xff000000u | c[0] << 16 | c[1] << 8 | c[2]);
        }
    return LoadImage(p, 0);
}

Image Solid(int w, int h, uint32_t argb) {
    Pixmap p = CreatePixmap(w, h);
    ClearPixels(p, argb);
    return LoadImage(p, 0);
}

Rgb Pixel(int x, int y) {
    const Pixmap p = GrabPixmap(x, y, 1, 1);
    return {p->pixels[0], p->pixels[1], p->pixels[2]};
}

void Save(const std::string& name) {
    const auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "common_gl";
    std::filesystem::create_directories(dir);
    SavePixmapPNG(GrabPixmap(0, 0, W, H), (dir / (name + ".png")).string());
}

Rgb Tinted(Rgb c, Rgb tint) {
    return {c[0] * tint[0] / 255, c[1] * tint[1] / 255, c[2] * tint[2] / 255};
}

void ExpectNear(Rgb actual, Rgb expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << what << " channel " << i;
}

class ToolkitOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        Graphics(W, H, 0, 60, 0, "toolkit GL tests");
        SetBlend(ALPHABLEND);
        ResetInput();
        ResetProgramGlobals();
        ResetPopupRules();
        ScreenWidth = W;
        ScreenHeight = H;
        UpButton = BandSkin();
        GlowButton = DownButton = UpButton;
        MenuFrame = Solid(18, 18, 0xff503010);
        MenuBack = Solid(32, 32, 0xffe0d0a0);
        SetClsColor(200, 200, 200);
        Cls();
    }
    void TearDown() override {
        ResetProgramGlobals();
        ResetPopupRules();
    }
};

TEST_F(ToolkitOnScreen, ButtonsShowTheirNineCellsTinted) {
    DrawButton(20, 20, 200, 60, "Normal", 0);
    DrawButton(20, 100, 200, 60, "Highlighted", 1);
    DrawButton(20, 180, 200, 60, "Disabled", 2);
    PercentBar(260, 20, 300, 40, 0.5f, "50%", 255, 255, 255);
    SetColor(255, 255, 255);
    DrawEmptyRect(260, 100, 300, 60);
    Save("buttons");
    const struct {
        const char* what;
        int dx, dy, bandX, bandY; // offset in the button, band of the skin it shows
    } cells[] = {
        {"top-left corner", 2, 2, 0, 0},    {"top edge", 40, 2, 1, 0},
        {"top-right corner", 197, 2, 2, 0}, {"left edge", 2, 20, 0, 1},
        {"centre", 15, 15, 1, 1},           {"right edge", 197, 20, 2, 1},
        {"bottom-left", 2, 57, 0, 2},       {"bottom edge", 40, 57, 1, 2},
        {"bottom-right", 197, 57, 2, 2},
    };
    const Rgb tints[] = {{255, 255, 255}, {255, 100, 100}, {100, 100, 100}};
    for (int b = 0; b < 3; ++b)
        for (const auto& c : cells)
            ExpectNear(Pixel(20 + c.dx, 20 + 80 * b + c.dy),
                       Tinted(BandColour(c.bandX, c.bandY), tints[b]), c.what);
    // Caption: black text with a white shadow, centred.
    bool black = false;
    for (int x = 90; x < 150; ++x)
        for (int y = 40; y < 62; ++y) black = black || Pixel(x, y) == Rgb{0, 0, 0};
    EXPECT_TRUE(black);
    // The percentage bar: black background, fill of (300 - 6) / 2 pixels, corners cut.
    ExpectNear(Pixel(261, 21), {0, 0, 0}, "bar background");
    ExpectNear(Pixel(263, 23), {0, 0, 0}, "cut corner");
    ExpectNear(Pixel(265, 25), BandColour(0, 0), "fill corner");
    ExpectNear(Pixel(300, 30), BandColour(1, 1), "fill");
    ExpectNear(Pixel(500, 30), {0, 0, 0}, "beyond the fill");
    // The outline lights its corners.
    ExpectNear(Pixel(560, 160), {255, 255, 255}, "outline corner");
    ExpectNear(Pixel(400, 130), {200, 200, 200}, "outline inside");
}

TEST_F(ToolkitOnScreen, PopupDimsTheScreenAndShowsItsBox) {
    POPUPS::Create("Are you sure you want to quit?", {"Yes", "No"}, 1, 145, 120, 350);
    InjectMouseMove(300, 215); // over "Yes" (buttons at x 195, y 205 and 230), not released
    POPUPS::Update();
    Save("popup");
    ExpectNear(Pixel(10, 10), {60, 60, 60}, "dimmed screen"); // 200 x 0.3
    ExpectNear(Pixel(150, 200), {0x50, 0x30, 0x10}, "frame");
    ExpectNear(Pixel(160, 140), {0xe0, 0xd0, 0xa0}, "background");
    // A 20-pixel button shows only its top and bottom edges.
    ExpectNear(Pixel(230, 207), BandColour(1, 0), "Yes, top edge");
    ExpectNear(Pixel(230, 215), BandColour(1, 2), "Yes, bottom edge");
    EXPECT_EQ(PopUpList.Count(), 1);
}

} // namespace
