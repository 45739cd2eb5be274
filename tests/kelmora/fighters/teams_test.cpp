#include "kelmora/fighters/teams.h"

#include <set>

#include "kelmora/campaign/league_fixture.h"
#include "platform/fatal.h"
#include "platform/random.h"

namespace {

using TeamsTest = LeagueTest;

// Ten teams A to J, created into an empty league.
std::vector<std::shared_ptr<TTeams>> TenTeams() {
    std::vector<std::shared_ptr<TTeams>> teams;
    for (char c = 'A'; c <= 'J'; c++)
        teams.push_back(TTeams::Create(std::string(1, c), c == 'J' ? 1 : 0));
    return teams;
}

TEST_F(TeamsTest, CreateNumbersTeamsAndDrawsColourThenStrength) {
    auto teams = TenTeams();
    for (int i = 0; i < 10; i++) EXPECT_EQ(teams[i]->id, i);
    EXPECT_EQ(teams[9]->Player, 1);
    // The draws, in order: red, green, blue, strength.
    ResetRnd();
    auto t = TTeams::Create("K", 0);
    ResetRnd();
    EXPECT_EQ(t->R, Rand(1, 255));
    EXPECT_EQ(t->G, Rand(1, 255));
    EXPECT_EQ(t->B, Rand(1, 255));
    EXPECT_EQ(t->HiddenValue, static_cast<float>(Rand(1, 10)));
    for (const auto& team : teams) {
        EXPECT_GE(std::min({team->R, team->G, team->B}), 1);
        EXPECT_GE(team->HiddenValue, 1);
        EXPECT_LE(team->HiddenValue, 10);
        EXPECT_EQ(team->Money, 0);
        EXPECT_FALSE(team->Fighting);
    }
}

TEST_F(TeamsTest, PairingPassPairsNeighboursInListOrder) {
    auto teams = TenTeams();
    PairTeams();
    for (int i = 0; i < 10; i += 2) {
        EXPECT_EQ(teams[i]->Fighting, teams[i + 1]) << teams[i]->Name;
        EXPECT_EQ(teams[i + 1]->Fighting, teams[i]) << teams[i + 1]->Name;
        EXPECT_EQ(teams[i]->BattledWith[i + 1], 1);
        EXPECT_EQ(teams[i + 1]->BattledWith[i], 1);
        int met = 0;
        for (int v : teams[i]->BattledWith) met += v;
        EXPECT_EQ(met, 1);
    }
    // Next match: A and B have met, so A takes C, and B takes D.
    for (auto& t : teams) t->Fighting = nullptr;
    PairTeams();
    EXPECT_EQ(teams[0]->Fighting, teams[2]);
    EXPECT_EQ(teams[1]->Fighting, teams[3]);
    TTeams::NullBattles();
    for (auto& t : teams) {
        EXPECT_FALSE(t->Fighting);
        EXPECT_EQ(t->BattledWith, (std::array<int32_t, TEAMIDS>{}));
    }
}

TEST_F(TeamsTest, GetEnemyFindsNoneOnceEveryTeamIsMet) {
    auto teams = TenTeams();
    teams[0]->BattledWith.fill(1);
    auto before = teams;
    std::vector<std::array<int32_t, TEAMIDS>> met;
    for (auto& t : teams) met.push_back(t->BattledWith);
    EXPECT_FALSE(teams[0]->GetEnemy());
    for (int i = 0; i < 10; i++) EXPECT_EQ(teams[i]->BattledWith, met[i]);
    // A paired team is not free either.
    teams[0]->BattledWith.fill(0);
    teams[1]->Fighting = teams[2];
    teams[2]->Fighting = teams[1];
    EXPECT_EQ(teams[0]->GetEnemy(), teams[3]);
    // An id past the pairing table (a damaged save) stops instead of writing beside it.
    teams[0]->id = 12;
    EXPECT_THROW(teams[1]->GetEnemy(), FatalError);
}

TEST_F(TeamsTest, UpdateCharactersFillsTheFirstEmptySlotFromThePool) {
    MakeKind("human");
    auto team = TTeams::Create("Team 1", 0);
    for (int slot : {0, 1, 3, 4, 6, 7}) Hire(team, slot);
    std::vector<std::shared_ptr<TempCharacters>> pool;
    for (int i = 0; i < 3; i++) pool.push_back(TempCharacters::Create("human", nullptr, 0));
    team->UpdateCharacters(0);
    EXPECT_FALSE(team->TempCharacters[2]) << "no buying";
    team->UpdateCharacters(1);
    EXPECT_EQ(team->TempCharacters[2], pool[0]);
    EXPECT_EQ(pool[0]->Team, team);
    EXPECT_FALSE(team->TempCharacters[5]) << "one member per call";
    EXPECT_FALSE(pool[1]->Team);
    team->UpdateCharacters(1);
    EXPECT_EQ(team->TempCharacters[5], pool[1]);
    // A full roster takes nobody.
    team->UpdateCharacters(1);
    EXPECT_FALSE(pool[2]->Team);
    EXPECT_EQ(team->Money, 0);
}

TEST_F(TeamsTest, UnarmedMembersDrawASlotByCountEvenAnEmptyOne) {
    MakeKind("human", {"Ada", "Bo"}, "#.#.");
    MakeKind("monk", {"Ada", "Bo"}, "....");
    auto team = TTeams::Create("Team 1", 0);
    std::set<int> drawn;
    for (int i = 0; i < 60; i++) {
        auto member = Hire(team, 0);
        team->UpdateCharacters(0);
        drawn.insert(member->Weapon);
        EXPECT_EQ(member->WeaponBought, (std::array<Byte, MAXWEAPONS>{}));
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2})); // 2 is the empty slot: bare hands
    auto armed = Hire(team, 1, "human", 3);
    auto monk = Hire(team, 2, "monk");
    team->UpdateCharacters(0);
    EXPECT_EQ(armed->Weapon, 3);
    EXPECT_EQ(monk->Weapon, 0);
}

