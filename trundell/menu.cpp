#include "trundell/menu.h"

#include <algorithm>
#include <string>

#include "common/program_end.h"
#include "common/program_globals.h"
#include "common/widgets.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"
#include "trundell/widgets.h"

namespace trundell {

namespace {

// The boulder's height on the clock; saturated, so that after a long stay in the menu it stays
// at rest instead of wrapping round above the screen.
int BoulderY(float clock) {
    return FloatToInt(-1000.0f + clock * clock / 2);
}

void RaiseDust(int bx, int by) {
    for (int i = 0; i <= 20; i++) {
        auto p = Particles::Create(bx, by + 400, 6, 2.5f, -0.05f, 1000);
        p->R = 140;
        p->G = 135;
        p->B = 125;
        p->Achange = -0.005f;
        p->SizeChange = 0.04f;
        const int a = Rand(180, 360);
        p->CollisionObject->AddForce(static_cast<float>(Rand(50, 60)), static_cast<float>(a));
        // Turning with the side it flies to.
        p->CollisionObject->rotation = static_cast<float>(IntDiv(a - 270, 15));
    }
}

// The boulder falls from 1000 pixels above the screen, lands in the middle with a bang and dust,
// and shakes the screen for about 55 frames.
void DrawFallingBoulder() {
    const int middle = ScreenHeight / 2;
    const int prev = BoulderY(MenuState);
    MenuState += FPSfactor;
    SeedRnd(Millisecs());
    int bx = ScreenWidth / 2;
    int by = BoulderY(MenuState);
    if (by - middle > 0) {
        const int shake = std::max(5000 - (by - middle), 0) / 500;
        bx += Rand(-shake, shake);
        by = middle + Rand(-shake, shake);
        if (prev - middle <= 0) {
            PlaySound(ExplosionSFX);
            RaiseDust(bx, by);
        }
    }
    DrawImage(MenuBoulder, static_cast<float>(bx), static_cast<float>(by));
}

void DrawButtonBar() {
    DrawImageRect(PergamentTexture, 50, static_cast<float>(ScreenHeight - 190),
                  static_cast<float>(ScreenWidth - 80), 110);
    DrawMenuBorders(50, ScreenHeight - 180, ScreenWidth - 100, 90);
    const char* captions[] = {"Level Mode", "Survival Mode", "Exit"};
    for (int i = -1; i <= 1; i++) {
        const int tab = i + 2;
        if (DrawButton(ScreenWidth / 2 + i * 400 - 100, ScreenHeight - 150, 200, 35,
                       captions[i + 1], MenuTab == tab ? 1 : 0))
            MenuTab = ToByte(MenuTab != tab ? tab : 0);
    }
}

// A level the player may start: the tutorial, or a level with a record after a passed one.
bool LevelOpen(int i) {
    return LevelExists(i) && (i == 0 || LevelPassed[i - 1] != 0);
}

void ChooseLevel(int i) {
    for (auto p : ParticleList.Each()) p->Remove();
    Menu = 0;
    Level = i;
}

void DrawLevelEntry(int i, int x, int y) {
    if (LevelOpen(i)) {
        SetColor(0, 0, 0);
        if (MouseOn(x - 10, y - 10, MENU_COLUMN_STEP, MENU_ENTRY_STEP)) {
            DrawEmptyRect(x - 10, y - 10, MENU_COLUMN_STEP, MENU_ENTRY_STEP);
            if (MouseHit1) ChooseLevel(i);
        }
    } else {
        SetColor(100, 100, 100);
    }
    DrawRect(static_cast<float>(x), static_cast<float>(y), 20, 20);
    DrawText("Level #" + std::to_string(i + 1), static_cast<float>(x + 30),
             static_cast<float>(y + 3));
    SetColor(240, 221, 181);
    DrawRect(static_cast<float>(x + 3), static_cast<float>(y + 3), 14, 14);
    if (LevelPassed[i] != 0)
        DrawImage(YesSymbol, static_cast<float>(x + 10), static_cast<float>(y + 10));
}

// Eleven entries to a column; further columns to the right, past the panel after the fourth.
void DrawLevelList() {
    const int px = ScreenWidth / 2 - 350, py = MENU_PANEL_Y;
    DrawImageRect(PergamentTexture, static_cast<float>(px - 5), static_cast<float>(py - 5), 710,
                  490);
    DrawMenuBorders(px, py, 700, 480);
    int x = px + 20, y = py + 20;
    for (int i = 0; i <= LevelAmount; i++) {
        DrawLevelEntry(i, x, y);
        y += MENU_ENTRY_STEP;
        if (y > py + 480 - 30) {
            x += MENU_COLUMN_STEP;
            y = py + 20;
        }
    }
}

} // namespace

void DrawMenu() {
    SetClsColor(0, 0, 0);
    DrawFallingBoulder();
    for (auto p : ParticleList.Each()) p->Update();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    DrawButtonBar();
    SetColor(255, 255, 255);
    if (MenuTab == 1) DrawLevelList();
    if (MenuTab == 3) EndProgram();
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
