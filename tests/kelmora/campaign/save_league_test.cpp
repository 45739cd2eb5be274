// Saves of whole leagues: a new campaign's file, and a loaded campaign whose stage is over.
#include <gtest/gtest.h>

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
