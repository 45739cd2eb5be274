#include "soak_driver.h"

#include "address_sanitizer.h"

#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if ADDRESS_SANITIZER
// AddressSanitizer's count of the bytes the program holds (its public allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "common/program_end.h"
#include "driver_heap.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "tools/bench_clock.h"
#include "tools/game_folder.h"

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr int MAX_SCREENS = 512;
constexpr int64_t MEMORY_MARK = 1000;
// A screen's heap settles over its first frames: the frame that chooses a level already counts
// as a level, but the level makes its terrain (50 MB of map images) only in its next frame. A
// kind's mark waits until it has shown this many frames in a row.
constexpr int64_t SETTLE_FRAMES = 100;

enum LifeEnd { RUNNING, QUIT, DONE, SLOW_FRAME, CHECKED };

// What a run of the game tells the driver; it lives in memory shared with the child, so it
// survives the child's crash.
struct Shared {
    int64_t frame;
    uint64_t input;
    int32_t clock;
    int status;
    double slowest; // CPU time of the game's own part of a frame, without the GL driver
    int64_t slowestAt;
    double slowestWall; // the wall time of that frame
    double slowestDriver;
    long kbAfter1000, kbNow; // the game's heap at the mark and at the end of this run of the game
    long kbDriverMark, kbDriverNow; // the GL driver's heap blocks, at the same two times
    bool driverCounted;
    char markKind[32]; // the kind of screen the mark was taken on
    int screenCount;
    struct {
        char name[96];
        int64_t first;
    } screens[MAX_SCREENS];
    char message[4096];
};

// The memory the game holds: the heap in use. Under AddressSanitizer freed blocks wait in its
// quarantine and swell the resident set, so its own count of live blocks is taken there.
long HeapKb() {
#if ADDRESS_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#endif
}

// The heap at the end of a run of the game is compared with the same kind of screen (a menu, a
// match, a level), since a level holds its map's images and a menu does not.
class HeapMarks {
    struct Heap {
        long gameKb, driverKb;
    };
    static Heap Now() {
        const long driver = static_cast<long>(DriverHeapBytes() / 1024);
        return {HeapKb() - driver, driver};
    }

  public:
    // countDriver: the GL driver's blocks are counted apart and left out of the game's heap.
    explicit HeapMarks(bool countDriver) : countDriver_(countDriver) {}
    // After each frame of a run of the game: the first time, after MEMORY_MARK frames, that a
    // kind of screen has shown for SETTLE_FRAMES frames in a row, its heap is the mark for that
    // kind. A new GL texture (an image drawn for the first time, its pixels now also in the
    // driver) drops the marks taken before it.
    void Note(int64_t framesInRun, const SoakGame& game, const std::string& screen) {
        if (GlTexturesMade() != textures_) {
            textures_ = GlTexturesMade();
            marks_.clear();
        }
        const std::string kind =
            game.heapKind ? game.heapKind() : screen.substr(0, screen.find_first_of(" ,"));
        shown_ = kind == kind_ ? shown_ + 1 : 1;
        kind_ = kind;
        if (framesInRun >= MEMORY_MARK && shown_ >= SETTLE_FRAMES && !marks_.count(kind_))
            marks_[kind_] = Now();
    }
    // The end of the run: the heap now and the mark of the kind of screen on show.
    void Finish(Shared& s) const {
        const Heap now = Now();
        s.kbNow = now.gameKb;
        s.kbDriverNow = now.driverKb;
        s.driverCounted = countDriver_;
        const auto it = marks_.find(kind_);
        const Heap mark = it == marks_.end() ? Heap{0, 0} : it->second;
        s.kbAfter1000 = mark.gameKb;
        s.kbDriverMark = mark.driverKb;
        std::snprintf(s.markKind, sizeof s.markKind, "%s", kind_.c_str());
    }

  private:
    bool countDriver_;
    std::map<std::string, Heap> marks_;
    std::string kind_;
    int64_t shown_ = 0; // frames in a row that kind_ has shown
    int textures_ = 0;
};

