#include "trundell_soak.h"

#include "common/program_globals.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/startup.h"

namespace {

using namespace trundell;

void StartTrundell(bool gl) {
    if (gl) {
        TrundellStartup();
        return;
    }
    // The start-up with no window: nothing is drawn.
    ResetTrundellGlobals();
    UseRecordingBackend(ScreenWidth, ScreenHeight);
    LoadTrundell();
}

std::string TrundellScreen() {
    std::string name =
        Menu ? "menu tab " + std::to_string(MenuTab)
             : "level " + std::to_string(Level) + " state " + std::to_string(LevelState);
    if (!PopUpList.Empty()) name += " | popup \"" + PopUpList.First()->txt.substr(0, 40) + "\"";
    return name;
}

// The progress file the run left reads back (a damaged one stops the program, naming it).
std::vector<std::string> CheckProgress() {
    ResetTrundellGlobals();
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
    LoadLevelPassed("save.txt");
    if (LevelPassed.size() != static_cast<size_t>(LevelAmount) + 1)
        return {"save.txt gave " + std::to_string(LevelPassed.size()) + " level flags"};
    return {};
}

} // namespace

SoakGame TrundellSoakGame() {
    SoakGame g;
    g.name = "trundell";
    g.input.keys = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_D, KEY_W,
                    KEY_S,    KEY_SPACE, KEY_R,  KEY_1,    KEY_2, KEY_F, KEY_ENTER};
    g.input.rareKeys = {KEY_ESCAPE};
    // Esc seldom and the way out of a level mostly passed over: the tutorial's timed lessons
    // need long stretches of play.
    g.input.rareChance = 0.0007;
    g.input.shyTexts = {"Exit", "Quit", "Main Menu"};
    g.screenWidth = 1280;
    g.screenHeight = 960;
    g.start = StartTrundell;
    g.frame = TrundellFrame;
    g.draw = DrawTrundellFrame;
    g.screen = TrundellScreen;
    g.checkFiles = CheckProgress;
    return g;
}
