#include "trundell/levels.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/ini.h"
#include "platform/files.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

// While it lives, no file of this process grows past the limit: writes beyond it fail, as on
// a full disk, even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN); // a failed write, not the end of the process
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
};

// The player's data folder is the given one while this lives (all tests of a program share
// one process and its environment), and the one before it afterwards.
class DataHome {
  public:
    explicit DataHome(const std::filesystem::path& folder) {
        const char* old = std::getenv("XDG_DATA_HOME");
        old_ = old ? std::optional<std::string>(old) : std::nullopt;
        std::filesystem::create_directories(folder / "trundell");
        setenv("XDG_DATA_HOME", std::filesystem::absolute(folder).c_str(), 1);
    }
    ~DataHome() {
        if (old_)
            setenv("XDG_DATA_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

  private:
    std::optional<std::string> old_;
};

class TrundellLevels : public TrundellTest {
  protected:
    static void LoadLevels(const std::string& text) {
        WriteText("levels.ini", text);
        LevelTemplates::Load("levels.ini");
        BuildLevelTable();
    }
    static std::vector<int> ListedNumbers() {
        std::vector<int> numbers;
        for (auto r : LevelTemplateList.Each()) numbers.push_back(r->number);
        return numbers;
    }
    static std::string Text(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The progress file as bytes.
    static std::vector<uint8_t> SaveBytes(const std::string& file = "save.txt") {
        StreamPtr in = ReadFile(file);
        std::vector<uint8_t> bytes;
        while (in && !in->Eof()) bytes.push_back(in->ReadByte());
        return bytes;
    }
    // A progress file: the signature, then one (filler, flag) record per flag.
    static void WriteSave(int signature, const std::vector<int>& flags, int extraBytes = 0,
                          const std::string& file = "save.txt") {
        StreamPtr out = WriteFile(file);
        out->WriteInt(signature);
        for (int flag : flags) {
            out->WriteInt(77);
            out->WriteByte(flag);
        }
        for (int i = 0; i < extraBytes; i++) out->WriteByte(9);
        ASSERT_TRUE(out->Close());
    }
};

TEST_F(TrundellLevels, SectionHeadersBecomeNumberedRecords) {
    LoadLevels("[1]\n"
               "skyr = 10\nskyG=11\nSKYB=12\nseed=111\nfinallevel=4\n"
               "1melee=2\n1ranged=3\n3Thrower=1\n2timer=300\n10ranged=9\n"
               "[2] \n"
               "skyr=20\nseed=222\n"
               "[ 3 ]\n"
               "skyr=30\nseed=333\n"
               "[abc]\n"
               "seed=5\n");
    // Each record went to the front of the list.
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(LevelAmount, 4);
    ASSERT_EQ(Levels.size(), 6u);
    EXPECT_EQ(LevelPassed, std::vector<Byte>(5, 0));

    const LevelTemplates& one = *Levels[1];
    EXPECT_EQ(one.skyR, 10);
    EXPECT_EQ(one.skyG, 11);
    EXPECT_EQ(one.skyB, 12);
    EXPECT_EQ(one.Seed, 111);
    EXPECT_EQ(one.FinalLevel, 4);
    EXPECT_EQ(one.Melee[1], 2);
    EXPECT_EQ(one.Ranged[1], 3);
    EXPECT_EQ(one.Thrower[3], 1);
    EXPECT_EQ(one.Timer[2], 300);
    EXPECT_EQ(one.Ranged[10], 9);
    EXPECT_EQ(one.Melee[3], 0) << "a missing key reads 0";
    EXPECT_EQ(one.Timer[4], 0);

    // "[2] " is a level, but the lookups want the header as a whole line: every value 0.
    ASSERT_NE(Levels[2], nullptr);
    EXPECT_EQ(Levels[2]->number, 2);
    EXPECT_EQ(Levels[2]->skyR, 0);
    EXPECT_EQ(Levels[2]->Seed, 0);
    // "[ 3 ]" names " 3 ", which reads as 3 and is found as it stands.
    ASSERT_NE(Levels[3], nullptr);
    EXPECT_EQ(Levels[3]->Seed, 333);
    EXPECT_EQ(Levels[3]->skyR, 30);
    // "[abc]" is number 0, counted but never played; level 4 has no section.
    EXPECT_EQ(Levels[0], nullptr);
    EXPECT_FALSE(LevelExists(4));
    EXPECT_TRUE(LevelExists(0));
    EXPECT_TRUE(LevelExists(3));
}

TEST_F(TrundellLevels, NumbersOutsideTheLevelsAreLeftOutOfTheTable) {
    struct Case {
        const char* file;
        int amount;
        std::vector<bool> exists; // levels 1..amount
    };
    const Case cases[] = {
        {"[1]\nseed=1\n[2]\nseed=2\n", 2, {true, true}},
        {"[1]\n[7]\n[-2]\n", 3, {true, false, false}},
        {"[3]\n[2]\n[1]\n", 3, {true, true, true}},
        {"[4]\n", 1, {false}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        LevelTemplateList.Clear();
        LoadLevels(c.file);
        EXPECT_EQ(LevelAmount, c.amount) << c.file;
        EXPECT_EQ(LevelPassed.size(), static_cast<size_t>(c.amount + 1)) << c.file;
        for (int i = 1; i <= c.amount; i++)
            EXPECT_EQ(LevelExists(i), c.exists[i - 1]) << c.file << " level " << i;
        EXPECT_FALSE(LevelExists(c.amount + 1)) << c.file;
    }
}

TEST_F(TrundellLevels, AByteOrderMarkDoesNotHideTheFirstLevel) {
    LoadLevels("\xEF\xBB\xBF[1]\r\nseed=7\r\n[2]\r\nseed=8\r\n");
    EXPECT_EQ(LevelAmount, 2);
    ASSERT_TRUE(LevelExists(1));
    EXPECT_EQ(Levels[1]->Seed, 7);
    EXPECT_EQ(Levels[2]->Seed, 8);
}

TEST_F(TrundellLevels, AMissingLevelFileStopsNamingIt) {
    try {
        LevelTemplates::Load("levels.ini");
        ADD_FAILURE() << "no stop";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("levels.ini"), std::string::npos) << e.what();
    }
}

TEST_F(TrundellLevels, ProgressFileRoundTrip) {
    LoadLevels("[1]\n[2]\n[3]\n");
    LevelPassed = {1, 0, 1, 1};
    SaveLevelPassed("save.txt");
    const auto bytes = SaveBytes();
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<uint8_t>{0xEA, 0xF4, 0xAC, 0x09}));
    const int flagAt[] = {8, 13, 18, 23};
    const int expected[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(bytes[flagAt[i]], expected[i]) << "level " << i;
        const int filler = bytes[4 + 5 * i] | bytes[5 + 5 * i] << 8 | bytes[6 + 5 * i] << 16 |
                           bytes[7 + 5 * i] << 24;
        EXPECT_GE(filler, 1);
        EXPECT_LE(filler, 255);
    }
    LevelPassed.assign(4, 0);
    LoadLevelPassed("save.txt");
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 0, 1, 1}));
}

