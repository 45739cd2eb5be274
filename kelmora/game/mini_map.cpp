/*
 * Builds and draws the mini-map. MakeMiniMap allocates a pixel buffer sized for the largest map.
 * UpdateMiniMap writes one pixel per hit cell and a white border, then replaces MiniMapIMG with an
 * image loaded from that buffer, so it must follow MakeMiniMap and the map load. DrawMiniMap draws
 * that image half-transparent and puts a 5-pixel square on each living fighter.
 */
#include "kelmora/game/mini_map.h"

#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/clock.h"
#include "platform/graphics.h"

Pixmap MiniMapPIX;
Image MiniMapIMG;

namespace {
constexpr uint32_t EMPTY = 0xFF0A0A0A, SOLID = 0xFFFFFFFF, CLIMB = 0xFF969696;
} // namespace

void MakeMiniMap() {
    MiniMapPIX = CreatePixmap(MAXMAPWIDTH + 1, MAXMAPHEIGHT + 1, PF_RGBA8888);
    ClearPixels(MiniMapPIX, 0);
    MiniMapIMG = CreateImage(MAXMAPWIDTH + 1, MAXMAPHEIGHT + 1, 1, DEFAULT_IMAGE_FLAGS);
}

uint32_t MiniMapColour(int code, uint32_t previous) {
    switch (code) {
    case 0:
        return EMPTY;
    case 1:
        return SOLID;
    case LADDERS:
    case BRIDGE:
    case STAIRSRIGHT:
    case STAIRSLEFT:
        return CLIMB;
    default:
        return previous; // other codes repeat the colour above them
    }
}

int UpdateMiniMap() {
    ClearPixels(MiniMapPIX, 0);
    uint32_t colour = 0; // black: transparent
    // Cells go column by column, so an unlisted code takes the colour of the cell above, or of the
    // previous column's bottom cell.
    for (int x = 0; x <= MapWidth; x++) {
        for (int y = 0; y <= MapHeight; y++) {
            colour = MiniMapColour(HitCode(x, y), colour);
            WritePixel(MiniMapPIX, x, y, colour);
        }
    }
    // The border is written last and overwrites the edge cells.
    for (int x = 0; x <= MapWidth; x++) {
        WritePixel(MiniMapPIX, x, 0, SOLID);
        WritePixel(MiniMapPIX, x, MapHeight, SOLID);
    }
    for (int y = 0; y <= MapHeight; y++) {
        WritePixel(MiniMapPIX, 0, y, SOLID);
        WritePixel(MiniMapPIX, MapWidth, y, SOLID);
    }
    MiniMapIMG = LoadImage(MiniMapPIX, DEFAULT_IMAGE_FLAGS);
    return 0;
}

int DrawMiniMap(int x, int y, int, int) {
    SetAlpha(0.5f);
    DrawImage(MiniMapIMG, x, y);
    for (auto fighter : CharacterList.Each()) {
        if (fighter->Health <= 0) continue;
        // A fighter without a TempCharacter counts as an enemy and is drawn red.
        bool ours = fighter->TempCharacter && fighter->TempCharacter->Team == PlayerTeam;
        if (ours)
            SetColor(0, 255, 0);
        else
            SetColor(255, 0, 0);
        // The acting fighter blinks white for the first half of every second.
        if (fighter == SelectedCharacter && Millisecs() % 1000 < 500) SetColor(255, 255, 255);
        // The pixel position divided by TILE_SIZE gives the cell; the offset of -2 centres the 5
        // by 5 square on it.
        DrawRect(x + fighter->x / TILE_SIZE - 2, y + fighter->y / TILE_SIZE - 2, 5, 5);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}
