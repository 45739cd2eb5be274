/*
 * Checks how the league advances between matches. SimulateMatch settles matches between computer
 * teams from their HiddenValue strengths with a random part. EndRound books the player's match,
 * simulates the rest, restocks the hiring pool and re-pairs teams. Stage ends cut the table from
 * ten teams to six, then to four, and the four keep meeting afterwards. AcceptMatchResult pays the
 * player. Table builds a bare league with set points, PlayMatch plays one 0 : 0 match, and tests
 * set EnemyTeam from the player's Fighting pointer before EndRound.
 */
#include "kelmora/campaign/league_flow.h"

#include "kelmora/campaign/new_campaign.h"
#include "kelmora/campaign/popup_answers.h"
#include "menu_fixture.h"

namespace {

class LeagueFlowTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenuKind("human", {"Ada", "Bo"}, "#...");
    }
    // Teams named A, B, ... with the given points, in this order; the first is the player's.
    void Table(const std::vector<int>& points) {
        for (size_t i = 0; i < points.size(); i++) {
            // The second argument is true only for the first team, as the league fixture creates
            // the player's team, and PlayerTeam is set to it as well.
            auto team = TTeams::Create(std::string(1, static_cast<char>('A' + i)), i == 0);
            team->Points = points[i];
            if (i == 0) PlayerTeam = team;
        }
    }
    // Gives the one-letter team names in TeamList order, so find tells whether a team is still in
    // the table.
    static std::string Order() {
        std::string names;
        for (auto team : TeamList.Each()) names += team->Name;
        return names;
    }
    // Plays the player's next match as a 0 : 0 and closes it.
    static void PlayMatch() {
        // With no opponent, EnemyTeam is left empty and only the player's zeroed TempPoints reach
        // EndRound.
        EnemyTeam = PlayerTeam->Fighting.lock();
        PlayerTeam->TempPoints = 0;
        if (EnemyTeam) EnemyTeam->TempPoints = 0;
        EndRound();
    }
};

TEST_F(LeagueFlowTest, TheStrongerComputerTeamAlwaysWins) {
    for (bool strongFirst : {true, false}) {
        for (int i = 0; i < 200; i++) {
            auto a = std::make_shared<TTeams>(), b = std::make_shared<TTeams>();
            // Strength 10 against 1 must win in every one of the 200 runs per order, however the
            // random part falls.
            a->HiddenValue = strongFirst ? 10 : 1;
            b->HiddenValue = strongFirst ? 1 : 10;
            a->Fighting = b;
            b->Fighting = a;
            SimulateMatch(*a, *b);
            auto& winner = strongFirst ? *a : *b;
            auto& loser = strongFirst ? *b : *a;
            EXPECT_EQ(loser.Points, 0);
            // The first-listed wins 8 to 13, the second-listed 7 to 13.
            EXPECT_GE(winner.Points, strongFirst ? 8 : 7);
            EXPECT_LE(winner.Points, 13);
            // The winner's HiddenValue grows by one, from 10 to 11.
            EXPECT_EQ(winner.HiddenValue, 11);
            EXPECT_FALSE(a->Fighting);
            EXPECT_FALSE(b->Fighting);
        }
    }
}

TEST_F(LeagueFlowTest, PointsAtTheEndOfTheirRangeStayThere) {
    for (bool firstWins : {true, false}) {
        auto a = std::make_shared<TTeams>(), b = std::make_shared<TTeams>();
        a->HiddenValue = firstWins ? 100 : 1;
        b->HiddenValue = firstWins ? 1 : 100;
        // Both teams start two below INT32_MAX. The winner's gain stops at INT32_MAX instead of
        // wrapping, and the loser gains nothing.
        a->Points = b->Points = INT32_MAX - 2;
        SimulateMatch(*a, *b);
        EXPECT_EQ((firstWins ? a : b)->Points, INT32_MAX);
        EXPECT_EQ((firstWins ? b : a)->Points, INT32_MAX - 2);
    }
}

TEST_F(LeagueFlowTest, EqualStrengthsGoToTheOpponentOnATie) {
    int firstWins = 0;
    const int n = 11000;
    for (int i = 0; i < n; i++) {
        auto a = std::make_shared<TTeams>(), b = std::make_shared<TTeams>();
        a->HiddenValue = b->HiddenValue = 4;
        SimulateMatch(*a, *b);
        firstWins += a->Points > 0 ? 1 : 0;
    }
    // n * 5 / 11 = 5000 wins are expected, and the tolerance n / 50 = 220 absorbs the randomness.
    EXPECT_NEAR(firstWins, n * 5 / 11, n / 50); // draws 1 to 5 of -5 to 5
}

