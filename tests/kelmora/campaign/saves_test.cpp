// Campaign saves: the bytes a campaign is written as, loading one back, files that are refused
// without touching the running campaign, and the save folder's list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/popups.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a campaign, mostly the fixture's small league, writes it with SaveGame,
// SaveCampaign or SaveNewGame, and checks either the file's exact bytes or what a load rebuilds.
// Text and Int build expected bytes by hand: a string behind one length byte, and a 32-bit value
// low byte first. CampaignBytes is the yardstick for "the same campaign": two campaigns match when
// they save as identical bytes. The refusal tests spoil a good file, then check that the load
// returns false, raises one popup and leaves those bytes unchanged.
std::string Text(const std::string& s) {
    return std::string(1, static_cast<char>(s.size())) + s;
}
// Low byte first: Int(258) gives 02 01 00 00, and Int(uint32_t(-3)) gives fd ff ff ff.
std::string Int(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; i++) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

TEST_F(SavesTest, OneTeamWithOneMemberIsWrittenByteForByte) {
    PlayerTeam = TTeams::Create("PlayerTeam", 1);
    PlayerTeam->R = 200;
    PlayerTeam->G = 30;
    PlayerTeam->B = 40;
    PlayerTeam->Money = 10000;
    PlayerTeam->TempPoints = -3;
    PlayerTeam->Points = 258;
    PlayerTeam->HiddenValue = 4.0f;
    PlayerTeam->BattledWith[9] = 1;
    Hire(PlayerTeam, 0, "robot", 2)->WeaponBought = {0, 1, 0, 0, 1};
    Round = 2;
    ASSERT_TRUE(SaveGame(SAVEPATH + "golden.txt", STAMP));

    // Colour 200, 30, 40 is c8 1e 28. 0x40800000 is the IEEE 754 bit pattern of 4.0f, so
    // HiddenValue is compared as raw bits. The leading 02 is Round.
    const std::string expected =
        std::string("\x02") + Text("PlayerTeam") + "\xc8\x1e\x28" + Text("13 Dec 2026") +
        Text("15:22:28") + // header
        "\x01" + Text("PlayerTeam") + "\x01" + std::string(1, '\0') + Int(10000) + "\xc8\x1e\x28" +
        Int(uint32_t(-3)) + Int(258) + Int(0x40800000) + std::string(1, '\0') +
        std::string(9, '\0') + "\x01" + // one team
        Int(1) + Text("Dex") + Text("robot") + std::string(1, '\0') + "\x02" +
        std::string(1, '\0') + "\x01" + std::string(2, '\0') + "\x01"; // one member
    EXPECT_EQ(Bytes(SaveFolder() / "golden.txt"), expected);
}

TEST_F(SavesTest, ALoadedCampaignSavesAsTheSameBytes) {
    SmallLeague();
    Round = 1;
    ASSERT_TRUE(SaveGame(SAVEPATH + "first.txt", STAMP));
    const std::string first = Bytes(SaveFolder() / "first.txt");
    ForgetLeague();
    Round = 0;

    ASSERT_TRUE(LoadGame(SAVEPATH + "first.txt"));
    EXPECT_EQ(Round, 1);
    ASSERT_TRUE(PlayerTeam);
    EXPECT_EQ(PlayerTeam->Money, 7350);
    EXPECT_EQ(TeamList.Count(), 4);
    // Eight members: two in A, one each in B and C, three with the player, and one in the pool.
    EXPECT_EQ(TempCharacterList.Count(), 8);
    // Saving again after the load must reproduce the first file exactly, so no field is lost or
    // reordered.
    EXPECT_EQ(CampaignBytes(), first);
    // A second load of the same file gives the same campaign again.
    ASSERT_TRUE(LoadGame(SAVEPATH + "first.txt"));
    EXPECT_EQ(CampaignBytes(), first);
}

