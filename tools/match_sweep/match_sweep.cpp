// The long sweep of whole computer-only Kelmora matches on the generated map: for each frame
// length, seeds 1 to N, every match must reach the result panel within ten minutes of game
// time. Prints each match (the fighters of one that did not end), then per frame length the
// matches that ended, their mean game time and the wall time. Exits with 1 when any match did not
// end. Run by hand from the build folder:
//   tools/kelmora_match_sweep [games/kelmora] [last seed, 60] [ms,ms,... 5,14,40,140] [first seed,
//   1]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tools/match_sweep/whole_match.h"

namespace {

std::vector<int> FrameLengths(const char* list) {
    std::vector<int> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (const int ms = std::atoi(item.c_str()); ms > 0) out.push_back(ms);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "games/kelmora";
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::vector<int> lengths = FrameLengths(argc > 3 ? argv[3] : "5,14,40,140");
    // A first seed plays seeds first..N only, e.g. one seed to look into.
    const int first = argc > 4 ? std::atoi(argv[4]) : 1;
    if (!std::filesystem::exists(data / "map" / "back.txt")) {
        std::fprintf(stderr, "no Kelmora data in %s\n", data.c_str());
        return 2;
    }
    std::filesystem::current_path(data);
    FakeClock clock;
    LoadForWholeMatches(clock);
    int stalls = 0, played = 0;
    for (int ms : lengths) {
        const auto start = std::chrono::steady_clock::now();
        int ended = 0;
        long long frames = 0;
        for (int seed = first; seed <= seeds; seed++) {
            const MatchOutcome o = PlayWholeMatch(clock, seed, ms, TenMinutesOfFrames(ms));
            played++;
            std::printf("%d ms seed %d: %d frames, winner %s\n%s", ms, seed, o.frames,
                        o.winner.c_str(), o.stuck.c_str());
            std::fflush(stdout);
            if (o.winner == "none") {
                stalls++;
                continue;
            }
            ended++;
            frames += o.frames;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%3d ms frames: %d of %d matches ended, %.1f s of game time on average, "
                    "%.1f s wall\n",
                    ms, ended, seeds - first + 1, ended ? frames * ms / 1000.0 / ended : 0.0, wall);
        std::fflush(stdout);
    }
    ForgetWholeMatch();
    std::printf("%d of %d matches ended\n", played - stalls, played);
    return stalls ? 1 : 0;
}
