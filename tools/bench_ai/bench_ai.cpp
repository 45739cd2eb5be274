// Times the game logic of computer turns on the generated map: both sides of four fighters of
// random kinds and weapons are steered by the computer, eight rounds of one 10-second turn for
// each living fighter, at 70 frames a second on a fake clock. Prints the slowest frames of the
// fighters' update (which runs the computer control) with the particles, drawing into the
// recording backend, per match seed and overall. Run by hand from the build folder: tools/bench_ai
// [games/kelmora] [seeds]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "../bench_clock.h"
#include "common/program_globals.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/sound_recording.h"
#include "tools/line_output.h"

namespace {

FakeClock clock70;

// A member of a random kind with a random weapon slot that holds a weapon (or bare hands).
std::shared_ptr<TempCharacters> RandomMember(const std::shared_ptr<TTeams>& team) {
    auto member = std::make_shared<TempCharacters>();
    member->CharacterTemplate =
        CharacterTemplateList.At(Rand(0, CharacterTemplateList.Count() - 1));
    member->Team = team;
    std::vector<int> slots;
    for (int s = 0; s < MAXWEAPONS; s++)
        if (member->CharacterTemplate->Weapon[s]) slots.push_back(s);
    member->Weapon = static_cast<Byte>(slots.empty() ? 0 : slots[Rand(0, int(slots.size()) - 1)]);
    TempCharacterList.AddLast(member); // the list owns the member, the fighter only names it
    return member;
}

// One frame of the match's game logic; returns its time in milliseconds.
double Frame() {
    clock70.Advance(14);
    const double start = ThreadMs();
    TCharacters::UpdateAll();
    TParticles::UpdateAll();
    double ms = ThreadMs() - start;
    ClearRecorded();
    ClearRecordedPlays();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    std::filesystem::current_path(argc > 1 ? argv[1] : "games/kelmora");
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 5;
    SetClock(&clock70);
    UseRecordingBackend(1280, 800);
    UseRecordingSound();
    ResetKelmoraGlobals();
    LoadKelmora();
    MenuOpen = 0;
    FPSfactor = 1;
    std::vector<double> all;
    for (int seed = 1; seed <= seeds; seed++) {
        SeedRnd(seed);
        CharacterList.Clear();
        TempCharacterList.Clear();
        ParticleList.Clear();
        auto left = std::make_shared<TTeams>(), right = std::make_shared<TTeams>();
        PlayerTeam = std::make_shared<TTeams>(); // nobody's: the computer steers both sides
        std::vector<std::shared_ptr<TCharacters>> order;
        for (int i = 0; i < BATTLETEAMSIZE; i++) {
            order.push_back(TCharacters::Create(1, RandomMember(right)));
            order.push_back(TCharacters::Create(0, RandomMember(left)));
        }
        SelectedCharacter = nullptr;
        for (int i = 0; i < 140; i++) Frame(); // everybody lands
        std::vector<double> times;
        for (int round = 0; round < 8; round++)
            for (auto& fighter : order) {
                if (fighter->Health <= 0) continue;
                SelectedCharacter = fighter;
                TurnTimer = static_cast<float>(clock70.now + TURNLENGTH);
                while (clock70.now <= TurnTimer) times.push_back(Frame());
                SelectedCharacter = nullptr;
                Frame(); // idle: the computer state is reset
            }
        std::sort(times.rbegin(), times.rend());
        int alive[2] = {0, 0};
        for (auto& f : order) alive[f->TempCharacter->Team == left] += f->Health > 0;
        std::printf("seed %d: %zu frames, slowest %.3f %.3f %.3f ms, median %.3f ms; alive %d:%d\n",
                    seed, times.size(), times[0], times[1], times[2], times[times.size() / 2],
                    alive[1], alive[0]);
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.rbegin(), all.rend());
    std::printf("all: %zu frames, slowest %.3f ms, 99.9th percentile %.3f ms\n", all.size(), all[0],
                all[all.size() / 1000]);
    return 0;
}