TEST_F(TrundellLevels, ProgressFilesAsFound) {
    struct Case {
        const char* what;
        int signature;
        std::vector<int> flags;
        int extraBytes;
        std::vector<Byte> passed; // 4 levels
    };
    const Case cases[] = {
        {"exact", LEVEL_FILE_SIGNATURE, {1, 1, 0, 1}, 0, {1, 1, 0, 1}},
        {"wrong signature", 12345, {1, 1, 1, 1}, 0, {0, 0, 0, 0}},
        {"fewer records", LEVEL_FILE_SIGNATURE, {1, 1}, 0, {1, 1, 0, 0}},
        // A record cut inside its filler reads as a level not passed.
        {"short record", LEVEL_FILE_SIGNATURE, {1}, 3, {1, 0, 0, 0}},
        {"any non-zero flag counts", LEVEL_FILE_SIGNATURE, {7, 0, 255, 0}, 0, {7, 0, 255, 0}},
        // Saved for a longer level list: the levels that exist take their flags.
        {"longer file", LEVEL_FILE_SIGNATURE, {1, 0, 1, 1, 1, 1, 1}, 2, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        LevelPassed.assign(4, 0);
        WriteSave(c.signature, c.flags, c.extraBytes);
        LoadLevelPassed("save.txt");
        EXPECT_EQ(LevelPassed, c.passed) << c.what;
    }
    std::filesystem::remove("save.txt");
    LevelPassed.assign(4, 0);
    LoadLevelPassed("save.txt");
    EXPECT_EQ(LevelPassed, std::vector<Byte>(4, 0)) << "no file";
}

TEST_F(TrundellLevels, AProgressFileThatCannotBeWrittenIsSkipped) {
    LoadLevels("[1]\n");
    LevelPassed = {1, 0};
    EXPECT_FALSE(SaveLevelPassed("no such folder/save.txt"));
    EXPECT_FALSE(std::filesystem::exists("no such folder"));
    MarkLevelPassed(1);
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 1}));
    EXPECT_TRUE(PopUpList.Empty());
    // A folder in the way of the file: the flags stay set for the run, and the folder, no
    // progress file, is moved aside whole before the file is written.
    std::filesystem::remove("save.txt");
    std::filesystem::create_directory("save.txt");
    WriteText("save.txt/inside", "x");
    LevelPassed = {0, 0};
    EXPECT_NO_THROW(MarkLevelPassed(0));
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 0}));
    EXPECT_EQ(Text("save.txt.unreadable/inside"), "x");
    EXPECT_TRUE(std::filesystem::is_regular_file("save.txt"));
}