TEST_F(LeagueFlowTest, OneMatchMovesTheLeagueOn) {
    NewCampaign();
    // Pool size right after NewCampaign. Nine computer teams each hire one member and ten new ones
    // arrive, giving 18 - 9 + 10 = 19 free.
    const int pool = 18;
    Turn = 2;
    TurnTimer = 5;
    PlayerTeam->TempPoints = 12;
    auto enemy = PlayerTeam->Fighting.lock();
    EnemyTeam = enemy;
    enemy->TempPoints = 0;
    const float strength = enemy->HiddenValue;
    // A fighter on the field, so the test can see EndRound remove it from the team and from the
    // character list.
    PlayerTeam->Characters[0] = TCharacters::Create(0, PlayerTeam->TempCharacters[0]);
    EndRound();
    EXPECT_EQ(Turn, 0);
    EXPECT_EQ(TurnTimer, 0);
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_FALSE(PlayerTeam->Characters[0]);
    EXPECT_EQ(PlayerTeam->Points, 12);
    // The opponent earned no TempPoints, so its strength is unchanged; compare the next test.
    EXPECT_EQ(enemy->HiddenValue, strength);
    // Four simulated matches: four winners with points, the table sorted by points.
    int winners = 0, previous = 1 << 30;
    // TeamList must be sorted by points in descending order; only winners of the four simulated
    // matches hold points besides the player.
    for (auto team : TeamList.Each()) {
        winners += team->Points > 0 && team != PlayerTeam ? 1 : 0;
        EXPECT_LE(team->Points, previous);
        previous = team->Points;
    }
    EXPECT_EQ(winners, 4);
    // Every computer team took one pool member; ten new ones joined the pool.
    int free = 0;
    for (auto member : TempCharacterList.Each()) free += member->Team ? 0 : 1;
    EXPECT_EQ(free, pool - 9 + 10);
    for (auto team : TeamList.Each())
        if (team != PlayerTeam) {
            EXPECT_TRUE(team->TempCharacters[2]) << team->Name;
            EXPECT_NE(team->TempCharacters[2]->Weapon, 0) << team->Name;
        }
    auto next = PlayerTeam->Fighting.lock();
    ASSERT_TRUE(next);
    EXPECT_NE(next, enemy);
    EXPECT_EQ(Round, 0);
}

TEST_F(LeagueFlowTest, TheOpponentGrowsStrongerByItsMatchPoints) {
    NewCampaign();
    auto enemy = PlayerTeam->Fighting.lock();
    EnemyTeam = enemy;
    PlayerTeam->TempPoints = 0;
    enemy->TempPoints = 12;
    const float strength = enemy->HiddenValue;
    const int points = enemy->Points;
    EndRound();
    // 12 TempPoints add 12 to both the opponent's strength and its league points.
    EXPECT_EQ(enemy->HiddenValue, strength + 12);
    EXPECT_EQ(enemy->Points, points + 12);
}

TEST_F(LeagueFlowTest, FullRostersTakeNoPoolMember) {
    NewCampaign();
    auto team = TeamList.First();
    // Every slot from 2 up is filled, leaving this team no room for a pool member.
    for (int slot = 2; slot < TEAMSIZE; slot++)
        team->TempCharacters[slot] = TempCharacters::Create("human", team, 1);
    auto firstFree = [] {
        for (auto m : TempCharacterList.Each())
            if (!m->Team) return m;
        return std::shared_ptr<TempCharacters>();
    };
    auto expectedJoiner = firstFree();
    EnemyTeam = PlayerTeam->Fighting.lock();
    EndRound();
    int members = 0;
    for (int slot = 0; slot < TEAMSIZE; slot++) members += team->TempCharacters[slot] ? 1 : 0;
    EXPECT_EQ(members, TEAMSIZE);
    // The first free member went to the first team in table order with room.
    std::shared_ptr<TTeams> firstWithRoom;
    // TeamList is read after EndRound has re-sorted it. The joiner should belong to the first team
    // in that order, skipping the player and the full team.
    for (auto t : TeamList.Each())
        if (t != PlayerTeam && t != team) {
            firstWithRoom = t;
            break;
        }
    EXPECT_EQ(expectedJoiner->Team, firstWithRoom);
}

TEST_F(LeagueFlowTest, NineLeagueMatchesThenTheSemiFinals) {
    NewCampaign();
    for (int match = 1; match <= 9; match++) {
        ASSERT_TRUE(PlayerTeam->Fighting) << match;
        ASSERT_EQ(Round, 0) << match;
        // 100 points a match keep the player first, so it survives the cut after nine matches.
        PlayerTeam->TempPoints = 100; // the player stays on top
        EnemyTeam = PlayerTeam->Fighting.lock();
        EnemyTeam->TempPoints = 0;
        EndRound();
    }
    EXPECT_EQ(Round, 1);
    EXPECT_EQ(TeamList.Count(), 6);
    EXPECT_EQ(TeamList.First(), PlayerTeam);
    // Paired anew: every team met at most its current opponent.
    for (auto team : TeamList.Each()) {
        int met = 0;
        for (int entry : team->BattledWith) met += entry;
        // BattledWith was reset at the cut, so each team's sum counts only the opponent it was
        // just paired with.
        EXPECT_EQ(met, team->Fighting ? 1 : 0) << team->Name;
    }
    EXPECT_TRUE(PlayerTeam->Fighting);
}

