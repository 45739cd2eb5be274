/*
 * Draws the mini-map in white, MapWidth x MapHeight, centred across the screen and ten pixels
 * above its bottom.
 */
#include "kelmora/world/hud.h"

#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/mini_map.h"
#include "platform/graphics.h"

int DrawGUI() {
    SetColor(255, 255, 255);
    DrawMiniMap(ScreenWidth / 2 - MapWidth / 2, ScreenHeight - 10 - MapHeight, MapWidth, MapHeight);
    return 0;
}
