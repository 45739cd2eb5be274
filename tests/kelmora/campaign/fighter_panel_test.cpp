/*
 * Drives the fighter panel through the menu fixture. SetUp builds a kind with three priced
 * weapons, hires two player members and selects the first. Each test then releases the pointer
 * over a spot and draws the panel, checking the layout, buying, equipping and dismissal. ClickBox
 * ends with Idle, so every call is one release followed by a resting pointer.
 */
#include "kelmora/campaign/fighter_panel.h"

#include "kelmora/campaign/roster_slots.h"
#include "kelmora/fighters/weapons.h"
#include "menu_fixture.h"

namespace {

class FighterPanelTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        kind = MakeMenuKind("human", {"Ada", "Bo"}, "###.");
        // The panel shows these stats scaled: 2.57 appears as Speed 25, 99.9 as Health 99 and 2 as
        // Power 20, as WeaponBoxesFillColumnsOfTwo checks.
        kind->Speed = 2.57f;
        kind->Health = 99.9f;
        kind->Power = 2;
        // Slot s costs 100 * s, so slot 2 (box 1) is priced 200 for the buy test.
        for (int slot = 1; slot <= 3; slot++) kind->Weapon[slot]->Price = 100 * slot;
        TwoTeams({0, 1}, {0});
        member = PlayerTeam->TempCharacters[0];
        Idle(5, 5);
        SelectMember(member);
        MovingCharacter.reset();
    }
    // Releases the left button over box n's button and draws the panel.
    void ClickBox(int n) {
        // The offset (70, 64) from a box's corner lands on that box's button.
        Release(WeaponBoxX(n) + 70, WeaponBoxY(n) + 64);
        DrawFighterPanel();
        Idle(5, 5);
    }
    std::shared_ptr<CharacterTemplates> kind;
    std::shared_ptr<TempCharacters> member;
};

TEST_F(FighterPanelTest, WeaponBoxesFillColumnsOfTwo) {
    ClearRecorded();
    DrawFighterPanel();
    auto texts = Texts();
    // Box n sits in column n / 2 and row n % 2. Columns are 150 apart from x 510, rows 75 apart
    // from y 540.
    const int expected[3][2] = {{510, 540}, {510, 615}, {660, 540}};
    for (int n = 0; n < 3; n++) {
        EXPECT_EQ(WeaponBoxX(n), expected[n][0]);
        EXPECT_EQ(WeaponBoxY(n), expected[n][1]);
        auto name = FindText(texts, kind->Weapon[n + 1]->Name);
        ASSERT_TRUE(name) << n;
        EXPECT_EQ(name->y, expected[n][1] + 10);
    }
    int buys = 0;
    for (const auto& t : texts) buys += t.text == "BUY" && t.state.r == 0 ? 1 : 0;
    EXPECT_EQ(buys, 3); // black captions (each has a white edge as well)
    EXPECT_TRUE(FindText(texts, "Ada (human)") || FindText(texts, "Bo (human)"));
    EXPECT_TRUE(FindText(texts, "Speed: 25"));
    EXPECT_TRUE(FindText(texts, "Health: 99"));
    EXPECT_TRUE(FindText(texts, "Power: 20"));
}

TEST_F(FighterPanelTest, BuyAtThePriceAndOneBelow) {
    // Money exactly at the price of 200 buys and leaves 0. One below buys nothing and keeps 199.
    const struct { int money, bought, left; } cases[] = {{200, 1, 0}, {199, 0, 199}};
    for (const auto& c : cases) {
        member->WeaponBought.fill(0);
        PlayerTeam->Money = c.money;
        ClickBox(1); // the weapon of slot 2, priced 200
        EXPECT_EQ(member->WeaponBought[2], c.bought) << c.money;
        EXPECT_EQ(PlayerTeam->Money, c.left) << c.money;
        EXPECT_EQ(member->Weapon, 0) << "buying does not put the weapon in use";
    }
}

TEST_F(FighterPanelTest, UseTogglesBetweenTheWeaponAndBareHands) {
    member->WeaponBought[1] = member->WeaponBought[3] = 1;
    // Box n handles weapon slot n + 1. Clicking the box of the weapon in use a second time puts
    // the member back to bare hands (0).
    ClickBox(0);
    EXPECT_EQ(member->Weapon, 1);
    ClickBox(2);
    EXPECT_EQ(member->Weapon, 3);
    ClickBox(2);
    EXPECT_EQ(member->Weapon, 0);
}

TEST_F(FighterPanelTest, DismissRefundsNothing) {
    PlayerTeam->Money = 5;
    member->WeaponBought[1] = 1;
    ASSERT_EQ(CharacterList.Count(), 1);
    // The release lands on the dismiss control at (390, 671).
    Release(390, 671);
    DrawFighterPanel();
    EXPECT_FALSE(ViewingCharacter);
    EXPECT_FALSE(PlayerTeam->TempCharacters[0]);
    EXPECT_EQ(PlayerTeam->Money, 5);
    EXPECT_TRUE(CharacterList.Empty()); // the preview figure went with its member
    for (auto m : TempCharacterList.Each()) EXPECT_NE(m, member);
    ClearRecorded();
    DrawFighterPanel();
    EXPECT_TRUE(Texts().empty()); // the panel is empty from then on
}

} // namespace
