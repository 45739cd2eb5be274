#include "trundell/menu.h"

#include "common/program_globals.h"
#include "platform/graphics.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

namespace trundell {

void DrawMenu() {
    // Stand-in: the boulder at rest in the middle of a black screen.
    SetClsColor(0, 0, 0);
    SetColor(255, 255, 255);
    DrawImage(MenuBoulder, static_cast<float>(ScreenWidth / 2),
              static_cast<float>(ScreenHeight / 2));
}

void NullEverything() {
    for (auto p : ParticleList.Each()) p->Remove();
    for (auto c : CharacterList.Each()) c->Remove();
    for (auto r : RockList.Each()) r->Remove();
    for (auto s : StandList.Each()) s->Remove();
    for (auto g : GroundList.Each()) g->Remove();
    for (auto b : CollisionObjectList.Each()) b->Remove();
    LevelTimer = 0;
    LevelState = 0;
}

} // namespace trundell
