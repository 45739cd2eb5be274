// Every shipped level played by a scripted druid from the menu, on the game's own data, without
// a window: each one is completed, failed, or left through the pause after three minutes of
// play, and the menu then holds an empty world. What became of each level is printed.
#include <filesystem>
#include <iostream>
#include <string>

#include "scripted_druid.h"
#include "shipped_game_fixture.h"
#include "trundell/frame_loop.h"
#include "trundell/levels.h"
#include "trundell/menu.h"

using namespace trundell;

namespace {

constexpr int MINUTE = 60 * 80; // frames of game time at the frame limit

class ShippedPlay : public ShippedGameTest {
  protected:
    // One frame of the game with the scripted druid's input.
    void Frame() {
        druid.Act();
        TrundellFrame();
        ClearRecorded();
    }
    // The player opens the level list and presses the entry of level n.
    void ChooseFromMenu(int n) {
        MenuTab = 1;
        InjectMouseMove(310 + n / 11 * 180 + 60, 170 + n % 11 * 40 + 10);
        InjectMouseButton(MOUSE_LEFT, true);
        TrundellFrame();
        InjectMouseButton(MOUSE_LEFT, false);
        ASSERT_EQ(Menu, 0);
        ASSERT_EQ(Level, n);
    }
    // Esc, then the pause popup's "Main Menu".
    void Leave() {
        Press(KEY_ESCAPE);
        Frame();
        ASSERT_EQ(PopUpList.Count(), 1);
        const auto [x, y] = ScriptedDruid::AnswerPoint(2);
        InjectMouseMove(x, y);
        InjectMouseButton(MOUSE_LEFT, true);
        TrundellFrame();
        InjectMouseButton(MOUSE_LEFT, false);
        TrundellFrame();
    }

    ScriptedDruid druid;
};

// A level is won in its final waiting state with a clear field; a timer there could skip the
// win (the timer and the clear field advancing the state twice in one frame).
TEST_F(ShippedPlay, EveryLevelCanBeWon) {
    for (int n = 1; n <= LevelAmount; n++) {
        const LevelTemplates& r = *Levels[n];
        EXPECT_EQ(r.FinalLevel % 2, 0) << "level " << n;
        EXPECT_GE(r.FinalLevel, 2) << "level " << n;
        EXPECT_LE(r.FinalLevel, 8) << "level " << n;
        EXPECT_EQ(r.Timer[std::clamp(r.FinalLevel, 0, 10)], 0) << "level " << n;
        int enemies = 0;
        for (int s = 1; s < r.FinalLevel; s += 2)
            enemies += r.Melee[s] + r.Ranged[s] + r.Thrower[s];
        EXPECT_GT(enemies, 0) << "level " << n;
    }
}

TEST_F(ShippedPlay, TheTutorialIsPlayedThroughAndSaved) {
    ChooseFromMenu(0);
    int frames = 0, highest = 0;
    while (Menu == 0 && frames < 6 * MINUTE) {
        Frame();
        frames++;
        if (LevelState != 66) highest = std::max(highest, LevelState);
    }
    EXPECT_EQ(highest, 77) << "after " << frames << " frames";
    EXPECT_EQ(Menu, 1);
    EXPECT_EQ(LevelPassed[0], 1);
    EXPECT_EQ(std::filesystem::file_size("save.txt"), 4u + 5u * (LevelAmount + 1));
    std::cout << "tutorial: " << frames << " frames\n";
}

TEST_F(ShippedPlay, EveryLevelIsPlayedAndLeftFromTheMenu) {
    ASSERT_GE(LevelAmount, 1);
    for (int n = 1; n <= LevelAmount; n++) {
        SCOPED_TRACE("level " + std::to_string(n));
        for (int i = 0; i < n; i++) LevelPassed[i] = 1;
        for (int i = n; i <= LevelAmount; i++) LevelPassed[i] = 0;
        ChooseFromMenu(n);
        int frames = 0, highest = 0, outcome = 0;
        while (Menu == 0 && frames < 3 * MINUTE) {
            Frame();
            frames++;
            if (LevelState < 10) highest = std::max(highest, LevelState);
            if ((LevelState == 66 || LevelState == 77) && !outcome) outcome = LevelState;
        }
        EXPECT_GE(highest, 2) << "the first wave came";
        if (Menu == 0) Leave();
        EXPECT_EQ(Menu, 1);
        EXPECT_TRUE(CharacterList.Empty());
        EXPECT_TRUE(RockList.Empty());
        EXPECT_TRUE(GroundList.Empty());
        EXPECT_TRUE(CollisionObjectList.Empty());
        EXPECT_EQ(LevelState, 0);
        EXPECT_EQ(LevelPassed[n], outcome == 77 ? 1 : 0);
        std::cout << "level " << n << ": "
                  << (outcome == 77   ? "completed"
                      : outcome == 66 ? "failed"
                                      : "left")
                  << " after " << frames << " frames, highest wave state " << highest << "\n";
    }
}

} // namespace
