/*
 * Plays the enemies' attacks one frame at a time as poses: EnemyAttackPose picks the sword swing,
 * bow shot or boulder carry by Anim, and each counts AnimState down while placing the hands around
 * the shoulder. Hand offsets are kept for the sprite facing right and turned into world positions
 * with FacingSign. An attack finishes by setting Anim and AnimState back to 0. The carried boulder
 * is linked only through its ControllingCharacter, which is found by scanning RockList and cleared
 * on the throw.
 */
#include "trundell/enemy_attacks.h"

#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "platform/input.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/terrain.h"

namespace trundell {

namespace {

struct Point {
    float x, y;
};

Point Shoulder(const Characters& c) {
    return {static_cast<float>(c.ShoulderX()), static_cast<float>(c.ShoulderY())};
}

// Body-part offsets are whole pixels, so every computed position is rounded through FloatToInt
// here.
void SetOffset(Characters& c, int part, float x, float y) {
    c.BodyPartCoordinates[part] = {FloatToInt(x), FloatToInt(y)};
}

float BodyRadius(const Characters& c) {
    return c.CollisionObject ? c.CollisionObject->size : 0.0f;
}

// A sprite angle for facing right, turned for the mirrored sprite when facing left.
float Facing(const Characters& c, float angle) {
    return c.direction == DIR_LEFT ? angle - 180 : angle;
}

// Eleven blood particles of size 0.3 to 0.6 with Achange -0.02, each pushed with a force of 50 to
// 60 in a random direction.
void Bleed(int x, int y) {
    for (int i = 0; i < 11; i++) {
        const float size = static_cast<float>(Rnd(0.3, 0.6));
        auto p = Particles::Create(x, y, 3, size, 1, 40);
        p->Achange = -0.02f;
        const int angle = Rand(360, 1); // the direction is drawn first
        const int amount = Rand(50, 60);
        p->CollisionObject->AddForce(static_cast<float>(amount), static_cast<float>(angle));
    }
}

// Resetting Anim and AnimState ends the swing, so one swing deals its 10 damage at most once. The
// sound is placed by where the enemy is on screen, measured from the screen's centre.
void SwordHit(Characters& c, Characters& enemy) {
    Bleed(FloatToInt(enemy.x), FloatToInt(enemy.y));
    const Sound& sound = Rand(2, 1) == 1 ? BladeHit1SFX : BladeHit2SFX;
    PlaySound2(sound, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(enemy.x - CameraX),
               FloatToInt(enemy.y - CameraY), 0.8f);
    enemy.Health -= 10;
    c.Anim = 0;
    c.AnimState = 0;
}

// The hand rises to -70 degrees, then sweeps down through the front; below 10 the blow lands
// where the hand is aimed, within the sword's reach of the enemy's body.
void SwordSwing(Characters& c) {
    const Point sh = Shoulder(c);
    float angle;
    // AnimState starts at 200. From 200 to 150 the hand angle b goes from 0 up to -70. Below 150,
    // b = 80 - AnimState carries on from -70 down to 70 at state 10, so the two phases meet
    // without a jump.
    if (c.AnimState >= 150) {
        const float b = -70 + (c.AnimState - 150) * 1.4f;
        SetOffset(c, LEFTHAND, CosDeg(b) * 30 + sh.x, SinDeg(b) * 30 + sh.y);
        angle = b;
    } else {
        const float b = 80 - c.AnimState;
        SetOffset(c, LEFTHAND, CosDeg(b) * 30 + sh.x, SinDeg(b) * 30 + sh.y);
        angle = 40 - c.AnimState;
    }
    if (c.direction == DIR_LEFT) angle = XMirrorAngle(WrapAngle(angle - 180));
    c.BodyPartAngle[LEFTHAND] = angle;
    // The step grows as the state falls. With FPSfactor 1 it is 1.5 at 200, 6.5 at 100 and about
    // 11 near 10, so the lift is slow and the sweep fast.
    c.AnimState -= FPSfactor * (230 - c.AnimState) / 20;
    // With FPSfactor 1 the step near 10 is about 11, so the blow is tested on at most two frames
    // before the state passes 0. The hand's x offset is mirrored by the facing sign to find the
    // hand in the world.
    if (c.AnimState < 10 && c.Enemy) {
        Characters& enemy = *c.Enemy;
        const int s = c.FacingSign();
        const auto& hand = c.BodyPartCoordinates[LEFTHAND];
        const float reach = static_cast<float>(c.WeaponLength) + BodyRadius(enemy);
        if (Distance(enemy.x, enemy.y, c.x + static_cast<float>(hand[0] * s),
                     c.y + static_cast<float>(hand[1])) <= reach)
            SwordHit(c, enemy);
    }
    if (c.AnimState <= 0) {
        c.Anim = 0;
        c.AnimState = 0;
    }
}

// The arrow starts 20 pixels from the body's centre along the aim, or from the character's
// position when it has no body, and the shot ends the bow pose.
void ShootArrow(Characters& c, float a) {
    const float bx = c.CollisionObject ? c.CollisionObject->x : c.x;
    const float by = c.CollisionObject ? c.CollisionObject->y : c.y;
    auto arrow = Rocks::Create(FloatToInt(bx + CosDeg(a) * 20), FloatToInt(by + SinDeg(a) * 20), 10,
                               1, 1, 1);
    arrow->CollisionObject->AddForce(4000, a);
    arrow->CollisionObject->IgnoreEnemyCollisions = 1;
    arrow->Disappear = 1;
    arrow->Damage = 10;
    arrow->image = 5;
    arrow->CollisionObject->mass = 5;
    arrow->SpeedAngle = 1;
    c.Anim = 0;
    c.AnimState = 0;
}

// The bow points at the enemy while the other hand draws the string; the arrow leaves at 10.
void BowShot(Characters& c) {
    if (!c.Enemy) return;
    const Point sh = Shoulder(c);
    const float a = GetAngle(c.x, c.y, c.Enemy->x, c.Enemy->y);
    // fabs keeps the bow hand's x offset non-negative whatever the aim, that is, on the side the
    // character faces.
    SetOffset(c, LEFTHAND, std::fabs(CosDeg(a) * 30 + sh.x), SinDeg(a) * 30 + sh.y + 3);
    // The drawing hand starts AnimState / 4 = 25 pixels ahead of the shoulder at state 100 and
    // comes back to 2.5 at 10, after 45 frames at 2 a frame.
    SetOffset(c, RIGHTHAND, sh.x + c.AnimState / 4, sh.y);
    c.AnimState -= 2 * FPSfactor;
    c.WeaponAngle = 0;
    c.BodyPartAngle[LEFTHAND] = Facing(c, a);
    if (c.AnimState <= 10) ShootArrow(c, a);
}

std::shared_ptr<Rocks> CarriedRock(const Characters& c) {
    for (auto r : RockList.Each())
        if (r->ControllingCharacter.get() == &c) return r;
    return nullptr;
}

// Pulls the boulder toward the hold point and brakes it against its motion.
void Hold(CollisionObjects& body, Point p) {
    // Both forces scale with the square root of the mass. A body of mass 100 is pulled with 600 a
    // frame toward p. GetAngle from its velocity to the origin points against its motion, so at
    // speed 5 the body is braked with 50.
    const float root = std::sqrt(body.mass);
    body.AddForce(root * 60 * FPSfactor, GetAngle(body.x, body.y, p.x, p.y));
    body.AddForce(Distance(body.xspeed, body.yspeed, 0, 0) * root * FPSfactor,
                  GetAngle(body.xspeed, body.yspeed, 0, 0));
}

// Anything that stops the troll's throw: the ground, or a living character other than the two.
bool ThrowBlocked(const Characters& c) {
    // Needs an Enemy, which Overhead checks first; dead and bodiless characters never block.
    const Characters& enemy = *c.Enemy;
    if (GroundBlocksLine(c.x, c.y, enemy.x, enemy.y)) return true;
    for (auto o : CharacterList.Each()) {
        if (o.get() == &c || o.get() == &enemy || o->Anim == ANIM_DEAD || !o->CollisionObject)
            continue;
        if (CircleToLineSegIsect(o->x, o->y, o->CollisionObject->size, c.x, c.y, enemy.x,
                                 enemy.y)[0] != 0)
            return true;
    }
    return false;
}

void Lift(Characters& c, CollisionObjects& body) {
    const Point sh = Shoulder(c);
    const int s = c.FacingSign();
    // AnimState falls from 200 by the frame factor, so a goes from 0 (straight ahead) to -100
    // (just past overhead) over the lifting frames.
    c.AnimState -= FPSfactor;
    const float a = c.AnimState - 200;
    SetOffset(c, LEFTHAND, CosDeg(a) * 27 + sh.x, SinDeg(a) * 27 + sh.y);
    c.BodyPartCoordinates[RIGHTHAND] = c.BodyPartCoordinates[LEFTHAND];
    // The hands follow the player's pointer, as the druid's do.
    const float aim = GetAngle(c.x + sh.x, c.y + sh.y, static_cast<float>(MouseX()) + CameraX,
                               static_cast<float>(MouseY()) + CameraY);
    c.BodyPartAngle[LEFTHAND] = c.BodyPartAngle[RIGHTHAND] = Facing(c, aim);
    const auto& hand = c.BodyPartCoordinates[LEFTHAND];
    // The boulder is held size + 40 beyond the hands along the same angle, mirrored by the facing
    // sign.
    const float reach = body.size + 40;
    Hold(body,
         {static_cast<float>(
              FloatToInt(c.x + static_cast<float>(hand[0] * s) + CosDeg(a) * reach * s)),
          static_cast<float>(FloatToInt(c.y + static_cast<float>(hand[1]) + SinDeg(a) * reach))});
}

void Overhead(Characters& c, Rocks& rock) {
    CollisionObjects& body = *rock.CollisionObject;
    const Point sh = Shoulder(c);
    const int s = c.FacingSign();
    SetOffset(c, LEFTHAND, sh.x, sh.y - 27);
    c.BodyPartCoordinates[RIGHTHAND] = c.BodyPartCoordinates[LEFTHAND];
    c.BodyPartAngle[LEFTHAND] = c.BodyPartAngle[RIGHTHAND] = Facing(c, -90);
    const auto& hand = c.BodyPartCoordinates[LEFTHAND];
    Hold(body,
         {static_cast<float>(FloatToInt(c.x + static_cast<float>(hand[0] * s))),
          static_cast<float>(FloatToInt(c.y + static_cast<float>(hand[1]) - 20 - body.size))});
    body.rotation = 0;
    // Without an Enemy, or while the line is blocked, the troll keeps holding the boulder overhead
    // frame after frame.
    if (!c.Enemy || ThrowBlocked(c)) return;
    c.Anim = 0;
    c.AnimState = 0;
    // Full speed at once, whatever the frame factor.
    body.AddForce(std::sqrt(body.mass) * 600, GetAngle(rock.x, rock.y, c.Enemy->x, c.Enemy->y));
    rock.ControllingCharacter = nullptr;
}

// The troll lifts its boulder for 100 frames, then holds it overhead until the way is clear.
void CarryBoulder(Characters& c) {
    auto rock = CarriedRock(c);
    // A rock that has vanished or lost its body ends the carry.
    if (!rock || !rock->CollisionObject) {
        c.Anim = 0;
        c.AnimState = 0;
        return;
    }
    if (c.AnimState > 100)
        Lift(c, *rock->CollisionObject);
    else
        Overhead(c, *rock);
}

} // namespace

bool GroundBlocksLine(float x1, float y1, float x2, float y2) {
    // Every ground segment is tested on each call; with no ground the line is never blocked.
    for (auto g : GroundList.Each()) {
        const CollisionObjects& l = *g->CollisionObject;
        if (LineSegIsect(x1, y1, x2, y2, l.x, l.y, l.x2, l.y2)) return true;
    }
    return false;
}

void EnemyAttackPose(Characters& c) {
    switch (c.Anim) {
    case ANIM_SWORD:
        SwordSwing(c);
        break;
    case ANIM_BOW:
        BowShot(c);
        break;
    case ANIM_CARRY:
        CarryBoulder(c);
        break;
    default:
        break;
    }
}

} // namespace trundell
