// What Kelmora's real screens ask of the GL driver, in figures that do not depend on the
// machine's load: draw calls, scissor changes, primitives and the pixels of their boxes per
// frame, and in a match the same for each map layer. The screens are reached as a new player
// reaches them, on a fake clock with injected clicks: the title, New Campaign's team screen,
// with its first fighter pressed, the save page with six saves, and a live match begun with START
// MATCH (fighters in their slots, the camera following). The title, team screen and save page
// and the match are also broken down by what draws where, for one frame (draw_breakdown.h).
// Run from the build folder; FRAMES frames of each screen are counted (default 20):
//   SDL_VIDEODRIVER=offscreen tools/kelmora_draw_counts [--plain] [--draw-hidden]
//                                                      [title|team|save|match|all] [FRAMES]
// --plain turns the drawing layer's pixel shortcuts off, for the figures without them;
// --draw-hidden draws what the game skips as hidden (common/covers.h) too.
// Under `valgrind --tool=callgrind` or `perf stat` a fixed number of frames of one screen gives
// an instruction count or CPU time of the whole frame, the rasteriser's threads among them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/covers.h"
#include "common/program_globals.h"
#include "draw_breakdown.h"
#include "kelmora/campaign/main_menu.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/map_drawing.h"
#include "kelmora/world/sky.h"
#include "platform/clock.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tools/game_folder.h"
#include "tools/line_output.h"