// The player is told, as a failed campaign save tells him in Kelmora, and the old file stays
// whole: the new one is written beside it and renamed over it only when all of it is written.
TEST_F(TrundellLevels, AFailedProgressWriteTellsThePlayerAndKeepsTheOldFile) {
    LoadLevels("[1]\n[2]\n");
    LevelPassed = {1, 0, 0};
    ASSERT_TRUE(SaveLevelPassed("save.txt"));
    const auto old = SaveBytes();
    // Files may grow to 8 bytes only, as on a full disk: nothing can be written whole.
    FileSizeLimit full(8);
    MarkLevelPassed(1);
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 1, 0}));
    EXPECT_EQ(SaveBytes(), old);
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt,
              "Your progress could not be saved. The old progress file was kept.");
    EXPECT_EQ(PopUpList.First()->answers[0], "OK");
    EXPECT_EQ(PopUpList.First()->answers[1], "");
    EXPECT_EQ(PopUpList.First()->id, POPUP_TEXT);
    // A new player has no old file to keep.
    PopUpList.Clear();
    std::filesystem::remove("save.txt");
    MarkLevelPassed(2);
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "Your progress could not be saved.");
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

// Two games writing one progress file at once (two game folders linked to one data folder):
// whenever it is read, it is one game's file, whole (its levels, or once each has read the
// other's, both's), and no temporary is left behind.
TEST_F(TrundellLevels, TwoGamesWritingProgressAtOnceLeaveOneWholeFile) {
    LoadLevels("[1]\n[2]\n[3]\n[4]\n[5]\n[6]\n");
    const std::vector<std::vector<Byte>> games = {{1, 1, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 1}};
    std::vector<pid_t> children;
    for (const auto& flags : games) {
        LevelPassed = flags;
        ASSERT_TRUE(SaveLevelPassed("save.txt"));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < 400; i++) failed += SaveLevelPassed("save.txt") ? 0 : 1;
            _exit(failed > 255 ? 255 : failed);
        }
        children.push_back(pid);
    }
    std::vector<int> statuses(children.size(), -1);
    auto running = [&] {
        bool any = false;
        for (size_t i = 0; i < children.size(); i++)
            if (statuses[i] == -1 && waitpid(children[i], &statuses[i], WNOHANG) == 0) {
                statuses[i] = -1;
                any = true;
            }
        return any;
    };
    const std::vector<Byte> both = {1, 1, 1, 0, 1, 0, 1};
    int reads = 0, damaged = 0;
    for (bool more = true; more; reads++) {
        more = running();
        LevelPassed.assign(7, 9);
        EXPECT_EQ(LoadLevelPassed("save.txt"), "");
        damaged += SaveBytes().size() != 39u ||
                   (LevelPassed != games[0] && LevelPassed != games[1] && LevelPassed != both);
    }
    EXPECT_EQ(damaged, 0) << "of " << reads << " reads";
    for (int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(LevelPassed, both);
    EXPECT_EQ(LoadDir("."), (std::vector<std::string>{".save.txt.lock", "levels.ini", "save.txt"}));
}

// Copies of the game that pass levels at once each write what the file holds besides their
// own: however their writes fall, the file ends with every level any of them passed.
TEST_F(TrundellLevels, CopiesPassingLevelsAtOnceKeepEveryLevel) {
    std::string levels;
    for (int i = 1; i <= MAX_LEVELS; i++) levels += "[" + std::to_string(i) + "]\n";
    LoadLevels(levels);
    constexpr int COPIES = 2;
    for (int round = 0; round < 5; round++) {
        std::filesystem::remove("save.txt");
        std::vector<pid_t> copies;
        for (int copy = 0; copy < COPIES; copy++) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each copy passes its own levels, one after another, writing each at once.
                int failed = 0;
                for (int i = 1 + copy; i <= MAX_LEVELS; i += COPIES) {
                    LevelPassed[i] = 1;
                    failed += SaveLevelPassed("save.txt") ? 0 : 1;
                }
                _exit(failed);
            }
            copies.push_back(pid);
        }
        for (const pid_t pid : copies) {
            int status = -1;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        LevelPassed.assign(MAX_LEVELS + 1, 0);
        EXPECT_EQ(LoadLevelPassed("save.txt"), "");
        std::vector<int> lost;
        for (int i = 1; i <= MAX_LEVELS; i++)
            if (!LevelPassed[i]) lost.push_back(i);
        EXPECT_EQ(lost, std::vector<int>{}) << "round " << round;
        EXPECT_EQ(LevelPassed[0], 0) << "round " << round;
        EXPECT_EQ(SaveBytes().size(), 4u + 5u * (MAX_LEVELS + 1));
        LevelPassed.assign(MAX_LEVELS + 1, 0);
    }
}

