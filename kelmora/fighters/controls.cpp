// The player's controls of the acting fighter: arrows run, climb, jump and drop through bridges,
// the mouse turns the fighter and attacks, the right button works the doors next to it.
#include <cmath>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/doors.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

int CellOf(float v) {
    return static_cast<int>(std::floor(v / TILE_SIZE));
}

void Run(TCharacters& f) {
    float target = (KeyDown(KEY_RIGHT) - KeyDown(KEY_LEFT)) * f.CharacterTemplate->Speed;
    f.xspeed = CurveValue(target, f.xspeed, 10);
}

void Climb(TCharacters& f) {
    if (HitCode(CellOf(f.x), CellOf(f.y)) == LADDERS)
        f.yspeed = KeyDown(KEY_DOWN) - 1.5f * KeyDown(KEY_UP);
}

void Jump(TCharacters& f) {
    // The press is taken every frame of the player's turn, so presses made during the other
    // side's turn still count at the first.
    bool pressed = KeyHit(KEY_UP) > 0;
    if (!pressed || f.Jumping || f.Anim == ANIMJUMP) return;
    f.Frame = 0;
    f.Jumping = 1;
    f.yspeed = -5;
    f.Anim = ANIMJUMP;
}

void Attack(TCharacters& f) {
    if (f.Reload > 0) return;
    auto weapon = f.WeaponInHand();
    if (weapon) {
        if (weapon->WeaponType == "range") {
            if (MouseDown1) weapon->Use(f);
        } else if (weapon->WeaponType == "melee") {
            if (MouseDown1 && f.Ammo > 0) {
                f.Reload = 130;
                f.xspeed += 2 * f.Dir; // a lunge
            }
        }
    } else if (f.Ammo > 0 && f.CharacterTemplate->AttackType == "punch" && MouseHit1) {
        f.Reload = 30;
        f.xspeed += 2 * f.Dir;
    }
}

bool IsDoor(int code) {
    return code >= DOORLEFTOPEN && code <= DOORRIGHTLOCKED;
}

// A locked door opens only from its inner side: a left door from the right, a right door from
// the left; every other door from either side.
bool MayToggle(int code, int fighterColumn, int doorColumn) {
    if (code == DOORLEFTLOCKED) return fighterColumn > doorColumn;
    if (code == DOORRIGHTLOCKED) return fighterColumn < doorColumn;
    return true;
}

// The door at hit cell (nx, ny): highlighted while the pointer is over its two cells, and
// toggled by a right click from a side it opens from.
void WorkDoor(const TCharacters& f, int nx, int ny) {
    int code = HitCode(nx, ny);
    // The missing cell above row 0 counts as different.
    if (ny > 0 && HitCode(nx, ny - 1) == code) ny--;
    float left = nx * TILE_SIZE - CameraX, top = ny * TILE_SIZE - CameraY;
    float mx = static_cast<float>(MouseX()), my = static_cast<float>(MouseY());
    if (!(mx > left && mx < left + TILE_SIZE && my > top &&
          my < (ny + 1) * TILE_SIZE - CameraY + TILE_SIZE))
        return;
    SetColor(255, 0, 0);
    DrawRect(left, top, TILE_SIZE, TILE_SIZE);
    SetColor(255, 255, 255);
    DrawRect(left, (ny + 1) * TILE_SIZE - CameraY, TILE_SIZE, TILE_SIZE);
    if (MouseHit2 && MayToggle(code, CellOf(f.x), nx)) ToggleDoor(nx, ny);
}

// Only the first door cell around the fighter, columns left to right and rows top down.
void Doors(const TCharacters& f) {
    int cx = CellOf(f.x), cy = CellOf(f.y);
    for (int nx = cx - 1; nx <= cx + 1; nx++) {
        if (nx < 0 || nx > MapWidth) continue;
        for (int ny = cy - 1; ny <= cy + 1; ny++) {
            if (ny < 0 || ny > MapHeight) continue;
            if (!IsDoor(HitCode(nx, ny))) continue;
            WorkDoor(f, nx, ny);
            return;
        }
    }
}

} // namespace

void TCharacters::UpdateControls() {
    Run(*this);
    Climb(*this);
    Jump(*this);
    BridgeCollisions = KeyDown(KEY_DOWN) ? 0 : 1;
    Dir = MouseX() > x - CameraX ? DIRRIGHT : DIRLEFT;
    Attack(*this);
    Doors(*this);
}
