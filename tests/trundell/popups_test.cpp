/*
 * Tests the game's popups through the fixture's recorded draws and sound plays: where the box and
 * its buttons go, how a repeated popup is dropped, and what each kind of answer does to the menu,
 * the level world and the saved progress. Each test opens popups with OpenPopup and answers them
 * with the helper Click, which puts the mouse over a button and runs one POPUPS::Update. Answers
 * act on the first listed popup, so a popup opened later waits behind it until the first one is
 * answered.
 */
#include "trundell/popups.h"

#include <vector>

#include "trundell/characters.h"
#include "trundell/levels.h"
#include "trundell/menu.h"
#include "trundell/terrain.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

class TrundellPopups : public TrundellTest {
  protected:
    // The tests below answer this popup by number: 1 continues, 2 goes to the main menu and 3 sets
    // ended.
    static void Pause() { OpenPopup("PAUSED", {"Continue", "Main Menu", "Quit"}, POPUP_PAUSE); }
    // Clicks answer (1 to 5) of the first listed popup as a player would: the left button
    // released over its button.
    static void Click(int answer) {
        const auto p = PopUpList.First();
        ASSERT_NE(p, nullptr);
        const int n = p->AnswerCount();
        // Answer k of n sits (n - k + 2) x 25 - 10 above the box's bottom edge. For the pause box
        // (y 287, height 190, n 3), answer 1 gives 477 - 100 + 10 = 387, inside the first button,
        // which starts at y 377.
        Mouse(p->x + p->width / 2, p->y + p->height - (n - answer + 2) * 25 + 10, 0, 1, 1);
        // The left button counts as down in the previous frame, so this Update sees a release.
        PrevMouseDown1 = 1;
        POPUPS::Update();
    }
    // The parchment rectangles drawn so far: the box first, then one per button.
    static std::vector<DrawRecord> Parchments() {
        std::vector<DrawRecord> out;
        for (const auto& r : RecordedOfKind(DrawKind::ImageRect))
            if (r.image == PergamentTexture) out.push_back(r);
        return out;
    }
    // A level in play: the druid and a ground line.
    static void StartLevel() {
        Menu = 0;
        // Continue and Quit must leave LevelState 5 and LevelTimer 40 as they are; Main Menu
        // resets both to 0 (see PauseAnswers).
        LevelState = 5;
        LevelTimer = 40;
        Characters::Create(1000, 300, 0, 0, 30, 150, 1);
        Ground::Create(0, 900, 500, 900, 0.5f);
    }
};

TEST_F(TrundellPopups, PausedBoxAndButtons) {
    Pause();
    const auto p = PopUpList.First();
    EXPECT_EQ(p->height, 190);
    EXPECT_EQ(p->y, 287);
    EXPECT_EQ(p->x, 445);
    EXPECT_EQ(p->width, 390);
    ClearRecorded();
    POPUPS::Update();
    const auto parchment = Parchments();
    ASSERT_EQ(parchment.size(), 4u);
    // The parchment is drawn 2 pixels left of and above the box and is 5 pixels wider and taller:
    // 445 - 2 = 443 and 390 + 5 = 395.
    EXPECT_EQ(parchment[0].x, 443);
    EXPECT_EQ(parchment[0].y, 285);
    EXPECT_EQ(parchment[0].w, 395);
    EXPECT_EQ(parchment[0].h, 195);
    // Buttons 250 wide at x 515, y 377, 402 and 427; the parchment lies one pixel inside.
    const float buttonY[] = {377, 402, 427};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(parchment[i + 1].x, 516);
        EXPECT_EQ(parchment[i + 1].y, buttonY[i] + 1);
        EXPECT_EQ(parchment[i + 1].w, 248);
        EXPECT_EQ(parchment[i + 1].h, 18);
    }
    // The captions, black, centred on the buttons.
    std::vector<std::string> captions;
    for (const auto& t : RecordedOfKind(DrawKind::Text))
        if (t.state.r == 0) captions.push_back(t.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"PAUSED", "Continue", "Main Menu", "Quit"}));
}

TEST_F(TrundellPopups, ALongTextMakesTheBoxTaller) {
    const std::string text(125, 'x');
    OpenPopup(text, {"OK"}, POPUP_TEXT);
    const auto p = PopUpList.First();
    EXPECT_EQ(p->height, 181);
    EXPECT_EQ(p->y, 290);
}

TEST_F(TrundellPopups, AnEqualPopupIsDroppedAndDingsOnce) {
    BuildLevelTable(); // the tutorial alone
    for (int frame = 0; frame < 3; frame++)
        OpenPopup("Level completed!", {"Main Menu"}, POPUP_COMPLETED);
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(RecordedPlays().size(), 1u);
    EXPECT_EQ(RecordedPlays()[0].path, "SFX\\ding.ogg");
    // The same text with other answers waits behind it.
    OpenPopup("Level completed!", {"OK"}, POPUP_TEXT);
    EXPECT_EQ(PopUpList.Count(), 2);
    EXPECT_EQ(RecordedPlays().size(), 2u);
    // The completed popup is first in the list, so answering it leaves only the OK popup.
    Click(1);
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->answers[0], "OK");
}

