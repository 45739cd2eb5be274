// Times each game from launch to its first presented frame with the games' own start-up and
// frame code: every run is a fresh process (this program started again as a child) that runs
// the game's start-up and its first whole frame, finished before it is presented, and reports
// back through a pipe. The games take turns, so both see the same machine load. Prints each
// phase as min / median / max over the runs, the child's peak memory and its page faults. An
// empty window (opened as the games open theirs, one cleared frame) is timed the same way: the
// floor under both games. Given another build of this program, its runs take turns with this
// one's and the games' medians are compared.
// Run by hand from the build folder, under a real X server for a window:
//   xvfb-run -a -s "-screen 0 1600x1000x24" tools/bench_startup [runs] [games folder] [other]
//   SDL_VIDEODRIVER=offscreen tools/bench_startup [runs] [games folder] [other]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "tools/game_folder.h"
#include "tools/line_output.h"
#include "trundell/frame_loop.h"
#include "trundell/startup.h"

extern char** environ;

namespace {

// The games, and the floor under them: the same window opened through the platform layer, one
// cleared frame presented, no file read (left out when comparing with another build).
const char* const GAMES[] = {"kelmora", "trundell", "empty-window"};

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What a child reports: when its main began, when start-up ended, when the first frame was
// on screen (monotonic milliseconds, comparable across processes).
struct Marks {
    double main = 0, loaded = 0, presented = 0;
};

[[noreturn]] void RunChild(const std::string& game, const std::string& folder, int out) {
    Marks m;
    m.main = NowMs();
    SetFinishEveryFrame(true);
    if (game == "empty-window") {
        Graphics(1280, 800, 0, 60, 0, "empty");
        m.loaded = NowMs();
        Cls();
        Flip(0);
    } else if (game == "kelmora") {
        std::filesystem::current_path(std::filesystem::path(folder) / game);
        KelmoraStartup();
        m.loaded = NowMs();
        KelmoraFrame();
    } else {
        std::filesystem::current_path(std::filesystem::path(folder) / game);
        trundell::TrundellStartup();
        m.loaded = NowMs();
        trundell::TrundellFrame();
    }
    m.presented = NowMs();
    if (write(out, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(2);
    _exit(0);
}

struct Run {
    double exec = 0, load = 0, frame = 0, total = 0;
    double cpu = 0; // the child's user and system time, all its threads
    long peakKiB = 0;
    long faults = 0; // minor page faults: on a virtual machine each is costly
};

bool LaunchOnce(const char* self, const std::string& game, const std::string& folder, Run& run) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    const char* args[] = {self, "--child", game.c_str(), folder.c_str(), fd.c_str(), nullptr};
    const double launched = NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
        return false;
    }
    close(fds[1]);
    Marks m;
    const bool got = read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    run.exec = m.main - launched;
    run.load = m.loaded - m.main;
    run.frame = m.presented - m.loaded;
    run.total = m.presented - launched;
    run.cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakKiB = usage.ru_maxrss;
    run.faults = usage.ru_minflt;
    return true;
}

void PrintSpread(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("  %-28s min %7.1f  median %7.1f  max %7.1f\n", what, v.front(), v[v.size() / 2],
                v.back());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<double> Totals(const std::vector<Run>& runs) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.total);
    return v;
}

void Report(const std::string& title, const std::vector<Run>& runs) {
    auto pick = [&](auto field) {
        std::vector<double> v;
        for (const Run& r : runs) v.push_back(field(r));
        return v;
    };
    std::printf("%s, %zu runs (ms):\n", title.c_str(), runs.size());
    PrintSpread("launch to main", pick([](const Run& r) { return r.exec; }));
    PrintSpread("start-up (window, files)", pick([](const Run& r) { return r.load; }));
    PrintSpread("first frame, finished", pick([](const Run& r) { return r.frame; }));
    PrintSpread("launch to first frame", Totals(runs));
    PrintSpread("CPU time, all threads", pick([](const Run& r) { return r.cpu; }));
    PrintSpread("peak memory (MiB)", pick([](const Run& r) { return r.peakKiB / 1024.0; }));
    PrintSpread("page faults (thousands)", pick([](const Run& r) { return r.faults / 1000.0; }));
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        RunChild(argv[2], argv[3], std::atoi(argv[4]));
    }
    const int runs = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 9;
    // The games start from a copy of their folders, whose files link to the build's: the build's
    // folders link to the player's saves, which a benchmark never reads.
    const std::filesystem::path games =
        std::filesystem::absolute(argc > 2 ? argv[2] : "games").lexically_normal();
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()));
    for (const char* game : {"kelmora", "trundell"})
        CopyGameFolder(games / game, copy / game, GameFolderFiles::Linked);
    const std::string folder = copy.string();
    std::vector<std::string> programs = {std::filesystem::canonical("/proc/self/exe").string()};
    if (argc > 3) programs.push_back(std::filesystem::absolute(argv[3]).string());
    const int KINDS = programs.size() > 1 ? 2 : 3;
    // results[program][game]
    std::vector<std::vector<Run>> results(programs.size() * KINDS);
    for (int i = 0; i < runs; i++) {
        for (size_t p = 0; p < programs.size(); p++) {
            for (int g = 0; g < KINDS; g++) {
                Run r;
                if (!LaunchOnce(programs[p].c_str(), GAMES[g], folder, r)) {
                    std::fprintf(stderr, "%s did not start from %s\n", GAMES[g],
                                 programs[p].c_str());
                    return 1;
                }
                results[p * KINDS + g].push_back(r);
            }
        }
    }
    for (size_t p = 0; p < programs.size(); p++) {
        for (int g = 0; g < KINDS; g++) {
            Report(std::string(GAMES[g]) + (p ? " (other build)" : ""), results[p * KINDS + g]);
        }
    }
    if (programs.size() > 1) {
        for (int g = 0; g < KINDS; g++) {
            std::printf("%s: launch to first frame, other build / this one: %.2fx (medians)\n",
                        GAMES[g], Median(Totals(results[KINDS + g])) / Median(Totals(results[g])));
        }
    }
    std::filesystem::remove_all(copy);
    return 0;
}
