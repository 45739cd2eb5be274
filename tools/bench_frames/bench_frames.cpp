// Frame rates, CPU a frame and peak memory of the games' real scenes, each set up through the
// games' own code, every frame finished (glFinish) before it is presented. The scenes, the
// options and how to run it (under a real X server): docs/development.md, "Benchmarks".
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/covers.h"
#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/league_flow.h"
#include "kelmora/campaign/match_panel.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/new_campaign.h"
#include "kelmora/campaign/roster_slots.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/assets.h"
#include "platform/clock.h"
#include "platform/draw_backend.h"
#include "platform/files.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tools/game_folder.h"
#include "tools/line_output.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/level_script.h"
#include "trundell/levels.h"
#include "trundell/physics_bodies.h"
#include "trundell/startup.h"

namespace fs = std::filesystem;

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

double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Rates(std::vector<double> rates) {
    if (rates.empty()) return "no whole second";
    std::sort(rates.begin(), rates.end());
    char line[160];
    std::snprintf(line, sizeof line, "min %.1f  median %.1f  max %.1f", rates.front(),
                  rates[rates.size() / 2], rates.back());
    return line;
}

// The games' clock: the real one, plus the game time played ahead without drawing, so the
// turn clock runs on in step with the frames across a skip.
struct SkippingClock : Clock {
    double start = NowMs();
    int32_t skipped = 0;
    int32_t Millisecs() override {
        return 1000000 + static_cast<int32_t>(NowMs() - start) + skipped;
    }
    void Delay(int32_t ms) override {
        if (ms <= 0) return;
        const timespec t{ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&t, nullptr);
    }
} gameClock;

// One scene: made ready once, then played frame after frame; after() runs after each frame and
// is true when it played ahead, so the second it fell in is not counted.
struct Phase {
    std::string name;
    std::function<void()> setUp;
    std::function<void()> frame;
    std::function<bool()> after = [] { return false; };
    std::function<std::string()> report = [] { return std::string(); };
};

// ---- Kelmora ------------------------------------------------------------------------------

// Named on their own (in no "all" run): the save page over a folder of 10,000 saves, and over
// ten saves of 63 MB.
const std::string SAVE_MANY = "kelmora-save-many";
const std::string SAVE_LARGE = "kelmora-save-large";

bool kelmoraStarted = false;
fs::path gameWork; // the copy of the game's folder the scene plays in

void StartKelmora() {
    if (kelmoraStarted) return;
    KelmoraStartup();
    kelmoraStarted = true;
}

// Pointer away from every button, so no frame is a hover or a click.
void PointerAside() {
    InjectMouseMove(640, 790);
}

void KelmoraCampaign() {
    StartKelmora();
    if (!PlayerTeam) NewCampaign();
    MenuOpen = 1;
    MenuTab = 1;
}

// Roster slots 0 to 3 filled from the hire pool and everybody armed, by the teams' own upkeep.
void FillAndArm(TTeams& team) {
    for (int k = 0; k < BATTLETEAMSIZE; k++) team.UpdateCharacters(1);
}

struct MatchTally {
    int matches = 0, turns = 0, shots = 0, ragdollFrames = 0, frames = 0;
    int particlesMost = 0;
    float cameraLeast = 1e9f, cameraMost = -1e9f;
    Byte lastTurn = 0;
    int lastParticles = 0;
} tally;

bool MatchOver() {
    return !MenuOpen && PlayerTeam && EnemyTeam &&
           (CountSide(*PlayerTeam).WipedOut() || CountSide(*EnemyTeam).WipedOut());
}

// The match of the next pairing: rosters filled and armed by the teams' upkeep, then the
// team screen's START MATCH.
void StartNextMatch() {
    if (!PlayerTeam || !PlayerTeam->Fighting) {
        std::fprintf(stderr, "bench_frames: the league paired no opponent\n");
        std::exit(1);
    }
    FillAndArm(*PlayerTeam);
    FillAndArm(*PlayerTeam->Fighting.lock());
    ComputerPlaysBothSides = 1;
    StartMatch();
    tally.matches++;
}

