/*
 * Exercises the campaign team screen through the menu fixture. Each test starts with a human kind
 * and two teams, the player's holding three members in slots 0 to 2 and nothing in slots 3 to 7.
 * It then feeds pointer or key input, redraws with DrawRosterSlots or DrawTeamScreen, and checks
 * the roster array, the drag and selection globals, the popup list or the recorded draw calls.
 * Every input step is followed by a draw, and the checks read the state that draw leaves.
 */
#include "kelmora/campaign/team_screen.h"

#include "kelmora/campaign/popup_answers.h"
#include "kelmora/campaign/roster_slots.h"
#include "menu_fixture.h"

namespace {

class TeamScreenTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenuKind("human");
        TwoTeams({0, 1, 2}, {0});
        // Distinct names M0 to M2 let Drew and FindText pick out each member's label.
        for (int k = 0; k < 3; k++) PlayerTeam->TempCharacters[k]->Name = "M" + std::to_string(k);
        // The screen is tested with the menu open on tab 1; leaving for the main menu is checked
        // by the tab falling back to 0.
        MenuTab = 1;
        MenuOpen = 1;
    }
    // The centre lies 65 and 30 past slot k's corner, so a press or release there lands well
    // inside the slot.
    static int CentreX(int k) { return SlotX(k) + 65; }
    static int CentreY(int k) { return SlotY(k) + 30; }
    // A press on slot from, the pointer dragged to (x, y) and released there.
    static void Drag(int from, int x, int y) {
        // A draw after each of press, hold and release lets the slot code see each pointer state
        // in turn, as a drag across frames would.
        Press(CentreX(from), CentreY(from));
        DrawRosterSlots(*PlayerTeam);
        Hold(x, y);
        DrawRosterSlots(*PlayerTeam);
        Release(x, y);
        DrawRosterSlots(*PlayerTeam);
    }
};

TEST_F(TeamScreenTest, DragAndDropBetweenSlots) {
    auto a = PlayerTeam->TempCharacters[0], b = PlayerTeam->TempCharacters[1],
         c = PlayerTeam->TempCharacters[2];
    // Slot 2 to the empty slot 6: moved to the reserve.
    Drag(2, CentreX(6), CentreY(6));
    EXPECT_EQ(PlayerTeam->TempCharacters[6], c);
    // The source slot is emptied: a drop moves the member, it does not copy it.
    EXPECT_FALSE(PlayerTeam->TempCharacters[2]);
    EXPECT_FALSE(MovingCharacter);
    // Slot 6 onto the filled slot 0: the two swap.
    Drag(6, CentreX(0), CentreY(0));
    EXPECT_EQ(PlayerTeam->TempCharacters[0], c);
    EXPECT_EQ(PlayerTeam->TempCharacters[6], a);
    // Released outside every slot: nothing moves, and the drag ends.
    Drag(1, 100, 700);
    EXPECT_EQ(PlayerTeam->TempCharacters[1], b);
    EXPECT_FALSE(MovingCharacter);
    // Onto its own slot: nothing changes.
    Drag(1, CentreX(1), CentreY(1));
    EXPECT_EQ(PlayerTeam->TempCharacters[1], b);
    // After four drags the roster still holds exactly three members, so no drop lost or duplicated
    // anyone.
    int members = 0;
    for (auto& m : PlayerTeam->TempCharacters) members += m ? 1 : 0;
    EXPECT_EQ(members, 3);
}

TEST_F(TeamScreenTest, ADraggedMembersSlotShowsEmptyUntilThePointerReturns) {
    auto b = PlayerTeam->TempCharacters[1];
    Press(CentreX(1), CentreY(1));
    DrawRosterSlots(*PlayerTeam);
    Hold(100, 700);
    // Clearing just before the draw keeps only that frame's calls for the checks below.
    ClearRecorded();
    DrawRosterSlots(*PlayerTeam);
    EXPECT_FALSE(Drew(b->Name));
    int empties = 0;
    for (const auto& t : Texts()) empties += t.text == "EMPTY" ? 1 : 0;
    EXPECT_EQ(empties, 6); // slots 3 to 7 and the dragged member's own
    Hold(CentreX(1), CentreY(1));
    ClearRecorded();
    DrawRosterSlots(*PlayerTeam);
    auto texts = Texts();
    auto name = FindText(texts, b->Name);
    ASSERT_TRUE(name);
    // Back over its own slot, the name is drawn at the slot's usual place, 50 past its left edge,
    // not at the pointer.
    EXPECT_EQ(name->x, SlotX(1) + 50);
}