namespace {

FakeClock fakeClock;

void Frame() {
    fakeClock.Advance(16);
    DrawKelmoraFrame();
    Flip(0);
}

void Click(int x, int y) {
    InjectMouseMove(x, y);
    Frame();
    InjectMouseButton(MOUSE_LEFT, true);
    Frame();
    InjectMouseButton(MOUSE_LEFT, false);
    Frame();
}

void Print(const char* what, const GlDrawCounts& c, int frames) {
    std::printf("%-22s %8.1f draws %8.1f scissors %8.1f primitives %10.0f box pixels a frame\n",
                what, double(c.draws) / frames, double(c.scissors) / frames,
                double(c.primitives) / frames, double(c.boxPixels) / frames);
}

void CountScreen(const char* name, int frames) {
    TakeGlDrawCounts();
    for (int i = 0; i < frames; i++) Frame();
    Print(name, TakeGlDrawCounts(), frames);
}

ScreenArea Area(const char* name, const TeamScreenPanel& p) {
    return {name, p.x, p.y, p.width, p.height};
}

// The team screen's panels, for naming what draws where: the team panel in two, its name and
// money above the roster slots.
std::vector<ScreenArea> MenuAreas() {
    ScreenArea team = Area("team panel", TEAM_PANEL), roster = Area("roster slots", TEAM_PANEL);
    team.height = ROSTER_TOP - TEAM_PANEL.y;
    roster.y = ROSTER_TOP;
    roster.height -= team.height;
    return {{"frame rate", 0, 0, 60, 40},
            Area("hire list", HIRE_PANEL),
            team,
            roster,
            Area("fighter panel", FIGHTER_PANEL),
            Area("league table", LeagueTablePanel()),
            Area("match panel", MatchPanel())};
}
const std::vector<ScreenArea> TITLE_AREAS = {
    {"frame rate", 0, 0, 60, 40},
    {"main menu", 100, 300, 350, 440},
};
const std::vector<ScreenArea> SAVE_AREAS = {
    {"frame rate", 0, 0, 60, 40},
    {"save boxes", 0, 40, 1280, 660},
    {"resume button", 780, 720, 250, 50},
};

void BreakDown(const char* name, const std::vector<ScreenArea>& areas) {
    fakeClock.Advance(16);
    PrintBreakdown(name, DrawKelmoraFrame, areas);
    Flip(0);
    TakeGlDrawCounts();
}

// The map layers of the match's last state, each counted alone (draw calls are counted when the
// batches go out, so only primitives and pixels are the layer's own).
void CountLayers() {
    struct Layer {
        const char* name;
        void (*draw)();
    };
    const Layer layers[] = {
        {"  sky and sun", [] { DrawSky(); }},
        {"  backgrounds and fog", [] { RenderFog(CameraX, CameraY); }},
        {"  back tiles", [] { RenderBack(CameraX, CameraY); }},
        {"  over tiles and light", [] { RenderOver(CameraX, CameraY); }},
    };
    Flip(0);
    TakeGlDrawCounts();
    Cls();
    for (const Layer& l : layers) {
        l.draw();
        Print(l.name, TakeGlDrawCounts(), 1);
    }
    Flip(0);
    TakeGlDrawCounts();
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    bool plain = false, drawHidden = false;
    for (; argc > 1 && argv[1][0] == '-'; argc--, argv++) {
        if (std::string(argv[1]) == "--plain")
            plain = true;
        else if (std::string(argv[1]) == "--draw-hidden")
            drawHidden = true;
        else
            argc = -1;
    }
    const std::string screen = argc > 1 ? argv[1] : "all";
    const int frames = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 20;
    if (argc < 0 || (screen != "title" && screen != "team" && screen != "save" &&
                     screen != "match" && screen != "all")) {
        std::fprintf(stderr, "usage: kelmora_draw_counts [--plain] [--draw-hidden] "
                             "[title|team|save|match|all] [FRAMES]\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::path("games") / "kelmora";
    if (!std::filesystem::exists(data / "map" / "back.txt")) {
        std::fprintf(stderr, "no Kelmora data in %s: run this from the build folder\n",
                     std::filesystem::absolute(data).c_str());
        return 2;
    }
    setenv("FRAME_LIMIT", "0", 1);
    SetFinishEveryFrame(true); // the driver may defer drawing: each frame is finished in it
    // A copy whose files link to the build's: the build's saves folder links to the player's.
    const auto copy = std::filesystem::temp_directory_path() /
                      ("kelmora_draw_counts_" + std::to_string(getpid()));
    CopyGameFolder(data, copy, GameFolderFiles::Linked);
    struct RemoveCopy {
        std::filesystem::path path;
        ~RemoveCopy() { std::filesystem::remove_all(path); }
    } removeCopy{copy};
    std::filesystem::current_path(copy);
    SetClock(&fakeClock);
    KelmoraStartup();
    SetPixelShortcuts(!plain);
    SetHiddenDrawsSkipped(!drawHidden);
    for (int i = 0; i < 3; i++) Frame();
    InjectMouseMove(5, 5);
    if (screen == "title" || screen == "all") {
        CountScreen("title", frames);
        BreakDown("title", TITLE_AREAS);
    }
    if (screen == "title") return 0;
    Click(NEWCAMPAIGNX, NEWCAMPAIGNY);
    Click(370, 330); // the first roster slot: its fighter's panel opens
    InjectMouseMove(640, 780);
    if (screen == "team" || screen == "all") {
        CountScreen("team screen", frames);
        BreakDown("team screen", MenuAreas());
    }
    if (screen == "team") return 0;
    if (screen == "save" || screen == "all") {
        // Six saves of the campaign, as the player's Save makes them, in the copy.
        for (int i = 0; i < MAXSAVES; i++) SaveCampaign();
        tSaves::Init(SAVEPATH);
        MenuTab = 4;
        CountScreen("save page", frames);
        BreakDown("save page", SAVE_AREAS);
        MenuTab = 1;
    }
    if (screen == "save") return 0;
    Click(1100, 665); // START MATCH
    InjectMouseMove(640, 400);
    for (int i = 0; i < 30; i++) Frame(); // the fighters land
    CountScreen("match", frames);
    BreakDown("match", {{"frame rate", 0, 0, 60, 40}});
    CountLayers();
    return 0;
}
