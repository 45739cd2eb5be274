#include "trundell/menu.h"

#include "common/program_end.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"
#include "trundell/widgets.h"

namespace trundell {

void DrawMenu() {
    // Stand-in: the boulder at rest, the bottom bar and its buttons; "Level Mode" starts the
    // tutorial at once and "Exit" ends the program.
    SetClsColor(0, 0, 0);
    SetColor(255, 255, 255);
    DrawImage(MenuBoulder, static_cast<float>(ScreenWidth / 2),
              static_cast<float>(ScreenHeight / 2));
    DrawImageRect(PergamentTexture, 50, static_cast<float>(ScreenHeight - 190),
                  static_cast<float>(ScreenWidth - 80), 110);
    DrawMenuBorders(50, ScreenHeight - 180, ScreenWidth - 100, 90);
    const char* captions[] = {"Level Mode", "Survival Mode", "Exit"};
    for (int i = -1; i <= 1; i++) {
        if (!DrawButton(ScreenWidth / 2 + i * 400 - 100, ScreenHeight - 150, 200, 35,
                        captions[i + 1], 0))
            continue;
        if (i == -1) {
            Menu = 0;
            Level = 0;
        }
        if (i == 1) EndProgram();
    }
    SetColor(255, 255, 255);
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