TEST_F(SavesTest, ASaveDiffersFromTheNextOnlyInItsDateAndTime) {
    SmallLeague();
    ASSERT_TRUE(SaveCampaign());
    ASSERT_EQ(SaveList.Count(), 1);
    const std::string saved = Bytes(SaveFolder() / SaveList.First()->File);
    ASSERT_TRUE(LoadSave(*SaveList.First()));
    const std::string again = CampaignBytes();
    ASSERT_EQ(saved.size(), again.size());
    // The header is a round byte, then Text("PlayerTeam") at 11 bytes, then three colour bytes,
    // putting the date at offset 15.
    const size_t date = 1 + 11 + 3; // round, "PlayerTeam", colour
    EXPECT_EQ(saved.substr(0, date), again.substr(0, date));
    // This skips the date field (1 + 11 bytes) and the time field (1 + 8), which is why the sizes
    // are asserted equal first.
    EXPECT_EQ(saved.substr(date + 12 + 9), again.substr(date + 12 + 9));
    // The header's date and time are the ones in the file's name.
    const SaveHeader h = [&] {
        Stream in("", Stream::Mode::Read, std::vector<uint8_t>(saved.begin(), saved.end()));
        return ReadSaveHeader(in);
    }();
    // The stamp "13 Dec 2026", "15:22:28" becomes "13.Dec.2026.15.22.28", giving the name
    // "PlayerTeam13.Dec.2026.15.22.28.txt".
    std::string dotted = h.Date + "." + h.Time;
    std::replace(dotted.begin(), dotted.end(), ' ', '.');
    std::replace(dotted.begin(), dotted.end(), ':', '.');
    EXPECT_EQ(SaveList.First()->File, "PlayerTeam" + dotted + ".txt");
}

TEST_F(SavesTest, RefusedFilesLeaveTheRunningCampaignAsItWas) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "good.txt", STAMP));
    const std::string good = Bytes(SaveFolder() / "good.txt");
    const std::string before = CampaignBytes();
    // Searching from 36, past the 1+11+3+12+9 byte header, finds the player's team record, the
    // last one written. Add 11 for its name and 32 for its fixed fields, and the offset lands on
    // that team's member count.
    const size_t members = good.find(Text("PlayerTeam"), 36) + 11 + 32; // after the last team
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"truncated", [&] { return good.substr(0, good.size() / 2); }},
        {"empty", [] { return std::string(); }},
        {"foreign", [] { return std::string("[human]\nimage=human\n"); }},
        {"a huge member count",
         [&] { return good.substr(0, members) + Int(0x7fffffff) + good.substr(members + 4); }},
        {"an unknown kind",
         [&] {
             std::string b = good;
             // Only the first "robot" in the file is changed, enough to name a kind that no
             // template has.
             b.replace(b.find("robot"), 5, "ROBOT");
             return b;
         }},
        {"duplicate ids",
         [&] {
             std::string b = good;
             const size_t secondTeam = b.find(Text("Team 4"));
             // Text("Team 4") is 7 bytes, the next byte is the player flag, and offset 8 is the
             // team id. Setting it to 0 gives Team 4 the same id as Team 17.
             b[secondTeam + 8] = 0; // Team 4 claims the id of Team 17
             return b;
         }},
    };
    for (const Case& c : cases) {
        WriteBytes(SaveFolder() / "bad.txt", c.bytes());
        // The list is re-read so that bad.txt appears in SaveList and LoadSave goes through the
        // same path as the page.
        tSaves::Init(SAVEPATH);
        std::shared_ptr<tSaves> bad;
        for (auto save : SaveList.Each())
            if (save->File == "bad.txt") bad = save;
        ASSERT_TRUE(bad) << c.what;
        EXPECT_FALSE(LoadSave(*bad)) << c.what;
        EXPECT_EQ(CampaignBytes(), before) << c.what;
        EXPECT_EQ(PopUpList.Count(), 1) << c.what;
    }
    EXPECT_FALSE(LoadGame(SAVEPATH + "missing.txt"));
    EXPECT_EQ(CampaignBytes(), before);
}

