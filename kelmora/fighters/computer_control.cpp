#include "kelmora/fighters/computer_control.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/doors.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace {

int CellOf(float v) {
    return static_cast<int>(std::floor(v / TILE_SIZE));
}

// -1, 0 or 1.
int Sign(float v) {
    return (v > 0) - (v < 0);
}

// The sign, with 1 for 0.
int Facing(float v) {
    return v < 0 ? -1 : 1;
}

bool IsMelee(const TCharacters& f) {
    auto weapon = f.WeaponInHand();
    return !weapon || weapon->WeaponType == "melee";
}

// A living fighter of the other team.
bool IsEnemy(const TCharacters& f, const TCharacters& c) {
    return &c != &f && c.TempCharacter->Team != f.TempCharacter->Team && c.Health > 0;
}

// The fighter's cell is free and one of the two cells below it holds something.
bool StandsOnGround(const TCharacters& f) {
    const int cx = CellOf(f.x), cy = CellOf(f.y);
    return TObjects::GetTile(f.x, f.y, 0) == 0 &&
           (HitCode(cx, cy + 1) != 0 || HitCode(cx, cy + 2) != 0);
}

// Sees an enemy: a clear line to its cell and within half a screen.
bool InSight(const TCharacters& f, const TCharacters& c) {
    return Sight(f, CellOf(c.x), CellOf(c.y)) == 1 &&
           Distance(f.x, f.y, c.x, c.y) < ScreenWidth / 2;
}

float Range(const TCharacters& f, float share) {
    return f.CharacterTemplate->Speed * 70 * 10 * share;
}

// Takes the first enemy in list order that a melee fighter can reach within its range, or that
// a ranged fighter sees.
void ChooseEnemy(TCharacters& f, bool melee) {
    const float range = Range(f, 0.9f);
    if (StandsOnGround(f)) {
        for (auto c : CharacterList.Each()) {
            if (!IsEnemy(f, *c)) continue;
            bool take;
            if (melee) {
                const float d = Distance(f.x, f.y, c->x, c->y);
                if (!(d < range)) continue;
                f.PathStatus = FindPath(f, static_cast<int>(c->x), static_cast<int>(c->y),
                                        static_cast<int>(d / TILE_SIZE * 1.5f));
                take = f.PathStatus == Found && f.PathLength * TILE_SIZE < range;
            } else {
                take = InSight(f, *c);
            }
            if (take) {
                f.Enemy = c;
                break;
            }
        }
    }
    f.AIMode = AIFINDPLACE;
}

// Adds what one enemy makes of the standing place at map cell (mx, my), term by term.
void AddPlaceScore(float& v, const TCharacters& c, int mx, int my, int r, bool melee) {
    const float dist = Distance(mx, my, CellOf(c.x), CellOf(c.y));
    v += std::max(0.0f, std::min(20 - 20 * dist / 1000, 20.0f));
    if (melee) {
        if (dist < r)
            v += 100 - 100 * dist / r;
        else if (Sight(c, mx, my) == 1)
            v += -10;
    } else if (Sight(c, mx, my) == 1) {
        v += dist < ScreenWidth / 2 / TILE_SIZE ? 100 + 20 * dist / r : 60 + 20 - 20 * dist / r;
    }
    // A roof or ledge somewhere above gives a little cover.
    for (int y = my; y >= 1; y--)
        if (HitCode(mx, y) > 0) {
            v += 0.1f;
            break;
        }
}

// Walks to the best place that has a path, best first; a place in the fighter's own column is
// passed over.
void ChoosePlace(TCharacters& f, PrefArray& grid) {
    const int r = grid.r;
    for (bool scanned = true; scanned;) {
        float best = 0;
        int bx = 0, by = 0;
        scanned = false;
        for (int gx = 0; gx <= 2 * r; gx++)
            for (int gy = 0; gy <= 2 * r; gy++)
                if (grid.at(gx, gy) > best) {
                    best = grid.at(gx, gy);
                    bx = gx;
                    by = gy;
                    scanned = true;
                }
        if (best > 0) {
            f.PathStatus = 0;
            f.PathLength = 0;
            const float tx = f.x + (bx - r) * TILE_SIZE, ty = f.y + (by - r) * TILE_SIZE;
            if ((bx - r) * TILE_SIZE != 0 && ty != 0)
                f.PathStatus = FindPath(f, static_cast<int>(tx), static_cast<int>(ty), 100);
            grid.at(bx, by) = 0;
        }
        if (f.PathStatus == Found) {
            f.AIMode = AIFIGHT;
            return;
        }
    }
}

void FindPlace(TCharacters& f, bool melee) {
    if (f.Enemy) {
        f.AIMode = AIFIGHT;
        return;
    }
    if (!StandsOnGround(f)) return;
    PrefArray grid = ScorePlaces(f, melee);
    ChoosePlace(f, grid);
}

// A ranged fighter aims from its neck at the enemy's chest and fires once the aim is within a
// degree and the turn is 1.5 seconds old; a melee fighter lunges when the enemy is close.
void Attack(TCharacters& f, bool melee) {
    TCharacters& e = *f.Enemy;
    f.Dir = Facing(e.x - f.x);
    if (!melee) {
        if (Sight(f, CellOf(e.x), CellOf(e.y)) != 1) return;
        const float aim = GetAngle(f.x + f.BodyPartX[NECK], f.y + f.BodyPartY[NECK], e.x, e.y - 8);
        f.xspeed = 0;
        const float off = WrapAngle(f.WeaponAngle - aim);
        if ((off < 1 || off > 359) && TurnTimer - Millisecs() < 8500) f.WeaponInHand()->Use(f);
        // Eased without wrapping: from 350 to 10 degrees it turns the long way round.
        f.WeaponAngle = CurveValue(aim, f.WeaponAngle, 10);
    } else if (f.Reload == 0 && Distance(e.x, e.y, f.x, f.y) < f.h2 * 1.5f && f.Ammo > 0) {
        f.Reload = f.WeaponInHand() ? 130 : 30;
        f.xspeed = f.xspeed + 2 * f.Dir;
    }
}

