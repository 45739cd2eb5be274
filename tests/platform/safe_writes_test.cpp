// Safe writes beside other writers and hostile entries: temporaries of their own, new names
// taken in one step, leftovers removed only when their writer is gone, entries moved aside
// without replacing anything, names that reach the disk before a write says it is done, and
// locks that no planted entry can stall.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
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

// A system call that fails in a child process: call nr, when its argument arg holds any bit of
// mask, fails with errno err (or, with TRAPPED, raises SIGSYS for a handler to answer).
struct Refusal {
    long nr;
    int arg;
    uint32_t mask;
    int err;
};
constexpr int TRAPPED = -1;

#if defined(__x86_64__)
constexpr uint32_t THIS_ARCH = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t THIS_ARCH = AUDIT_ARCH_AARCH64;
#endif

// Runs body in a forked child whose kernel refuses the calls as given, as a file system or a
// system that cannot do them would; the child's exit code (255 when the refusals could not be
// put in place).
int ExitCodeOfChildRefusing(const std::vector<Refusal>& refusals,
                            const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<sock_filter> f = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, THIS_ARCH, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
        for (const Refusal& r : refusals) {
            // The low half of the argument, where flags lie.
            const auto arg = static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * r.arg);
            f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
            f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(r.nr), 0, 3));
            f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, arg));
            f.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, r.mask, 0, 1));
            f.push_back(BPF_STMT(BPF_RET | BPF_K,
                                 r.err == TRAPPED
                                     ? SECCOMP_RET_TRAP
                                     : SECCOMP_RET_ERRNO |
                                           (static_cast<uint32_t>(r.err) & SECCOMP_RET_DATA)));
        }
        f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(f.size()), f.data()};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(255);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A write that says it is done has put the file's bytes and name on the disk: its data is synced