// Copy B of the game passes a level while copy A runs, and A then passes another: A's write
// keeps B's level, and A's menu shows it too. The layout stays: one record per level of A's
// list, a longer file's records beyond them kept as they were.
TEST_F(TrundellLevels, ALevelAnotherCopyPassedIsKept) {
    LoadLevels("[1]\n[2]\n[3]\n");
    EXPECT_EQ(LoadLevelPassed("save.txt"), "");    // A starts as a new player
    WriteSave(LEVEL_FILE_SIGNATURE, {1, 0, 1, 0}); // B passed the tutorial and level 2
    MarkLevelPassed(1);
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 1, 1, 0}));
    LevelPassed.assign(4, 0);
    LoadLevelPassed("save.txt");
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 1, 1, 0}));
    EXPECT_EQ(SaveBytes().size(), 24u);
    // A copy with a longer level list wrote level 5 as well.
    WriteSave(LEVEL_FILE_SIGNATURE, {0, 0, 0, 0, 0, 1}, 2);
    const auto longer = SaveBytes();
    MarkLevelPassed(3);
    const auto written = SaveBytes();
    ASSERT_EQ(written.size(), longer.size());
    EXPECT_TRUE(std::equal(longer.begin() + 24, longer.end(), written.begin() + 24));
    for (int i = 0; i < 4; i++) EXPECT_EQ(written[8 + 5 * i], 1) << "level " << i;
}

// A game that ended half-way through a progress write left its temporary beside the file the
// link leads to: the next start removes it, but not that of a game still writing.
TEST_F(TrundellLevels, TheStartRemovesOnlyTemporariesOfEndedWrites) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n");
    const DataHome home("player");
    fs::create_symlink("player/trundell/save.txt", "save.txt");
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string left = "player/trundell/save.txt." + std::to_string(gone) + "-0badf00d.tmp";
    const std::string writing =
        "player/trundell/save.txt." + std::to_string(getppid()) + "-0badf00d.tmp";
    for (const std::string& name : {left, writing, std::string("player/trundell/other.txt.tmp")})
        WriteText(name, "");
    EXPECT_EQ(LoadLevelPassed("save.txt"), "");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_TRUE(fs::exists("player/trundell/other.txt.tmp"));
}

// The set-up links "save.txt" to the player's data folder: the write follows the link, so the
// link stays and its target, present or not yet, gets the progress. The link may spell the
// folder any way that leads there.
TEST_F(TrundellLevels, ALinkedProgressFileStaysALinkAndItsTargetIsWritten) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n");
    const DataHome home("player/data");
    fs::create_directory_symlink(fs::absolute("player/data"), "another spelling");
    for (const fs::path& target : {fs::absolute("player/data/trundell/save.txt"),
                                   fs::path("../player/data/trundell/save.txt"),
                                   fs::path("../another spelling/trundell/./save.txt")}) {
        const std::string what = target.string();
        fs::remove_all("linked");
        fs::create_directory("linked");
        fs::remove("player/data/trundell/save.txt");
        const fs::path link = "linked/save.txt";
        fs::create_symlink(target, link);
        for (const std::vector<Byte>& flags : {std::vector<Byte>{1, 0, 0}, {1, 1, 0}}) {
            LevelPassed = flags;
            EXPECT_TRUE(SaveLevelPassed(link.string())) << what;
            EXPECT_TRUE(fs::is_symlink(link)) << what;
            LevelPassed.assign(3, 0);
            EXPECT_EQ(LoadLevelPassed(link.string()), "") << what;
            EXPECT_EQ(LevelPassed, flags) << what;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("player/data/trundell/save.txt")));
        EXPECT_EQ(LoadDir("linked"), std::vector<std::string>{"save.txt"}) << what;
    }
    // A loop of links is no progress file: nothing is written through it; the link itself is
    // moved aside before the file is written.
    fs::create_symlink("loop_b", "loop_a");
    fs::create_symlink("loop_a", "loop_b");
    EXPECT_TRUE(SaveLevelPassed("loop_a"));
    EXPECT_EQ(fs::read_symlink("loop_a.unreadable"), "loop_b");
    EXPECT_EQ(fs::read_symlink("loop_b"), "loop_a");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("loop_a")));
}

