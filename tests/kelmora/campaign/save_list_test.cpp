// The save folder: names of new saves, what the list takes for a save, and writes that fail.
#include <gtest/gtest.h>

#include <cctype>

#include "common/popups.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writers that fail: one that cannot open the file, one whose bytes never reach the disk.
StreamPtr CannotOpen(const std::string&) {
    return nullptr;
}
StreamPtr FailsAtClose(const std::string&) {
    return std::make_shared<Stream>("no such folder/save.txt", Stream::Mode::WriteSafely,
                                    std::vector<uint8_t>{});
}

TEST_F(SavesTest, StartUpMakesTheSaveFolderAndRemovesUnfinishedWrites) {
    fs::remove_all("DATA");
    StartSaves();
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
    WriteBytes(SaveFolder() / "a.txt", "x");
    WriteBytes(SaveFolder() / "b.txt.tmp", "");
    fs::create_directory(SaveFolder() / "folder.tmp");
    StartSaves();
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{"a.txt", "folder.tmp"}));
}

TEST_F(SavesTest, TheListTakesOnlyFinishedSaveFiles) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "b.txt", STAMP));
    fs::copy_file(SaveFolder() / "b.txt", SaveFolder() / "c.txt.tmp");
    fs::create_directory(SaveFolder() / "a folder");
    WriteBytes(SaveFolder() / "a.txt", std::string("\x03\x02Hi", 4)); // short: zeros after
    tSaves::Init(SAVEPATH);
    ASSERT_EQ(SaveList.Count(), 2);
    EXPECT_EQ(SaveList.At(0)->File, "a.txt");
    EXPECT_EQ(SaveList.At(0)->Name, "Hi");
    EXPECT_EQ(SaveList.At(0)->Round, 3);
    EXPECT_EQ(SaveList.At(0)->Date, "");
    EXPECT_EQ(SaveList.At(1)->File, "b.txt");
    EXPECT_EQ(SaveList.At(1)->Name, "PlayerTeam");
    EXPECT_EQ(SaveList.At(1)->R, PlayerTeam->R);
    EXPECT_EQ(SaveList.At(1)->Date, "13 Dec 2026");
    EXPECT_EQ(SaveList.At(1)->Time, "15:22:28");
}

TEST_F(SavesTest, SavesInTheSameSecondGetNumbersInsteadOfOverwriting) {
    SmallLeague();
    const std::string first = NewSaveFile("PlayerTeam", STAMP);
    EXPECT_EQ(first, SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28.txt");
    ASSERT_TRUE(SaveGame(first, STAMP));
    const std::string second = NewSaveFile("PlayerTeam", STAMP);
    EXPECT_EQ(second, SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28-2.txt");
    ASSERT_TRUE(SaveGame(second, STAMP));
    EXPECT_EQ(NewSaveFile("PlayerTeam", STAMP), SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28-3.txt");
    EXPECT_EQ(SaveFolderNames().size(), 2u);
}

TEST_F(SavesTest, AHostileTeamNameSavesInsideTheFolderAndKeepsItsTrueName) {
    SmallLeague();
    const std::string hostile = "..\\..\\C:evil/../" + std::string(100, 'x');
    PlayerTeam->Name = hostile;
    ASSERT_TRUE(SaveCampaign());
    const std::vector<std::string> names = SaveFolderNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].substr(0, 64), "______C_evil____" + std::string(48, 'x'));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(names[0][64]))); // the date follows
    // Nothing was written anywhere else.
    std::vector<std::string> everything;
    for (const auto& e : fs::recursive_directory_iterator("."))
        everything.push_back(e.path().string());
    EXPECT_EQ(everything.size(), 3u); // DATA, DATA/saves and the save
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_EQ(SaveList.First()->Name, hostile);
}

TEST_F(SavesTest, ASaveThatCannotBeWrittenKeepsTheOldSaveAndTheCampaign) {
    for (SaveWriter failing : {CannotOpen, FailsAtClose}) {
        SmallLeague();
        SetSaveWriter(nullptr);
        ASSERT_TRUE(SaveGame(SAVEPATH + "old.txt", STAMP));
        const std::string old = Bytes(SaveFolder() / "old.txt");
        tSaves::Init(SAVEPATH);
        PlayerTeam->Money = 1; // the campaign has moved on since

        SetSaveWriter(failing);
        EXPECT_FALSE(OverwriteSave(*SaveList.First()));
        EXPECT_FALSE(SaveCampaign());
        EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"old.txt"});
        EXPECT_EQ(Bytes(SaveFolder() / "old.txt"), old);
        EXPECT_EQ(SaveList.Count(), 1);
        EXPECT_GE(PopUpList.Count(), 1);
        ASSERT_TRUE(PlayerTeam);
        EXPECT_EQ(PlayerTeam->Money, 1);

        PopUpList.Clear();
        fs::remove(SaveFolder() / "old.txt");
        ForgetLeague();
    }
}

TEST_F(SavesTest, OverwriteReplacesTheOldSaveByANewOne) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "PlayerTeam01.Jan.2020.00.00.00.txt",
                         DateAndTime{"01 Jan 2020", "00:00:00"}));
    tSaves::Init(SAVEPATH);
    PlayerTeam->Money = 99;
    ASSERT_TRUE(OverwriteSave(*SaveList.First()));
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_NE(SaveList.First()->File, "PlayerTeam01.Jan.2020.00.00.00.txt");
    EXPECT_NE(SaveList.First()->Date, "01 Jan 2020");
    ForgetLeague();
    ASSERT_TRUE(LoadSave(*SaveList.First()));
    EXPECT_EQ(PlayerTeam->Money, 99);
}

TEST_F(SavesTest, RemoveDeletesTheSaveAndItsEntry) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "a.txt", STAMP));
    ASSERT_TRUE(SaveGame(SAVEPATH + "b.txt", STAMP));
    tSaves::Init(SAVEPATH);
    SaveList.First()->Remove();
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_EQ(SaveList.First()->File, "b.txt");
    EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"b.txt"});
}

} // namespace
