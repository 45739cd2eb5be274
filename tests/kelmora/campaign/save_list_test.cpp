// The save folder: names of new saves, what the list takes for a save, and writes that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <tuple>

#include "common/popups.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writers that fail: one that cannot open the file, one whose bytes never reach the disk.
StreamPtr CannotOpen(const std::string&, Stream::Mode) {
    // A writer that cannot open the file at all.
    return nullptr;
}
StreamPtr FailsAtClose(const std::string&, Stream::Mode) {
    // The path lies in a folder that does not exist, so the stream opens and takes bytes, but the
    // write fails when it closes.
    return std::make_shared<Stream>("no such folder/save.txt", Stream::Mode::WriteSafely,
                                    std::vector<uint8_t>{});
}

TEST_F(SavesTest, StartUpMakesTheSaveFolderAndRemovesUnfinishedWrites) {
    // DATA is removed so StartSaves must create the save folder itself.
    fs::remove_all("DATA");
    StartSaves();
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
    WriteBytes(SaveFolder() / "a.txt", "x");
    // An unfinished write, marked by its ".tmp" name. The folder with the same suffix is not a
    // file and stays.
    WriteBytes(SaveFolder() / "b.txt.tmp", "");
    fs::create_directory(SaveFolder() / "folder.tmp");
    // The second start-up removes b.txt.tmp but keeps a.txt and the folder.
    StartSaves();
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{"a.txt", "folder.tmp"}));
}

TEST_F(SavesTest, TheListTakesOnlyFinishedSaveFiles) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "b.txt", STAMP));
    // A temporary copy of a real save and a subfolder: neither may be listed.
    fs::copy_file(SaveFolder() / "b.txt", SaveFolder() / "c.txt.tmp");
    fs::create_directory(SaveFolder() / "a folder");
    WriteBytes(SaveFolder() / "a.txt", std::string("\x03\x02Hi", 4)); // short: zeros after
    // Entries are sorted by file name, so a.txt comes first. The expectations read its four bytes
    // as round 3 and the name "Hi", and the zeros past its end as an empty date.
    tSaves::Init(SAVEPATH);
    ASSERT_EQ(SaveList.Count(), 2);
    EXPECT_EQ(SaveList.At(0)->File, "a.txt");
    EXPECT_EQ(SaveList.At(0)->Name, "Hi");
    EXPECT_EQ(SaveList.At(0)->Round, 3);
    EXPECT_EQ(SaveList.At(0)->Date, "");
    EXPECT_EQ(SaveList.At(1)->File, "b.txt");
    EXPECT_EQ(SaveList.At(1)->Name, "PlayerTeam");
    // The colour comes from the header, which holds the player team's colour.
    EXPECT_EQ(SaveList.At(1)->R, PlayerTeam->R);
    EXPECT_EQ(SaveList.At(1)->Date, "13 Dec 2026");
    EXPECT_EQ(SaveList.At(1)->Time, "15:22:28");
}

// What the list showed when it read each file whole: every regular file but temporaries that
// opens and is within MAX_FILE_BYTES, its header read from all of its bytes.
std::vector<tSaves> ListedFromWholeFiles() {
    // A reference model for the list. It skips ".tmp" names and whatever ReadFileIn will not open,
    // and keeps ListFilesIn's order, so the comparison below also checks the list's order.
    std::vector<tSaves> list;
    for (const std::string& entry : ListFilesIn(SAVEPATH)) {
        if (entry.ends_with(".tmp")) continue;
        StreamPtr in = ReadFileIn(SAVEPATH, entry);
        if (!in) continue;
        const SaveHeader h = ReadSaveHeader(*in);
        tSaves save;
        save.File = entry;
        save.Name = h.Name;
        save.Round = h.Round;
        save.R = h.R, save.G = h.G, save.B = h.B;
        save.Date = h.Date;
        save.Time = h.Time;
        list.push_back(save);
    }
    return list;
}

