/*
 * Decides each enemy's moves every frame. UpdateAI turns the enemy toward its Enemy and then runs
 * the goblin, archer or troll behaviour by AItype. Walking pushes the body and advances
 * FootPosition. Attacks are only started here, by setting Anim and AnimState, and EnemyAttackPose
 * plays them. A behaviour starts an attack only while Anim is 0, so an attack already running is
 * not restarted.
 */
#include "trundell/enemy_control.h"

#include <algorithm>
#include <cmath>

#include "common/program_globals.h"
#include "trundell/characters.h"
#include "trundell/enemy_attacks.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"

namespace trundell {

namespace {

// The walking push points 5 degrees above the horizontal.
void Push(CollisionObjects& body, bool left) {
    // No push is added once the horizontal speed reaches 5 in the walking direction.
    if (left && body.xspeed > -5) body.AddForce(400 * FPSfactor, 185);
    if (!left && body.xspeed < 5) body.AddForce(400 * FPSfactor, -5);
}

void MoveFeet(Characters& c, bool left) {
    // The speed counts as negative in the walking direction and is held at -10. Walking left at
    // xspeed -4 adds 8 to FootPosition, and any faster walk adds at most 20.
    const float speed = left ? c.CollisionObject->xspeed : -c.CollisionObject->xspeed;
    c.FootPosition -= std::max(speed, -10.0f) * FPSfactor * 2;
}

bool EnemyToTheLeft(const Characters& c) {
    return c.Enemy->x < c.x;
}

// The goblin pushes, then moves its feet with the speed after the push.
void WalkPushFirst(Characters& c) {
    const bool left = EnemyToTheLeft(c);
    Push(*c.CollisionObject, left);
    MoveFeet(c, left);
}

// The archer and the troll move their feet with the speed before the push.
void WalkFeetFirst(Characters& c) {
    const bool left = EnemyToTheLeft(c);
    MoveFeet(c, left);
    Push(*c.CollisionObject, left);
}

float EnemyDistance(const Characters& c) {
    return Distance(c.x, c.y, c.Enemy->x, c.Enemy->y);
}

bool OnGround(const Characters& c) {
    return c.CollisionObject->OnGround != 0;
}

void StartSwing(Characters& c) {
    c.AnimState = 200;
    c.Anim = ANIM_SWORD;
}

void Goblin(Characters& c) {
    if (EnemyDistance(c) > MELEE_RANGE) {
        if (OnGround(c)) WalkPushFirst(c);
    } else if (c.Anim == 0) {
        StartSwing(c);
    }
}

bool RockBlocksLine(const Characters& c) {
    for (auto r : RockList.Each()) {
        const auto& body = r->CollisionObject;
        if (!body || body->IgnoreCollisions) continue;
        if (CircleToLineSegIsect(r->x, r->y, body->size, c.x, c.y, c.Enemy->x, c.Enemy->y)[0] != 0)
            return true;
    }
    return false;
}

void WalkCloser(Characters& c) {
    // The archer stops walking within 50 pixels across, however far apart the two are vertically.
    if (OnGround(c) && std::fabs(c.Enemy->x - c.x) > 50) WalkFeetFirst(c);
}

void Archer(Characters& c) {
    // The ground test comes before the running-shot check, so an archer whose line is cut by
    // ground walks on even while a shot plays out.
    if (GroundBlocksLine(c.x, c.y, c.Enemy->x, c.Enemy->y)) {
        WalkCloser(c);
        return;
    }
    if (c.Anim != 0) return; // a shot is running
    if (RockBlocksLine(c)) {
        WalkCloser(c);
        return;
    }
    c.Anim = ANIM_BOW;
    c.AnimState = 100;
}

// Any resting boulder within reach that nobody holds, whatever made it.
void PickUpBoulder(Characters& c) {
    for (auto r : RockList.Each()) {
        const auto& body = r->CollisionObject;
        if (!body || r->ControllingCharacter) continue;
        // For example, a boulder of size 20 beside a troll of size 15 is taken within 65 pixels,
        // and only while it moves slower than 3.
        if (Distance(r->x, r->y, c.x, c.y) >= body->size + c.CollisionObject->size + 30) continue;
        if (Distance(0, 0, body->xspeed, body->yspeed) >= 3) continue;
        // shared_from_this needs the character to be owned by a shared_ptr.
        r->ControllingCharacter = c.shared_from_this();
        c.Anim = ANIM_CARRY;
        c.AnimState = 200;
        return;
    }
}

void Troll(Characters& c) {
    if (c.Anim != ANIM_CARRY) {
        if (EnemyDistance(c) > MELEE_RANGE) {
            if (OnGround(c)) WalkFeetFirst(c);
        } else if (c.Anim == 0) {
            StartSwing(c);
        }
    }
    // This runs after walking, so a troll can pick up a boulder on the way, but not on the frame
    // it starts a swing.
    if (c.Anim == 0) PickUpBoulder(c);
}

} // namespace

void FaceEnemy(Characters& c) {
    const float dx = c.Enemy->x - c.x, dy = c.Enemy->y - c.y;
    // For example, an enemy 30 pixels across and 120 pixels above leaves the facing as it is; at
    // 90 pixels across the character turns.
    if (std::fabs(dy) < 50 || std::fabs(dx) > MELEE_RANGE)
        c.direction = ToByte(c.Enemy->x > c.x ? DIR_RIGHT : DIR_LEFT);
}

int Characters::UpdateAI() {
    // Called only for a living enemy with an Enemy, which always has its main body.
    if (!Enemy || !CollisionObject) return 0;
    FaceEnemy(*this);
    switch (AItype) {
    case AI_MELEE:
        Goblin(*this);
        break;
    case AI_RANGED:
        Archer(*this);
        break;
    case AI_THROWER:
        Troll(*this);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace trundell
