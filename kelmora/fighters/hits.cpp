/*
 * Turns shots and blows into effects on a fighter. CheckCollision finds the first bone a segment
 * crosses. Damage lowers health, then plays a moan for fighters with Player 0, sprays blood
 * through Moan and Bleed, and brings the turn's end closer. Sight walks a Bresenham line of map
 * cells from the fighter's cell to a target cell and fails on any layer-1 content.
 */
#include "kelmora/fighters/hits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Any sound the fighter still plays is paused, so moans do not pile up; the new channel is kept in
// c.Sound for the next call.
void Moan(TCharacters& c) {
    if (c.Sound) PauseChannel(c.Sound);
    const Sound& moan = MoanSFX[Rand(0, 3)];
    c.Sound = PlaySound2(moan, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(c.x - CameraX),
                         FloatToInt(c.y - CameraY), 1);
}

// Blood sprays back toward where the blow came from.
void Bleed(const TCharacters& c, float angle) {
    // Example: a blow travelling at 30 degrees sprays drops around -150 degrees, each within 40
    // degrees of that.
    const float back = angle - 180;
    const int count = Rand(10, 15) + 1;
    for (int i = 0; i < count; i++) {
        const float direction = back + Rand(-40, 40);
        const float speed = static_cast<float>(Rnd(5, 10));
        // Power 0 keeps the drops from hitting fighters, since Fly tests fighters only above 0.
        auto p = TParticles::Create(c.x, c.y, CosDeg(direction) * speed, SinDeg(direction) * speed,
                                    1, 0);
        p->GravityEffect = 0.7f;
        p->size = static_cast<float>(Rnd(0.2, 0.4));
    }
}

} // namespace

Byte CheckCollision(const TCharacters& c, float x0, float y0, float x1, float y1) {
    // Animated body points are offsets from the fighter, so the segment is moved into that space;
    // ragdoll points are already world positions.
    if (c.RagdollPhysics == 0) {
        x0 -= c.x;
        y0 -= c.y;
        x1 -= c.x;
        y1 -= c.y;
    }
    // Each bone runs from point i to the point it is attached to; bones are tried in index order
    // and the first crossing wins.
    for (int i = 0; i < BONEAMOUNT; i++) {
        const int p = BodyPartAttachment[i];
        if (LineSegIsect(c.BodyPartX[i], c.BodyPartY[i], c.BodyPartX[p], c.BodyPartY[p], x0, y0, x1,
                         y1))
            return static_cast<Byte>(i);
    }
    return NOBONE;
}

void Damage(TCharacters& c, float dmg, float angle) {
    c.Health = std::max(0.0f, c.Health - dmg);
    if (c.Player == 0) Moan(c);
    // Any positive dmg that leaves health at 0 sets ModeTimer to 700, also on a fighter already at
    // 0; a dmg of 0 does not.
    if (c.Health == 0 && c.Health + dmg > 0) c.ModeTimer = 700;
    Bleed(c, angle);
    // Only ever lowers TurnTimer: the turn ends no later than TURNEND milliseconds from now, and
    // an earlier end is kept.
    TurnTimer = std::min(TurnTimer, static_cast<float>(Millisecs() + TURNEND));
}

Byte Sight(const TCharacters& c, int x1, int y1) {
    int x0 = FloatToInt(std::floor(c.x / TILE_SIZE)), y0 = FloatToInt(std::floor(c.y / TILE_SIZE));
    // A bridge counts as open at the two ends but blocks along the line.
    if (TObjects::GetTile2(x1, y1, 0) != 0) return 0;
    if (TObjects::GetTile2(x0, y0, 0) != 0) return 0;
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    // Example from (0, 0) to (5, 2): drift runs 2, 0, -2 (y becomes 1, drift 3), 1, -1 (y becomes
    // 2, drift 4), 2, so the cells tested are (0,0), (1,0), (2,1), (3,1), (4,2), (5,2).
    int drift = dx / 2;
    const int xstep = x0 > x1 ? -1 : 1, ystep = y0 > y1 ? -1 : 1;
    int y = y0;
    for (int x = x0;; x += xstep) {
        const int cellX = steep ? y : x, cellY = steep ? x : y;
        if (TObjects::GetTile2(cellX, cellY, 1) != 0) return 0;
        drift -= dy;
        if (drift < 0) {
            y += ystep;
            drift += dx;
        }
        // The break comes after the test, so the target cell is checked too; with both ends in one
        // cell exactly one cell is tested.
        if (x == x1) break;
    }
    return 1;
}