// The list reads only each file's first bytes, and shows what reading it whole showed: saves
// cut anywhere, empty, with the longest texts, grown to the size limit or past it, beside a
// link, a named pipe, a subfolder and a temporary.
TEST_F(SavesTest, TheListShowsWhatTheWholeFilesSay) {
    SmallLeague();
    // Round 7 lets the file padded to the size limit be recognised by its round.
    Round = 7;
    ASSERT_TRUE(SaveGame(SAVEPATH + "good.txt", STAMP));
    const std::string good = Bytes(SaveFolder() / "good.txt");
    // A name, date and time of 300 characters are each stored as 255, which makes the longest
    // header there can be.
    PlayerTeam->Name = std::string(300, 'N');
    const std::string longest(300, '9');
    ASSERT_TRUE(SaveGame(SAVEPATH + "longest.txt", DateAndTime{longest, longest}));
    const std::string longBytes = Bytes(SaveFolder() / "longest.txt");
    // The longest file must be bigger than what the list reads, so the cut copies below are true
    // prefixes of it.
    ASSERT_GT(longBytes.size(), MAX_SAVE_HEADER_BYTES);
    // The header ends exactly at its bound: one byte less loses the time's last character.
    WriteBytes(SaveFolder() / "longest_header.txt", longBytes.substr(0, MAX_SAVE_HEADER_BYTES));
    WriteBytes(SaveFolder() / "longest_header_cut.txt",
               longBytes.substr(0, MAX_SAVE_HEADER_BYTES - 1));
    // Cuts inside the header and one byte short of the whole save. Each cut must list what its own
    // bytes say, with zeros past their end.
    const std::vector<size_t> cuts = {1, 5, 15, 30, good.size() - 1};
    for (size_t cut : cuts)
        WriteBytes(SaveFolder() / ("cut" + std::to_string(cut) + ".txt"), good.substr(0, cut));
    WriteBytes(SaveFolder() / "empty.txt", "");
    WriteBytes(SaveFolder() / "at_limit.txt", good);
    // Padded with zeros to exactly MAX_FILE_BYTES, the file is still listed; with one byte more it
    // is left out.
    fs::resize_file(SaveFolder() / "at_limit.txt", MAX_FILE_BYTES);
    WriteBytes(SaveFolder() / "past_limit.txt", good);
    fs::resize_file(SaveFolder() / "past_limit.txt", MAX_FILE_BYTES + 1);
    // A link to good.txt, a named pipe and a folder, all named like saves; none of them is in the
    // listable set below.
    fs::create_symlink("good.txt", SaveFolder() / "link.txt");
    ASSERT_EQ(::mkfifo((SaveFolder() / "pipe.txt").c_str(), 0644), 0);
    fs::create_directory(SaveFolder() / "folder.txt");
    WriteBytes(SaveFolder() / "unfinished.txt.tmp", good);

    tSaves::Init(SAVEPATH);
    const std::vector<tSaves> expected = ListedFromWholeFiles();
    std::vector<std::string> files;
    for (const tSaves& e : expected) files.push_back(e.File);
    // The regular files within the size limit. The link, pipe, folder, past-limit file and
    // temporary are absent. The set is sorted to match the order of the names that ListFilesIn
    // gave the model.
    std::vector<std::string> listable = {"at_limit.txt",       "empty.txt",
                                         "good.txt",           "longest.txt",
                                         "longest_header.txt", "longest_header_cut.txt"};
    for (size_t cut : cuts) listable.push_back("cut" + std::to_string(cut) + ".txt");
    std::sort(listable.begin(), listable.end());
    EXPECT_EQ(files, listable);
    // Same count, then field by field in order, so reading only the first bytes agrees with
    // reading the whole file for every entry.
    ASSERT_EQ(SaveList.Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); i++) {
        const tSaves& want = expected[i];
        const tSaves& got = *SaveList.At(static_cast<int>(i));
        SCOPED_TRACE(want.File);
        EXPECT_EQ(got.File, want.File);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Round, want.Round);
        EXPECT_EQ(std::tie(got.R, got.G, got.B), std::tie(want.R, want.G, want.B));
        EXPECT_EQ(got.Date, want.Date);
        EXPECT_EQ(got.Time, want.Time);
    }
    const auto entry = [&](const std::string& file) {
        for (auto e : SaveList.Each())
            if (e->File == file) return e;
        return std::shared_ptr<tSaves>();
    };
    // The zeros padding the save up to the limit do not change what its header says.
    EXPECT_EQ(entry("at_limit.txt")->Round, 7);
    EXPECT_EQ(entry("longest_header.txt")->Time, std::string(255, '9'));
    EXPECT_EQ(entry("longest_header_cut.txt")->Time, std::string(254, '9'));
}

