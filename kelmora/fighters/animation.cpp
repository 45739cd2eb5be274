// Pose animation and melee strikes: the sway of neck and head, the blows of a melee weapon and
// of the bare fist, the keyframe state machine with its footsteps, the easing toward the kind's
// pose and the lean after a collision.

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/assets.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

bool IsLowerLegOrFoot(int part) {
    return part == LEFTLOWERLEG || part == LEFTFOOT || part == RIGHTLOWERLEG || part == RIGHTFOOT;
}
bool IsLegOrFoot(int part) {
    return IsLowerLegOrFoot(part) || part == LEFTUPPERLEG || part == RIGHTUPPERLEG;
}

// A struck fighter's upper body is knocked one pixel along the blow.
void KnockBody(TCharacters& struck, float angle, float stun) {
    for (int i = 0; i <= 11; i++) {
        if (IsLowerLegOrFoot(i)) continue;
        struck.BodyPartX[i] += CosDeg(angle);
        struck.BodyPartY[i] += SinDeg(angle);
    }
    struck.Stun = stun;
}

// One call's neck-and-head sway: not scaled by the frame factor, once per call.
void Sway(TCharacters& f) {
    float phase = static_cast<float>(Millisecs() / 8 + f.ID * 30);
    float s = SinDeg(phase) / 5 * f.CharacterTemplate->Size;
    for (int part : {NECK, HEAD}) {
        f.BodyPartX[part] += s * f.Dir;
        f.BodyPartY[part] += s;
    }
}

void SwingMelee(TCharacters& f, const WeaponTemplates& weapon) {
    float angle = GetAngle(f.BodyPartX[NECK], f.BodyPartY[NECK], f.BodyPartX[RIGHTFOREARM],
                           f.BodyPartY[RIGHTFOREARM]);
    // The blade's tip: 20 pixels from the hand, square to the arm.
    float sx = f.x + f.BodyPartX[RIGHTFOREARM] + CosDeg(angle - f.Dir * 90) * 20;
    float sy = f.y + f.BodyPartY[RIGHTFOREARM] + SinDeg(angle - f.Dir * 90) * 20;
    if (f.Reload <= 35) return;
    // Every fighter within reach, teammates and the dead included.
    for (auto c : CharacterList.Each()) {
        if (c.get() == &f || !(Distance(c->x, c->y, sx, sy) < c->w)) continue;
        Damage(*c, weapon.Power, static_cast<float>(f.Dir * 130 + 270));
        angle = static_cast<float>(f.Dir * 130 + 270);
        f.Ammo = 0;
        KnockBody(*c, angle, 20);
        f.Reload = 35;
    }
}

void Punch(TCharacters& f) {
    const CharacterTemplates& kind = *f.CharacterTemplate;
    float reach =
        (kind.BodyPartLength[RIGHTFOREARM] + kind.BodyPartLength[RIGHTUPPERARM]) * f.Dir * 0.9f;
    if (f.Reload < 15) {
        for (auto c : CharacterList.Each()) {
            if (c.get() == &f ||
                !(Distance(c->x, c->y, f.x + reach, f.y + f.BodyPartY[NECK]) < c->w))
                continue;
            float angle = static_cast<float>(f.Dir * 90 + 270);
            Damage(*c, kind.Power, angle);
            PlaySound(BluntSFX[Rand(0, 1)]);
            KnockBody(*c, angle, 70);
            f.Reload = 0;
            f.Ammo = ToByte(f.Ammo - 1);
            break; // a punch strikes one fighter at most
        }
    }
    // The fist is thrust forward at neck height.
    f.BodyPartX[RIGHTFOREARM] = CurveValue(reach, f.BodyPartX[RIGHTFOREARM], 3);
    f.BodyPartY[RIGHTFOREARM] = CurveValue(f.BodyPartY[NECK], f.BodyPartY[RIGHTFOREARM], 3);
}

