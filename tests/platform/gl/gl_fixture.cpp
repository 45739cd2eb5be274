/*
 * Gives the tests their shared window and their probes: reading one back-buffer pixel, saving
 * crops as PNGs under TEST_OUTPUT_DIR/platform_gl, making one-colour images and comparing crops
 * with committed golden pictures. SetUp calls Graphics before every test, so each test starts from
 * the initial drawing state, and TearDown saves the back buffer of a failed test.
 */
#include "gl_fixture.h"

#include <filesystem>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/input.h"

namespace {
bool windowOpen = false;

std::string OutputPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TEST_OUTPUT_DIR) / "platform_gl";
    // Made on each call, so the first picture saved needs no directory made beforehand.
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}
} // namespace

void GlTest::SetUp() {
    ThrowOnFatal();
    if (!windowOpen) {
        Graphics(SCREEN_W, SCREEN_H, 0, 60, 0, "platform GL tests");
        windowOpen = true;
    } else {
        // Same as a fresh window: initial state and a black back buffer.
        Graphics(SCREEN_W, SCREEN_H, 0, 60, 0, "platform GL tests");
    }
    ResetInput();
}

void GlTest::TearDown() {
    // Runs before the next SetUp resets the window, so the saved picture is the failed test's last
    // frame.
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        SavePicture(std::string("failed_") + info->name());
    }
}

Rgb Pixel(int x, int y) {
    const Pixmap p = GrabPixmap(x, y, 1, 1);
    // The pixmap's first three bytes are read as red, green and blue.
    return Rgb{p->pixels[0], p->pixels[1], p->pixels[2]};
}

void SavePicture(const std::string& name, int x, int y, int w, int h) {
    SavePixmapPNG(GrabPixmap(x, y, w, h), OutputPath(name));
}

Image SolidImage(int w, int h, uint32_t argb, int flags) {
    Pixmap p = CreatePixmap(w, h);
    ClearPixels(p, argb);
    return LoadImage(p, flags);
}

::testing::AssertionResult MatchesGolden(const std::string& name, int x, int y, int w, int h,
                                         int tolerance) {
    const Pixmap actual = GrabPixmap(x, y, w, h);
    const std::string golden =
        std::string(TEST_SOURCE_DIR) + "/platform/gl/golden/" + name + ".png";
    const Pixmap expected = LoadPixmap(golden);
    // Saved before any check, so a missing or mis-sized golden still leaves the actual crop on
    // disk to commit.
    SavePixmapPNG(actual, OutputPath("golden_actual_" + name));
    if (!expected) return ::testing::AssertionFailure() << "no golden picture " << golden;
    if (expected->width != w || expected->height != h) {
        return ::testing::AssertionFailure() << "golden " << name << " has another size";
    }
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            const uint32_t a = ReadPixel(actual, px, py), e = ReadPixel(expected, px, py);
            // Blue, green and red of the ARGB word; alpha is not compared. With tolerance 3,
            // actual 130 against golden 126 gives d = 4, a failure.
            for (int shift : {0, 8, 16}) {
                const int d =
                    static_cast<int>((a >> shift) & 255) - static_cast<int>((e >> shift) & 255);
                if (d > tolerance || d < -tolerance) {
                    return ::testing::AssertionFailure()
                           << name << " differs at (" << px << ", " << py << ")";
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}