// A match opens with minutes of walking before the sides meet: that part is played without
// drawing, 14 ms of game time a frame, until the first shot flies (at most ten minutes of game
// time), so the measured frames are the fight. A match that ends on the way is booked as the
// result panel's OK books it, and the next one starts.
void PlayToTheFight() {
    DrawBackend* backend = ActiveBackend();
    SetActiveBackend(nullptr);
    for (int i = 0; i < 10 * 60 * 1000 / 14 && ParticleList.Empty(); i++) {
        gameClock.skipped += 14;
        KelmoraFrame();
        if (MatchOver()) {
            PopUpList.Clear();
            AcceptMatchResult();
            StartNextMatch();
        }
    }
    SetActiveBackend(backend);
}

void KelmoraMatchSetUp() {
    KelmoraCampaign();
    StartNextMatch();
    PlayToTheFight();
}

bool KelmoraMatchAfter() {
    tally.frames++;
    if (Turn != tally.lastTurn) tally.turns++, tally.lastTurn = Turn;
    const int particles = ParticleList.Count();
    if (particles > tally.lastParticles) tally.shots++;
    tally.lastParticles = particles;
    tally.particlesMost = std::max(tally.particlesMost, particles);
    for (auto f : CharacterList.Each())
        if (f->RagdollPhysics) {
            tally.ragdollFrames++;
            break;
        }
    tally.cameraLeast = std::min(tally.cameraLeast, CameraX);
    tally.cameraMost = std::max(tally.cameraMost, CameraX);
    if (!MatchOver()) return false;
    // The result panel's OK: the reward paid, the match booked, and the next one starts.
    PopUpList.Clear();
    AcceptMatchResult();
    StartNextMatch();
    PlayToTheFight();
    return true;
}

std::string KelmoraMatchReport() {
    char line[256];
    std::snprintf(line, sizeof line,
                  "matches %d, turn changes %d, frames adding particles %d (most alive %d), "
                  "frames with a ragdoll %d of %d, camera x %.0f to %.0f",
                  tally.matches, tally.turns, tally.shots, tally.particlesMost, tally.ragdollFrames,
                  tally.frames, tally.cameraLeast, tally.cameraMost);
    return line;
}

void KelmoraSaveSetUp() {
    if (kelmoraStarted && !MenuOpen) {
        // Out of a running match, most likely unfinished, with nothing to pay: the league winds
        // it up as after any match.
        PopUpList.Clear();
        EndRound();
    }
    KelmoraCampaign();
    // Six saves of the running campaign, the player's own action, in the copy.
    for (int i = 0; i < MAXSAVES; i++) SaveCampaign();
    tSaves::Init(SAVEPATH);
    MenuTab = 4;
    PointerAside();
}

std::string Spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    char line[96];
    std::snprintf(line, sizeof line, "min %.1f  median %.1f  max %.1f ms", ms.front(),
                  ms[ms.size() / 2], ms.back());
    return line;
}

// The save page over a folder of `count` saves: one save of the game copied, each copy grown
// to `bytes` (a file past its last member, as a player's folder may hold one). Opening the page
// (the pause popup's Save/load), a Save and a Delete are timed, each a few times.
void KelmoraSaveFolderSetUp(int count, size_t bytes) {
    KelmoraCampaign();
    SaveCampaign();
    const std::string first = SaveList.First()->File;
    const fs::path folder = gameWork / "DATA" / "saves";
    std::string body;
    {
        std::vector<uint8_t> read;
        ReadFileBytes((folder / first).string(), read);
        body.assign(read.begin(), read.end());
    }
    fs::remove(folder / first);
    body.resize(std::max(bytes, body.size()), '\x5a');
    for (int i = 0; i < count; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "copy%05d.txt", i);
        FILE* f = std::fopen((folder / name).c_str(), "wb");
        if (!f || std::fwrite(body.data(), 1, body.size(), f) != body.size()) std::exit(1);
        std::fclose(f);
    }
    std::vector<double> open, save, del;
    for (int round = 0; round < 5; round++) {
        double t = NowMs();
        tSaves::Init(SAVEPATH);
        open.push_back(NowMs() - t);
        t = NowMs();
        SaveCampaign();
        save.push_back(NowMs() - t);
        std::shared_ptr<tSaves> made;
        for (auto s : SaveList.Each())
            if (s->File.rfind("copy", 0) != 0) made = s;
        t = NowMs();
        made->Remove(); // as the page's Delete
        tSaves::Init(SAVEPATH);
        del.push_back(NowMs() - t);
    }
    std::printf("save folder of %d saves of %zu bytes: open the page %s; Save %s; Delete %s\n",
                count, body.size(), Spread(open).c_str(), Spread(save).c_str(),
                Spread(del).c_str());
    MenuTab = 4;
    PointerAside();
}

