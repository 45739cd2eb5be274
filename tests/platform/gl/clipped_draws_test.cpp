// Clipped draws: a draw inside its clip, or one cut to it on the CPU, joins its neighbours'
// batch under one scissor, and the picture stays byte for byte that of a scissor per clip.
#include "gl_fixture.h"

#include <filesystem>
#include <functional>
#include <string>

#include "pixel_difference.h"
#include "platform/gl_backend.h"
#include "shortcut_scenes.h"

namespace {

using ClippedDraws = GlTest;

// Source rectangles of an image shown through clips as the widgets do (DrawImageRect2: the
// clip on the cell, the image tiled over it), at the given fraction of a pixel.
void TiledCells(const Image& img, float fraction, int blend) {
    Walk walk;
    SetBlend(blend);
    SetAlpha(blend == ALPHABLEND ? 0.7f : 1.0f);
    for (int i = 0; i < 120; ++i) {
        const int x = walk.Next(SCREEN_W + 40) - 20, y = walk.Next(SCREEN_H + 40) - 20;
        const int w = 1 + walk.Next(40), h = 1 + walk.Next(30);
        SetColor(155 + walk.Next(100), 155 + walk.Next(100), 255);
        SetViewport(x, y, w, h);
        TileImage(img, static_cast<float>(x - walk.Next(20)) + fraction,
                  static_cast<float>(y - walk.Next(20)) + fraction);
    }
}

TEST_F(ClippedDraws, CutDrawsShowTheSamePixelsAsScissoredOnes) {
    const Image atlasFiltered = Patterned(48, 40, FILTEREDIMAGE | MASKEDIMAGE);
    const Image atlasPlain = Patterned(24, 20, 0);
    const Image ownFiltered = Patterned(300, 270, FILTEREDIMAGE); // no power of two: bilinear
    const Image ownPlain = Patterned(300, 270, 0);
    const Image ownSquare = Patterned(512, 256, FILTEREDIMAGE);
    // A large image see-through above row 100 and left of column 50, as the parallax
    // backgrounds are above their skyline.
    Pixmap sky = CreatePixmap(300, 270);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 300; ++x)
            WritePixel(sky, x, y,
                       y < 100 || x < 50 ? 0x00ffffffu : 0xff000000u | (x * 5 + y * 3) % 256 << 8);
    const Image skyline = LoadImage(sky, FILTEREDIMAGE);
    struct Case {
        const char* name;
        std::function<void()> scene;
    };
    const Case cases[] = {
        {"atlas_whole", [&] { TiledCells(atlasFiltered, 0, ALPHABLEND); }},
        {"atlas_fraction", [&] { TiledCells(atlasFiltered, 0.37f, ALPHABLEND); }},
        {"atlas_half", [&] { TiledCells(atlasFiltered, 0.5f, ALPHABLEND); }},
        {"atlas_plain_masked", [&] { TiledCells(atlasPlain, 0, MASKBLEND); }},
        {"atlas_plain_half", [&] { TiledCells(atlasPlain, 0.5f, LIGHTBLEND); }},
        {"own_filtered_whole", [&] { TiledCells(ownFiltered, 0, ALPHABLEND); }},
        {"own_filtered_fraction", [&] { TiledCells(ownFiltered, 0.25f, SHADEBLEND); }},
        {"own_plain_whole", [&] { TiledCells(ownPlain, 0, SOLIDBLEND); }},
        {"own_square_whole", [&] { TiledCells(ownSquare, 0, ALPHABLEND); }},
        {"see_through_large_image",
         [&] {
             Walk walk;
             const int blends[] = {ALPHABLEND, LIGHTBLEND, MASKBLEND, SOLIDBLEND, SHADEBLEND};
             for (int i = 0; i < 12; ++i) {
                 SetBlend(blends[i % 5]);
                 SetScale(i % 3 == 0 ? 0.7f : 1.0f, i % 4 == 1 ? 1.3f : 1.0f);
                 const float f = walk.Next(8) * 0.125f + 0.01f * walk.Next(3);
                 DrawImage(skyline, walk.Next(SCREEN_W) - 150 + f, walk.Next(SCREEN_H) - 150 - f);
             }
             SetScale(1, 1);
         }},
        {"flat_rectangles",
         [&] {
             Walk walk;
             SetBlend(ALPHABLEND);
             SetAlpha(0.6f);
             for (int i = 0; i < 150; ++i) {
                 const int x = walk.Next(SCREEN_W), y = walk.Next(SCREEN_H);
                 SetViewport(x, y, walk.Next(60), walk.Next(60));
                 SetColor(walk.Next(256), walk.Next(256), walk.Next(256));
                 // Whole, half and odd fractions, and negative sizes, across the clip's edges.
                 const float f = walk.Next(5) * 0.25f + (walk.Next(2) ? 0.013f : 0);
                 DrawRect(x - 30 + walk.Next(60) + f, y - 30 + walk.Next(60) + f,
                          walk.Next(90) - 20 + f, walk.Next(90) - 20 - f);
             }
         }},
        {"turned_and_scaled",
         [&] {
             Walk walk;
             SetBlend(ALPHABLEND);
             for (int i = 0; i < 40; ++i) {
                 SetViewport(walk.Next(SCREEN_W), walk.Next(SCREEN_H), 20 + walk.Next(60),
                             20 + walk.Next(60));
                 SetRotation(static_cast<float>(walk.Next(4) * 90));
                 SetScale(walk.Next(2) ? -1.0f : 2.0f, 1);
                 DrawImage(atlasFiltered, static_cast<float>(walk.Next(SCREEN_W)),
                           static_cast<float>(walk.Next(SCREEN_H)));
             }
             SetRotation(0);
             SetScale(1, 1);
         }},
        {"text_and_lines",
         [&] {
             Walk walk;
             for (int i = 0; i < 40; ++i) {
                 SetViewport(walk.Next(SCREEN_W), walk.Next(SCREEN_H), 10 + walk.Next(80),
                             5 + walk.Next(20));
                 SetColor(255, walk.Next(256), 0);
                 DrawText("Clipped 0123", static_cast<float>(walk.Next(SCREEN_W) - 40),
                          static_cast<float>(walk.Next(SCREEN_H) - 8));
                 DrawLine(0, static_cast<float>(walk.Next(SCREEN_H)), SCREEN_W,
                          static_cast<float>(walk.Next(SCREEN_H)));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixmap scissored = DrawnWith(false, c.scene);
        const Pixmap cut = DrawnWith(true, c.scene);
        EXPECT_EQ(DifferentPixels(scissored, cut), 0);
        SavePixmapPNG(cut, (std::filesystem::path(TEST_OUTPUT_DIR) / "platform_gl" /
                            (std::string("clipped_") + c.name + ".png"))
                               .string());
    }
}

// Large filtered images of any size copied one texel to one pixel at whole-pixel places, far
// into them too, where texture coordinates are least exact: sampled nearest with the shortcuts,
// bilinearly without, the same bytes.
TEST_F(ClippedDraws, WholePixelCopiesOfImagesOfAnySizeShowTheirTexels) {
    const int sizes[][2] = {{257, 300},  {300, 270},  {333, 257},  {641, 479},   {997, 601},
                            {1280, 800}, {1300, 800}, {1380, 800}, {1279, 1023}, {1777, 1111}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const Image img = Patterned(size[0], size[1], FILTEREDIMAGE);
        auto scene = [&] {
            Walk walk;
            SetBlend(ALPHABLEND);
            for (int i = 0; i < 12; ++i) {
                SetAlpha(i % 3 == 0 ? 0.7f : 1.0f);
                // From the image's top-left corner to its far corner on the screen.
                const int x = -walk.Next(size[0] - SCREEN_W / 2), y = -walk.Next(size[1] - 40);
                DrawImage(img, static_cast<float>(x + walk.Next(SCREEN_W / 2)),
                          static_cast<float>(y + walk.Next(40)));
            }
        };
        EXPECT_EQ(DifferentPixels(DrawnWith(false, scene), DrawnWith(true, scene)), 0);
    }
}

TEST_F(ClippedDraws, CellsOfOneSkinGoOutInOneDrawUnderOneScissor) {
    const Image skin = Patterned(64, 64, FILTEREDIMAGE | MASKEDIMAGE);
    auto cells = [&] {
        SetBlend(ALPHABLEND);
        // Forty buttons of nine clipped cells each, as a menu draws them.
        for (int b = 0; b < 40; ++b) {
            const int x = (b % 8) * 38, y = (b / 8) * 44;
            for (int c = 0; c < 9; ++c) {
                SetViewport(x + (c % 3) * 10, y + (c / 3) * 12, 10, 12);
                TileImage(skin, static_cast<float>(x - 14), static_cast<float>(y - 14));
            }
        }
        SetViewport(0, 0, SCREEN_W, SCREEN_H);
    };
    TakeGlDrawCounts();
    DrawnWith(false, cells);
    const GlDrawCounts scissored = TakeGlDrawCounts();
    DrawnWith(true, cells);
    const GlDrawCounts cut = TakeGlDrawCounts();
    EXPECT_GE(scissored.scissors, 360);
    EXPECT_GE(scissored.draws, 360);
    EXPECT_LE(cut.scissors, 1);
    EXPECT_EQ(cut.draws, 1);
    // Each cut cell covers only its own cell's pixels.
    EXPECT_EQ(cut.boxPixels, 40 * 9 * 10 * 12);
}

} // namespace