TEST_F(SavesTest, SavesInTheSameSecondGetNumbersInsteadOfOverwriting) {
    SmallLeague();
    // The name is the team name, then the stamp with its spaces and colons turned into dots, then
    // ".txt".
    const std::string first = NewSaveFile("PlayerTeam", STAMP);
    EXPECT_EQ(first, SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28.txt");
    ASSERT_TRUE(SaveGame(first, STAMP));
    // That name is taken, so "-2" goes before ".txt". The third call gives "-3" but is never
    // written, so only two files exist.
    const std::string second = NewSaveFile("PlayerTeam", STAMP);
    EXPECT_EQ(second, SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28-2.txt");
    ASSERT_TRUE(SaveGame(second, STAMP));
    EXPECT_EQ(NewSaveFile("PlayerTeam", STAMP), SAVEPATH + "PlayerTeam13.Dec.2026.15.22.28-3.txt");
    EXPECT_EQ(SaveFolderNames().size(), 2u);
}

TEST_F(SavesTest, AHostileTeamNameSavesInsideTheFolderAndKeepsItsTrueName) {
    SmallLeague();
    // Backslashes, dots, a colon and a slash, followed by 100 x characters.
    const std::string hostile = "..\\..\\C:evil/../" + std::string(100, 'x');
    PlayerTeam->Name = hostile;
    ASSERT_TRUE(SaveCampaign());
    const std::vector<std::string> names = SaveFolderNames();
    ASSERT_EQ(names.size(), 1u);
    // Each '.', '\\', ':' and '/' in the first 16 characters becomes '_', and the name is cut at
    // 64 characters, where the date begins.
    EXPECT_EQ(names[0].substr(0, 64), "______C_evil____" + std::string(48, 'x'));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(names[0][64]))); // the date follows
    // Nothing was written anywhere else.
    std::vector<std::string> everything;
    // Walks the whole working folder: only DATA, DATA/saves and the one save exist.
    for (const auto& e : fs::recursive_directory_iterator("."))
        everything.push_back(e.path().string());
    EXPECT_EQ(everything.size(), 3u); // DATA, DATA/saves and the save
    ASSERT_EQ(SaveList.Count(), 1);
    // The list shows the name from the header, not the file name.
    EXPECT_EQ(SaveList.First()->Name, hostile);
}

TEST_F(SavesTest, ASaveThatCannotBeWrittenKeepsTheOldSaveAndTheCampaign) {
    for (SaveWriter failing : {CannotOpen, FailsAtClose}) {
        SmallLeague();
        // Each pass first writes a good save with the default writer, then changes the money so
        // that any written save would differ from old.txt.
        SetSaveWriter(nullptr);
        ASSERT_TRUE(SaveGame(SAVEPATH + "old.txt", STAMP));
        const std::string old = Bytes(SaveFolder() / "old.txt");
        tSaves::Init(SAVEPATH);
        PlayerTeam->Money = 1; // the campaign has moved on since

        SetSaveWriter(failing);
        // Both the overwrite of the listed save and a new save fail. The folder, the old bytes and
        // the list stay unchanged, a popup reports the failure, and the campaign keeps its money
        // of 1.
        EXPECT_FALSE(OverwriteSave(*SaveList.First()));
        EXPECT_FALSE(SaveCampaign());
        EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"old.txt"});
        EXPECT_EQ(Bytes(SaveFolder() / "old.txt"), old);
        EXPECT_EQ(SaveList.Count(), 1);
        EXPECT_GE(PopUpList.Count(), 1);
        ASSERT_TRUE(PlayerTeam);
        EXPECT_EQ(PlayerTeam->Money, 1);

        // Cleared so the next pass starts with an empty folder, no popups and no league.
        PopUpList.Clear();
        fs::remove(SaveFolder() / "old.txt");
        ForgetLeague();
    }
}

