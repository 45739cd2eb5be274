// A new player's first session on real GL frames (offscreen), from the real start-up on the
// game's own data through the real frame loop with injected mouse and keys: the menu's intro,
// the level list, the tutorial's first states, and level 1 played by a scripted druid to its
// end popup. Each screen is checked by pixel facts and written as a picture to
// TEST_OUTPUT_DIR/trundell_play_frames/.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/popups.h"
#include "common/program_globals.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/level_script.h"
#include "trundell/levels.h"
#include "trundell/rocks.h"
#include "trundell/screen_pixels.h"
#include "trundell/scripted_druid.h"
#include "trundell/startup.h"

using namespace trundell;

namespace {

using namespace trundell_frames;

constexpr const char* FOLDER = "trundell_play_frames";

// Pixels of a screen rectangle darker than a grey level.
int DarkPixels(int x, int y, int w, int h, int below = 60) {
    return PixelsWhere(x, y, w, h, [&](const Rgb& c) { return c[0] + c[1] + c[2] < below; });
}

class PlayFrames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ResetInput();
        StartTrundellOnItsData(clock, inFolder);
        // A new player: nothing passed, and the progress is written in the test's own folder.
        inFolder.reset();
        inFolder.emplace(OutputDir(FOLDER));
        std::filesystem::remove("save.txt");
        LevelPassed.assign(LevelPassed.size(), 0);
    }
    static void TearDownTestSuite() {
        inFolder.reset();
        SetClock(nullptr);
    }

    // The next frame as it is presented, drawn again into the back buffer to be looked at.
    static void Shot(const std::string& name) {
        DrawTrundellFrame();
        SaveScreen(FOLDER, name);
    }
    // The left button pressed over (x, y) in one frame and released in the next.
    static void Click(int x, int y) {
        InjectMouseMove(x, y);
        InjectMouseButton(MOUSE_LEFT, true);
        TrundellFrame();
        InjectMouseButton(MOUSE_LEFT, false);
        TrundellFrame();
    }
    // Frames with the scripted druid until the condition holds (at most `limit`).
    template <class Done> static int PlayUntil(Done done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            druid.Act();
            TrundellFrame();
            n++;
        }
        return n;
    }

    static inline FakeClock clock;
    static inline std::optional<WorkingFolder> inFolder;
    static inline ScriptedDruid druid;
};

TEST_F(PlayFrames, ANewPlayerFromTheIntroToTheEndOfLevel1) {
    ASSERT_EQ(Menu, 1);
    // The boulder falls from above the screen...
    InjectMouseMove(1200, 700);
    for (int i = 0; i < 49; i++) TrundellFrame();
    Shot("01_intro_falling");
    EXPECT_FALSE(Dark(ScreenPixel(640, 250)));
    EXPECT_TRUE(Dark(ScreenPixel(640, 520)));
    // ...lands in the middle of the screen with a cloud of dust...
    for (int i = 0; i < 8; i++) TrundellFrame();
    Shot("02_intro_landing");
    EXPECT_FALSE(Dark(ScreenPixel(640, 480)));
    EXPECT_EQ(ParticleList.Count(), 21);
    // ...and rests there once the shaking has stopped.
    for (int i = 0; i < 80; i++) TrundellFrame();
    Shot("03_menu");
    EXPECT_FALSE(Dark(ScreenPixel(640, 480)));
    EXPECT_FALSE(Dark(ScreenPixel(600, 860)));

    // "Level Mode" opens the level list: the tutorial open, level 1 closed.
    Click(240, 827);
    ASSERT_EQ(MenuTab, 1);
    InjectMouseMove(370, 180);
    Shot("04_level_list");
    EXPECT_FALSE(Dark(ScreenPixel(640, 400))); // the parchment
    EXPECT_GT(DarkPixels(340, 173, 70, 14), 20) << "Level #1 in black";
    EXPECT_EQ(DarkPixels(340, 213, 70, 14, 150), 0) << "Level #2 in grey";

    // The tutorial: the welcome text over the new landscape.
    InjectMouseButton(MOUSE_LEFT, true);
    TrundellFrame();
    InjectMouseButton(MOUSE_LEFT, false);
    ASSERT_EQ(Menu, 0);
    ASSERT_EQ(Level, 0);
    TrundellFrame();
    Shot("05_tutorial_welcome");
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "Welcome to the tutorial level of Trundell.");
    EXPECT_FALSE(Dark(ScreenPixel(640, 330)));

    // The druid reads the texts and answers them; the second one teaches walking.
    PlayUntil([] { return LevelState == 2 && !PopUpList.Empty(); }, 1000);
    ASSERT_EQ(LevelState, 2);
    Shot("06_tutorial_walking");
    // R makes a boulder at the pointer.
    PlayUntil([] { return LevelState == 4; }, 1000);
    ASSERT_EQ(LevelState, 4);
    PlayUntil([] { return false; }, 40);
    Shot("07_tutorial_boulder");
    EXPECT_FALSE(RockList.Empty());

    // Esc pauses; "Main Menu" leaves the tutorial unpassed.
    InjectKey(KEY_ESCAPE, true);
    InjectKey(KEY_ESCAPE, false);
    TrundellFrame();
    Shot("08_pause");
    ASSERT_EQ(PopUpList.Count(), 1);
    const auto [mx, my] = ScriptedDruid::AnswerPoint(2);
    Click(mx, my);
    ASSERT_EQ(Menu, 1);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_EQ(LevelPassed[0], 0);

    // A player who has passed the tutorial (as the progress file would say) starts level 1.
    LevelPassed[0] = 1;
    InjectMouseMove(370, 220);
    Shot("09_level_list_tutorial_passed");
    EXPECT_GT(DarkPixels(340, 213, 70, 14), 20) << "Level #2 open, in black";
    InjectMouseButton(MOUSE_LEFT, true);
    TrundellFrame();
    InjectMouseButton(MOUSE_LEFT, false);
    ASSERT_EQ(Menu, 0);
    ASSERT_EQ(Level, 1);
    PlayUntil([] { return false; }, 60);
    Shot("10_level1_start");
    // Level 1's sky where nothing else is drawn.
    const Rgb sky{Levels[1]->skyR, Levels[1]->skyG, Levels[1]->skyB};
    int skyPixels = 0;
    for (int x = 20; x < 1280; x += 40) skyPixels += ScreenPixel(x, 60) == sky;
    EXPECT_GT(skyPixels, 5);
    ASSERT_NE(FindPlayer(), nullptr);

    // A fireball on its way to the first goblin.
    const int untilShot = PlayUntil(
        [] {
            for (auto r : RockList.Each())
                if (r->image == 4) return true;
            return false;
        },
        3000);
    EXPECT_LT(untilShot, 3000);
    PlayUntil([] { return false; }, 6);
    Shot("11_level1_fireball");

    // Played to its end popup.
    PlayUntil([] { return !PopUpList.Empty(); }, 6000);
    Shot("12_level1_end");
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "Level completed!");
    EXPECT_FALSE(Dark(ScreenPixel(640, 330)));

    // "Main Menu": the level is ticked and saved.
    const auto [ex, ey] = ScriptedDruid::AnswerPoint(1);
    Click(ex, ey);
    ASSERT_EQ(Menu, 1);
    EXPECT_EQ(LevelPassed[1], 1);
    EXPECT_EQ(std::filesystem::file_size("save.txt"), 4u + 5u * (LevelAmount + 1));
    InjectMouseMove(900, 500);
    Shot("13_menu_level1_passed");
}

} // namespace
