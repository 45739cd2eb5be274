/*
 * Tests NewCampaign and the main menu that calls it. The fixture makes three kinds, of which only
 * "ghost" must leave its members unarmed. The tests check the league that NewCampaign builds: ten
 * teams with ids 0 to 9, the player's team last, a pool of unrostered members, and pairings of
 * list neighbours. They also check that ResetRnd makes the build repeat. Finally, they check what
 * presses on the main menu's boxes do, including a press that also falls on roster slot 0 and an
 * Esc hit that waits for the team screen.
 */
#include "kelmora/campaign/new_campaign.h"

#include "common/program_end.h"
#include "kelmora/campaign/main_menu.h"
#include "kelmora/campaign/menu.h"
#include "kelmora/campaign/roster_slots.h"
#include "menu_fixture.h"

namespace {

class NewCampaignTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenuKind("human", {"Ada", "Bo", "Cy"}, "##..");
        MakeMenuKind("cyborg", {"Rex", "Tin"}, "#...");
        MakeMenuKind("ghost", {"Boo", "Moo"}, "....");
    }
};

TEST_F(NewCampaignTest, BuildsTheLeague) {
    NewCampaign();
    EXPECT_EQ(MenuTab, 1);
    ASSERT_EQ(TeamList.Count(), 10);
    int id = 0;
    for (auto team : TeamList.Each()) {
        EXPECT_EQ(team->id, id) << team->Name;
        if (id < 9) {
            EXPECT_EQ(team->Name.rfind("Team ", 0), 0u);
            EXPECT_EQ(team->Player, 0);
            // Exactly slots 0 and 1 of each computer team are filled, across all TEAMSIZE slots.
            for (int slot = 0; slot < TEAMSIZE; slot++)
                EXPECT_EQ(team->TempCharacters[slot] != nullptr, slot < 2) << id << " " << slot;
            for (int slot = 0; slot < 2; slot++) {
                auto member = team->TempCharacters[slot];
                EXPECT_EQ(member->Team, team);
                // Armed wherever the kind has weapons.
                bool hasWeapons = member->CharacterTemplate->Name != "ghost";
                EXPECT_EQ(member->Weapon != 0, hasWeapons) << member->CharacterTemplate->Name;
            }
        }
        id++;
    }
    EXPECT_EQ(TeamList.Last(), PlayerTeam);
    EXPECT_EQ(PlayerTeam->Name, "PlayerTeam");
    EXPECT_EQ(PlayerTeam->Player, 1);
    EXPECT_EQ(PlayerTeam->Money, 10000);
    // The player's three members are humans without a weapon, although the computer teams' humans
    // are armed.
    for (int slot = 0; slot < 3; slot++) {
        auto member = PlayerTeam->TempCharacters[slot];
        ASSERT_TRUE(member);
        EXPECT_EQ(member->CharacterTemplate->Name, "human");
        EXPECT_EQ(member->Weapon, 0);
    }
    // A member with no Team is in the pool. That gives 18 pooled, and 21 rostered = nine teams × 2
    // + the player's 3.
    int pool = 0, rostered = 0;
    for (auto member : TempCharacterList.Each()) (member->Team ? rostered : pool)++;
    EXPECT_EQ(pool, 18);
    EXPECT_EQ(rostered, 21);
    // First against second, ..., ninth against the player's team.
    for (int i = 0; i < 10; i += 2) {
        auto a = TeamList.At(i), b = TeamList.At(i + 1);
        EXPECT_EQ(a->Fighting, b) << i;
        EXPECT_EQ(b->Fighting, a) << i;
    }
}

TEST_F(NewCampaignTest, TheSameSeedBuildsTheSameLeague) {
    auto build = [] {
        // The generator is reset before each build so both builds draw the same sequence.
        ResetRnd();
        NewCampaign();
        std::vector<std::string> names;
        for (auto member : TempCharacterList.Each()) names.push_back(member->Name);
        for (auto team : TeamList.Each()) names.push_back(team->Name);
        return names;
    };
    auto first = build();
    // Emptied so the second build starts from nothing instead of appending to the first league.
    TempCharacterList.Clear();
    TeamList.Clear();
    EXPECT_EQ(build(), first);
}