TEST_F(SavesTest, OverwriteReplacesTheOldSaveByANewOne) {
    SmallLeague();
    // An older stamp, so the overwrite's new file name and date must differ from it.
    ASSERT_TRUE(SaveGame(SAVEPATH + "PlayerTeam01.Jan.2020.00.00.00.txt",
                         DateAndTime{"01 Jan 2020", "00:00:00"}));
    tSaves::Init(SAVEPATH);
    PlayerTeam->Money = 99;
    // The overwrite writes a new save under a new name and removes the old one, leaving one entry.
    ASSERT_TRUE(OverwriteSave(*SaveList.First()));
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_NE(SaveList.First()->File, "PlayerTeam01.Jan.2020.00.00.00.txt");
    EXPECT_NE(SaveList.First()->Date, "01 Jan 2020");
    // The league is forgotten so the loaded money of 99 can only come from the new file.
    ForgetLeague();
    ASSERT_TRUE(LoadSave(*SaveList.First()));
    EXPECT_EQ(PlayerTeam->Money, 99);
}

// Names a hostile file author may give an entry of the save folder, each next to an empty
// folder "a" and a link, so that joined to the folder's path they would reach the game's data.
class HostileSaveNamesTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        // A data file outside the save folder that the odd names point toward; DataIntact checks
        // that it is unchanged.
        WriteBytes("DATA/characters.ini", "[human]\n");
        SmallLeague();
        ASSERT_TRUE(SaveGame(SAVEPATH + "good.txt", STAMP));
        fs::create_directory(SaveFolder() / "a");
        // The first three names become copies of a real save and the fourth a link out of the
        // folder. The fifth contains a slash, so it exists only as an entry handed to the calls.
        for (const std::string& name : {NAMES[0], NAMES[1], NAMES[2]})
            fs::copy_file(SaveFolder() / "good.txt", SaveFolder() / name);
        fs::create_symlink("../characters.ini", SaveFolder() / NAMES[3]);
    }
    static bool DataIntact() { return Bytes("DATA/characters.ini") == "[human]\n"; }
    static tSaves Entry(const std::string& name) {
        tSaves save;
        save.File = name;
        return save;
    }
    static inline const std::string NAMES[] = {"a\\..\\..\\characters.ini", "..\\characters.ini",
                                               "bad\x01name.txt", "link.txt", "../characters.ini"};
};

TEST_F(HostileSaveNamesTest, TheListShowsOnlyPlainNamesOfFiles) {
    // Only good.txt is listed; the backslash names, the control byte and the link keep the others
    // out.
    tSaves::Init(SAVEPATH);
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_EQ(SaveList.First()->File, "good.txt");
}

TEST_F(HostileSaveNamesTest, DeleteOverwriteAndLoadTouchNothingOutsideTheFolder) {
    for (const std::string& name : NAMES) {
        const tSaves entry = Entry(name);
        auto listed = std::make_shared<tSaves>(entry);
        // The list holds only this entry, so Remove acts on it and on nothing else.
        SaveList.Clear();
        SaveList.AddLast(listed);
        listed->Remove();
        EXPECT_TRUE(DataIntact()) << name;
        // Loading is refused, and the running campaign stays.
        EXPECT_FALSE(LoadSave(entry)) << name;
        EXPECT_TRUE(PlayerTeam) << name;
        ASSERT_TRUE(OverwriteSave(entry)) << name; // the new save is written all the same
        EXPECT_TRUE(DataIntact()) << name;
        PopUpList.Clear();
    }
    // Every hostile entry is still there, beside the good save and the new ones.
    for (const std::string& name : {NAMES[0], NAMES[1], NAMES[2]})
        EXPECT_TRUE(fs::is_regular_file(SaveFolder() / name)) << name;
    EXPECT_TRUE(fs::is_symlink(SaveFolder() / NAMES[3]));
    EXPECT_TRUE(fs::is_directory(SaveFolder() / "a"));
}