TEST_F(TeamsTest, CompareOrdersByPointsAndNeverFindsTheTeam) {
    auto teams = TenTeams();
    teams[0]->Points = 7;
    teams[1]->Points = 3;
    EXPECT_EQ(teams[0]->Compare(teams[1].get()), 4);
    EXPECT_EQ(teams[1]->Compare(teams[0].get()), -4);
    EXPECT_EQ(teams[0]->Compare(nullptr), 1);
    // Teams with equal points: Remove takes out the given one, with its members and fighters.
    MakeKind("human");
    for (auto& t : teams) t->Points = 10;
    TwoTeams({0, 1}, {0});
    auto player = PlayerTeam;
    StartMatch();
    auto enemy = EnemyTeam;
    int walked = 0;
    for (auto t : TeamList.Each()) {
        walked++;
        if (t == enemy) t->Remove();
    }
    EXPECT_EQ(walked, 12);
    EXPECT_EQ(TeamList.Count(), 11);
    for (auto t : TeamList.Each()) EXPECT_NE(t, enemy);
    EXPECT_EQ(TeamList.First(), teams[0]);
    EXPECT_EQ(TempCharacterList.Count(), 2);
    EXPECT_EQ(CharacterList.Count(), 2);
}

// Teams, members, fighters and pairings point at each other both ways; once the lists and the
// match globals let go, nothing may keep any of them alive.
TEST_F(TeamsTest, ALeagueAndItsMatchFreeOnceTheListsLetGo) {
    TwoTeams({0, 1, 2, 3}, {0, 1, 2, 3});
    auto third = TTeams::Create("Team 2", 0);
    Hire(third, 0);
    StartMatch();
    std::vector<std::weak_ptr<void>> watched;
    for (auto t : TeamList.Each()) watched.push_back(t);
    for (auto m : TempCharacterList.Each()) watched.push_back(m);
    for (auto f : CharacterList.Each()) watched.push_back(f);
    ForgetLeague();
    third.reset();
    int alive = 0;
    for (const auto& w : watched) alive += !w.expired();
    EXPECT_EQ(alive, 0) << "of " << watched.size() << " objects";
}

} // namespace