void Strike(TCharacters& f) {
    if (f.Ammo == 0 || !(f.Reload > 0)) return;
    auto weapon = f.WeaponInHand();
    if (weapon) {
        if (weapon->WeaponType == "melee") SwingMelee(f, *weapon);
    } else if (f.CharacterTemplate->AttackType == "punch") {
        Punch(f);
    }
}

void PlayFootstep() {
    PlaySound(WalkSFX[Rand(0, 1)]);
}

// Run or walk: the frame moves with the speed, backward when the fighter backs away; a step
// sounds on frame 0 and on the second footfall frame.
void AdvanceStride(TCharacters& f, float rate, int secondStep) {
    float prev = f.Frame;
    float advance = std::fabs(f.xspeed) * (FPSfactor / rate) / f.CharacterTemplate->Size;
    bool forward = (f.xspeed > 0 ? 1 : -1) == f.Dir;
    f.Frame += forward ? advance : -advance;
    int now = static_cast<int>(std::floor(f.Frame));
    int before = static_cast<int>(std::floor(prev));
    if (now == 0 && (before != 0 || prev == 0)) PlayFootstep();
    if (now == secondStep && before != secondStep) PlayFootstep();
}

void StepStateMachine(TCharacters& f) {
    float speed = std::fabs(f.xspeed);
    switch (f.Anim) {
    case ANIMRUN:
        if (speed > 1)
            AdvanceStride(f, 12, 5);
        else if (speed > 0.1f)
            f.Anim = ANIMWALK;
        else
            f.Anim = ANIMSTAND;
        break;
    case ANIMWALK:
        if (speed > 1)
            f.Anim = ANIMRUN;
        else if (speed > 0.1f)
            AdvanceStride(f, 30, 3);
        else
            f.Anim = ANIMSTAND;
        break;
    case ANIMJUMP:
        if (f.Jumping == 0) {
            f.Frame += FPSfactor / 10;
            if (std::floor(f.Frame) >= AnimFrames[ANIMJUMP]) {
                f.Anim = ANIMRUN;
                f.Frame = 0;
            }
        } else {
            f.Frame = 0.99f; // the first keyframe is held in the air
        }
        break;
    case ANIMSTAND:
        if (speed > 0.2f) f.Anim = ANIMWALK;
        break;
    }
    if (f.Frame >= AnimFrames[f.Anim]) f.Frame = 0;
    if (f.Frame < 0) f.Frame = static_cast<float>(AnimFrames[f.Anim] - 1);
}

// Eases the body points toward the current keyframe; facing left mirrors it about the waist.
// The right arm belongs to the drawing and the punch unless the hands are bare and at rest.
void EasePose(TCharacters& f) {
    const CharacterTemplates& kind = *f.CharacterTemplate;
    int k = f.Keyframe();
    bool armFree = f.TempCharacter->Weapon == 0 && f.Reload == 0;
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        if ((i == RIGHTUPPERARM || i == RIGHTFOREARM) && !armFree) continue;
        f.BodyPartX[i] = CurveValue(kind.Animation[f.Anim][k][i][0] * f.Dir, f.BodyPartX[i], 8);
        f.BodyPartY[i] = CurveValue(kind.Animation[f.Anim][k][i][1], f.BodyPartY[i], 8);
    }
}

// The upper body is thrown along the speed the last move lost; the next easing pulls it back.
void Lean(TCharacters& f) {
    float dx = std::min(f.CollisionspeedX / MAXSPEED * 5, 4.0f);
    float dy = std::min(f.CollisionspeedY / MAXSPEED * 5, 4.0f);
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        if (IsLegOrFoot(i)) continue;
        f.BodyPartX[i] += dx;
        f.BodyPartY[i] += dy;
    }
}

} // namespace

void TCharacters::UpdateAnimation() {
    Sway(*this);
    if (RagdollPhysics == 1) {
        x = BodyPartX[WAIST];
        y = BodyPartY[WAIST];
        return;
    }
    Strike(*this);
    StepStateMachine(*this);
    EasePose(*this);
    Lean(*this);
}
