/*
 * Returns the world layer's globals to their start state: settings and frame globals, shared
 * assets, the three map layers, spawn points, shadow lines, tile and light-piece images, tile-set
 * record, backgrounds and the sun image.
 */
#include "kelmora/world/reset.h"

#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"

void ResetWorld() {
    ResetKelmoraGlobals();
    ResetAssets();
    MapBack = MapLayer();
    MapOver = MapLayer();
    MapHit = MapLayer();
    SpawnPointList.Clear();
    shadowlineList.Clear();
    TileImages.clear();
    for (auto& column : AmbientLightIMG) column.fill(Image());
    for (auto& column : OverlayIMG) column.fill(Image());
    TileCount = 0;
    TileSetName.clear();
    ResetBackgrounds();
    SunIMG = Image();
}
