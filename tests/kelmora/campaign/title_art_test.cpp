/*
 * Checks the title screen's animated art: the menu lights, whose timers count down by whole frame
 * units and relight at random, the exhaust trails of ships crossing the screen, and the sway that
 * shifts them with the clock. Tests set FPSfactor or clock.now, call UpdateMenuLight, DrawTitleArt
 * or MenuSway, and read the recorded images, the particle list and the draw state left behind.
 */
#include "kelmora/campaign/title_art.h"

#include <cmath>

#include "kelmora/fighters/particles.h"
#include "kelmora/world/assets.h"
#include "menu_fixture.h"

namespace {

using TitleArtTest = MenuTest;

TEST_F(TitleArtTest, ALitLightFadesByWholeFrameUnits) {
    const struct {
        float factor;
        int after;
    } cases[] = {{0.5f, 199}, {1.0f, 199}, {1.5f, 198}, {3.0f, 197}};
    for (const auto& c : cases) {
        FPSfactor = c.factor;
        MenuLightTimer[2] = 200;
        ClearRecorded();
        UpdateMenuLight(2, -40);
        EXPECT_EQ(MenuLightTimer[2], c.after) << c.factor;
        auto images = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].image, MenuLight[2]);
        EXPECT_EQ(images[0].x, -40);
        EXPECT_FLOAT_EQ(images[0].state.alpha, 1); // 200 / 180 plus the flicker, capped
    }
    // Drawing the light leaves the global alpha back at 1.
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

TEST_F(TitleArtTest, AFadingLightFlickersAroundItsTimer) {
    FPSfactor = 1;
    MenuLightTimer[0] = 90;
    ClearRecorded();
    UpdateMenuLight(0, 0);
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // Timer 90 gives 90 / 180 = 0.5, and the flicker moves it by at most 0.1.
    EXPECT_NEAR(images[0].state.alpha, 0.5f, 0.1f + 1e-5f);
}

TEST_F(TitleArtTest, AnUnlitLightCatchesFireAboutOnceIn800Frames) {
    int lit = 0;
    for (int i = 0; i < 80000; i++) {
        MenuLightTimer[1] = 0;
        UpdateMenuLight(1, 0);
        // A light that catches fire has its timer set to 200; at one chance in 800, 80,000 tries
        // should light it about 100 times, within 35.
        if (MenuLightTimer[1] == 200) lit++;
    }
    EXPECT_NEAR(lit, 100, 35);
    EXPECT_TRUE(RecordedOfKind(DrawKind::Image).empty()); // an unlit light is not drawn
}

TEST_F(TitleArtTest, ShipsOnScreenTrailExhaust) {
    // At this clock the phases are 0, 100, 500 and 800 plus 5000: ships at x 1400 - phase
    // plus half the sway; the one at 1400 is off screen and trails nothing.
    clock.now = 1000000;
    ParticleList.Clear();
    DrawTitleArt();
    const float sway = MenuSway();
    int onScreen = 0;
    for (int offset : {0, 100, 500, 800}) {
        float phase = std::fmod(1000000.0f / 200 + offset, 1000.0f);
        int x = static_cast<int>(1400 - phase + sway * 0.5f);
        // Only ships strictly between x 100 and 1330 count, and each of them trails one particle.
        if (x > 100 && x < 1280 + 50) onScreen++;
    }
    EXPECT_EQ(ParticleList.Count(), onScreen);
    for (auto p : ParticleList.Each()) {
        EXPECT_EQ(p->Image, 2);
        EXPECT_EQ(p->Power, 0);
        EXPECT_GE(p->Xspeed, 0.4f);
        EXPECT_LE(p->Xspeed, 0.6f);
        EXPECT_GE(p->size, 0.05f);
        EXPECT_LE(p->size, 0.08f);
        EXPECT_EQ(p->Achange, -0.05f);
    }
    float sx, sy;
    GetScale(sx, sy);
    // Drawing the art leaves the global scale at 1.
    EXPECT_EQ(sx, 1);
    // The particles are cleared so they do not reach later tests.
    ParticleList.Clear();
}

TEST_F(TitleArtTest, SwayGlidesBetweenMinus100AndZero) {
    const struct {
        int ms;
        float sway;
    } cases[] = {{0, -50}, {72000, -100}, {216000, 0}, {288000, -50}};
    for (const auto& c : cases) {
        clock.now = c.ms;
        EXPECT_NEAR(MenuSway(), c.sway, 0.01f) << c.ms;
    }
}

} // namespace