// Nothing but the player's own progress file is ever renamed, created or written: a link at
// "save.txt" that leads anywhere but to the data folder's file, an entry of another kind, or a
// data folder's "save.txt" that is not a file is moved aside itself, in its own folder, and
// named at start; the next level passed writes the file where it belongs. What such an entry
// led to stays as it was (here a named pipe stands for a device such as /dev/zero).
TEST_F(TrundellLevels, OnlyThePlayersProgressFileIsEverWritten) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n");
    const struct {
        const char* what;
        std::function<void()> make; // in the working folder, with "home/trundell" the data folder
        const char* kept;           // where the entry goes
        const char* written;        // where the next level passed goes
    } cases[] = {
        {"a link to a named pipe", [] { fs::create_symlink("outside/pipe", "save.txt"); },
         "save.txt.unreadable", "save.txt"},
        {"a link to a progress file elsewhere",
         [] { fs::create_symlink(fs::absolute("outside/save.txt"), "save.txt"); },
         "save.txt.unreadable", "save.txt"},
        {"a link to a folder", [] { fs::create_symlink("outside/folder", "save.txt"); },
         "save.txt.unreadable", "save.txt"},
        {"a loop of links",
         [] {
             fs::create_symlink("loop", "save.txt");
             fs::create_symlink("save.txt", "loop");
         },
         "save.txt.unreadable", "save.txt"},
        {"a folder", [] { fs::create_directory("save.txt"); }, "save.txt.unreadable", "save.txt"},
        {"a data folder's file that is a link to a named pipe",
         [] {
             fs::create_symlink(fs::absolute("home/trundell/save.txt"), "save.txt");
             fs::create_symlink(fs::absolute("outside/pipe"), "home/trundell/save.txt");
         },
         "home/trundell/save.txt.unreadable", "home/trundell/save.txt"},
    };
    for (const auto& c : cases) {
        const std::string what = c.what;
        for (const char* entry : {"save.txt", "save.txt.unreadable", "loop", "home", "outside"})
            fs::remove_all(entry);
        const DataHome home("home"); // a data folder of the case's own
        fs::create_directories("outside/folder");
        ASSERT_EQ(::mkfifo("outside/pipe", 0644), 0);
        WriteSave(LEVEL_FILE_SIGNATURE, {1, 1, 1}, 0, "outside/save.txt");
        const auto outside = SaveBytes("outside/save.txt");
        c.make();
        const bool wasLink = fs::is_symlink(
            c.kept == std::string("save.txt.unreadable") ? "save.txt" : "home/trundell/save.txt");
        LevelPassed.assign(3, 0);
        std::string note = LoadLevelPassed("save.txt");
        EXPECT_EQ(LevelPassed, std::vector<Byte>(3, 0)) << what;
        note.erase(std::remove(note.begin(), note.end(), ' '), note.end());
        EXPECT_NE(note.find(fs::absolute(c.kept).string()), std::string::npos) << what << note;
        EXPECT_EQ(fs::is_symlink(c.kept), wasLink) << what << ": the entry itself is kept";
        MarkLevelPassed(1);
        EXPECT_TRUE(PopUpList.Empty()) << what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.written))) << what;
        EXPECT_EQ(SaveBytes(c.written).size(), 19u) << what;
        // Outside the two folders, nothing was renamed, created or written.
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status("outside/pipe"))) << what;
        EXPECT_EQ(SaveBytes("outside/save.txt"), outside) << what;
        EXPECT_EQ(LoadDir("outside"), (std::vector<std::string>{"folder", "pipe", "save.txt"}))
            << what;
        EXPECT_TRUE(LoadDir("outside/folder").empty()) << what;
    }
}