void NoteScreen(Shared& s, const std::string& name, std::unordered_set<std::string>& seen,
                bool trace) {
    if (!seen.insert(name).second) return;
    for (int i = 0; i < s.screenCount; i++)
        if (name == s.screens[i].name) return;
    if (s.screenCount == MAX_SCREENS) return;
    auto& entry = s.screens[s.screenCount++];
    std::snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
    entry.first = s.frame;
    if (trace)
        std::fprintf(stderr, "frame %lld: %s\n", static_cast<long long>(s.frame), entry.name);
}

void SavePicture(const std::string& file) {
    if (file.empty()) return;
    Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    if (!SavePixmapPNG(p, file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
}

// One run of the game, from its start-up until a quit answer or the last frame. Runs in the
// child process; never returns.
[[noreturn]] void Life(const SoakGame& game, const SoakOptions& o, Shared& s) {
    static FakeClock clock;
    static SoakRandom random;
    clock.now = s.clock;
    random.state = s.input;
    SetClock(&clock);
    RandomInput input(random, clock, game.input);
    std::unordered_set<std::string> seen;
    input.SetQuit([&](const std::string& why) {
        NoteScreen(s, "ended " + why, seen, o.trace);
        EndProgram();
    });
    if (game.hookInput) game.hookInput(input);
    const int64_t lifeStart = s.frame;
    static HeapMarks heap(o.gl && o.checkMemory && CountDriverHeap());
    auto keep = [&] {
        s.input = random.state;
        s.clock = clock.now;
    };
    SetEndProgramHook([&] {
        keep();
        heap.Finish(s);
        s.status = QUIT;
        std::exit(0);
    });
    game.start(o.gl);
    static ClickTargets targets(o.gl ? ActiveBackend() : nullptr);
    SetActiveBackend(&targets);
    while (s.frame < o.frames) {
        input.BeforeFrame(targets.Targets());
        if (game.steer) game.steer(input);
        keep();
        const bool last = s.frame + 1 == o.frames && !o.picture.empty();
        targets.TakeBackendTime();
        const auto t0 = WallClock::now();
        const double cpu0 = ThreadMs();
        if (last) {
            game.draw();
            SavePicture(o.picture);
            Flip(0);
        } else {
            game.frame();
        }
        const double cpu = (ThreadMs() - cpu0) / 1000;
        const double wall = std::chrono::duration<double>(WallClock::now() - t0).count();
        // A slow frame is one on which the game spent much CPU time, as a game that hangs spins:
        // on a busy machine a frame only waits longer for its turn, which is no fault. The
        // calling thread's time, since the game's frame runs on it: the process's would add the
        // GL driver's rasteriser threads and the sound mixer, which work beside the frame. (A
        // thread that spins while the frame waits for it shows as no frame: a hang.) The
        // software GL driver compiles a shader variant on this thread the first time a drawing
        // state shows, which can take a second; the game's own part is checked.
        const BackendTime driver = last ? BackendTime{} : targets.TakeBackendTime();
        const double own = last ? 0 : cpu - driver.cpu;
        s.frame++;
        const std::string screen = game.screen();
        NoteScreen(s, screen, seen, o.trace);
        heap.Note(s.frame - lifeStart, game, screen);
        if (own > s.slowest) {
            s.slowest = own;
            s.slowestAt = s.frame;
            s.slowestWall = wall;
        }
        s.slowestDriver = std::max(s.slowestDriver, driver.wall);
        if (own > o.slowFrameSeconds) {
            keep();
            std::snprintf(s.message, sizeof s.message,
                          "a frame took %.2f s of the game's own CPU time (%.2f s of wall time, "
                          "%.2f s of it in the GL driver)",
                          own, wall, driver.wall);
            s.status = SLOW_FRAME;
            std::exit(3);
        }
    }
    keep();
    heap.Finish(s);
    s.status = DONE;
    std::exit(0);
}

std::string Failure(const SoakOptions& o, int64_t frame, const std::string& what) {
    std::ostringstream out;
    out << "seed " << o.seed << " frame " << frame << ": " << what << " (replay: --seed " << o.seed
        << " --frames " << frame << ")";
    return out.str();
}

std::string ExitText(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

// Runs fn in a child process over the shared record; gives the wait status and fills the peak
// memory. A child that makes no progress for o.hangSeconds is killed.
int InChild(const SoakOptions& o, Shared& s, const std::function<void()>& fn, long& peakKb) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        fn();
        std::_Exit(0);
    }
    int status = 0;
    int64_t lastFrame = s.frame;
    auto lastProgress = WallClock::now();
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (s.frame != lastFrame) {
            if (o.progressEvery && s.frame / o.progressEvery != lastFrame / o.progressEvery)
                std::fprintf(stderr, "frame %lld\n", static_cast<long long>(s.frame));
            lastFrame = s.frame;
            lastProgress = WallClock::now();
        } else if (std::chrono::duration<double>(WallClock::now() - lastProgress).count() >
                   o.hangSeconds) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            std::snprintf(s.message, sizeof s.message, "no frame for %.0f s: the game hangs",
                          o.hangSeconds);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
    return status;
}

// Saves and progress written there never reach the build's tree or the player's data folder.
void CopyDataTree(const SoakOptions& o) {
    CopyGameFolder(o.data, o.work);
}

} // namespace

