// Saves of whole leagues: a new campaign's file, and a loaded campaign whose stage is over.
#include <gtest/gtest.h>

#include <map>

#include "kelmora/campaign/league_flow.h"
#include "kelmora/campaign/new_campaign.h"
#include "saves_fixture.h"

namespace {

TEST_F(SavesTest, ANewCampaignSavesTenTeamsAnd39Members) {
    NewCampaign();
    ASSERT_TRUE(SaveGame(SAVEPATH + "new.txt", STAMP));
    StreamPtr in = ReadFile(SAVEPATH + "new.txt");
    ASSERT_TRUE(in);
    SavedCampaign c;
    ASSERT_EQ(ReadCampaign(*in, c, [](const std::string&) { return true; }), "");
    EXPECT_EQ(c.Header.Round, 0);
    EXPECT_EQ(c.Header.Name, "PlayerTeam");
    ASSERT_EQ(c.Teams.size(), 10u);
    for (size_t i = 0; i < c.Teams.size(); i++) EXPECT_EQ(c.Teams[i].id, i);
    EXPECT_EQ(c.Teams[9].Player, 1);
    EXPECT_EQ(c.Teams[9].Money, 10000);
    ASSERT_EQ(c.Members.size(), 39u);
    std::array<int, 67> perTeam{};
    for (const SavedMember& m : c.Members) perTeam[m.Team]++;
    EXPECT_EQ(perTeam[POOL_TEAM], 18);
    for (int id = 0; id < 9; id++) EXPECT_EQ(perTeam[id], 2) << id;
    EXPECT_EQ(perTeam[9], 3);

    // Loaded, it is the same league with the same first pairings.
    std::vector<std::string> opponents;
    for (auto team : TeamList.Each()) opponents.push_back(team->Fighting->Name);
    ForgetLeague();
    ASSERT_TRUE(LoadGame(SAVEPATH + "new.txt"));
    std::vector<std::string> loaded;
    for (auto team : TeamList.Each()) loaded.push_back(team->Fighting->Name);
    EXPECT_EQ(loaded, opponents);
    EXPECT_EQ(PlayerTeam->TempCharacters[2]->Team, PlayerTeam);
}

// The running league's pairings are what one pairing pass over the teams in list order makes
// from the met flags before it: with the flags of the pairs it made taken back, the pass must
// make the same pairs again.
void ExpectPairingsOfAPass(int match) {
    std::map<const TTeams*, std::array<int32_t, TEAMIDS>> met;
    for (auto t : TeamList.Each()) {
        met[t.get()] = t->BattledWith;
        if (auto o = t->Fighting.lock()) met[t.get()][o->id] = 0;
    }
    std::map<const TTeams*, const TTeams*> pairs;
    for (auto t : TeamList.Each()) {
        if (pairs.count(t.get())) continue;
        for (auto u : TeamList.Each()) {
            if (u == t || pairs.count(u.get()) || met[t.get()][u->id]) continue;
            pairs[t.get()] = u.get();
            pairs[u.get()] = t.get();
            met[t.get()][u->id] = met[u.get()][t->id] = 1;
            break;
        }
    }
    for (auto t : TeamList.Each()) {
        EXPECT_EQ(t->Fighting.lock().get(), pairs.count(t.get()) ? pairs[t.get()] : nullptr)
            << "after match " << match << ", " << t->Name;
        EXPECT_EQ(t->BattledWith, met[t.get()]) << "after match " << match << ", " << t->Name;
    }
}

TEST_F(SavesTest, EverySaveOfASeasonLoadsIntoPairingsThatAPassCouldHaveMade) {
    // Through the league stage, the semi-finals, the finals and the stages after them, saved
    // and loaded after every match.
    NewCampaign();
    for (int match = 1; match <= 24; match++) {
        EnemyTeam = PlayerTeam->Fighting.lock();
        ASSERT_TRUE(EnemyTeam) << match;
        PlayerTeam->TempPoints = 12;
        EnemyTeam->TempPoints = match % 2 ? 0 : 5;
        EndRound();
        ASSERT_TRUE(SaveGame(SAVEPATH + "season.txt", STAMP));
        ForgetLeague();
        ASSERT_TRUE(LoadGame(SAVEPATH + "season.txt"));
        ExpectPairingsOfAPass(match);
    }
    EXPECT_EQ(Round, 3);
}

TEST_F(SavesTest, ALoadedCampaignWhosePlayerHasMetEveryTeamEndsItsStage) {
    // The finals' three teams have all met, and the player, listed between the other two, is
    // left without an opponent: the finals are over.
    auto a = TTeams::Create("A", 0);
    PlayerTeam = TTeams::Create("PlayerTeam", 1);
    auto b = TTeams::Create("B", 0);
    for (auto t : TeamList.Each())
        for (auto u : TeamList.Each())
            if (t != u) t->BattledWith[u->id] = 1;
    Round = 2;
    ASSERT_TRUE(SaveGame(SAVEPATH + "finals.txt", STAMP));
    ForgetLeague();
    Round = 0;

    ASSERT_TRUE(LoadGame(SAVEPATH + "finals.txt"));
    EXPECT_EQ(Round, 3);
    ASSERT_TRUE(PlayerTeam->Fighting);
    EXPECT_EQ(PlayerTeam->Fighting->Name, "A");
    EXPECT_EQ(TeamList.At(2)->BattledWith, (std::array<int32_t, TEAMIDS>{}));
}

} // namespace
