/*
 * An explosion's effects: a sound placed relative to the screen centre, camera shake, a cloud of
 * smoke particles and a blast on every fighter in CharacterList. Each fighter within range loses
 * health whether or not walls stand between it and the blast. Only one with a clear line to the
 * blast is moved: pushed as a whole, or, near the centre and not yet a ragdoll, knocked into a
 * ragdoll with its points flung apart.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/ragdoll.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "platform/random.h"

namespace {

float RndF(double a, double b) {
    return static_cast<float>(Rnd(a, b));
}

void MakeSmoke(int x, int y) {
    // The direction is a random whole degree.
    const float a = static_cast<float>(FloatToInt(Rnd(0, 360)));
    const float xspeed = CosDeg(a) * RndF(1, 2);
    const float yspeed = SinDeg(a) * RndF(1, 2);
    auto p = TParticles::Create(static_cast<float>(x), static_cast<float>(y), xspeed, yspeed, 2, 0);
    p->size = RndF(0.5, 0.8);
    p->SizeChange = 0.02f;
    p->GravityEffect = -0.07f;
    p->LifeTime = 300;
    p->Rchange = -19;
    p->Gchange = -35;
    p->Bchange = -75;
    p->Achange = -0.03f;
    p->rotation = RndF(-10, 10);
}

// How far a body point is thrown, 0 to 180: the angle that its bone covers seen from the blast.
// A bone seen end-on barely turns; one seen side-on is flung hardest.
float AngularWeight(const TCharacters& c, int i, int x, int y) {
    const int p = BodyPartAttachment[i];
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return std::fabs(GetAngleDiff(GetAngle(fx, fy, c.BodyPartX[i], c.BodyPartY[i]),
                                  GetAngle(fx, fy, c.BodyPartX[p], c.BodyPartY[p])));
}

void KnockDown(TCharacters& c, int x, int y, float a, float t) {
    // Stun is held within 200 to 420: for example t = 30 gives 300.
    c.Stun = std::min(420.0f, std::max(200.0f, 10 * t));
    SetRagDollPhysics(c, 1);
    std::array<float, BODYPARTAMOUNT> weight;
    // The weights are all taken before any point moves, because moving a parent first would change
    // the angle of its children's bones.
    for (int i = 0; i < BODYPARTAMOUNT; i++) weight[i] = AngularWeight(c, i, x, y);
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        // A weight of 180 moves the point by half of t.
        c.BodyPartX[i] += CosDeg(a) * t * weight[i] / 360;
        c.BodyPartY[i] += SinDeg(a) * t * weight[i] / 360;
    }
}

void Blast(TCharacters& c, int x, int y, float power) {
    // For example, power 50 gives range 150; at distance 60 the fighter takes 30 damage, t is 4.5,
    // and 60 < 75 knocks it down.
    const float range = 3 * power;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float dist = Distance(c.x, c.y, fx, fy);
    if (!(dist < range)) return;
    const float a = GetAngle(fx, fy, c.x, c.y);
    // Walls do not shield from the damage, only from the push.
    Damage(c, (range - dist) / range * power, a);
    if (!Sight(c, IntDiv(x, TILE_SIZE), IntDiv(y, TILE_SIZE))) return;
    const float t = (range - dist) / 20;
    if (dist < range / 2 && c.RagdollPhysics == 0) {
        KnockDown(c, x, y, a, t);
    } else {
        c.xspeed = CosDeg(a) * t;
        c.yspeed = SinDeg(a) * t;
    }
}

} // namespace

void TParticles::Explode(int x, int y, float power) {
    const int cx = ScreenWidth / 2, cy = ScreenHeight / 2;
    const float sx = x - CameraX, sy = y - CameraY;
    PlaySound2(ExplosionSFX, cx, cy, FloatToInt(sx), FloatToInt(sy), 1);
    // The shake falls off with distance from the screen centre and is 0 beyond 1000 pixels.
    CameraShake = std::max(0.0f, (1000 - Distance(cx, cy, sx, sy)) / 600 * power);
    // For example, power 50 makes 27 smoke particles; the count never exceeds 41.
    const int smoke = FloatToInt(std::min(16 + power / 5, 40.0f)) + 1;
    for (int i = 0; i < smoke; i++) MakeSmoke(x, y);
    for (auto c : CharacterList.Each()) Blast(*c, x, y, power);
}
