// Frame rates of the games' own frames, every frame finished before it is presented, and the
// program's peak memory after the run: a Kelmora match of eight fighters (four a side, at
// their spawn points, the camera on the acting one) or a Trundell level. Prints frames a
// second for each whole second as min / median / max. Run by hand from the build folder under
// a real X server (the offscreen driver queues frames and overstates the rate):
//   xvfb-run -a -s "-screen 0 1600x1000x24" tools/bench_frames [--compare]
//       kelmora|kelmora-menu|trundell [seconds] [games folder] [picture.png]
// kelmora-menu is Kelmora's campaign menu. With --compare the drawing layer's pixel
// shortcuts are off and on in turns, a second each, and both rates and their ratio printed.
// The CPU time a frame over all threads (the driver's among them) is printed too: other
// programs on a shared machine move it less than the rate.
// On two cores: taskset -c 0,1 before tools/bench_frames. The picture, when named, is the
// last frame, to see what was measured.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/startup.h"

namespace {

// The process's CPU time, all threads (the driver's rasteriser threads among them).
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A roster member of the first kind, for a side's team.
std::shared_ptr<TempCharacters> Member(const std::shared_ptr<TTeams>& team, int slot) {
    auto member = std::make_shared<TempCharacters>();
    member->CharacterTemplate = CharacterTemplateList.First();
    member->Name = "bench";
    member->Team = team;
    member->Weapon = static_cast<Byte>(slot);
    TempCharacterList.AddLast(member);
    return member;
}

void StartKelmoraMatch() {
    KelmoraStartup();
    MenuOpen = 0;
    PlayerTeam = std::make_shared<TTeams>();
    EnemyTeam = std::make_shared<TTeams>();
    EnemyTeam->R = 200;
    for (int i = 0; i < 8; i++) {
        auto fighter = TCharacters::Create(static_cast<Byte>(i % 2),
                                           Member(i % 2 ? EnemyTeam : PlayerTeam, 1 + i % 3));
        if (!SelectedCharacter) SelectedCharacter = fighter;
    }
    Time = 13;
}

void StartTrundellLevel() {
    trundell::TrundellStartup();
    trundell::FrameLimit = 1000000; // the limiter's sleep becomes none
    trundell::Menu = 0;
    trundell::Level = 1;
    trundell::LevelState = 0;
}

void PrintRates(const char* what, std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    std::printf("%s, %zu one-second spans, finished frames a second: min %.1f  median %.1f  max "
                "%.1f\n",
                what, rates.size(), rates.front(), rates[rates.size() / 2], rates.back());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto flag = std::find(args.begin(), args.end(), "--compare");
    const bool compare = flag != args.end();
    if (compare) args.erase(flag);
    const std::string scene = args.size() > 0 ? args[0] : "kelmora";
    const int seconds = args.size() > 1 ? std::max(std::atoi(args[1].c_str()), 2) : 10;
    const std::string game = scene == "trundell" ? "trundell" : "kelmora";
    const auto folder = std::filesystem::absolute(args.size() > 2 ? args[2] : "games") / game;
    if (scene != "kelmora" && scene != "kelmora-menu" && scene != "trundell") {
        std::fprintf(stderr, "usage: bench_frames [--compare] kelmora|kelmora-menu|trundell "
                             "[seconds] [games folder] [picture.png]\n");
        return 2;
    }
    setenv("FRAME_LIMIT", "0", 1); // presents at once: the frames are the measure
    std::filesystem::current_path(folder);
    SetFinishEveryFrame(true);
    std::function<void()> frame;
    if (scene == "kelmora") {
        StartKelmoraMatch();
        frame = KelmoraFrame;
    } else if (scene == "kelmora-menu") {
        KelmoraStartup();
        frame = KelmoraFrame;
    } else {
        StartTrundellLevel();
        frame = trundell::TrundellFrame;
    }
    for (int i = 0; i < 30; i++) frame(); // fighters land, textures upload
    std::vector<double> rates[2];         // shortcuts on, off
    std::vector<double> cpu[2];           // CPU milliseconds a frame
    double second = NowMs(), cpuStart = CpuMs();
    int frames = 0;
    for (int span = 0; span < seconds;) {
        const bool on = !compare || span % 2 == 1;
        SetPixelShortcuts(on);
        frame();
        frames++;
        const double now = NowMs();
        if (now - second >= 1000) {
            rates[on ? 0 : 1].push_back(frames * 1000 / (now - second));
            const double cpuNow = CpuMs();
            cpu[on ? 0 : 1].push_back((cpuNow - cpuStart) / frames);
            cpuStart = cpuNow;
            second = now;
            frames = 0;
            span++;
        }
    }
    SetPixelShortcuts(true);
    if (args.size() > 3) {
        // Drawn again: the presented frame's back buffer is undefined.
        if (game == "kelmora") {
            DrawKelmoraFrame();
        } else {
            trundell::DrawTrundellFrame();
        }
        SavePixmapPNG(GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()), args[3]);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (compare) {
        PrintRates((scene + ", shortcuts off").c_str(), rates[1]);
        PrintRates((scene + ", shortcuts on").c_str(), rates[0]);
        std::printf("on / off: %.2fx frames a second, %.2fx CPU a frame (medians)\n",
                    Median(rates[0]) / Median(rates[1]), Median(cpu[0]) / Median(cpu[1]));
    } else {
        PrintRates(scene.c_str(), rates[0]);
    }
    std::printf("CPU time a frame, all threads: median %.1f ms\n", Median(cpu[0]));
    std::printf("peak memory after %d s: %.1f MiB\n", seconds + 1, usage.ru_maxrss / 1024.0);
    return 0;
}
