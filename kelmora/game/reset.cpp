#include "kelmora/game/reset.h"

#include "common/program_globals.h"
#include "kelmora/campaign/reset.h"
#include "kelmora/fighters/reset.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/reset.h"

void ResetGameGlobals() {
    Framelimit = 60;
    CurTime = PrevTime = 0;
    ElapsedTime = 0;
    FPS = ElapsedLoops = CheckFPS = 0;
    PrevMouseY = 0;
    UpdateCh = 0;
}

namespace {

// The program's own: its settings and frame globals, the mini-map and the debug prompt's test
// hook.
void ResetGame() {
    ResetGameGlobals();
    MiniMapPIX = Pixmap();
    MiniMapIMG = Image();
    SetDebugPromptFrameHook(nullptr);
}

} // namespace

void ResetKelmora() {
    // The toolkit's globals, which the program fills, first: the world sets its screen size in
    // them again.
    ResetProgramGlobals();
    // Each layer resets its own, from the top down.
    ResetGame();
    ResetCampaign();
    ResetFighters();
    ResetWorld();
}