void LookAround(TCharacters& f, bool melee) {
    if (!melee)
        for (auto c : CharacterList.Each())
            if (IsEnemy(f, *c) && InSight(f, *c)) {
                f.Enemy = c;
                break;
            }
    f.Dir = Facing(f.xspeed);
    // The weapon is carried lowered, 30 degrees below the horizontal forward.
    if (!melee) f.WeaponAngle = WrapAngle(f.Dir * 120 - 90);
}

// The ramp carries a fighter with its centre in the cell above a stair cell, so a path step into
// the stair cell right below it is never reached and the fighter would hover over it for the rest
// of its turn: being over it counts as being in it.
void StepOverRamp(TCharacters& f) {
    const int code = HitCode(f.xPath, f.yPath);
    if ((code == STAIRSRIGHT || code == STAIRSLEFT) && f.xPath == CellOf(f.x) &&
        f.yPath == CellOf(f.y) + 1 && f.PathLocation < f.PathLength) {
        f.PathLocation++;
        ReadPath(f);
    }
}

// Runs toward the centre of the current step's cell: jumps onto one-cell steps, jumps up
// through a bridge it stands in, drops through bridges toward lower steps, climbs ladders.
void FollowPath(TCharacters& f) {
    StepOverRamp(f);
    CheckPathStepAdvance(f, 0);
    const float tx = f.xPath * TILE_SIZE + TILE_SIZE / 2, ty = f.yPath * TILE_SIZE + TILE_SIZE / 2;
    DrawRect(tx - CameraX, ty - CameraY, 15, 15);
    f.BridgeCollisions = 1;
    if (!(tx > 0 && ty > 0)) {
        f.xspeed = 0;
        return;
    }
    const float speed = f.CharacterTemplate->Speed;
    const int cx = CellOf(f.x), cy = CellOf(f.y);
    if (std::abs(tx - f.x) > 10) f.xspeed = CurveValue(Sign(tx - f.x) * speed, f.xspeed, 10);
    if (ty < f.y) {
        if (HitCode(cx, cy) == BRIDGE) {
            f.yspeed = -7;
            f.Jumping = 1;
        }
        if (!f.Jumping) {
            const int nx = cx + Sign(f.xspeed), ny = cy;
            if (TObjects::GetTile2(nx, ny, 0) != 0 && TObjects::GetTile2(nx, ny - 1, 0) == 0 &&
                TObjects::GetTile2(nx, ny - 2, 0) == 0) {
                f.yspeed = -5;
                f.Anim = ANIMJUMP;
                f.Jumping = 1;
            }
        }
    } else if (CellOf(ty) > cy) {
        f.BridgeCollisions = 0;
    }
    if (HitCode(cx, cy) == LADDERS && ty != f.y) {
        if (std::abs(f.yspeed) > 1)
            f.xspeed = CurveValue((cx * TILE_SIZE + TILE_SIZE / 2 - f.x) / 16, f.xspeed, 10);
        f.yspeed = Sign(ty - f.y) * speed - GRAVITY;
        f.Jumping = 1;
    }
}

// Opens a closed door in the cell ahead, at the fighter's row or the row above; locked doors
// stay shut.
void OpenDoorsAhead(const TCharacters& f) {
    const int dx = CellOf(f.x) + Sign(f.xspeed);
    for (int row = CellOf(f.y) - 1; row <= CellOf(f.y); row++) {
        const int code = HitCode(dx, row);
        if (code == DOORLEFTCLOSED || code == DOORRIGHTCLOSED) ToggleDoor(dx, row);
    }
}

void Fight(TCharacters& f, bool melee) {
    if (f.Enemy)
        Attack(f, melee);
    else
        LookAround(f, melee);
    if (f.PathStatus == Found)
        FollowPath(f);
    else
        f.xspeed = 0;
    OpenDoorsAhead(f);
}

} // namespace

PrefArray ScorePlaces(const TCharacters& f, bool melee) {
    PrefArray grid;
    const int r = static_cast<int>(std::floor(Range(f, 0.8f) / TILE_SIZE));
    grid.r = r;
    grid.score.assign(static_cast<size_t>(2 * r + 2) * (2 * r + 2), 0.0f);
    const int cx = CellOf(f.x), cy = CellOf(f.y);
    for (int gx = 0; gx <= 2 * r; gx++)
        for (int gy = 0; gy <= 2 * r; gy++) {
            const int mx = cx + gx - r, my = cy + gy - r;
            if (mx <= 1 || mx >= MapWidth - 1 || my <= 1 || my >= MapHeight - 1) continue;
            if (!(HitCode(mx, my + 1) > 0 && HitCode(mx, my) == 0)) continue;
            for (auto c : CharacterList.Each())
                if (IsEnemy(f, *c)) AddPlaceScore(grid.at(gx, gy), *c, mx, my, r, melee);
        }
    return grid;
}

void UpdateAI(TCharacters& fighter) {
    const bool melee = IsMelee(fighter);
    switch (fighter.AIMode) {
    case AICHOOSEENEMY:
        ChooseEnemy(fighter, melee);
        break;
    case AIFINDPLACE:
        FindPlace(fighter, melee);
        break;
    case AIFIGHT:
        Fight(fighter, melee);
        break;
    }
}