// The team screen's floor: what any frame of it must draw, each pixel of the backdrop once (its
// back layer, an opaque picture, drawn whole) and the panels' translucent fills, nothing else.
void TeamScreenFloor() {
    Cls();
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImage(Menu0, 0, 0);
    const TeamScreenPanel panels[] = {HIRE_PANEL,         TEAM_PANEL,   FIGHTER_PANEL,
                                      LeagueTablePanel(), MatchPanel(), PREVIEW_PANEL,
                                      RESERVE_BAND};
    for (const auto& p : panels) FillPanel(p);
    Flip(0);
}

Phase Kelmora(const std::string& which) {
    if (which == "kelmora-floor")
        return {which,
                [] {
                    KelmoraCampaign();
                    PointerAside();
                },
                TeamScreenFloor};
    if (which == "kelmora-title")
        return {which,
                [] {
                    StartKelmora();
                    PointerAside();
                },
                KelmoraFrame};
    if (which == "kelmora-team")
        return {which,
                [] {
                    KelmoraCampaign();
                    SelectMember(PlayerTeam->TempCharacters[0]);
                    PointerAside();
                },
                KelmoraFrame};
    if (which == "kelmora-match")
        return {which, KelmoraMatchSetUp, KelmoraFrame, KelmoraMatchAfter, KelmoraMatchReport};
    if (which == SAVE_MANY) return {which, [] { KelmoraSaveFolderSetUp(10000, 0); }, KelmoraFrame};
    if (which == SAVE_LARGE)
        return {which, [] { KelmoraSaveFolderSetUp(10, 63000000); }, KelmoraFrame};
    return {which, KelmoraSaveSetUp, KelmoraFrame};
}

// ---- Trundell -----------------------------------------------------------------------------

bool trundellStarted = false;
std::shared_ptr<trundell::Characters> druid;

void StartTrundell() {
    if (trundellStarted) return;
    trundell::TrundellStartup();
    trundell::FrameLimit = 1000000; // the limiter's sleep becomes none
    trundellStarted = true;
}

int LivingEnemies() {
    int n = 0;
    for (auto c : trundell::CharacterList.Each())
        if (!c->PlayerControlled && c->Anim != trundell::ANIM_DEAD) n++;
    return n;
}

// The level whose waves bring the most enemies.
int BusiestLevel() {
    int best = 1, most = -1;
    for (int i = 1; i <= trundell::LevelAmount; i++) {
        if (!trundell::LevelExists(i)) continue;
        const auto& r = *trundell::Levels[i];
        int n = 0;
        for (int s = 0; s < trundell::LEVEL_STATES; s++)
            n += r.Melee[s] + r.Ranged[s] + r.Thrower[s];
        if (n > most) most = n, best = i;
    }
    return best;
}

void MoveCharacter(trundell::Characters& c, float dx, float dy) {
    c.x += dx, c.y += dy;
    if (c.CollisionObject) c.CollisionObject->x += dx, c.CollisionObject->y += dy;
    for (auto& part : c.BodyParts)
        if (part) part->x += dx, part->y += dy;
}

