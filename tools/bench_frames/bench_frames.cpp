// Frame rates of the games' own frames, every frame finished before it is presented, and the
// program's peak memory after the run: a Kelmora match of eight fighters (four a side, at
// their spawn points, the camera on the acting one) or a Trundell level. Prints frames a
// second for each whole second as min / median / max. Run by hand from the build folder under
// a real X server (the offscreen driver queues frames and overstates the rate):
//   xvfb-run -a -s "-screen 0 1600x1000x24" tools/bench_frames kelmora|trundell [seconds]
//       [games folder] [picture.png]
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
#include "kelmora/campaign/character_templates.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/teams.h"
#include "kelmora/campaign/temp_characters.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/world/frame_loop.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/startup.h"
#include "kelmora/world/turn_flow.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/startup.h"

namespace {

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

} // namespace

int main(int argc, char** argv) {
    const std::string game = argc > 1 ? argv[1] : "kelmora";
    const int seconds = argc > 2 ? std::max(std::atoi(argv[2]), 2) : 10;
    const auto folder = std::filesystem::absolute(argc > 3 ? argv[3] : "games") / game;
    if (game != "kelmora" && game != "trundell") {
        std::fprintf(stderr, "usage: bench_frames kelmora|trundell [seconds] [games folder]\n");
        return 2;
    }
    setenv("FRAME_LIMIT", "0", 1); // presents at once: the frames are the measure
    std::filesystem::current_path(folder);
    SetFinishEveryFrame(true);
    std::function<void()> frame;
    if (game == "kelmora") {
        StartKelmoraMatch();
        frame = KelmoraFrame;
    } else {
        StartTrundellLevel();
        frame = trundell::TrundellFrame;
    }
    for (int i = 0; i < 30; i++) frame(); // fighters land, textures upload
    std::vector<double> rates;
    double second = NowMs();
    int frames = 0;
    while (static_cast<int>(rates.size()) < seconds) {
        frame();
        frames++;
        const double now = NowMs();
        if (now - second >= 1000) {
            rates.push_back(frames * 1000 / (now - second));
            second = now;
            frames = 0;
        }
    }
    if (argc > 4) {
        // Drawn again: the presented frame's back buffer is undefined.
        if (game == "kelmora") {
            DrawKelmoraFrame();
        } else {
            trundell::DrawTrundellFrame();
        }
        SavePixmapPNG(GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()), argv[4]);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::vector<double> sorted = rates;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%s, %d one-second spans, finished frames a second: min %.1f  median %.1f  max "
                "%.1f\n",
                game.c_str(), seconds, sorted.front(), sorted[sorted.size() / 2], sorted.back());
    std::printf("peak memory after %d s: %.1f MiB\n", seconds + 1, usage.ru_maxrss / 1024.0);
    return 0;
}
