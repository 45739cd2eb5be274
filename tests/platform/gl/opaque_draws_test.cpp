// Images whose every texel is opaque, drawn at full alpha under a blend mode that would keep
// them whole, go out without blending; the picture stays byte for byte that of blending them.
#include <filesystem>
#include <string>

#include "gl_fixture.h"
#include "pixel_difference.h"
#include "platform/gl_backend.h"
#include "shortcut_scenes.h"

namespace {

using OpaqueDraws = GlTest;

// A busy see-through backdrop, so that a draw blended where it must not be, or not blended where
// it must, changes pixels.
void Backdrop(const Image& backdrop) {
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    TileImage(backdrop, -3, -5);
}

TEST_F(OpaqueDraws, ShowTheSamePixelsAsBlendedOnes) {
    const Image backdrop = Patterned(48, 40, FILTEREDIMAGE);
    const Image images[] = {
        Patterned(40, 30, FILTEREDIMAGE, true),   // an atlas cell, bilinear
        Patterned(24, 20, 0, true),               // an atlas cell, nearest
        Patterned(300, 270, FILTEREDIMAGE, true), // its own texture, no power of two
        Patterned(512, 256, FILTEREDIMAGE, true), // its own texture, powers of two
        Patterned(40, 30, FILTEREDIMAGE),         // see-through texels: never unblended
    };
    const int blends[] = {ALPHABLEND, MASKBLEND, LIGHTBLEND, SHADEBLEND, SOLIDBLEND};
    const float alphas[] = {1.0f, 0.6f, 0.5f};
    for (int blend : blends) {
        for (float alpha : alphas) {
            const std::string name =
                "opaque_blend" + std::to_string(blend) + "_alpha" + std::to_string(int(alpha * 10));
            SCOPED_TRACE(name);
            auto scene = [&] {
                Backdrop(backdrop);
                Walk walk;
                SetBlend(blend);
                SetAlpha(alpha);
                for (int i = 0; i < 60; ++i) {
                    const Image& img = images[i % 5];
                    // Whole pixels, fractions, tints, turns, mirrors and stretches.
                    const float f = walk.Next(4) * 0.25f + (walk.Next(2) ? 0.013f : 0);
                    SetColor(walk.Next(2) ? 255 : 100 + walk.Next(156), 255,
                             walk.Next(2) ? 255 : walk.Next(256));
                    SetRotation(walk.Next(3) == 0 ? static_cast<float>(walk.Next(360)) : 0);
                    SetScale(walk.Next(4) == 0 ? -1.0f : 1.0f, walk.Next(4) == 0 ? 1.5f : 1.0f);
                    const float x = static_cast<float>(walk.Next(SCREEN_W) - 60) + f;
                    const float y = static_cast<float>(walk.Next(SCREEN_H) - 60) + f;
                    if (walk.Next(5) == 0)
                        DrawImageRect(img, x, y, 10.0f + walk.Next(90), 10.0f + walk.Next(70));
                    else
                        DrawImage(img, x, y);
                }
                SetRotation(0);
                SetScale(1, 1);
            };
            const Pixmap blended = DrawnWith(false, scene);
            const Pixmap unblended = DrawnWith(true, scene);
            EXPECT_EQ(DifferentPixels(blended, unblended), 0);
            SavePixmapPNG(unblended,
                          (std::filesystem::path(TEST_OUTPUT_DIR) / "platform_gl" / (name + ".png"))
                              .string());
        }
    }
}

// An opaque image at full alpha shares its batch with draws that never blend (here a flat
// rectangle over it and the image again over that): the three go out in one draw. Anything that
// must blend keeps its own batch, so the three overlapping draws take three.
TEST_F(OpaqueDraws, GoOutWithUnblendedDrawsOnlyWhenNothingWouldBlend) {
    struct Case {
        const char* name;
        bool opaque;
        int blend;
        float alpha;
        int draws;
    };
    const Case cases[] = {
        {"opaque_alpha_blend", true, ALPHABLEND, 1.0f, 1},
        {"opaque_mask", true, MASKBLEND, 1.0f, 1},
        {"opaque_half_alpha", true, ALPHABLEND, 0.99f, 3},
        {"opaque_light", true, LIGHTBLEND, 1.0f, 3},
        {"see_through", false, ALPHABLEND, 1.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image img = Patterned(32, 32, FILTEREDIMAGE, c.opaque);
        auto scene = [&] {
            SetBlend(c.blend);
            SetAlpha(c.alpha);
            DrawImage(img, 10, 10);
            SetBlend(SOLIDBLEND);
            SetColor(200, 40, 40);
            DrawRect(20, 20, 30, 30);
            SetColor(255, 255, 255);
            SetBlend(c.blend);
            DrawImage(img, 30, 30);
        };
        DrawnWith(true, [] {});
        TakeGlDrawCounts();
        const Pixmap shortcut = DrawnWith(true, scene);
        EXPECT_EQ(TakeGlDrawCounts().draws, c.draws);
        EXPECT_EQ(DifferentPixels(DrawnWith(false, scene), shortcut), 0);
    }
}

// An image made see-through after it was first drawn opaque blends again.
TEST_F(OpaqueDraws, FollowTheImagesPixels) {
    const Image img = Patterned(32, 32, FILTEREDIMAGE, true);
    auto scene = [&] {
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        DrawImage(img, 10, 10);
        SetBlend(SOLIDBLEND);
        DrawRect(20, 20, 30, 30);
        SetBlend(ALPHABLEND);
        DrawImage(img, 30, 30);
    };
    DrawnWith(true, scene);
    Pixmap p = LockImage(img);
    WritePixel(p, 5, 5, 0x40ff0000u);
    UnlockImage(img);
    TakeGlDrawCounts();
    const Pixmap shortcut = DrawnWith(true, scene);
    EXPECT_EQ(TakeGlDrawCounts().draws, 3);
    EXPECT_EQ(DifferentPixels(DrawnWith(false, scene), shortcut), 0);
}

} // namespace
