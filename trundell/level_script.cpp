#include "trundell/level_script.h"

#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/terrain.h"

namespace trundell {

void UpdateLevel() {
    // Stand-in: the druid and the terrain of the level's first frame; no waves, no end.
    if (LevelState != 0) return;
    Characters::Create(1000, 300, 0, 0, 30, 150, 1);
    SeedRnd(633);
    GenerateMap(MapWidth, HillHeight);
    SetClsColor(100, 100, 255);
    LevelState = 1;
}

} // namespace trundell
