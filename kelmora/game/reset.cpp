#include "kelmora/game/reset.h"

#include "common/program_globals.h"
#include "kelmora/campaign/reset.h"
#include "kelmora/fighters/reset.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/world/reset.h"

namespace {

// The program's own: the mini-map and the debug prompt's test hook.
void ResetGame() {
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