TEST_F(TeamScreenTest, APressOnAnEmptySlotSelectsNothing) {
    Press(CentreX(5), CentreY(5));
    DrawRosterSlots(*PlayerTeam);
    // A press on empty slot 5 starts neither a view nor a drag and makes no preview fighter.
    EXPECT_FALSE(ViewingCharacter);
    EXPECT_FALSE(MovingCharacter);
    EXPECT_TRUE(CharacterList.Empty());
}

TEST_F(TeamScreenTest, SelectingAgainReplacesThePreviewFighter) {
    Press(CentreX(0), CentreY(0));
    DrawRosterSlots(*PlayerTeam);
    auto first = PreviewCharacter;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TempCharacter, PlayerTeam->TempCharacters[0]);
    // Releasing first makes the press on slot 2 a fresh selection instead of a drag from slot 0.
    Release(CentreX(0), CentreY(0));
    DrawRosterSlots(*PlayerTeam);
    Press(CentreX(2), CentreY(2));
    DrawRosterSlots(*PlayerTeam);
    EXPECT_EQ(ViewingCharacter, PlayerTeam->TempCharacters[2]);
    // The list still holds one fighter, the new preview, so the earlier one was removed rather
    // than kept beside it.
    ASSERT_EQ(CharacterList.Count(), 1);
    EXPECT_EQ(CharacterList.First(), PreviewCharacter);
    EXPECT_NE(PreviewCharacter, first);
}

TEST_F(TeamScreenTest, TheReserveRowIsDimmedAndEmptySlotsAreGrey) {
    Idle(5, 5);
    ClearRecorded();
    DrawRosterSlots(*PlayerTeam);
    bool dimmed = false;
    // The reserve row is covered by one rectangle at 360, 410, sized 520 by 60, drawn with red 0
    // at alpha 0.3.
    for (const auto& r : RecordedOfKind(DrawKind::Rect))
        dimmed |= r.x == 360 && r.y == 410 && r.w == 520 && r.h == 60 && r.state.r == 0 &&
                  r.state.alpha == 0.3f;
    EXPECT_TRUE(dimmed);
    for (const auto& t : Texts()) {
        if (t.text != "EMPTY") continue;
        EXPECT_EQ(t.state.r, 150);
    }
}

TEST_F(TeamScreenTest, EscTwiceGivesOnePausePopup) {
    Idle(5, 5);
    // Two full press-and-release cycles, each followed by a draw, must still leave a single pause
    // popup.
    for (int i = 0; i < 2; i++) {
        InjectKey(KEY_ESCAPE, true);
        InjectKey(KEY_ESCAPE, false);
        DrawTeamScreen();
    }
    ASSERT_EQ(PopUpList.Count(), 1);
    auto popup = PopUpList.First();
    EXPECT_EQ(popup->txt, "PAUSED");
    EXPECT_EQ(popup->id, POPUP_PAUSE);
    // The third answer, index 2, reads Main Menu.
    EXPECT_EQ(popup->answers[2], "Main Menu");
}

TEST_F(TeamScreenTest, MainMenuDropsTheCampaignWithoutAsking) {
    UseKelmoraPopups();
    // Selecting member 0 first creates a preview fighter, so its removal along with the campaign
    // can be checked.
    Press(CentreX(0), CentreY(0));
    DrawRosterSlots(*PlayerTeam);
    // Answer 3 of the pause popup ends the campaign at once, with no confirming popup.
    AnswerKelmoraPopup(POPUP_PAUSE, 3);
    EXPECT_EQ(MenuTab, 0);
    EXPECT_TRUE(TeamList.Empty());
    EXPECT_TRUE(TempCharacterList.Empty());
    EXPECT_TRUE(CharacterList.Empty()); // the preview fighter went with its member
    EXPECT_FALSE(PlayerTeam);
    EXPECT_FALSE(ViewingCharacter);
    EXPECT_EQ(Round, 0);
}

TEST_F(TeamScreenTest, MoneyIsShownWithItsSignAndSeparators) {
    // 1234567 should come out grouped by thousands as 1,234,567, followed by the sign.
    PlayerTeam->Money = 1234567;
    Idle(5, 5);
    ClearRecorded();
    DrawTeamScreen();
    EXPECT_TRUE(Drew("Money: 1,234,567 \xA4"));
}

} // namespace