TEST_F(NewCampaignTest, MainMenuBoxesActOnThePress) {
    int ended = 0;
    SetEndProgramHook([&] { ended++; });
    const struct {
        int box, tab, teams, ended;
    } cases[] = {{0, 1, 10, 0}, {1, 3, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 1}};
    for (const auto& c : cases) {
        // Reset for each row so a campaign made by an earlier row cannot count toward this one.
        MenuTab = 0;
        ended = 0;
        PlayerTeam.reset();
        TempCharacterList.Clear();
        TeamList.Clear();
        // Over the box without a press, nothing happens.
        Idle(MAINMENUX + 340, MAINMENUY + MAINMENUSTEP * c.box + 70);
        DrawMenu();
        EXPECT_EQ(MenuTab, 0) << c.box;
        Press(MAINMENUX + 340, MAINMENUY + MAINMENUSTEP * c.box + 70);
        DrawMenu();
        EXPECT_EQ(MenuTab, c.tab) << c.box;
        EXPECT_EQ(TeamList.Count(), c.teams) << c.box;
        EXPECT_EQ(ended, c.ended) << c.box;
    }
    // Removed so the lambda, which refers to this test's local, is not called after the test ends.
    SetEndProgramHook(nullptr);
}

TEST_F(NewCampaignTest, TheNewCampaignPressAlsoSelectsRosterSlotZero) {
    // The "New Campaign" box and roster slot 0 overlap: one press does both.
    Press(SlotX(0) + 20, SlotY(0) + 20);
    DrawMenu();
    EXPECT_EQ(MenuTab, 1);
    ASSERT_TRUE(PlayerTeam);
    // The one press both starts the campaign and picks the player's first member for viewing and
    // moving.
    EXPECT_EQ(ViewingCharacter, PlayerTeam->TempCharacters[0]);
    EXPECT_EQ(MovingCharacter, PlayerTeam->TempCharacters[0]);
}

TEST_F(NewCampaignTest, LoadCampaignIsHighlightedOnTheLoadPage) {
    MenuTab = 3;
    Idle(5, 5);
    ClearRecorded();
    DrawMenu();
    int grey = 0;
    // Counts main-menu-sized rectangles drawn grey (red 150). The single one must be box 1's, one
    // MAINMENUSTEP below the first box.
    for (const auto& r : RecordedOfKind(DrawKind::Rect))
        if (r.w == MAINMENUWIDTH && r.h == MAINMENUHEIGHT && r.state.r == 150) {
            EXPECT_EQ(r.y, MAINMENUY + MAINMENUSTEP);
            grey++;
        }
    EXPECT_EQ(grey, 1);
    // On the load page, "New Campaign" still starts a campaign.
    Press(MAINMENUX + 10, MAINMENUY + 10);
    DrawMenu();
    EXPECT_EQ(MenuTab, 1);
    EXPECT_EQ(TeamList.Count(), 10);
}

} // namespace

namespace {

TEST_F(NewCampaignTest, AnEscHitOnTheMainMenuPausesTheTeamScreen) {
    // Only the team screen asks for Esc, so a hit on the main menu waits for it.
    InjectKey(KEY_ESCAPE, true);
    InjectKey(KEY_ESCAPE, false);
    Idle(5, 5);
    // The main menu ignores the waiting hit, so no popup appears yet.
    DrawMenu();
    EXPECT_TRUE(PopUpList.Empty());
    Press(MAINMENUX + 10, MAINMENUY + 10);
    // This press starts the campaign and opens the team screen, which takes the waiting hit and
    // pauses at once.
    DrawMenu();
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "PAUSED");
}

} // namespace
