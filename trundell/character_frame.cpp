// The frame of one character: health bar, death, walking feet, the pose of its action, the
// springs of the body parts and their sprites, the left arm, the main body's step with impact
// damage, and last the druid's controls or the enemy's decisions.
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/druid.h"
#include "trundell/enemy_attacks.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/terrain.h"

namespace trundell {

namespace {

// Offset and angle of each body part of a corpse (for facing right).
struct CorpsePart {
    int dx, dy;
    float angle;
};
constexpr std::array<CorpsePart, 7> CORPSE{{{20, 24, 0},
                                            {0, 18, 70},
                                            {-23, 20, 120},
                                            {-26, 20, 120},
                                            {5, 18, 70},
                                            {23, 17, 70},
                                            {24, 28, 0}}};

constexpr int BLOOD_DROPS = 26;

// Whole pixels of a single-precision offset, as the poses store them.
int Int(float v) {
    return FloatToInt(v);
}

} // namespace

void Characters::DrawHealthBar() const {
    const float bx = x - CameraX - 50, by = y - CameraY - 100;
    SetColor(100, 100, 100);
    DrawRect(bx, by, 100, 10);
    SetColor(255, 0, 0);
    DrawRect(bx, by, Health, 10);
}

void Characters::Die() {
    if (static_cast<size_t>(image) < DeathSFX.size())
        PlaySound2(DeathSFX[image], ScreenWidth / 2, ScreenHeight / 2, Int(x - CameraX),
                   Int(y - CameraY), 1);
    for (int i = 0; i < BLOOD_DROPS; i++) {
        auto blood = Particles::Create(Int(x), Int(y), 3, static_cast<float>(Rnd(0.3, 0.6)), 1, 40);
        blood->Achange = -0.02f;
        const int angle = Rand(180, 360); // the direction is drawn first
        blood->CollisionObject->AddForce(static_cast<float>(Rand(50, 60)),
                                         static_cast<float>(angle));
    }
    Anim = ANIM_DEAD;
}

// Each foot on an ellipse 16 wide and 12 high, half a turn apart.
void Characters::WalkFeet() {
    FootPosition = WrapAngle(FootPosition);
    BodyPartCoordinates[RIGHTFOOT] = {Int(CosDeg(FootPosition) * 8 + 5),
                                      Int(SinDeg(FootPosition) * 6 + 13)};
    BodyPartCoordinates[LEFTFOOT] = {Int(CosDeg(FootPosition - 180) * 8 + 3),
                                     Int(SinDeg(FootPosition - 180) * 6 + 16)};
    BodyPartAngle[LEFTHAND] = 0;
    BodyPartAngle[RIGHTHAND] = 0;
}

void Characters::CorpsePose() {
    // A corpse that has come to rest on the ground stays where it lies.
    if (CollisionObject && CollisionObject->OnGround) {
        CollisionObject->Remove();
        CollisionObject.reset();
    }
    const float sign = direction == DIR_LEFT ? -1.0f : 1.0f;
    for (int k = 0; k < 7; k++) {
        BodyPartCoordinates[k] = {CORPSE[k].dx, CORPSE[k].dy};
        BodyPartAngle[k] = CORPSE[k].angle * sign;
    }
}

void Characters::RunPose() {
    switch (Anim) {
    case 0:
        // The hands swing opposite to the feet.
        BodyPartCoordinates[RIGHTHAND] = {Int(CosDeg(FootPosition - 180) * 8 + 13),
                                          Int(SinDeg(FootPosition - 180) * 2)};
        BodyPartCoordinates[LEFTHAND] = {Int(CosDeg(FootPosition) * 8 + 16),
                                         Int(SinDeg(FootPosition) * 2 + 5)};
        break;
    case 1:
        DruidSteeringPose(*this);
        break;
    case 3:
        DruidChargingPose(*this);
        break;
    case 6:
    case 7:
    case 10:
        EnemyAttackPose(*this);
        break;
    case ANIM_DEAD:
        CorpsePose();
        break;
    default:
        break;
    }
}

void Characters::MoveAndDrawBodyParts() {
    const float f = FPSfactor;
    const int s = FacingSign();
    SetColor(255, 255, 255);
    for (int k = 0; k < 7; k++) {
        CollisionObjects& part = *BodyParts[k];
        part.Update();
        const float tx = TargetX(k), ty = TargetY(k);
        const int d = Int(Distance(part.x, part.y, tx, ty));
        const float a = GetAngle(part.x, part.y, tx, ty);
        part.AddForce(static_cast<float>(d) * f * part.mass / 5, a);
        // The damping is the same whatever the frame factor.
        part.AddForce(Distance(0, 0, part.xspeed, part.yspeed) * 3 * part.mass / 5,
                      GetAngle(part.xspeed, part.yspeed, 0, 0));
        if (d > BodyPartMaxDistance[k]) {
            const float most = static_cast<float>(BodyPartMaxDistance[k]);
            part.x = tx - CosDeg(a) * most;
            part.y = ty - SinDeg(a) * most;
        }
        if (HasWeapon == 1 && k == LEFTHAND) {
            SetRotation(
                static_cast<float>(Int(BodyPartAngle[k] + static_cast<float>(WeaponAngle * s))));
            DrawImage(WeaponIMG[WeaponImage % WeaponIMG.size()][direction & 1],
                      part.x + CosDeg(BodyPartAngle[k]) * 15 * static_cast<float>(s) - CameraX,
                      part.y + SinDeg(BodyPartAngle[k]) * 15 * static_cast<float>(s) - CameraY);
        }
        SetRotation(static_cast<float>(Int(BodyPartAngle[k])));
        const int set = k == HEAD ? HeadImage : image;
        DrawImage(CharacterIMG[set % CharacterIMG.size()][k][direction & 1], part.x - CameraX,
                  part.y - CameraY);
    }
}

// Two lines of 15 pixels from the shoulder to the left hand, bent at the elbow.
void Characters::DrawLeftArm() const {
    SetRotation(0);
    const float s = static_cast<float>(FacingSign());
    const CollisionObjects& torso = *BodyParts[TORSOFRONT];
    const CollisionObjects& hand = *BodyParts[LEFTHAND];
    const float sx = torso.x - 4 * s, sy = torso.y - 10;
    const float h = Distance(hand.x, hand.y, sx, sy) / 2;
    float ex = (hand.x + sx) / 2, ey = (hand.y + sy) / 2;
    if (h <= 15) {
        const float a = GetAngle(hand.x, hand.y, sx, sy);
        const float e = std::sqrt(225 - h * h);
        ex = hand.x + h * CosDeg(a) + e * CosDeg(a - 90 * s);
        ey = hand.y + h * SinDeg(a) + e * SinDeg(a - 90 * s);
    }
    SetColor(255, 255, 255);
    DrawLine(hand.x - CameraX, hand.y - CameraY, ex - CameraX, ey - CameraY);
    DrawLine(sx - CameraX, sy - CameraY, ex - CameraX, ey - CameraY);
}

// Falls, thrown boulders and body blows hurt through the main body's contacts. A living
// character pushed under the ground would stay there for good, unseen: the level could never
// end.
void Characters::StepMainBody() {
    if (!CollisionObject) return;
    CollisionObject->Update();
    if (CollisionObject->LastCollisionEnergy > 3) Health -= CollisionObject->LastCollisionEnergy;
    if (Anim != ANIM_DEAD) KeepAboveTerrain(*CollisionObject);
}

int Characters::Update() {
    if (CollisionObject) {
        x = CollisionObject->x;
        y = CollisionObject->y;
        DrawHealthBar();
    }
    if (!(Health > 0)) {
        if (Anim != ANIM_DEAD) Die();
    } else {
        WalkFeet();
    }
    if (Enemy && Enemy->Anim == ANIM_DEAD) {
        Enemy.reset();
        if (Anim != ANIM_DEAD) Anim = 0;
    }
    RunPose();
    MoveAndDrawBodyParts();
    DrawLeftArm();
    StepMainBody();
    if (PlayerControlled == 1 && Anim != ANIM_DEAD)
        DruidControls(*this);
    else if (Enemy && Health > 0)
        UpdateAI();
    return 0;
}

} // namespace trundell