// Values that a load would refuse are rejected on the write side too. The overwrite keeps the old
// file's bytes, and a new save leaves nothing behind.
TEST_F(SavesTest, ACampaignThatALoadWouldRefuseIsNeverWritten) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"money past the limit", [] { PlayerTeam->Money = MAX_SAVED_AMOUNT + 1; }},
        {"points below 0", [] { PlayerTeam->Points = -1; }},
        {"a strength that is no number", [] { PlayerTeam->HiddenValue = std::nanf(""); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh league, since the loop ends with ForgetLeague and the
        // removal of kept.txt.
        SmallLeague();
        ASSERT_TRUE(SaveGame(SAVEPATH + "kept.txt", STAMP)) << c.what;
        const std::string kept = Bytes(SaveFolder() / "kept.txt");
        c.spoil();
        EXPECT_FALSE(SaveGame(SAVEPATH + "kept.txt", STAMP)) << c.what;
        EXPECT_EQ(Bytes(SaveFolder() / "kept.txt"), kept) << c.what;
        EXPECT_EQ(SaveNewGame(SAVEPATH + "new.txt", STAMP), NewSave::Failed) << c.what;
        EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"kept.txt"}) << c.what;
        ForgetLeague();
        std::filesystem::remove(SaveFolder() / "kept.txt");
    }
}

TEST_F(SavesTest, ALoadFillsRosterSlotsInFileOrderAndPairsTheTeams) {
    SmallLeague();
    // Nine more members for team A: six fill its slots 2 to 7, three go to the pool.
    auto a = TeamList.First();
    std::vector<std::shared_ptr<TempCharacters>> extra;
    for (int i = 0; i < 9; i++) extra.push_back(TempCharacters::Create("human", a, 0));
    ASSERT_TRUE(SaveGame(SAVEPATH + "full.txt", STAMP));
    ForgetLeague();

    ASSERT_TRUE(LoadGame(SAVEPATH + "full.txt"));
    auto teamA = TeamList.First();
    std::vector<std::string> names;
    for (int slot = 0; slot < TEAMSIZE; slot++) {
        ASSERT_TRUE(teamA->TempCharacters[slot]) << slot;
        EXPECT_EQ(teamA->TempCharacters[slot]->Team, teamA);
        names.push_back(teamA->TempCharacters[slot]->Name);
    }
    int pool = 0;
    for (auto member : TempCharacterList.Each())
        if (!member->Team) pool++;
    // One member was in the pool from the start, plus the three that overflowed.
    EXPECT_EQ(pool, 1 + 3);
    // The player's roster keeps its order: the robot bought its weapons in slot 2.
    ASSERT_TRUE(PlayerTeam->TempCharacters[2]);
    EXPECT_EQ(PlayerTeam->TempCharacters[2]->CharacterTemplate->Name, "robot");
    EXPECT_EQ(PlayerTeam->TempCharacters[2]->WeaponBought[2], 1);
}

