// Safe writes beside other writers and hostile entries: temporaries of their own, new names
// taken in one step, leftovers removed only when their writer is gone, links followed to the
// file they lead to, and files moved aside without replacing anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "test_folders.h"

namespace {

namespace fs = std::filesystem;

class SafeWrites : public ::testing::Test {
  protected:
    void SetUp() override { dir = TestFolder("safe_writes"); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Names() const { return LoadDir(dir.string()); }
    static bool Write(const StreamPtr& out, const std::string& text) {
        if (!out) return false;
        out->WriteString(text);
        return out->Close();
    }
    fs::path dir;
};

// A process id that no process has: a child's, once it has ended and been waited for.
pid_t EndedProcess() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(SafeWrites, ANewFileNeverReplacesAnEntryOfItsName) {
    Put("outside.txt", "keep");
    Put("file.txt", "old");
    fs::create_symlink("outside.txt", dir / "link.txt");
    fs::create_symlink("nothing.txt", dir / "dangling.txt");
    fs::create_directory(dir / "folder.txt");
    for (const char* name : {"file.txt", "link.txt", "dangling.txt", "folder.txt"}) {
        StreamPtr out = WriteNewFile(At(name));
        ASSERT_TRUE(out) << name;
        out->WriteString("new");
        EXPECT_FALSE(out->Close()) << name;
        EXPECT_TRUE(out->NameTaken()) << name;
    }
    EXPECT_EQ(Text("file.txt"), "old");
    EXPECT_EQ(Text("outside.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir / "nothing.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));

    StreamPtr out = WriteNewFile(At("free.txt"));
    EXPECT_TRUE(Write(out, "new"));
    EXPECT_FALSE(out->NameTaken());
    EXPECT_EQ(Text("free.txt"), "new");
    // A write that fails for another reason does not say the name was taken.
    StreamPtr lost = WriteNewFile(At("gone/x.txt"));
    EXPECT_FALSE(lost);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.txt", "file.txt", "folder.txt",
                                                 "free.txt", "link.txt", "outside.txt"}))
        << "no temporary left";
}

// Each write has a temporary of its own: many open at once each put their own bytes in place.
TEST_F(SafeWrites, WritesOpenAtOnceKeepTheirOwnBytes) {
    std::vector<StreamPtr> outs;
    for (int i = 0; i < 20; i++) {
        outs.push_back(i % 2 ? WriteNewFile(At("new" + std::to_string(i)))
                             : WriteFileSafely(At("same")));
        ASSERT_TRUE(outs.back());
        outs.back()->WriteString(std::string(1000 + i, char('a' + i)));
    }
    EXPECT_EQ(Names().size(), 20u) << "one temporary each";
    for (const StreamPtr& out : outs) EXPECT_TRUE(out->Close());
    EXPECT_EQ(Text("same"), std::string(1018, char('a' + 18)));
    for (int i = 1; i < 20; i += 2)
        EXPECT_EQ(Text("new" + std::to_string(i)), std::string(1000 + i, char('a' + i)));
    EXPECT_EQ(Names().size(), 11u);
}

