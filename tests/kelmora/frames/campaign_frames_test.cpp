// A new player's first season from the real start-up: the title screen, New Campaign, hiring,
// buying a weapon, START MATCH, a match won with K, OK and the next pairing. Every screen is
// written as a picture and checked by a few pixel facts.
#include <string>

#include "common/popups.h"
#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/fighter_panel.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/roster_slots.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/result_panel.h"
#include "kelmora/game/startup.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

class CampaignFramesTest : public KelmoraDataTest {
  protected:
    void SetUp() override {
        KelmoraDataTest::SetUp();
        ResetInput();
    }
    void TearDown() override {
        ResetInput();
        KelmoraDataTest::TearDown();
    }

    // One frame of the real loop at 60 per second; the picture stays readable until the next.
    void Frame() { PlayFrame(clock_); }
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    // A press and a release at (x, y), one frame each.
    void Click(int x, int y) { ClickAndPlay(clock_, x, y); }
    void Key(int key) {
        InjectKey(key, true);
        Frame();
        InjectKey(key, false);
    }
    // The next frame drawn without its Flip, so the back buffer holds it, and saved.
    void Shot(const std::string& name) {
        clock_.Advance(16);
        DrawKelmoraFrame();
        SaveScreen(name);
        Flip(0);
    }
};

int Brightness(Rgb c) {
    return c[0] + c[1] + c[2];
}

TEST_F(CampaignFramesTest, ASeasonFromTheTitleScreen) {
    KelmoraStartup();
    Frames(3);
    InjectMouseMove(5, 5);
    Shot("campaign_1_title");
    ASSERT_EQ(MenuOpen, 1);
    ASSERT_EQ(MenuTab, 0);
    // The main menu's boxes: a dark fill at alpha 0.8 over the art, white labels.
    EXPECT_LT(Brightness(ScreenPixel(440, 310)), 200);

    // New Campaign, pressed away from roster slot 0.
    ClickNewCampaign(clock_);
    ASSERT_EQ(MenuTab, 1);
    ASSERT_EQ(TeamList.Count(), 10);
    ASSERT_TRUE(PlayerTeam);
    EXPECT_EQ(PlayerTeam->Money, 10000);
    Shot("campaign_2_team_screen");
    // The hire panel and the team panel are dark boxes; the reserve row is dimmed further.
    EXPECT_LT(Brightness(ScreenPixel(100, 690)), 200);

    // Hire the first fighter of the pool: the first empty roster slot is 3.
    auto first = TempCharacterList.At(0);
    for (auto member : TempCharacterList.Each())
        if (!member->Team) {
            first = member;
            break;
        }
    const int price = first->CharacterTemplate->Price;
    Click(36 + 258 - 110 + 40, 106 + 60 + 10);
    EXPECT_EQ(PlayerTeam->TempCharacters[3], first);
    EXPECT_EQ(PlayerTeam->Money, 10000 - price);
    Shot("campaign_3_hired");

    // Select the human in slot 0 and buy it the weapon of its first box, then use it.
    Click(SlotX(0) + 65, SlotY(0) + 30);
    auto human = PlayerTeam->TempCharacters[0];
    ASSERT_EQ(ViewingCharacter, human);
    const int before = PlayerTeam->Money;
    Click(WeaponBoxX(0) + 70, WeaponBoxY(0) + 64);
    EXPECT_EQ(human->WeaponBought[1], 1);
    EXPECT_LT(PlayerTeam->Money, before);
    EXPECT_EQ(human->Weapon, 0);
    Click(WeaponBoxX(0) + 70, WeaponBoxY(0) + 64);
    EXPECT_EQ(human->Weapon, 1);
    InjectMouseMove(640, 780);
    Shot("campaign_4_shop");
    // The preview box stands at (790, 550) with the figure in it: not all black.
    bool figure = false;
    for (int y = 560; y < 675 && !figure; y += 2)
        for (int x = 800; x < 885 && !figure; x += 2) figure = Brightness(ScreenPixel(x, y)) > 60;
    EXPECT_TRUE(figure) << "no preview figure in its box";

    // START MATCH against the ninth computer team.
    auto opponent = PlayerTeam->Fighting.lock();
    ASSERT_TRUE(opponent);
    Click(1100, 665);
    ASSERT_EQ(MenuOpen, 0);
    EXPECT_EQ(EnemyTeam, opponent);
    Frames(30);
    Shot("campaign_5_match");

    // K fells the opponents; the result panel shows over the running match.
    Key(KEY_K);
    Frames(60);
    ASSERT_TRUE(CountSide(*EnemyTeam).WipedOut());
    Shot("campaign_6_result");
    const int reward = PlayerTeam->TempPoints * 50;
    const int money = PlayerTeam->Money;
    Click(ScreenWidth / 2, ResultPanelY() + RESULTPANELSIZE - 35 + 12);
    ASSERT_EQ(MenuOpen, 1);
    EXPECT_EQ(MenuTab, 1);
    EXPECT_EQ(PlayerTeam->Money, money + reward);
    EXPECT_GT(PlayerTeam->Points, 0);
    EXPECT_TRUE(CharacterList.Empty() || CharacterList.Count() == 1); // at most a preview figure
    auto next = PlayerTeam->Fighting.lock();
    ASSERT_TRUE(next);
    EXPECT_NE(next, opponent);
    InjectMouseMove(640, 780);
    Shot("campaign_7_next_pairing");

    // Esc opens the pause popup over the team screen.
    Key(KEY_ESCAPE);
    Shot("campaign_8_paused");
    EXPECT_EQ(PopUpList.Count(), 1);
}

} // namespace
