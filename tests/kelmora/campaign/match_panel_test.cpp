/*
 * Tests the campaign's match panel on the recording backend. Each test builds league state, either
 * a fresh campaign or the fixture's two teams, then sets a mouse snapshot and draws a frame. It
 * then checks the recorded texts and their red channel, or the globals that START MATCH changes.
 * The helpers find a text only by its exact drawing position, so the coordinates in the
 * expectations are the panel's layout. RankPlayer reorders TeamList so any table place can be
 * tested without playing matches.
 */
#include "kelmora/campaign/match_panel.h"

#include "kelmora/campaign/league_table.h"
#include "kelmora/campaign/new_campaign.h"
#include "menu_fixture.h"

namespace {

class MatchPanelTest : public MenuTest {
  protected:
    // Every test starts with one "human" kind and the menu open on tab 1, the same tab NewCampaign
    // leaves it on.
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenuKind("human");
        MenuOpen = 1;
        MenuTab = 1;
    }
    // The text drawn at (x, y), or "" when none.
    static std::string TextAt(int x, int y) {
        // The first record at the position wins, so a later text drawn on the same spot is not
        // seen.
        for (const auto& t : Texts())
            if (t.x == x && t.y == y) return t.text;
        return "";
    }
    // Only the red channel is compared: 150 marks a grey stage, 255 a reached one, and -1 means
    // nothing was drawn there.
    static int ColourAt(int x, int y) {
        for (const auto& t : Texts())
            if (t.x == x && t.y == y) return t.state.r;
        return -1;
    }
    // rfind at 0 is a prefix test, and only red 200 counts, so the same words drawn in another
    // colour are not a warning.
    static bool Warned() {
        for (const auto& t : Texts())
            if (t.text.rfind("WARNING!", 0) == 0 && t.state.r == 200) return true;
        return false;
    }
    // The player's team moved to the 1-based place rank of the table.
    static void RankPlayer(int rank) {
        // Taken out first so that the sort and the insert place it exactly once. For example, rank
        // 6 leaves five computer teams, in id order, above it. The rank must lie between 1 and the
        // team count.
        TeamList.Remove(PlayerTeam);
        TeamList.Sort([](const TTeams& a, const TTeams& b) { return a.id < b.id; });
        std::vector<std::shared_ptr<TTeams>> teams;
        for (auto t : TeamList.Each()) teams.push_back(t);
        teams.insert(teams.begin() + (rank - 1), PlayerTeam);
        TeamList.Clear();
        for (auto& t : teams) TeamList.AddLast(t);
    }
};

TEST_F(MatchPanelTest, ANewCampaignShowsTheLeagueStage) {
    NewCampaign();
    // Parks the pointer away from every button with no button state, so the frame draws without
    // hover or press.
    Idle(5, 5);
    ClearRecorded();
    DrawLeagueTable();
    DrawMatchPanel();
    EXPECT_EQ(TextAt(960, 120), "1. " + TeamList.First()->Name);
    EXPECT_EQ(TextAt(1200, 300), "0 pts");
    // A new campaign lists the player's team last, so it draws as tenth.
    EXPECT_EQ(TextAt(960, 300), "10. PlayerTeam");
    EXPECT_EQ(TextAt(1110, 430), "0/9");
    EXPECT_EQ(TextAt(1110, 450), "0/5");
    EXPECT_EQ(TextAt(1110, 470), "0/3");
    EXPECT_EQ(ColourAt(970, 450), 150); // later stages in grey
    EXPECT_EQ(ColourAt(1110, 470), 150);
    EXPECT_EQ(ColourAt(970, 430), 255);
    // The team at list index 8 is paired with the player's team, and the panel names the next
    // opponent.
    EXPECT_TRUE(Drew(TeamList.At(8)->Name)); // the ninth computer team is next
}