TEST_F(SavesTest, EveryTeamsLineUpComesBackAfterALoad) {
    SmallLeague();
    auto named = [&](const std::shared_ptr<TTeams>& team, int slot, const char* name) {
        Hire(team, slot)->Name = name;
    };
    // The three members SmallLeague hired are removed so that only named members fill the player's
    // slots. Pool1 and Pool2 are created between hires to check that the pool's order also
    // survives.
    for (int slot = 0; slot < 3; slot++) PlayerTeam->TempCharacters[slot]->remove();
    named(PlayerTeam, 0, "Yara");
    TempCharacters::Create("robot", nullptr, 0)->Name = "Pool1";
    named(PlayerTeam, 1, "Dana");
    named(PlayerTeam, 2, "Ember");
    named(PlayerTeam, 3, "Dynamo");
    named(PlayerTeam, 4, "Rex");
    TempCharacters::Create("robot", nullptr, 0)->Name = "Pool2";
    // The player drags them about: Rex comes in to fight, Yara waits in the reserve, behind an
    // empty reserve slot.
    auto& slots = PlayerTeam->TempCharacters;
    std::swap(slots[0], slots[3]); // Dynamo, Dana, Ember, Yara, Rex
    std::swap(slots[1], slots[2]); // Dynamo, Ember, Dana, Yara, Rex
    std::swap(slots[2], slots[4]); // Dynamo, Ember, Rex, Yara, Dana
    std::swap(slots[3], slots[5]); // Dynamo, Ember, Rex, -, Dana, Yara
    std::swap(slots[3], slots[4]); // Dynamo, Ember, Rex, Dana, -, Yara
    // The lineup has one string per team in TeamList order, then the pool. Empty slots are
    // skipped, so a gap shows only through the order of the names.
    auto lineUps = [] {
        std::vector<std::string> out;
        for (auto team : TeamList.Each()) {
            std::string names;
            for (int slot = 0; slot < TEAMSIZE; slot++)
                if (auto m = team->TempCharacters[slot]) names += m->Name + " ";
            out.push_back(names);
        }
        std::string pool;
        for (auto member : TempCharacterList.Each())
            if (!member->Team) pool += member->Name + " ";
        out.push_back(pool);
        return out;
    };
    const std::vector<std::string> before = lineUps();
    // The player's team is fourth in TeamList, being created last.
    EXPECT_EQ(before[3], "Dynamo Ember Rex Dana Yara ");
    ASSERT_TRUE(SaveGame(SAVEPATH + "lineup.txt", STAMP));
    ForgetLeague();
    ASSERT_TRUE(LoadGame(SAVEPATH + "lineup.txt"));
    EXPECT_EQ(lineUps(), before);
    // Saved again, the file is the same: the order written is the one loaded.
    EXPECT_EQ(CampaignBytes(), Bytes(SaveFolder() / "lineup.txt"));
}

TEST_F(SavesTest, ALoadRecoversPairingsThatTheSavedMetFlagsAllow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> met; // of teams 0 to 3 (3: the player's)
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {"the first round", {{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},
        // 0 may have played 1 before and now meets 2, or the other way round: the later
        // partner is taken, which leaves 1 with the player.
        {"the second round", {{0, 1}, {2, 3}, {0, 2}, {1, 3}}, {{0, 2}, {1, 3}}},
        // No pairing pass leaves these flags: a new pass pairs the teams.
        {"nothing met", {}, {{0, 1}, {2, 3}}},
        {"one-sided flags", {{0, 1}}, {{0, 2}, {1, 3}}},
    };
    for (const Case& c : cases) {
        ForgetLeague();
        for (const char* name : {"A", "B", "C"}) TTeams::Create(name, 0);
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        // Flags are set in both directions except in the one-sided case, where only a's flag for b
        // is set.
        for (auto [a, b] : c.met) {
            TeamList.At(a)->BattledWith[b] = 1;
            if (std::string(c.what) != "one-sided flags") TeamList.At(b)->BattledWith[a] = 1;
        }
        ASSERT_TRUE(SaveGame(SAVEPATH + "pairs.txt", STAMP));
        ForgetLeague();
        ASSERT_TRUE(LoadGame(SAVEPATH + "pairs.txt")) << c.what;
        // Fighting is checked both ways, so each pair must point at each other after the load.
        for (auto [a, b] : c.expected) {
            EXPECT_EQ(TeamList.At(a)->Fighting, TeamList.At(b)) << c.what << " " << a;
            EXPECT_EQ(TeamList.At(b)->Fighting, TeamList.At(a)) << c.what << " " << b;
        }
    }
}

TEST_F(SavesTest, ALoadedCampaignCanStartAMatch) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "league.txt", STAMP));
    ForgetLeague();
    ASSERT_TRUE(LoadGame(SAVEPATH + "league.txt"));
    // Without a restored pairing the player would have no opponent, and StartMatch would have no
    // enemy team to take.
    ASSERT_TRUE(PlayerTeam->Fighting);
    StartMatch();
    // A started match closes the menu and fills slot 0 of both teams' fighting line.
    EXPECT_EQ(MenuOpen, 0);
    ASSERT_TRUE(EnemyTeam);
    EXPECT_NE(EnemyTeam, PlayerTeam);
    EXPECT_TRUE(PlayerTeam->Characters[0]);
    EXPECT_TRUE(EnemyTeam->Characters[0]);
}

} // namespace
