/*
 * Tests what answering Kelmora's popups does. Each test opens a popup with an identifier and
 * clicks one answer as a player would. It then checks that the popup closed and what became of
 * MenuTab, MenuOpen and the end-program hook, which here only counts calls. UseKelmoraPopups is
 * called last, after the input, the recording backend and the images are set up.
 */
#include "common/popups.h"
#include "common/program_end.h"
#include "common/program_globals.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/game/reset.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/recording.h"

#include <gtest/gtest.h>

namespace {

class KelmoraPopups : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetKelmora();
        ResetInput();
        UseRecordingBackend(1280, 800);
        UpButton = GlowButton = DownButton = CreateImage(64, 64);
        MenuFrame = CreateImage(18, 18);
        MenuBack = CreateImage(32, 32);
        SetEndProgramHook([this] { ++ended; });
        UseKelmoraPopups();
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        SetEndProgramHook(nullptr);
        ResetKelmora();
        StopRecording();
    }
    // Clicks answer (1 to 4) of the listed popup as a player would: released over its button.
    static void Click(int answer, int answerCount) {
        const auto popup = PopUpList.First();
        ASSERT_NE(popup, nullptr);
        // Answer buttons stack upward from the popup's bottom, 25 pixels apart. With four answers,
        // answer 1 aims at popup->y + height - 115 and answer 4 at popup->y + height - 40.
        const int y = popup->y + popup->height - (answerCount - (answer - 1) + 1) * 25 + 10;
        InjectMouseMove(popup->x + popup->width / 2, y);
        // Only a release over the button answers; no press is set.
        MouseUp1 = 1;
        POPUPS::Update();
    }
    static void Pause() {
        OpenPopup("PAUSED", {"Resume", "Save/load", "Main Menu", "Quit"}, POPUP_PAUSE);
    }
    int ended = 0;
};

TEST_F(KelmoraPopups, QuitPopup) {
    OpenPopup("Are you sure you want to quit?", {"Yes", "No"}, POPUP_QUIT);
    Click(2, 2);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(PopUpList.Empty());
    OpenPopup("Are you sure you want to quit?", {"Yes", "No"}, POPUP_QUIT);
    Click(1, 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(KelmoraPopups, PauseAnswersInTheMenu) {
    const struct {
        int answer;
        int menuTab, ended;
    } cases[] = {{1, 1, 0}, {2, 4, 0}, {3, 0, 0}, {4, 1, 1}};
    for (const auto& c : cases) {
        MenuOpen = 1;
        MenuTab = 1;
        ended = 0;
        Pause();
        Click(c.answer, 4);
        EXPECT_TRUE(PopUpList.Empty()) << c.answer;
        EXPECT_EQ(MenuTab, c.menuTab) << c.answer;
        EXPECT_EQ(ended, c.ended) << c.answer;
        EXPECT_EQ(MenuOpen, 1);
    }
}

TEST_F(KelmoraPopups, PauseOutlivingTheTeamScreenOnlyClosesInAMatch) {
    // Listed on the team screen, then START MATCH under it: the campaign must stay.
    for (int answer : {2, 3}) {
        MenuOpen = 1;
        MenuTab = 1;
        Pause();
        // The menu closes under the listed popup, as START MATCH closes it. Answers 2 and 3 then
        // only close the popup and leave MenuTab alone.
        MenuOpen = 0;
        Click(answer, 4);
        EXPECT_TRUE(PopUpList.Empty()) << answer;
        EXPECT_EQ(MenuTab, 1) << answer;
        EXPECT_EQ(MenuOpen, 0) << answer;
    }
    Pause();
    Click(4, 4);
    EXPECT_EQ(ended, 1); // "Quit" still quits
}

TEST_F(KelmoraPopups, OtherIdentifiersOnlyClose) {
    MenuTab = 1;
    MenuOpen = 1;
    // Identifier 5 is none of the named ones, so any answer only closes the popup.
    OpenPopup("Note", {"OK", "Other", "Third", "Fourth"}, 5);
    Click(3, 4);
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(MenuTab, 1);
    EXPECT_EQ(ended, 0);
}

} // namespace
