#include "trundell/level_script.h"

#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/terrain.h"

namespace trundell {

void UpdateLevel() {
    // Stand-in: the druid, the terrain of the level's seed and its sky in the first frame; no
    // waves, no end.
    if (LevelState != 0) return;
    Characters::Create(1000, 300, 0, 0, 30, 150, 1);
    const bool wave = Level > 0 && LevelExists(Level);
    SeedRnd(wave ? Levels[Level]->Seed : 633);
    GenerateMap(MapWidth, HillHeight);
    if (wave) SetClsColor(Levels[Level]->skyR, Levels[Level]->skyG, Levels[Level]->skyB);
    LevelState = 1;
}

} // namespace trundell