TEST_F(TrundellPopups, AnAnswerClearsTheLeftButtonValues) {
    OpenPopup("Press R to create boulders.", {"OK"}, POPUP_TEXT);
    Click(1);
    EXPECT_TRUE(PopUpList.Empty());
    // Answering zeroes all four left-button values, including the PrevMouseDown1 that Click set.
    EXPECT_EQ(MouseUp1, 0);
    EXPECT_EQ(MouseDown1, 0);
    EXPECT_EQ(MouseHit1, 0);
    EXPECT_EQ(PrevMouseDown1, 0);
    // Without a release over a button nothing is answered and nothing cleared.
    OpenPopup("Press R to create boulders.", {"OK"}, POPUP_TEXT);
    // The point (10, 10) is outside the box, so the release is over no button.
    Mouse(10, 10, 1, 1, 1);
    PrevMouseDown1 = 1;
    POPUPS::Update();
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(MouseHit1, 1);
    EXPECT_EQ(PrevMouseDown1, 1);
}

TEST_F(TrundellPopups, PauseAnswers) {
    struct Case {
        int answer;
        Byte menu;
        int levelState;
        bool worldLeft;
        int ended;
    };
    const Case cases[] = {
        {1, 0, 5, true, 0},  // Continue
        {2, 1, 0, false, 0}, // Main Menu
        {3, 0, 5, true, 1},  // Quit
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world with ended reset, because Quit sets ended and Main
        // Menu empties the lists.
        NullEverything();
        ended = 0;
        StartLevel();
        Pause();
        Click(c.answer);
        EXPECT_TRUE(PopUpList.Empty()) << c.answer;
        EXPECT_EQ(Menu, c.menu) << c.answer;
        EXPECT_EQ(LevelState, c.levelState) << c.answer;
        // The timer follows the state: only Main Menu, which sets the state to 0, also sets the
        // timer to 0.
        EXPECT_EQ(LevelTimer, c.levelState == 0 ? 0 : 40) << c.answer;
        EXPECT_EQ(!CharacterList.Empty(), c.worldLeft) << c.answer;
        EXPECT_EQ(!CollisionObjectList.Empty(), c.worldLeft) << c.answer;
        EXPECT_EQ(ended, c.ended) << c.answer;
    }
}

TEST_F(TrundellPopups, LevelCompletedSavesAndLevelFailedDoesNot) {
    // Three level sections make LevelPassed four entries long, with the tutorial at index 0 and
    // levels 1 to 3 after it.
    WriteText("levels.ini", "[1]\n[2]\n[3]\n");
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
    Level = 2;
    StartLevel();
    OpenPopup("Level failed", {"Main Menu"}, POPUP_FAILED);
    Click(1);
    EXPECT_EQ(Menu, 1);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
    EXPECT_EQ(LevelPassed[2], 0);

    StartLevel();
    OpenPopup("Level completed!", {"Main Menu"}, POPUP_COMPLETED);
    Click(1);
    EXPECT_EQ(Menu, 1);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 0, 1, 0}));
    // The save file is 4 + 5 x (levels + 1) bytes, so three levels give 4 + 5 x 4 = 24.
    ASSERT_EQ(std::filesystem::file_size("save.txt"), 24u);
    LevelPassed.assign(4, 0);
    LoadLevelPassed("save.txt");
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 0, 1, 0}));
}

TEST_F(TrundellPopups, AnEndPopupBehindThePauseIsAnsweredOverTheMenu) {
    WriteText("levels.ini", "[1]\n");
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
    Level = 1;
    StartLevel();
    Pause();
    OpenPopup("Level completed!", {"Main Menu"}, POPUP_COMPLETED);
    // This is answer 2 of the pause box, which is on top. The completed popup behind it stays
    // open, and nothing is saved yet.
    Click(2); // "Main Menu" of the pause
    EXPECT_EQ(Menu, 1);
    EXPECT_TRUE(CharacterList.Empty());
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
    Click(1);
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(Menu, 1);
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 1}));
    // With one level the save file is 4 + 5 x 2 = 14 bytes.
    EXPECT_EQ(std::filesystem::file_size("save.txt"), 14u);
}

TEST_F(TrundellPopups, ATutorialTextOnlyCloses) {
    StartLevel();
    OpenPopup("Use the first mouse button to shoot balls of fire.", {"OK"}, POPUP_TEXT);
    // A text popup's answer only removes the popup: the menu, the level state and the characters
    // stay as they were.
    Click(1);
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(Menu, 0);
    EXPECT_EQ(LevelState, 5);
    EXPECT_FALSE(CharacterList.Empty());
}

} // namespace