// The temporary's name cannot be guessed, but a child process forked after the parent's first
// write draws the same random part as the parent's next one: so the parent learns the child's
// next temporary name and plants a link there before the child writes.
TEST_F(SafeWrites, ATemporaryNeverGoesThroughALinkPlantedAtItsName) {
    Put("outside.txt", "keep");
    ASSERT_TRUE(Write(WriteFileSafely(At("warm")), "x")); // the random part is drawn from now on
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        char c;
        const bool told = read(go[0], &c, 1) == 1;
        _exit(told && Write(WriteFileSafely(At("save.txt")), "child") ? 0 : 1);
    }
    StreamPtr mine = WriteFileSafely(At("mine"));
    ASSERT_TRUE(mine);
    std::string temporary;
    for (const std::string& name : Names())
        if (IsTemporaryName(name)) temporary = name;
    const std::string random = temporary.substr(temporary.rfind('-'));
    const std::string planted = "save.txt." + std::to_string(child) + random;
    fs::create_symlink("outside.txt", dir / planted);
    ASSERT_EQ(write(go[1], "!", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Text("save.txt"), "child");
    EXPECT_EQ(Text("outside.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(dir / planted));
    EXPECT_TRUE(mine->Close());
}

TEST_F(SafeWrites, OnlyLeftoversOfEndedWritersAreRemoved) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getppid());
    const std::string mine = std::to_string(getpid());
    struct Case {
        const char* what;
        std::string name;
        bool removed;
        bool old = false; // written two hours ago
    };
    const Case cases[] = {
        {"its writer ended", "a.txt." + ended + "-0badf00d.tmp", true},
        {"an older version's", "b.txt.tmp", true},
        {"its writer still runs", "c.txt." + running + "-0badf00d.tmp", false},
        {"this process writes it", "d.txt." + mine + "-0badf00d.tmp", false},
        {"so old its process id was given again", "e.txt." + running + "-0badf00d.tmp", true, true},
        {"not for a file of ours", "notes.tmp", false},
        {"not a temporary", "f.txt", false},
    };
    for (const Case& c : cases) {
        Put(c.name, "x");
        if (c.old) {
            const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
            fs::last_write_time(dir / c.name, twoHoursAgo);
        }
    }
    fs::create_symlink("outside.txt", dir / ("g.txt." + ended + "-0badf00d.tmp"));
    RemoveLeftoverTemporaries(dir.string(), [](const std::string& file) {
        return file.size() > 4 && file.substr(file.size() - 4) == ".txt";
    });
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.what;
    EXPECT_TRUE(fs::is_symlink(dir / ("g.txt." + ended + "-0badf00d.tmp")));
}

TEST_F(SafeWrites, AWriteTargetFollowsLinksToTheirFile) {
    fs::create_directories(dir / "data");
    fs::create_symlink(fs::absolute(dir / "data" / "save.txt"), dir / "absolute");
    fs::create_symlink("data/save.txt", dir / "relative");
    fs::create_symlink("relative", dir / "chain");
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    const std::string file = (dir / "data" / "save.txt").string();
    EXPECT_EQ(WriteTarget(At("absolute")), fs::absolute(file).string());
    EXPECT_EQ(WriteTarget(At("relative")), (dir / "data/save.txt").string());
    EXPECT_EQ(WriteTarget(At("chain")), (dir / "data/save.txt").string());
    EXPECT_EQ(WriteTarget(At("plain")), At("plain"));
    EXPECT_EQ(WriteTarget(At("loop_a")), "");
    // Forty links in a row are followed; one more is taken for a loop.
    for (int i = 1; i <= 41; i++)
        fs::create_symlink("hop" + std::to_string(i - 1), dir / ("hop" + std::to_string(i)));
    EXPECT_EQ(WriteTarget(At("hop40")), At("hop0"));
    EXPECT_EQ(WriteTarget(At("hop41")), "");
}

TEST_F(SafeWrites, MovingAsideNeverReplacesAnything) {
    Put("save.txt", "first");
    Put("save.txt.kept-2", "taken");
    EXPECT_EQ(MoveAside(At("save.txt"), "kept"), At("save.txt.kept"));
    Put("save.txt", "second");
    EXPECT_EQ(MoveAside(At("save.txt"), "kept"), At("save.txt.kept-3"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
    EXPECT_EQ(MoveAside(At("pipe"), "kept"), At("pipe.kept"));
    fs::create_directory(dir / "folder");
    EXPECT_EQ(MoveAside(At("folder"), "kept"), "");
    EXPECT_EQ(MoveAside(At("missing"), "kept"), "");
    EXPECT_EQ(Text("save.txt.kept"), "first");
    EXPECT_EQ(Text("save.txt.kept-2"), "taken");
    EXPECT_EQ(Text("save.txt.kept-3"), "second");
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe.kept", "save.txt.kept",
                                                 "save.txt.kept-2", "save.txt.kept-3"}));
}

} // namespace