TEST_F(LeagueFlowTest, TiesAtTheCutEliminateTheTeamListedHigher) {
    // The semi-finals' end: A 40, B 30, C 25, D 20, E 20, F 10; F and D leave, E stays.
    Table({40, 30, 25, 20, 20, 10});
    // The end of round 1 cuts six teams to four. BattledWith full of 1 leaves no unplayed pairing,
    // so this EndRound closes the stage.
    Round = 1;
    EnemyTeam = TeamList.At(1);
    PlayerTeam->TempPoints = EnemyTeam->TempPoints = 0;
    for (auto t : TeamList.Each()) t->BattledWith.fill(1); // nobody left to meet
    EndRound();
    EXPECT_EQ(Round, 2);
    EXPECT_EQ(Order().size(), 4u);
    // D and E both have 20. D, listed first, leaves with F.
    EXPECT_EQ(Order().find('D'), std::string::npos);
    EXPECT_EQ(Order().find('F'), std::string::npos);
    EXPECT_NE(Order().find('E'), std::string::npos);
}

TEST_F(LeagueFlowTest, AfterTheFinalsTheSeasonGoesOn) {
    Table({40, 30, 25, 20});
    Round = 2;
    for (int stage = 0; stage < 3; stage++) {
        for (int match = 0; match < 3; match++) {
            // Only the first match needs an explicit PairTeams; the later pairings come from
            // EndRound.
            if (stage == 0 && match == 0) PairTeams();
            ASSERT_TRUE(PlayerTeam->Fighting) << stage << " " << match;
            PlayMatch();
        }
        // Four teams play three matches a stage. After each stage Round stays at 3 and no team is
        // dropped.
        EXPECT_EQ(Round, 3);
        EXPECT_EQ(TeamList.Count(), 4);
    }
}

TEST_F(LeagueFlowTest, AnEliminatedPlayerIsToldAndReturnsToTheMainMenu) {
    UseKelmoraPopups();
    // The player has 0 against five teams with 50, so the cut to four removes it.
    Table({0, 50, 50, 50, 50, 50});
    Round = 1;
    MenuTab = 1;
    EnemyTeam = TeamList.At(1);
    for (auto t : TeamList.Each()) t->BattledWith.fill(1);
    EndRound();
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->id, POPUP_ELIMINATED);
    EXPECT_FALSE(PlayerTeam->Fighting); // START MATCH stays inactive meanwhile
    // Answering 1 ends the campaign: menu tab 0, no player team, empty lists and Round 0.
    AnswerKelmoraPopup(POPUP_ELIMINATED, 1);
    EXPECT_EQ(MenuTab, 0);
    EXPECT_FALSE(PlayerTeam);
    EXPECT_TRUE(TeamList.Empty());
    EXPECT_TRUE(TempCharacterList.Empty());
    EXPECT_EQ(Round, 0);
}

TEST_F(LeagueFlowTest, ATeamWithoutAPartnerSitsOut) {
    // Five teams: one is always left over and earns nothing, while the stage goes on.
    Table({0, 0, 0, 0, 0});
    // Five teams make two pairs, and TeamList.Last() is the one left without a partner.
    PairTeams();
    auto idle = TeamList.Last();
    ASSERT_FALSE(idle->Fighting);
    PlayMatch();
    // Round stays 0 and the idle team earns nothing.
    EXPECT_EQ(Round, 0);
    EXPECT_EQ(idle->Points, 0);
}

// The result panel's OK: the player's team alone is paid 50 a match point, with sums that cannot
// wrap, and the match is booked.
TEST_F(LeagueFlowTest, AcceptingTheResultPaysThePlayerAndBooksTheMatch) {
    const struct {
        int32_t money, points, paid;
    } cases[] = {{1000, 12, 1600}, {1000, 0, 1000}, {2147483000, 20, 2147483647}};
    for (const auto& c : cases) {
        // Table appends teams, so each case clears the list first.
        TeamList.Clear();
        Table({0, 0});
        PairTeams();
        EnemyTeam = PlayerTeam->Fighting.lock();
        ASSERT_TRUE(EnemyTeam);
        PlayerTeam->Money = c.money;
        PlayerTeam->TempPoints = c.points;
        EnemyTeam->Money = 500;
        EnemyTeam->TempPoints = 7;
        EXPECT_EQ(MatchReward(*PlayerTeam), c.points * 50);
        AcceptMatchResult();
        EXPECT_EQ(PlayerTeam->Money, c.paid) << c.money << " + " << c.points << " points";
        EXPECT_EQ(PlayerTeam->Points, c.points);
        // The opponent keeps its money, yet its 7 TempPoints are booked as Points.
        EXPECT_EQ(EnemyTeam->Money, 500);
        EXPECT_EQ(EnemyTeam->Points, 7);
        EXPECT_EQ(MenuOpen, 1);
    }
}

} // namespace
