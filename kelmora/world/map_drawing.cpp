/*
 * Steps across the screen one TILE_SIZE cell at a time and hands each map cell in view to a
 * drawer. RenderBack paints the back tiles, and RenderOver paints the over tiles and then lays a
 * half-alpha piece from a 20 x 20 pattern over every cell.
 */
#include "kelmora/world/map_drawing.h"

#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/tile_set.h"
#include "platform/graphics.h"

void ForEachVisibleCell(float x_offset, float y_offset,
                        const std::function<void(int tx, int ty, float sx, float sy)>& visit) {
    const float cell = static_cast<float>(TILE_SIZE);
    int ty = FloatToInt(y_offset / cell);
    // With y_offset 40, ty is 1 and sy starts at -(40 mod 32) - 32 = -40, one row above the partly
    // shown one.
    for (float sy = -FMod(y_offset, cell) - cell; sy < ScreenHeight; sy += cell, ty++) {
        int tx = FloatToInt(x_offset / cell);
        for (float sx = -FMod(x_offset, cell) - cell; sx < ScreenWidth; sx += cell, tx++)
            if (tx >= 0 && tx <= MapWidth && ty >= 0 && ty <= MapHeight) visit(tx, ty, sx, sy);
    }
}

int RenderBack(float x_offset, float y_offset) {
    ForEachVisibleCell(x_offset, y_offset, [](int tx, int ty, float sx, float sy) {
        int n = MapBack(tx, ty);
        if (n > 0) DrawImage(TileImages[n], sx, sy);
    });
    return 0;
}

int RenderOver(float x_offset, float y_offset) {
    ForEachVisibleCell(x_offset, y_offset, [](int tx, int ty, float sx, float sy) {
        int n = MapOver(tx, ty);
        if (n > 0) {
            // Blend and alpha are set again for each tile because the shade pass below leaves
            // SHADEBLEND at half alpha.
            SetBlend(ALPHABLEND);
            SetAlpha(1);
            DrawImage(TileImages[n], sx, sy);
        }
        // Graphic cell (tx, ty) lies over hit cell (tx - 1, ty - 1).
        bool overWall = n > 0 && HitCode(tx - 1, ty - 1) != 0;
        SetBlend(SHADEBLEND);
        SetAlpha(0.5f);
        // Cells with a back tile, or whose over tile lies over a non-empty hit cell, take the
        // overlay piece; open cells take the ambient light piece.
        if (overWall || MapBack(tx, ty) > 0)
            DrawImage(OverlayIMG[tx % 20][ty % 20], sx, sy);
        else
            DrawImage(AmbientLightIMG[tx % 20][ty % 20], sx, sy);
    });
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    return 0;
}