// A progress file that cannot be read is kept aside before any write could replace it, and the
// player is told where; a new player's missing file (or link to a data folder's file not made
// yet) is no such file.
TEST_F(TrundellLevels, AnUnreadableProgressFileIsKeptAsideAndNamed) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n");
    const DataHome home("player");
    auto bad = [] { WriteSave(12345, {1, 1, 1}); };
    const struct {
        const char* what;
        std::function<void()> make;
        const char* kept; // where it goes, "" when it stays
    } cases[] = {
        {"another signature", bad, "save.txt.unreadable"},
        {"empty", [] { WriteText("save.txt", ""); }, "save.txt.unreadable"},
        {"larger than any file the game reads",
         [] {
             WriteSave(LEVEL_FILE_SIGNATURE, {1, 1, 1});
             fs::resize_file("save.txt", MAX_FILE_BYTES + 1); // sparse: no disk space taken
         },
         "save.txt.unreadable"},
        {"a named pipe", [] { ASSERT_EQ(::mkfifo("save.txt", 0644), 0); }, "save.txt.unreadable"},
        {"a link to a data folder's file of another signature",
         [&] {
             bad();
             fs::rename("save.txt", "player/trundell/save.txt");
             fs::create_symlink("player/trundell/save.txt", "save.txt");
         },
         "player/trundell/save.txt.unreadable"},
        {"no file", [] {}, ""},
        {"a link to no file yet",
         [] { fs::create_symlink("player/trundell/save.txt", "save.txt"); }, ""},
        {"a folder", [] { fs::create_directory("save.txt"); }, "save.txt.unreadable"},
    };
    for (const auto& c : cases) {
        for (const char* entry : {"save.txt", "save.txt.unreadable", "player/trundell"})
            fs::remove_all(entry);
        fs::create_directory("player/trundell");
        c.make();
        const bool link = fs::is_symlink("save.txt");
        const std::string before = fs::is_regular_file("save.txt") ? Text("save.txt") : "";
        LevelPassed.assign(3, 0);
        std::string note = LoadLevelPassed("save.txt");
        EXPECT_EQ(LevelPassed, std::vector<Byte>(3, 0)) << c.what;
        if (*c.kept == 0) {
            EXPECT_EQ(note, "") << c.what;
            EXPECT_FALSE(fs::exists("save.txt.unreadable")) << c.what;
            continue;
        }
        // The note names the kept file by its full path, broken with spaces to fit the popup.
        note.erase(std::remove(note.begin(), note.end(), ' '), note.end());
        EXPECT_NE(note.find(fs::absolute(c.kept).string()), std::string::npos) << c.what << note;
        EXPECT_EQ(fs::exists(fs::symlink_status(c.kept)), true) << c.what;
        if (fs::is_regular_file(c.kept) && fs::file_size(c.kept) < 100) {
            EXPECT_EQ(Text(c.kept), before) << c.what;
        }
        EXPECT_EQ(fs::is_symlink("save.txt"), link) << c.what << ": a link stays";
        // The next level passed writes a new file and leaves the kept one as it was.
        MarkLevelPassed(1);
        EXPECT_TRUE(PopUpList.Empty()) << c.what;
        LevelPassed.assign(3, 0);
        EXPECT_EQ(LoadLevelPassed("save.txt"), "") << c.what;
        EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 1, 0})) << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.kept))) << c.what;
    }
    // A second unreadable file goes beside the first, never over it.
    fs::remove_all("save.txt");
    fs::remove_all("save.txt.unreadable");
    WriteText("save.txt.unreadable", "first");
    bad();
    EXPECT_NE(LoadLevelPassed("save.txt"), "");
    EXPECT_EQ(Text("save.txt.unreadable"), "first");
    EXPECT_TRUE(fs::is_regular_file("save.txt.unreadable-2"));
    EXPECT_FALSE(fs::exists("save.txt"));
}

// When the file cannot be moved aside (here every name it could take is taken), no write of
// the run replaces it, and the player is told both times.
TEST_F(TrundellLevels, AnUnreadableProgressFileThatCannotBeMovedIsNeverReplaced) {
    LoadLevels("[1]\n");
    for (int n = 1; n <= 1000; n++)
        WriteText("save.txt.unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n)), "");
    WriteSave(12345, {1, 1});
    const std::string old = Text("save.txt");
    const std::string note = LoadLevelPassed("save.txt");
    EXPECT_NE(note.find("nor moved aside"), std::string::npos) << note;
    MarkLevelPassed(1);
    EXPECT_EQ(Text("save.txt"), old);
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt,
              "Your progress could not be saved. The old progress file was kept.");
}

