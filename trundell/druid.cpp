/*
 * Turns the player's keys and mouse into the druid's actions each frame, and gives the poses those
 * actions need. DruidControls resets Anim and HeadImage and refills the magic within its bounds.
 * It then levitates, walks, pushes boulders away, conjures a boulder, grabs boulders near the
 * pointer and, while the right button is held, steers them through each rock's
 * ControllingCharacter. A held left button sets Anim 3 and steering sets Anim 1; because the frame
 * runs the pose before the controls, DruidChargingPose or DruidSteeringPose acts on that value in
 * the next frame.
 */
#include "trundell/druid.h"

#include <algorithm>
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

namespace trundell {

namespace {

constexpr int FIELD_REACH = 150; // the force field pushes boulders closer than this
constexpr int GRAB_REACH = 80;   // a right click takes boulders closer than this to the pointer
// AnimState grows by FPSfactor on each charging frame, so at a factor of 1 a release throws only
// after 50 frames of holding; the charge is capped at 100.
constexpr float CHARGE_TO_FIRE = 50;
constexpr float CONJURE_COST = 25;
constexpr float FIREBALL_COST = 10;

float PointerWorldX() {
    return static_cast<float>(MouseX()) + CameraX;
}
float PointerWorldY() {
    return static_cast<float>(MouseY()) + CameraY;
}

// A push of a random strength in a random direction; the direction is drawn first.
void PushRandomly(CollisionObjects& body, int least, int most) {
    const int angle = Rand(360, 1);
    body.AddForce(static_cast<float>(Rand(least, most)), static_cast<float>(angle));
}

// The smoke and flame colour changes of the druid's puffs.
void Smoulder(Particles& p) {
    p.Rchange = -12;
    p.Gchange = -24;
    p.Bchange = -48;
}

// Pushes with 90 times the frame factor toward 270, which is up since 45 to 135 points down. It
// costs a fifteenth of the factor in magic, and returns early unless the draw gives 1, so puffs
// appear on some frames only.
void Levitate(Characters& druid, CollisionObjects& body) {
    const float f = FPSfactor;
    druid.HeadImage = 4;
    body.AddForce(90 * f, 270);
    druid.Mana -= f / 15;
    if (Rand(3, 1) != 1) return;
    auto puff = Particles::Create(FloatToInt(druid.x), FloatToInt(druid.y), 6,
                                  static_cast<float>(Rnd(0.7, 0.8)), 0.3f, 20);
    const int angle = Rand(45, 135); // downward
    puff->CollisionObject->AddForce(static_cast<float>(Rand(50, 70)), static_cast<float>(angle));
    Smoulder(*puff);
    puff->CollisionObject->angle = static_cast<float>(Rand(360, 1));
    puff->Achange = -0.04f;
}

void WalkLeft(Characters& druid, CollisionObjects& body) {
    const float f = FPSfactor;
    // The push stops once the body moves left faster than 5, which bounds the walking speed.
    if (body.xspeed > -5) body.AddForce(400 * f, 180);
    // Moving left the speed is negative, so the feet turn forward: a speed of −3 at factor 1 adds
    // 6 degrees, and the cap at 10 limits a frame to 20 degrees.
    druid.FootPosition -= std::max(body.xspeed, -10.0f) * f * 2;
    druid.direction = DIR_LEFT;
}

void WalkRight(Characters& druid, CollisionObjects& body) {
    const float f = FPSfactor;
    if (body.xspeed < 5) body.AddForce(400 * f, 0);
    // Mirrors WalkLeft: a speed of 3 gives max(−3, −10) = −3, which adds 6 degrees.
    druid.FootPosition -= std::max(-body.xspeed, -10.0f) * f * 2;
    druid.direction = DIR_RIGHT;
}

// Every listed rock with a body; fireballs and arrows in flight count as boulders too.
template <class Visit> void ForEachBoulder(Visit visit) {
    for (auto r : RockList.Each())
        if (r->CollisionObject) visit(*r, *r->CollisionObject);
}

void ForceField(Characters& druid) {
    const float f = FPSfactor;
    druid.HeadImage = 3;
    MagicGlow(FloatToInt(druid.x), FloatToInt(druid.y), static_cast<float>(Rnd(2, 2.5)), 100, 15,
              0.1f);
    druid.Mana -= f / 5;
    ForEachBoulder([&](Rocks&, CollisionObjects& b) {
        if (Distance(b.x, b.y, druid.x, druid.y) >= FIELD_REACH) return;
        // The push points from the druid to the boulder and grows with the root of its mass: mass
        // 100 at factor 1 gets 1200.
        b.AddForce(std::sqrt(b.mass) * 120 * f, GetAngle(druid.x, druid.y, b.x, b.y));
    });
}

// A blue sparkle of the druid's magic at a world point.
void Sparkle(int x, int y) {
    auto p = MagicGlow(x, y, static_cast<float>(Rnd(0.2, 0.3)), 100, 8, 0.04f);
    PushRandomly(*p->CollisionObject, 50, 60);
}

void Conjure(Characters& druid) {
    const int mx = FloatToInt(PointerWorldX()), my = FloatToInt(PointerWorldY());
    const int size = Rand(40, 70);
    const float hardness = static_cast<float>(Rnd(0.6, 0.8));
    const float radius = static_cast<float>(size);
    // A boulder of radius 40 to 70 appears at the pointer, followed by 11 sparkles.
    Rocks::Create(mx, my, radius, hardness, BoulderImageSize(radius), 1);
    druid.Mana -= CONJURE_COST;
    for (int i = 0; i < 11; i++) Sparkle(mx, my);
}

void Grab(Characters& druid) {
    const float mx = PointerWorldX(), my = PointerWorldY();
    // shared_from_this needs the druid to be owned by a shared_ptr, as Characters::Create makes
    // it. A boulder held by another character is simply taken over.
    auto self = druid.shared_from_this();
    ForEachBoulder([&](Rocks& r, CollisionObjects& b) {
        if (Distance(b.x, b.y, mx, my) < GRAB_REACH) r.ControllingCharacter = self;
    });
}

// Pulls every boulder the druid holds toward the pointer and brakes it against its motion.
void Steer(Characters& druid) {
    const float f = FPSfactor;
    druid.Mana -= f / 15;
    // This runs after the left-button check in DruidControls, so with both buttons down the
    // steering pose replaces charging.
    druid.Anim = 1;
    const float mx = PointerWorldX(), my = PointerWorldY();
    Sparkle(FloatToInt(mx), FloatToInt(my));
    ForEachBoulder([&](Rocks& r, CollisionObjects& b) {
        if (r.ControllingCharacter.get() != &druid) return;
        const float root = std::sqrt(b.mass);
        // Pulls toward the pointer with 30 times the root of the mass, then brakes opposite the
        // velocity in proportion to speed and the same root.
        b.AddForce(root * 30 * f, GetAngle(b.x, b.y, mx, my));
        b.AddForce(Distance(0, 0, b.xspeed, b.yspeed) * root * f,
                   GetAngle(b.xspeed, b.yspeed, 0, 0));
    });
}

// Runs on every frame the right button is up, releasing each boulder whose controller is this
// druid.
void LetGo(Characters& druid) {
    for (auto r : RockList.Each())
        if (r->ControllingCharacter.get() == &druid) r->ControllingCharacter.reset();
}

// The main body's position, or the character's own once it has none.
float BodyX(const Characters& c) {
    return c.CollisionObject ? c.CollisionObject->x : c.x;
}
float BodyY(const Characters& c) {
    return c.CollisionObject ? c.CollisionObject->y : c.y;
}

// The druid turns to the pointer and stretches out his left hand toward it, the right beside.
void ReachForPointer(Characters& druid) {
    const float mx = PointerWorldX(), my = PointerWorldY();
    const float a = WrapAngle(GetAngle(BodyX(druid), BodyY(druid), mx, my));
    // Faces right when the aim lies within 90 degrees of 0, that is, when the pointer is to the
    // right.
    druid.direction = (a > 270 || a < 90) ? DIR_RIGHT : DIR_LEFT;
    const float s = static_cast<float>(druid.FacingSign());
    const int r1 = Rand(26, 29);
    const int r2 = Rand(26, 29);
    auto& hand = druid.BodyPartCoordinates[LEFTHAND];
    // The hand goes 26 to 29 pixels from the shoulder along the aim, with separate draws for x and
    // y. The x part is multiplied by the facing sign because TargetX mirrors the stored offsets
    // again.
    hand = {
        FloatToInt(static_cast<float>(r1) * CosDeg(a) * s + static_cast<float>(druid.ShoulderX())),
        FloatToInt(static_cast<float>(druid.ShoulderY()) + static_cast<float>(r2) * SinDeg(a))};
    druid.BodyPartCoordinates[RIGHTHAND] = {hand[0] + 3, hand[1] + 5};
    // The aim starts at the shoulder as it is for facing right.
    druid.BodyPartAngle[LEFTHAND] =
        GetAngle(druid.x + static_cast<float>(druid.ShoulderX()),
                 druid.y + static_cast<float>(druid.ShoulderY()), mx, my);
}

// Facing left the mirrored sprite needs the opposite angle to point at the pointer.
void PointHands(Characters& druid) {
    if (druid.direction == DIR_LEFT) druid.BodyPartAngle[LEFTHAND] -= 180;
    druid.BodyPartAngle[RIGHTHAND] = druid.BodyPartAngle[LEFTHAND];
}

void ChargePuff(Characters& druid) {
    const float s = static_cast<float>(druid.FacingSign());
    const float angle = druid.BodyPartAngle[LEFTHAND];
    const int px =
        FloatToInt(druid.x + static_cast<float>(druid.BodyPartCoordinates[LEFTHAND][0]) * s +
                   CosDeg(angle) * 40);
    const int py = FloatToInt(druid.y + static_cast<float>(druid.BodyPartCoordinates[LEFTHAND][1]) +
                              SinDeg(angle) * 40);
    // The puff grows with the charge: an AnimState of 100 over a draw of 200 gives 0.5.
    const float size = druid.AnimState / static_cast<float>(Rand(180, 200));
    auto puff = Particles::Create(px, py, 6, size, 0.3f, 20);
    PushRandomly(*puff->CollisionObject, 2, 5);
    Smoulder(*puff);
    puff->CollisionObject->angle = static_cast<float>(Rand(360, 1));
    puff->Achange = -0.04f;
    puff->CollisionObject->Gravity = -0.8f; // it rises
}

void ThrowFireball(Characters& druid) {
    druid.Mana -= FIREBALL_COST;
    const float bx = BodyX(druid), by = BodyY(druid);
    const float a = GetAngle(bx, by, PointerWorldX(), PointerWorldY());
    // Starts 40 pixels out along the aim from the main body, with radius 20; BodyX covers a druid
    // without a main body.
    auto fireball = Rocks::Create(FloatToInt(bx + CosDeg(a) * 40), FloatToInt(by + SinDeg(a) * 40),
                                  20, 0.5f, 0.2f, 1);
    fireball->CollisionObject->AddForce(5000, a);
    // Zero gravity with a push of 5000 sends it straight toward the pointer. Clearing Anim and
    // AnimState below makes the next charge start from empty.
    fireball->CollisionObject->Gravity = 0;
    fireball->Explosive = 1;
    fireball->image = 4;
    fireball->SpeedAngle = 1;
    PlaySound2(FireballSFX, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(druid.x - CameraX),
               FloatToInt(druid.y - CameraY), 1);
    druid.Anim = 0;
    druid.AnimState = 0;
}

} // namespace

std::shared_ptr<Particles> MagicGlow(int x, int y, float size, float redGreen, float redGreenChange,
                                     float grow) {
    // Red and green are equal and blue is full, so the glow is blue. Callers get the particle back
    // so they can push it.
    auto p = Particles::Create(x, y, 6, size, 0, 20);
    p->R = p->G = redGreen;
    p->B = 255;
    p->Rchange = redGreenChange;
    p->Gchange = redGreenChange;
    p->Achange = -0.04f;
    p->SizeChange = grow;
    p->CollisionObject->rotation = static_cast<float>(Rnd(-2, 2));
    p->CollisionObject->angle = static_cast<float>(Rand(1, 360));
    return p;
}

void DruidSteeringPose(Characters& druid) {
    ReachForPointer(druid);
    druid.HeadImage = 4;
    PointHands(druid);
}

void DruidChargingPose(Characters& druid) {
    ReachForPointer(druid);
    druid.AnimState = std::min(100.0f, druid.AnimState + FPSfactor);
    druid.HeadImage = 3;
    ChargePuff(druid);
    PointHands(druid);
    // The release is seen here because Anim 3 was set by the last frame's controls, and the pose
    // runs before this frame's controls reset it.
    if (MouseUp1 && druid.AnimState >= CHARGE_TO_FIRE) ThrowFireball(druid);
}

void DruidControls(Characters& druid) {
    const float f = FPSfactor;
    // The only bound on the magic: spending later in the frame may take it below 0.
    druid.Mana = std::max(0.0f, std::min(100.0f, druid.Mana + f / 100));
    // Reset every frame, so a pose or head image lasts only while its key or button stays held.
    druid.Anim = 0;
    druid.HeadImage = 0;
    // With no main body there is nothing to push, so only the reset and the magic refill happen.
    if (!druid.CollisionObject) return;
    CollisionObjects& body = *druid.CollisionObject;
    if (KeyDown(KEY_W)) Levitate(druid, body);
    if (KeyDown(KEY_A)) WalkLeft(druid, body);
    if (KeyDown(KEY_D)) WalkRight(druid, body);
    if (KeyDown(KEY_S)) ForceField(druid);
    if (KeyHitR) Conjure(druid);
    if (MouseHit2) Grab(druid);
    if (MouseDown1) druid.Anim = 3;
    if (MouseDown2)
        Steer(druid);
    else
        LetGo(druid);
}

} // namespace trundell