SoakResult RunSoak(const SoakGame& game, const SoakOptions& o) {
    SoakResult r;
    const auto t0 = WallClock::now();
    CopyDataTree(o);
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Shared& s = *static_cast<Shared*>(memory);
    std::memset(&s, 0, sizeof s);
    SoakRandom seeder{o.seed};
    s.input = seeder.Next();
    // Where the game's clock starts decides its own random numbers.
    s.clock = 1000000 + static_cast<int32_t>(seeder.Next() % 1000000);
    const fs::path here = fs::current_path();
    if (game.prepare) {
        const int status = InChild(
            o, s,
            [&] {
                fs::current_path(o.work);
                game.prepare(o.seed);
                std::exit(0);
            },
            r.peakKb);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            r.ok = false;
            r.failure = Failure(o, 0, "preparing the player's files: " + ExitText(status));
        }
    }
    int64_t longest = 0;
    while (r.ok && s.frame < o.frames) {
        const int64_t start = s.frame;
        s.status = RUNNING;
        s.kbAfter1000 = s.kbNow = 0;
        s.message[0] = 0;
        const int status = InChild(
            o, s,
            [&] {
                fs::current_path(o.work);
                Life(game, o, s);
            },
            r.peakKb);
        r.lives++;
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!clean || (s.status != QUIT && s.status != DONE)) {
            r.ok = false;
            // A slow frame was counted; anything else stopped inside the next one.
            const int64_t at = s.status == SLOW_FRAME ? s.frame : s.frame + 1;
            r.failure = Failure(o, at, s.message[0] ? s.message : ExitText(status));
        } else if (s.frame == start) {
            r.ok = false;
            r.failure = Failure(o, s.frame, "the game quit before its first frame");
        }
        if (s.frame - start > longest && s.kbAfter1000) {
            longest = s.frame - start;
            r.kbAfter1000 = s.kbAfter1000;
            r.kbAtEnd = s.kbNow;
            r.markKind = s.markKind;
            r.kbDriverAtMark = s.kbDriverMark;
            r.kbDriverAtEnd = s.kbDriverNow;
            r.driverCounted = s.driverCounted;
        }
    }
    // The longest run of the game holds the figures; a short one says little.
    if (r.ok && o.checkMemory && r.kbAfter1000 && r.kbAtEnd > r.kbAfter1000 * 11 / 10) {
        r.ok = false;
        r.failure = Failure(o, s.frame,
                            "the game's heap in its longest run grew from " +
                                std::to_string(r.kbAfter1000) + " KB once a " + r.markKind +
                                " had shown for " + std::to_string(SETTLE_FRAMES) +
                                " frames after 1,000 frames and its last new texture to " +
                                std::to_string(r.kbAtEnd) + " KB");
    }
    if (r.ok && game.checkFiles) {
        s.message[0] = 0;
        const int status = InChild(
            o, s,
            [&] {
                fs::current_path(o.work);
                std::string problems;
                for (const auto& p : game.checkFiles(o.seed)) problems += p + "; ";
                std::snprintf(s.message, sizeof s.message, "%s", problems.c_str());
                std::exit(0);
            },
            r.peakKb);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.message[0]) {
            r.ok = false;
            r.failure = Failure(o, s.frame,
                                std::string("the files the game wrote: ") +
                                    (s.message[0] ? s.message : ExitText(status)));
        }
    }
    fs::current_path(here);
    r.frames = s.frame;
    r.slowestFrame = s.slowest;
    r.slowestFrameAt = s.slowestAt;
    r.slowestFrameWall = s.slowestWall;
    r.slowestDriver = s.slowestDriver;
    for (int i = 0; i < s.screenCount; i++) r.first[s.screens[i].name] = s.screens[i].first;
    munmap(memory, sizeof(Shared));
    r.seconds = std::chrono::duration<double>(WallClock::now() - t0).count();
    return r;
}