// What stands at a path, to tell afterwards that it is the same entry, wherever it went.
std::string EntryPrint(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
    if (fs::is_directory(status)) return "folder";
    if (fs::is_fifo(status)) return "named pipe";
    if (fs::is_character_file(status)) return "device";
    if (!fs::is_regular_file(status)) return "nothing";
    const auto size = fs::file_size(path);
    std::ifstream in(path, std::ios::binary);
    return "file of " + std::to_string(size) + " bytes" +
           (size < 100 ? ": " + std::string(std::istreambuf_iterator<char>(in), {}) : "");
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The only popup's text without spaces (where long paths are broken into rows); the list is
// emptied.
std::string OnlyPopupsText() {
    EXPECT_EQ(PopUpList.Count(), 1);
    if (PopUpList.Empty()) return "";
    const std::string text = WithoutSpaces(PopUpList.First()->txt);
    PopUpList.Clear();
    return text;
}

// A progress file that turns into something else during the run is no more written over than
// at start: the next level passed finds it under the lock, moves it aside as the start does and
// names where it went in a popup before it writes the new file; what cannot be moved aside stays
// as it is, and nothing is written.
TEST_F(TrundellLevels, ProgressThatTurnsUnreadableDuringTheRunIsMovedAsideBeforeAWrite) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n[3]\n");
    const std::string data = "home/trundell/save.txt";
    const struct {
        const char* what;
        std::function<void()> replace; // "save.txt" links to the data folder's file
        std::string kept;              // where the entry goes, "" when it stays
        std::string written;           // where the new progress goes, "" nowhere
        std::string told;              // in the popup, besides where it went
    } cases[] = {
        {"other bytes", [&] { WriteText(data, "GARB"); }, data + ".unreadable", data,
         "could no longer be read. It was kept as"},
        {"a file too large", [&] { fs::resize_file(data, MAX_FILE_BYTES + 1); },
         data + ".unreadable", data, "could no longer be read"},
        {"a named pipe",
         [&] {
             fs::remove(data);
             ASSERT_EQ(::mkfifo(data.c_str(), 0644), 0);
         },
         data + ".unreadable", data, "could no longer be read"},
        {"a folder",
         [&] {
             fs::remove(data);
             fs::create_directory(data);
         },
         data + ".unreadable", data, "could no longer be read"},
        {"a link in the data folder",
         [&] {
             fs::remove(data);
             fs::create_symlink(fs::absolute("outside/save.txt"), data);
         },
         data + ".unreadable", data, "could no longer be read"},
        {"a link elsewhere in the game folder",
         [] {
             fs::remove("save.txt");
             fs::create_symlink(fs::absolute("outside/save.txt"), "save.txt");
         },
         "save.txt.unreadable", "save.txt",
         "became a link to " + fs::absolute("outside/save.txt").string() +
             ", but this run's data folder is " + fs::absolute("home").string()},
        {"other bytes whose every aside name is taken",
         [&] {
             WriteText(data, "GARB");
             for (int n = 1; n <= 1000; n++)
                 WriteText(data + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n)), "");
         },
         "", "", "Your progress could not be saved. The old progress file was kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* entry : {"save.txt", "save.txt.unreadable", "home", "outside"})
            fs::remove_all(entry);
        const DataHome home("home"); // a data folder of the case's own
        fs::create_directory("outside");
        WriteSave(LEVEL_FILE_SIGNATURE, {1, 0, 0, 1}, 0, "outside/save.txt");
        const auto outside = SaveBytes("outside/save.txt");
        WriteSave(LEVEL_FILE_SIGNATURE, {0, 1, 1, 0}, 0, data);
        fs::create_symlink(fs::absolute(data), "save.txt");
        LevelPassed.assign(4, 0);
        ASSERT_EQ(LoadLevelPassed("save.txt"), "");
        ASSERT_EQ(LevelPassed, (std::vector<Byte>{0, 1, 1, 0}));

        c.replace();
        const std::string replaced = c.kept.empty() ? data : c.kept.substr(0, c.kept.rfind('.'));
        const std::string print = EntryPrint(replaced);
        MarkLevelPassed(3);
        const std::string note = OnlyPopupsText();
        EXPECT_NE(note.find(WithoutSpaces(c.told)), std::string::npos) << note;
        EXPECT_EQ(SaveBytes("outside/save.txt"), outside);
        if (c.kept.empty()) {
            EXPECT_EQ(EntryPrint(replaced), print) << "nothing is written over it";
            continue;
        }
        EXPECT_NE(note.find(fs::absolute(c.kept).string()), std::string::npos) << note;
        EXPECT_NE(note.find("savedinanewfile"), std::string::npos) << note;
        EXPECT_EQ(EntryPrint(c.kept), print) << "the entry itself, as it was";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.written)));
        LevelPassed.assign(4, 0);
        EXPECT_EQ(LoadLevelPassed("save.txt"), "");
        EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 1, 1, 1}));
    }
}

// A run with another data folder than the set-up's (another HOME or XDG_DATA_HOME) finds the
// link to the first one's progress file: it is kept aside as any link elsewhere, and the popup
// says where it leads and which data folder this run uses instead of "could not be read".
TEST_F(TrundellLevels, ALinkToAnotherDataFolderIsNamedWithTheFolderThisRunUses) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n");
    fs::create_directories("first/trundell");
    WriteSave(LEVEL_FILE_SIGNATURE, {0, 1, 1}, 0, "first/trundell/save.txt");
    const auto first = SaveBytes("first/trundell/save.txt");
    fs::create_symlink(fs::absolute("first/trundell/save.txt"), "save.txt");
    const DataHome second("second");
    LevelPassed.assign(3, 0);
    OpenPopup(LoadLevelPassed("save.txt"), {"OK"}, POPUP_TEXT);
    const std::string note = OnlyPopupsText();
    const std::string told =
        "Yourprogressfileisalinkto" + fs::absolute("first/trundell/save.txt").string() +
        ",butthisrun'sdatafolderis" + fs::absolute("second").string() +
        ",soeverylevelstartslocked.Thelinkwaskeptas" + fs::absolute("save.txt.unreadable").string();
    EXPECT_EQ(note, told);
    EXPECT_EQ(LevelPassed, std::vector<Byte>(3, 0));
    EXPECT_EQ(fs::read_symlink("save.txt.unreadable"), fs::absolute("first/trundell/save.txt"));
    EXPECT_EQ(SaveBytes("first/trundell/save.txt"), first);
}