// before the rename (or link and unlink) that gives the name, its folder after it, and a sync
// that fails makes the write fail and leaves the old file whole. A file system that cannot sync
// folders at all, or cannot rename without replacing (then a hard link takes the name), still
// saves.
TEST_F(SafeWrites, AWriteIsDoneOnlyOnceItsNameIsOnTheDisk) {
    // Which succeed: the three writes, and a new file's write over a taken name saying so.
    constexpr int OLD_DONE = 1, NEW_DONE = 2, MOVED = 4, TAKEN_SAID = 8;
    constexpr int ALL = OLD_DONE | NEW_DONE | MOVED | TAKEN_SAID;
    const Refusal noRenameNoReplace{SYS_renameat2, 4, RENAME_NOREPLACE, EINVAL};
    const Refusal noFolderSync{SYS_fsync, 0, ~0u, EIO};
    const struct {
        const char* what;
        std::vector<Refusal> refusals;
        int done;
        bool named = true; // the writes gave their files the names, done or not
    } cases[] = {
        {"every call works", {}, ALL},
        {"renaming without replacing is not supported", {noRenameNoReplace}, ALL},
        {"folders cannot be synced on this file system", {{SYS_fsync, 0, ~0u, EINVAL}}, ALL},
        {"the folder sync fails", {noFolderSync}, TAKEN_SAID},
        {"the folder cannot be opened", {{SYS_openat, 2, O_DIRECTORY, EACCES}}, TAKEN_SAID},
        {"a hard link takes the name, and the folder sync fails",
         {noRenameNoReplace, noFolderSync},
         TAKEN_SAID},
        // A write whose bytes may not be on the disk never takes the name (so it cannot tell
        // whether the name was taken); moving aside writes no bytes.
        {"syncing the file's data fails", {{SYS_fdatasync, 0, ~0u, EIO}}, MOVED, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        Put("old.txt", "old");
        Put("aside.txt", "unreadable");
        const int code = ExitCodeOfChildRefusing(c.refusals, [&] {
            // The refusals hold: renameat2 is refused before it looks at its names.
            const bool renameRefused =
                syscall(SYS_renameat2, AT_FDCWD, "", AT_FDCWD, "", RENAME_NOREPLACE) != 0 &&
                errno == EINVAL;
            if (renameRefused != (c.refusals.size() > 0 && c.refusals[0].nr == SYS_renameat2))
                return 254;
            StreamPtr taken = WriteNewFile(At("old.txt"));
            if (!taken || Write(taken, "taken")) return 253;
            return (taken->NameTaken() ? TAKEN_SAID : 0) |
                   (Write(WriteFileSafely(At("old.txt")), "new old") ? OLD_DONE : 0) |
                   (Write(WriteNewFile(At("new.txt")), "new") ? NEW_DONE : 0) |
                   (MoveAside(At("aside.txt"), "kept") == At("aside.txt.kept") ? MOVED : 0);
        });
        EXPECT_EQ(code, c.done) << c.what;
        // A write that failed before the name was given left the old file whole, and no new one.
        EXPECT_EQ(Text("old.txt"), c.named ? "new old" : "old") << c.what;
        EXPECT_EQ(Text("new.txt"), c.named ? "new" : "") << c.what;
        EXPECT_EQ(fs::exists(dir / "new.txt"), c.named) << c.what;
        // What could not be moved stays where it was.
        EXPECT_EQ(Text((c.done & MOVED) ? "aside.txt.kept" : "aside.txt"), "unreadable") << c.what;
        for (const std::string& name : Names())
            EXPECT_FALSE(IsTemporaryName(name)) << c.what << ": " << name << " left";
    }
}

// The folders whose fsync a child process asked for: each call is trapped, the folder noted and
// the call answered as done.
struct stat syncedFolders[8];
volatile sig_atomic_t syncedCount = 0;

void NoteSyncedFolder(int, siginfo_t*, void* context) {
    auto& registers = static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    const int fd = static_cast<int>(registers.gregs[REG_RDI]);
    registers.gregs[REG_RAX] = 0;
#elif defined(__aarch64__)
    const int fd = static_cast<int>(registers.regs[0]);
    registers.regs[0] = 0;
#endif
    if (syncedCount < 8 && ::fstat(fd, &syncedFolders[syncedCount]) == 0)
        syncedCount = syncedCount + 1;
}

// The folder synced after a write or a move is the one that holds the file, wherever the process
// stands: syncing the current folder instead would leave the file's name off the disk.
TEST_F(SafeWrites, TheFolderSyncedIsTheFilesOwn) {
    fs::create_directory(dir / "sub");
    const std::string sub = (dir / "sub").string();
    const struct {
        const char* what;
        std::string current; // the process's current folder
        std::string file;
    } cases[] = {
        {"a path into a folder below the current one", dir.string(), "sub/a.txt"},
        {"a whole path", dir.string(), sub + "/b.txt"},
        {"a plain name in the current folder", sub, "c.txt"},
    };
    for (const auto& c : cases) {
        Put("sub/" + fs::path(c.file).filename().string(), "old");
        const int code = ExitCodeOfChildRefusing({{SYS_fsync, 0, ~0u, TRAPPED}}, [&] {
            struct sigaction note {};
            note.sa_sigaction = NoteSyncedFolder;
            note.sa_flags = SA_SIGINFO;
            struct stat own {};
            if (::sigaction(SIGSYS, &note, nullptr) != 0 || ::stat(sub.c_str(), &own) != 0 ||
                ::chdir(c.current.c_str()) != 0)
                return 252;
            // Each write or move syncs a folder, and only the file's own.
            const std::function<bool()> steps[] = {
                [&] { return Write(WriteFileSafely(c.file), "new"); },
                [&] { return Write(WriteNewFile(c.file + ".new"), "new"); },
                [&] { return !MoveAside(c.file, "kept").empty(); },
            };
            for (int i = 0; i < 3; i++) {
                syncedCount = 0;
                if (!steps[i]()) return 10 + i;
                if (syncedCount == 0) return 20 + i;
                for (int k = 0; k < syncedCount; k++)
                    if (syncedFolders[k].st_dev != own.st_dev ||
                        syncedFolders[k].st_ino != own.st_ino)
                        return 30 + i;
            }
            return 0;
        });
        // 1x: the write failed; 2x: no folder synced; 3x: another folder synced (x: the write
        // safely, a new file, a move aside).
        EXPECT_EQ(code, 0) << c.what;
    }
    EXPECT_EQ(Text("sub/a.txt.kept"), "new");
    EXPECT_EQ(Text("sub/c.txt.new"), "new");
}

// A lock file is only ever a regular file of its own: a link, a named pipe or a folder planted
// at its name is refused at once, and left as it was.
TEST_F(SafeWrites, ALockIsTakenOnlyOnARegularFile) {
    Put("outside.txt", "keep");
    fs::create_symlink("outside.txt", dir / "link.lock");
    fs::create_symlink("nothing", dir / "dangling.lock");
    ASSERT_EQ(::mkfifo(At("pipe.lock").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.lock");
    for (const char* name : {"link.lock", "dangling.lock", "pipe.lock", "folder.lock"})
        EXPECT_FALSE(FileLock(At(name), 0).Held()) << name;
    EXPECT_EQ(Text("outside.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir / "nothing"));
    {
        const FileLock lock(At("file.lock"), 0);
        EXPECT_TRUE(lock.Held());
        // Another holder waits; here no longer than it is told.
        const int code = ExitCodeOfChildRefusing(
            {}, [&] { return (FileLock(At("file.lock"), 50).Held() ? 1 : 0); });
        EXPECT_EQ(code, 0) << "taken while held";
    }
    const int code =
        ExitCodeOfChildRefusing({}, [&] { return FileLock(At("file.lock"), 0).Held() ? 1 : 0; });
    EXPECT_EQ(code, 1) << "free once let go";
    EXPECT_TRUE(fs::is_regular_file(dir / "file.lock"));
}

TEST_F(SafeWrites, MovingAsideNeverReplacesAnything) {
    Put("save.txt", "first");
    Put("save.txt.kept-2", "taken");
    EXPECT_EQ(MoveAside(At("save.txt"), "kept"), At("save.txt.kept"));
    Put("save.txt", "second");
    EXPECT_EQ(MoveAside(At("save.txt"), "kept"), At("save.txt.kept-3"));
    // Entries of other kinds move as they are: a link, not what it leads to.
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
    EXPECT_EQ(MoveAside(At("pipe"), "kept"), At("pipe.kept"));
    fs::create_directory(dir / "folder");
    EXPECT_EQ(MoveAside(At("folder"), "kept"), At("folder.kept"));
    fs::create_symlink("save.txt.kept", dir / "link");
    EXPECT_EQ(MoveAside(At("link"), "kept"), At("link.kept"));
    EXPECT_EQ(MoveAside(At("missing"), "kept"), "");
    EXPECT_EQ(Text("save.txt.kept"), "first");
    EXPECT_EQ(Text("save.txt.kept-2"), "taken");
    EXPECT_EQ(Text("save.txt.kept-3"), "second");
    EXPECT_TRUE(fs::is_symlink(dir / "link.kept"));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"folder.kept", "link.kept", "pipe.kept", "save.txt.kept",
                                        "save.txt.kept-2", "save.txt.kept-3"}));
}

} // namespace