TEST_F(HostileSaveNamesTest, TheStartUpRemovesOnlyTheGamesOwnTemporaries) {
    // Another game sharing the folder may be writing a save right now: its temporary stays
    // while that game runs, and goes once it has ended.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // Temporaries carry the writer's pid. The test's parent is still running, so its temporary
    // must stay.
    const std::string running =
        "Team13.Dec.2026.15.22.28.txt." + std::to_string(getppid()) + "-0badf00d.tmp";
    const std::string ended =
        "Team13.Dec.2026.15.22.28.txt." + std::to_string(gone) + "-0badf00d.tmp";
    WriteBytes(SaveFolder() / running, "");
    WriteBytes(SaveFolder() / ended, "");
    // This temporary without a pid is removed, while notes.tmp, the backslash name and the link
    // all stay.
    WriteBytes(SaveFolder() / "PlayerTeam13.Dec.2026.15.22.28-2.txt.tmp", "");
    WriteBytes(SaveFolder() / "notes.tmp", "mine");
    WriteBytes(SaveFolder() / "a\\..\\..\\characters.txt.tmp", "");
    fs::create_symlink("../characters.ini", SaveFolder() / "x.txt.tmp");
    StartSaves();
    EXPECT_TRUE(DataIntact());
    EXPECT_FALSE(fs::exists(SaveFolder() / "PlayerTeam13.Dec.2026.15.22.28-2.txt.tmp"));
    EXPECT_TRUE(fs::exists(SaveFolder() / "notes.tmp"));
    EXPECT_TRUE(fs::exists(SaveFolder() / "a\\..\\..\\characters.txt.tmp"));
    EXPECT_TRUE(fs::is_symlink(SaveFolder() / "x.txt.tmp"));
    EXPECT_TRUE(fs::exists(SaveFolder() / running));
    EXPECT_FALSE(fs::exists(SaveFolder() / ended));
}

TEST_F(HostileSaveNamesTest, ALinkWhereANewSaveGoesIsNotWrittenThrough) {
    const std::string taken = NewSaveFile("PlayerTeam", STAMP);
    const std::string name = taken.substr(SAVEPATH.size());
    // A dangling link where the first name's temporary would go.
    fs::create_symlink("../planted.txt", SaveFolder() / (name + ".tmp")); // a link to nothing
    // The save lands under the "-2" name as a regular file, and nothing appears at the link's
    // target.
    ASSERT_TRUE(SaveGame(NewSaveFile("PlayerTeam", STAMP), STAMP));
    EXPECT_FALSE(fs::exists("DATA/planted.txt"));
    EXPECT_TRUE(fs::is_regular_file(SaveFolder() / (name.substr(0, name.size() - 4) + "-2.txt")));
}

TEST_F(SavesTest, ASaveFolderThatIsALinkToAnotherFolderIsUsedThroughIt) {
    SmallLeague();
    fs::remove_all(SaveFolder());
    fs::create_directories("elsewhere/saves");
    // The save folder itself is a link to a folder given by an absolute path.
    fs::create_symlink(fs::absolute("elsewhere/saves"), SaveFolder());
    WriteBytes("elsewhere/saves/Team13.Dec.2026.15.22.28.txt.tmp", "");
    // Start-up removes the temporary through the link.
    StartSaves();
    EXPECT_FALSE(fs::exists("elsewhere/saves/Team13.Dec.2026.15.22.28.txt.tmp"));
    ASSERT_TRUE(SaveCampaign());
    ASSERT_EQ(SaveList.Count(), 1);
    PlayerTeam->Money = 5;
    ASSERT_TRUE(OverwriteSave(*SaveList.First()));
    ASSERT_EQ(SaveList.Count(), 1);
    PlayerTeam->Money = 6;
    // Loading restores 5, the money of the overwritten save.
    ASSERT_TRUE(LoadSave(*SaveList.First()));
    EXPECT_EQ(PlayerTeam->Money, 5);
    SaveList.First()->Remove();
    // Removing the save empties the target folder but keeps the link itself.
    EXPECT_TRUE(fs::is_symlink(SaveFolder()));
    EXPECT_TRUE(fs::is_empty("elsewhere/saves"));
}

TEST_F(SavesTest, RemoveDeletesTheSaveAndItsEntry) {
    SmallLeague();
    ASSERT_TRUE(SaveGame(SAVEPATH + "a.txt", STAMP));
    ASSERT_TRUE(SaveGame(SAVEPATH + "b.txt", STAMP));
    tSaves::Init(SAVEPATH);
    // The first entry in name order is a.txt; removing it deletes both the file and its entry.
    SaveList.First()->Remove();
    ASSERT_EQ(SaveList.Count(), 1);
    EXPECT_EQ(SaveList.First()->File, "b.txt");
    EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"b.txt"});
}

} // namespace