// A lock file that no copy of the game can lock (a named pipe, a link, a folder, a device, a
// file it may not open) blocks every progress write: the popup names it and says what to do,
// and the lock, what it leads to and the progress stay as they were. A lock merely held by
// another copy past the wait has words of its own.
TEST_F(TrundellLevels, AProgressLockInTheWayIsNamedWithWhatToDo) {
    namespace fs = std::filesystem;
    LoadLevels("[1]\n[2]\n");
    const std::string lock = ".save.txt.lock";
    const struct {
        const char* fault;
        std::function<std::string()> make; // why the row cannot run here, "" when made
    } cases[] = {
        {"a named pipe, not a plain file",
         [&] { return ::mkfifo(lock.c_str(), 0644) == 0 ? "" : "no named pipe"; }},
        {"a symbolic link, not a plain file",
         [&] {
             WriteText("outside", "keep");
             fs::create_symlink("outside", lock);
             return "";
         }},
        {"a symbolic link, not a plain file", // to nothing
         [&] {
             fs::create_symlink("nothing", lock);
             return "";
         }},
        {"a folder, not a plain file",
         [&] {
             fs::create_directory(lock);
             return "";
         }},
        {"a device, not a plain file",
         [&] {
             return ::mknod(lock.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0
                        ? ""
                        : "no device can be made without root";
         }},
        {"a file that this game may not open",
         [&] {
             WriteText(lock, "");
             fs::permissions(lock, fs::perms::none);
             return ::geteuid() == 0 ? "root opens any file" : "";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        for (const char* entry : {".save.txt.lock", "outside", "nothing", "save.txt"})
            fs::remove_all(entry);
        WriteSave(LEVEL_FILE_SIGNATURE, {1, 0, 0});
        const auto progress = SaveBytes();
        const std::string cannot = c.make();
        if (!cannot.empty()) {
            std::cout << "[ skipped  ] the row of " << c.fault << ": " << cannot << "\n";
            continue;
        }
        const std::string print = EntryPrint(lock);
        LevelPassed = {1, 0, 0};
        MarkLevelPassed(1);
        const std::string note = OnlyPopupsText();
        EXPECT_EQ(note, WithoutSpaces("Your progress could not be saved: its lock file " +
                                      fs::absolute(lock).string() + " is " + c.fault +
                                      ". Remove it (it holds nothing; a plain file is made in "
                                      "its place)."));
        EXPECT_EQ(EntryPrint(lock), print);
        EXPECT_EQ(SaveBytes(), progress);
        EXPECT_FALSE(fs::exists("nothing"));
        if (fs::exists("outside")) {
            EXPECT_EQ(Text("outside"), "keep");
        }
        // Once it is removed, the next level passed saves this one too.
        fs::remove(lock);
        MarkLevelPassed(2);
        EXPECT_TRUE(PopUpList.Empty());
        LevelPassed.assign(3, 0);
        LoadLevelPassed("save.txt");
        EXPECT_EQ(LevelPassed, (std::vector<Byte>{1, 1, 1}));
    }
    // Another copy holds the lock for longer than the wait.
    fs::remove_all(lock);
    const auto progress = SaveBytes();
    const FileLock other(lock, 0);
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(ProgressSaveNote(SaveProgress("save.txt", 0)),
              "Your progress could not be saved now: another copy of the game is saving its own "
              "and has not finished. The next level you pass saves this one too.");
    EXPECT_EQ(SaveBytes(), progress);
}

// Every level costs 49 lookups that each read the whole file, and every enemy a physics body:
// 5,000 sections took minutes, and a wave of 100,000 goblins hung the game.
TEST_F(TrundellLevels, LevelFilesPastTheirBoundsStopNamingTheFile) {
    auto levels = [](int count, const std::string& keys = "") {
        std::string text;
        for (int i = 1; i <= count; i++) text += "[" + std::to_string(i) + "]\n" + keys;
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        const char* error; // "" when it loads
    } cases[] = {
        {"the most levels", levels(MAX_LEVELS), ""},
        {"a level too many", levels(MAX_LEVELS + 1), "more than 40 levels"},
        {"the largest wave", levels(2, "3melee=40\n3ranged=40\n3thrower=20\n"), ""},
        {"negative counts bring none", levels(1, "1melee=-5\n1ranged=100\n"), ""},
        {"a wave too large", levels(2, "3melee=40\n3ranged=40\n3thrower=21\n"),
         "a wave of 101 enemies in state 3"},
        {"the largest integer", levels(1, "1melee=2147483647\n1ranged=2147483647\n"),
         "a wave of 4294967294 enemies"},
        {"a line too long", "[1]\nseed=" + std::string(MAX_INI_LINE, '1') + "\n", "line 2"},
        {"UTF-16", std::string("[\0001\000]\000\n\000", 8), "UTF-16"},
    };
    for (const auto& c : cases) {
        LevelTemplateList.Clear();
        WriteText("levels.ini", c.text);
        std::string error;
        try {
            LevelTemplates::Load("levels.ini");
        } catch (const FatalError& e) {
            error = e.what();
        }
        if (*c.error == 0) {
            EXPECT_EQ(error, "") << c.what;
            continue;
        }
        EXPECT_NE(error.find("\"levels.ini\""), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