void TrundellWaveSetUp() {
    StartTrundell();
    trundell::Menu = 0;
    trundell::Level = BusiestLevel();
    trundell::LevelState = 0;
    trundell::LevelTimer = 0;
    // Every wave at once: the waiting states' timers run out at the next frame.
    const auto& record = *trundell::Levels[trundell::Level];
    for (int i = 0; i < 100 && trundell::LevelState < record.FinalLevel; i++) {
        if (trundell::LevelState > 0 && trundell::LevelState % 2 == 0)
            trundell::LevelTimer = 1000000;
        trundell::TrundellFrame();
    }
    druid = trundell::FindPlayer();
    if (!druid || !druid->CollisionObject) {
        std::fprintf(stderr, "bench_frames: the level placed no druid\n");
        std::exit(1);
    }
    // The enemies came at the map's far edges: set them down over the screen around the druid,
    // a little above the ground they fall to.
    int i = 0;
    for (auto c : trundell::CharacterList.Each()) {
        if (c->PlayerControlled || !c->CollisionObject) continue;
        const float x = druid->x - 600 + static_cast<float>((i * 37) % 1200);
        MoveCharacter(*c, x - c->x, druid->y - 300 - static_cast<float>((i * 23) % 100) - c->y);
        i++;
    }
    std::printf("trundell-wave: level %d, %d living enemies set down around the druid\n",
                trundell::Level, LivingEnemies());
}

bool TrundellWaveAfter() {
    // The druid does not die, or "Level failed" would freeze the world.
    if (druid) druid->Health = 150;
    return false;
}

std::string TrundellWaveReport() {
    return "living enemies at the end: " + std::to_string(LivingEnemies());
}

Phase Trundell(const std::string& which) {
    if (which == "trundell-menu") return {which, StartTrundell, trundell::TrundellFrame};
    return {which, TrundellWaveSetUp, trundell::TrundellFrame, TrundellWaveAfter,
            TrundellWaveReport};
}

const std::vector<std::string> SINGLE = {"kelmora-title", "kelmora-team",  "kelmora-match",
                                         "kelmora-save",  "trundell-menu", "trundell-wave"};
// Not a scene of the game: the team screen's floor, named on its own (in no "all" run).
const std::string FLOOR = "kelmora-floor";
const std::vector<std::string> ALL = {"kelmora-title", "kelmora-team", "kelmora-match",
                                      "kelmora-save",  "kelmora",      "trundell-menu",
                                      "trundell-wave", "trundell"};

std::vector<Phase> PhasesOf(const std::string& scene) {
    if (scene == FLOOR || scene == SAVE_MANY || scene == SAVE_LARGE) return {Kelmora(scene)};
    std::vector<Phase> phases;
    for (const auto& name : SINGLE) {
        const bool game = scene == name.substr(0, name.find('-'));
        if (scene != name && !game) continue;
        phases.push_back(name[0] == 'k' ? Kelmora(name) : Trundell(name));
    }
    return phases;
}

void SaveLastFrame(const std::string& scene, const std::string& path) {
    // Drawn again: the presented frame's back buffer is undefined.
    if (scene[0] == 'k')
        DrawKelmoraFrame();
    else
        trundell::DrawTrundellFrame();
    SavePixmapPNG(GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()), path);
}