TEST_F(MatchPanelTest, StageCountsAndWarnings) {
    NewCampaign();
    const struct {
        int round, rank, met;
        const char *league, *semi, *finals;
        bool warned;
    } cases[] = {
        {0, 6, 1, "0/9", "0/5", "0/3", false}, {0, 7, 3, "2/9", "0/5", "0/3", true},
        {1, 4, 2, "9/9", "1/5", "0/3", false}, {1, 5, 1, "9/9", "0/5", "0/3", true},
        {1, 6, 3, "9/9", "2/5", "0/3", true},  {2, 4, 2, "9/9", "5/5", "1/3", false},
        {3, 4, 0, "9/9", "5/5", "3/3", false},
    };
    for (const auto& c : cases) {
        // round*10+rank differs in every row, e.g. 15 for round 1, rank 5.
        SCOPED_TRACE(c.round * 10 + c.rank);
        Round = c.round;
        RankPlayer(c.rank);
        PlayerTeam->BattledWith.fill(0);
        // Flags are indexed by team id. In these rows the current stage reads one less than the
        // flags set, e.g. three met in round 0 shows 2/9, while earlier stages read full.
        for (int i = 0; i < c.met; i++) PlayerTeam->BattledWith[i] = 1;
        EXPECT_EQ(PlayerRank(), c.rank);
        ClearRecorded();
        DrawMatchPanel();
        EXPECT_EQ(TextAt(1110, 430), c.league);
        EXPECT_EQ(TextAt(1110, 450), c.semi);
        EXPECT_EQ(TextAt(1110, 470), c.finals);
        // From the table: in round 0 rank 7 warns and rank 6 does not; in round 1 ranks 5 and 6
        // warn and rank 4 does not.
        EXPECT_EQ(Warned(), c.warned);
        EXPECT_EQ(ColourAt(970, 450), c.round >= 1 ? 255 : 150);
        EXPECT_EQ(ColourAt(970, 470), c.round >= 2 ? 255 : 150);
    }
}

TEST_F(MatchPanelTest, StartMatchMakesFightersOfSlotsZeroToThree) {
    TwoTeams({0, 1, 3, 5}, {0, 2});
    // Over the START MATCH button; the button acts only on a release snapshot.
    Idle(1100, 665);
    DrawMatchPanel();
    EXPECT_EQ(MenuOpen, 1); // a press alone does not start it
    Release(1100, 665);
    DrawMatchPanel();
    EXPECT_EQ(MenuOpen, 0);
    EXPECT_EQ(EnemyTeam, PlayerTeam->Fighting);
    // Slot 2 holds no member, so it gets no fighter; each fighter keeps its slot number as ID and
    // is linked to its roster entry.
    for (int k = 0; k < BATTLETEAMSIZE; k++) {
        auto fighter = PlayerTeam->Characters[k];
        EXPECT_EQ(fighter != nullptr, k != 2) << k;
        if (fighter) {
            EXPECT_EQ(fighter->ID, k);
            EXPECT_EQ(fighter->TempCharacter, PlayerTeam->TempCharacters[k]);
        }
    }
    // The enemy's fighters are made from its slots 0 and 2 in the same way.
    EXPECT_TRUE(EnemyTeam->Characters[0]);
    EXPECT_TRUE(EnemyTeam->Characters[2]);
    EXPECT_EQ(EnemyTeam->Characters[2]->ID, 2);
    EXPECT_EQ(CharacterList.Count(), 5);                     // the reserve in slot 5 stays home
    EXPECT_EQ(SelectedCharacter, PlayerTeam->Characters[3]); // the last one made
}

TEST_F(MatchPanelTest, StartMatchRemovesThePreviewFighter) {
    TwoTeams({0}, {0});
    PreviewCharacter = TCharacters::Create(0, PlayerTeam->TempCharacters[0]);
    ::StartMatch(); // the game's own, not the fixture's
    // Two fighters, one per side, and the preview figure is gone from the list.
    EXPECT_EQ(CharacterList.Count(), 2);
    for (auto f : CharacterList.Each()) EXPECT_NE(f, PreviewCharacter);
}

TEST_F(MatchPanelTest, WithoutAnOpponentStartMatchIsInactive) {
    TwoTeams({0}, {0});
    // With the opponent link cleared, the release over the button must change nothing, while the
    // panel still draws its labels.
    PlayerTeam->Fighting = nullptr;
    Release(1100, 665);
    ClearRecorded();
    DrawMatchPanel();
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_FALSE(EnemyTeam);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_TRUE(Drew("Next match:"));
    EXPECT_TRUE(Drew("START MATCH"));
}

} // namespace
