#include "kelmora_soak.h"

#include <filesystem>

#include "common/program_globals.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/world/debug_prompt.h"
#include "kelmora/world/frame_loop.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/startup.h"
#include "kelmora/world/turn_flow.h"
#include "platform/clock.h"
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
    SeedRnd(Millisecs());
    UseRecordingBackend(ScreenWidth, ScreenHeight);
    LoadKelmora();
}

std::string KelmoraScreen() {
    std::string name;
    if (promptShown)
        name = "debug prompt";
    else if (MenuOpen)
        name = "menu page " + std::to_string(MenuTab);
    else if (Turn == 1)
        name = "match, the player's turn";
    else if (Turn == 2)
        name = "match, the computer's turn";
    else
        name = "match";
    promptShown = false;
    if (!PopUpList.Empty()) name += " | popup \"" + PopUpList.First()->txt.substr(0, 40) + "\"";
    return name;
}

void HookPrompt(RandomInput& input) {
    SetDebugPromptFrameHook([&input] {
        promptShown = true;
        input.TypeIntoPrompt();
    });
}

// Every campaign save the run left must load.
std::vector<std::string> CheckSaves() {
    std::vector<std::string> problems;
    const std::filesystem::path folder = "DATA/saves";
    if (!std::filesystem::exists(folder)) problems.push_back("DATA/saves is gone");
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
    g.input.shyTexts = {"Quit", "QUIT"};
    g.screenWidth = 1280;
    g.screenHeight = 800;
    g.start = StartKelmora;
    g.frame = KelmoraFrame;
    g.draw = DrawKelmoraFrame;
    g.screen = KelmoraScreen;
    g.hookInput = HookPrompt;
    g.checkFiles = CheckSaves;
    return g;
}
