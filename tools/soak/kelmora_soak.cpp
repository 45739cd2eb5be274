#include "kelmora_soak.h"

#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/reset.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/recording.h"

namespace {

bool promptShown = false;

void StartKelmora(bool gl) {
    if (gl) {
        KelmoraStartup();
        return;
    }
    // The start-up with no window: nothing is drawn.
    ResetKelmoraGlobals();
    ResetGameGlobals();
    SeedRnd(Millisecs());
    UseRecordingBackend(ScreenWidth, ScreenHeight);
    LoadKelmora();
}

bool MatchDecided() {
    return PlayerTeam && EnemyTeam &&
           (CountSide(*PlayerTeam).WipedOut() || CountSide(*EnemyTeam).WipedOut());
}

std::string MatchScreen() {
    if (MatchDecided()) return "match, the result panel";
    if (Turn == 1) return "match, the player's turn";
    if (Turn == 2) return "match, the computer's turn";
    return "match";
}

// The page, on the save pages how many saves, and on the team screen what the player is doing and
// the league stage.
std::string MenuScreen() {
    std::string name = "menu page " + std::to_string(MenuTab);
    // The load page (3) and the save page (4), with the saves they list.
    if (MenuTab == 3 || MenuTab == 4)
        return name + ", " + std::to_string(SaveList.Count()) + " saves";
    if (MenuTab != 1) return name;
    if (MovingCharacter)
        name += ", dragging a member";
    else if (ViewingCharacter)
        name += ", fighter panel";
    return name + ", stage " + std::to_string(Round);
}

std::string KelmoraScreen() {
    std::string name = promptShown ? "debug prompt" : MenuOpen ? MenuScreen() : MatchScreen();
    promptShown = false;
    if (!PopUpList.Empty()) name += " | popup \"" + PopUpList.First()->txt.substr(0, 40) + "\"";
    return name;
}

RandomInput* soakInput = nullptr;

// A player who quits half-way through a save: now and then the game ends once the new save's
// temporary file is made and before a byte of it is written. No save may be lost or damaged.
StreamPtr SaveThenQuit(const std::string& path, Stream::Mode mode) {
    StreamPtr out = mode == Stream::Mode::WriteNew ? WriteNewFile(path) : WriteFileSafely(path);
    if (out && soakInput && soakInput->Random().Chance(0.3))
        soakInput->Quit("half-way through a save");
    return out;
}

void HookInput(RandomInput& input) {
    soakInput = &input;
    SetSaveWriter(SaveThenQuit);
    SetDebugPromptFrameHook([&input] {
        promptShown = true;
        input.TypeIntoPrompt();
    });
}

// A random player seldom wins, and a league stage needs nine matches: now and then in a match
// the debug key that wipes out the enemy team, so the later stages and their ends are reached.
void SteerKelmora(RandomInput& input) {
    if (MenuOpen || MatchDecided() || !PopUpList.Empty()) return;
    if (input.Random().Chance(1.0 / 900)) input.Tap(KEY_K);
}

// Every campaign save the run left must load into a freshly started game.
std::vector<std::string> CheckSaves(uint64_t) {
    StartKelmora(false);
    std::vector<std::string> problems;
    tSaves::Init(SAVEPATH);
    for (const auto& save : SaveList.Each())
        if (!LoadGame(SAVEPATH + save->File)) problems.push_back(save->File + " does not load");
    return problems;
}

} // namespace

SoakGame KelmoraSoakGame() {
    SoakGame g;
    g.name = "kelmora";
    g.input.keys = {KEY_LEFT, KEY_RIGHT, KEY_UP,    KEY_DOWN,  KEY_A,       KEY_D, KEY_W,
                    KEY_S,    KEY_SPACE, KEY_ENTER, KEY_SHIFT, KEY_CONTROL, KEY_E, KEY_Q,
                    KEY_R,    KEY_1,     KEY_2,     KEY_3,     KEY_4,       KEY_5};
    g.input.rareKeys = {KEY_ESCAPE, KEY_F3, KEY_K, KEY_P, KEY_P};
    g.input.rareChance = 0.006;
    g.input.shyTexts = {"Quit", "QUIT", "Yes", "Main Menu"};
    g.input.keenTexts = {"START MATCH", "OK",   "No",        "Resume",
                         "Save/load",   "Save", "Overwrite", "Load"};
    g.screenWidth = 1280;
    g.screenHeight = 800;
    g.start = StartKelmora;
    g.frame = KelmoraFrame;
    g.draw = DrawKelmoraFrame;
    g.screen = KelmoraScreen;
    g.hookInput = HookInput;
    g.steer = SteerKelmora;
    g.checkFiles = CheckSaves;
    return g;
}