std::string DescribeSoak(const SoakGame& game, const SoakOptions& o, const SoakResult& r) {
    std::ostringstream out;
    out << game.name << " soak, seed " << o.seed << (o.gl ? ", GL frames" : ", no drawing") << ": "
        << (r.ok ? "clean" : "FAILED") << "\n";
    if (!r.ok) out << "  " << r.failure << "\n";
    char line[512];
    std::snprintf(line, sizeof line,
                  "  %lld frames, %d starts of the game, %.1f s; slowest frame %.3f s of the "
                  "game's own CPU time (frame %lld, %.3f s of wall time), longest wait for the GL "
                  "driver %.3f s; peak resident memory %ld KB; ",
                  static_cast<long long>(r.frames), r.lives, r.seconds, r.slowestFrame,
                  static_cast<long long>(r.slowestFrameAt), r.slowestFrameWall, r.slowestDriver,
                  r.peakKb);
    out << line;
    // The mark is taken only in a run of the game long enough to show one kind of screen for
    // SETTLE_FRAMES frames in a row after MEMORY_MARK frames.
    if (r.kbAfter1000)
        std::snprintf(line, sizeof line,
                      "the game's heap in the longest run %ld KB once a %s had shown for %lld "
                      "frames after 1,000 frames and its last new texture, and %ld KB at its end\n",
                      r.kbAfter1000, r.markKind.c_str(), static_cast<long long>(SETTLE_FRAMES),
                      r.kbAtEnd);
    else
        std::snprintf(line, sizeof line,
                      "the game's heap was not marked: no run of the game showed one kind of "
                      "screen for %lld frames in a row after 1,000 frames\n",
                      static_cast<long long>(SETTLE_FRAMES));
    out << line;
    if (r.driverCounted) {
        std::snprintf(line, sizeof line,
                      "  besides the game's heap, the GL driver held %ld KB at the mark and %ld KB "
                      "at the end\n",
                      r.kbDriverAtMark, r.kbDriverAtEnd);
        out << line;
    } else if (o.gl && o.checkMemory) {
        out << "  the GL driver's heap blocks could not be told apart from the game's\n";
    }
    out << "  " << r.first.size() << " screens reached (first frame):\n";
    std::vector<std::pair<int64_t, std::string>> byFrame;
    for (const auto& [name, frame] : r.first) byFrame.emplace_back(frame, name);
    std::sort(byFrame.begin(), byFrame.end());
    for (const auto& [frame, name] : byFrame) out << "    " << frame << "  " << name << "\n";
    return out.str();
}

int SoakMain(const SoakGame& game, int argc, char** argv) {
    SoakOptions o;
    o.data = (fs::path(GAMES_DIR) / game.name).string();
    o.work = (fs::temp_directory_path() / ("soak_" + game.name)).string();
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed")
            o.seed = std::stoull(next());
        else if (a == "--frames")
            o.frames = std::stoll(next());
        else if (a == "--gl")
            o.gl = true;
        else if (a == "--data")
            o.data = next();
        else if (a == "--work")
            o.work = next();
        else if (a == "--memory")
            o.checkMemory = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--picture")
            o.picture = next();
        else {
            std::fprintf(stderr,
                         "usage: %s [--seed N] [--frames N] [--gl] [--memory] [--trace] "
                         "[--picture FILE.png] [--data DIR] [--work DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!o.picture.empty()) o.picture = fs::absolute(o.picture).string();
    o.work = fs::absolute(o.work).string();
    if (o.frames >= 50000) o.progressEvery = 10000;
    const SoakResult r = RunSoak(game, o);
    std::cout << DescribeSoak(game, o, r);
    return r.ok ? 0 : 1;
}