// Plays one scene in this process and prints its figures; the line starting "scene " is the
// one the "all" run reads.
int PlayScene(const std::string& scene, int seconds, bool compare, const fs::path& games,
              const std::string& picture) {
    const std::vector<Phase> phases = PhasesOf(scene);
    const std::string game = scene[0] == 'k' ? "kelmora" : "trundell";
    fs::path folder = games / game;
    // Every scene plays in a copy of the game's folder with saves of its own: the build's
    // folder links to the player's saves, which a benchmark never reads or writes.
    gameWork = fs::temp_directory_path() / ("bench_frames_" + std::to_string(getpid()));
    CopyGameFolder(folder, gameWork);
    folder = gameWork;
    setenv("FRAME_LIMIT", "0", 1); // presents at once: the frames are the measure
    fs::current_path(folder);
    SetFinishEveryFrame(true);
    SetClock(&gameClock);
    const int each =
        phases.size() > 1 ? std::max(seconds / static_cast<int>(phases.size()), 2) : seconds;
    std::vector<double> all;
    for (const Phase& phase : phases) {
        phase.setUp();
        for (int i = 0; i < 30; i++) { // fighters land, textures upload
            phase.frame();
            phase.after();
        }
        const int matches = tally.matches; // the tally counts the measured frames
        tally = MatchTally{};
        tally.matches = matches;
        tally.lastTurn = Turn;
        std::vector<double> rates[2]; // shortcuts on, off
        std::vector<double> cpu[2];   // CPU milliseconds a frame
        double second = NowMs(), cpuStart = CpuMs();
        int frames = 0;
        for (int span = 0; span < each;) {
            const bool on = !compare || span % 2 == 1;
            SetPixelShortcuts(on);
            phase.frame();
            if (phase.after()) {
                second = NowMs(), cpuStart = CpuMs(), frames = 0;
                continue;
            }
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
        if (compare) {
            std::printf("%s, shortcuts off: %s\n", phase.name.c_str(), Rates(rates[1]).c_str());
            std::printf("%s, shortcuts on: %s\n", phase.name.c_str(), Rates(rates[0]).c_str());
            std::printf("on / off: %.2fx frames a second, %.2fx CPU a frame (medians)\n",
                        Median(rates[0]) / Median(rates[1]), Median(cpu[0]) / Median(cpu[1]));
        }
        const std::string report = phase.report();
        if (!report.empty()) std::printf("%s: %s\n", phase.name.c_str(), report.c_str());
        std::printf("%s: %zu one-second spans, finished frames a second: %s; CPU a frame, all "
                    "threads: median %.1f ms; peak memory so far %.1f MiB\n",
                    phase.name.c_str(), rates[0].size(), Rates(rates[0]).c_str(), Median(cpu[0]),
                    PeakMiB());
        std::printf("scene %s rates", phase.name.c_str());
        for (double r : rates[0]) std::printf(" %.2f", r);
        std::printf(" cpu %.2f peak %.1f\n", Median(cpu[0]), PeakMiB());
        all.insert(all.end(), rates[0].begin(), rates[0].end());
    }
    if (!picture.empty()) SaveLastFrame(scene, picture);
    std::printf("scene %s rates", scene.c_str());
    for (double r : all) std::printf(" %.2f", r);
    std::printf(" cpu 0 peak %.1f\n", PeakMiB());
    std::fflush(stdout);
    if (!gameWork.empty()) fs::remove_all(gameWork);
    std::_Exit(0); // the games' objects are left as the games leave them at their end
}

struct Figures {
    std::vector<double> rates, cpu, peaks;
};

// Every scene in a fresh process each, rounds times in turns; one table at the end. With
// --compare-hidden each scene also runs with what is hidden drawn too, next to each run, as the
// row "<scene>/draw-hidden".
int PlayAll(const char* self, const std::vector<std::string>& scenes, int rounds, int seconds,
            const fs::path& games, bool compareHidden) {
    std::map<std::string, Figures> figures;
    std::vector<std::string> rows;
    for (const auto& scene : scenes) {
        if (compareHidden) rows.push_back(scene + "/draw-hidden");
        rows.push_back(scene);
    }
    for (int round = 0; round < rounds; round++) {
        for (const auto& row : rows) {
            const size_t slash = row.find('/');
            const std::string scene = row.substr(0, slash);
            const std::string command = "'" + std::string(self) + "' " +
                                        (slash != std::string::npos ? "--draw-hidden " : "") +
                                        scene + " " + std::to_string(seconds) + " '" +
                                        games.string() + "'";
            std::fprintf(stderr, "round %d: %s\n", round + 1, row.c_str());
            FILE* child = popen(command.c_str(), "r");
            if (!child) return 1;
            char buffer[8192];
            while (std::fgets(buffer, sizeof buffer, child)) {
                std::fputs(buffer, stderr);
                if (std::strncmp(buffer, "scene ", 6) != 0) continue;
                char name[64];
                int used = 0;
                if (std::sscanf(buffer, "scene %63s rates%n", name, &used) != 1) continue;
                if (name != scene) continue; // a phase's own line inside a tour
                Figures& f = figures[row];
                const char* p = buffer + used;
                double value;
                int n;
                while (std::sscanf(p, " %lf%n", &value, &n) == 1) f.rates.push_back(value), p += n;
                double cpu, peak;
                if (std::sscanf(p, " cpu %lf peak %lf", &cpu, &peak) == 2) {
                    if (cpu > 0) f.cpu.push_back(cpu);
                    f.peaks.push_back(peak);
                }
            }
            if (pclose(child) != 0) std::fprintf(stderr, "%s failed\n", row.c_str());
        }
    }
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    std::printf("%d round(s) of %d s a scene, each scene a fresh process; %d of %ld cores "
                "allowed\n",
                rounds, seconds, CPU_COUNT(&cores), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-24s %28s %12s %18s\n", "scene", "fps min / median / max", "CPU ms/frame",
                "peak MiB (max)");
    for (const auto& scene : rows) {
        Figures& f = figures[scene];
        if (f.rates.empty()) {
            std::printf("%-24s no figures\n", scene.c_str());
            continue;
        }
        std::sort(f.rates.begin(), f.rates.end());
        char fps[64];
        std::snprintf(fps, sizeof fps, "%.1f / %.1f / %.1f", f.rates.front(),
                      f.rates[f.rates.size() / 2], f.rates.back());
        // A whole game's scenes in one process: its rates mix the scenes; its peak is the figure.
        const bool tour = scene.find('-') == std::string::npos;
        char cpu[32] = "-";
        if (!tour) std::snprintf(cpu, sizeof cpu, "%.1f", Median(f.cpu));
        std::printf("%-24s %28s %12s %18.1f\n", scene.c_str(), tour ? "(scenes mixed)" : fps, cpu,
                    *std::max_element(f.peaks.begin(), f.peaks.end()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    std::vector<std::string> args(argv + 1, argv + argc);
    bool compare = false, compareHidden = false;
    int rounds = 0;
    for (size_t i = 0; i < args.size();) {
        if (args[i] == "--compare") {
            compare = true;
            args.erase(args.begin() + i);
        } else if (args[i] == "--compare-hidden") {
            compareHidden = true;
            args.erase(args.begin() + i);
        } else if (args[i] == "--draw-hidden") {
            SetHiddenDrawsSkipped(false);
            args.erase(args.begin() + i);
        } else if (args[i] == "--rounds" && i + 1 < args.size()) {
            rounds = std::max(std::atoi(args[i + 1].c_str()), 1);
            args.erase(args.begin() + i, args.begin() + i + 2);
        } else {
            i++;
        }
    }
    const std::string scene = args.size() > 0 ? args[0] : "all";
    const int seconds = args.size() > 1 ? std::max(std::atoi(args[1].c_str()), 2) : 10;
    const fs::path games = fs::absolute(args.size() > 2 ? args[2] : "games");
    // Scenes may be named in a list: kelmora-title,kelmora-team.
    std::vector<std::string> named;
    for (size_t at = 0; at <= scene.size();) {
        const size_t comma = std::min(scene.find(',', at), scene.size());
        named.push_back(scene.substr(at, comma - at));
        at = comma + 1;
    }
    const bool known = std::all_of(named.begin(), named.end(), [](const std::string& n) {
        return n == FLOOR || n == SAVE_MANY || n == SAVE_LARGE ||
               std::find(ALL.begin(), ALL.end(), n) != ALL.end();
    });
    if (!known && scene != "all") {
        std::fprintf(stderr, "usage: bench_frames [--compare] [--compare-hidden] [--draw-hidden] "
                             "[--rounds N] [scene|all] [seconds] [games folder] "
                             "[picture.png]\nscenes:");
        for (const auto& s : ALL) std::fprintf(stderr, " %s", s.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // A scene is played in this process; with rounds or a comparison, in fresh ones in turns.
    if (scene == "all" || rounds > 0 || compareHidden || named.size() > 1) {
        const std::vector<std::string> scenes =
            scene == "all" ? std::vector<std::string>(ALL.begin(), ALL.end()) : named;
        return PlayAll(fs::absolute(argv[0]).c_str(), scenes, std::max(rounds, 1), seconds, games,
                       compareHidden);
    }
    return PlayScene(scene, seconds, compare, games,
                     args.size() > 3 ? fs::absolute(args[3]).string() : "");
}
