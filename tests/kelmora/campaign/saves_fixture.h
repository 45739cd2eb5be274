#pragma once
// Save tests: a league on the recording backends, run inside a game folder of the test's own
// (TEST_OUTPUT_DIR/kelmora_saves/<test>/) whose save folder the start-up step has made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/save_file.h"
#include "kelmora/campaign/saves.h"
#include "league_fixture.h"
#include "test_folders.h"

class SavesTest : public LeagueTest {
  protected:
    void SetUp() override {
        LeagueTest::SetUp();
        root_ = TestFolder("kelmora_saves");
        inFolder_.emplace(root_);
        StartSaves();
        MakeKind("human", {"Ada", "Bo", "Cy"}, "#.#.");
        MakeKind("robot", {"Dex", "Eli"}, "##..");
        Round = 0;
    }
    void TearDown() override {
        SetSaveWriter(nullptr);
        SaveList.Clear();
        Round = 0;
        inFolder_.reset();
        LeagueTest::TearDown();
    }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::filesystem::path SaveFolder() { return "DATA/saves"; }
    static std::vector<std::string> SaveFolderNames() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(SaveFolder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The running campaign as a save file with a fixed date and time would hold it.
    static std::string CampaignBytes(const std::string& name = "snapshot.txt") {
        EXPECT_TRUE(SaveGame(SAVEPATH + name, STAMP));
        const std::string bytes = Bytes(SaveFolder() / name);
        std::filesystem::remove(SaveFolder() / name);
        return bytes;
    }

    // Four teams: A "Team 17" (id 0, two members) paired with the player's (id 3, three
    // members, weapons bought), B "Team 4" (id 1, one member) with C "Team 88" (id 2, one
    // member); one member waits in the pool.
    void SmallLeague() {
        auto a = TTeams::Create("Team 17", 0);
        auto b = TTeams::Create("Team 4", 0);
        auto c = TTeams::Create("Team 88", 0);
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        PlayerTeam->Money = 7350;
        PlayerTeam->Points = 12;
        PlayerTeam->TempPoints = 5;
        a->Points = 20;
        b->HiddenValue = 7.25f;
        Hire(a, 0, "robot", 2);
        Hire(a, 1);
        Hire(b, 0, "robot", 1);
        Hire(c, 0);
        Hire(PlayerTeam, 0, "human", 1)->WeaponBought[1] = 1;
        Hire(PlayerTeam, 1);
        Hire(PlayerTeam, 2, "robot", 2)->WeaponBought = {0, 1, 1, 0, 0};
        TempCharacters::Create("robot", nullptr, 0);
        PairTeams(); // A-B, C-player
    }

    static inline const DateAndTime STAMP{"13 Dec 2026", "15:22:28"};
    std::filesystem::path root_;
    std::optional<WorkingFolder> inFolder_;
};
