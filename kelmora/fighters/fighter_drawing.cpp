// Fighter drawing: a paper doll of limb sprites laid along the bones, the weapon in the right
// hand, the elbow bent between shoulder and hand, and in a match the health bar and name.
// Drawing also finishes the pose: it places the weapon hand, turns the head with the aim and
// sets the elbow.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/text_helpers.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

constexpr float HEALTHBAR_FILL = 38;

// The world position of a body point.
float WorldX(const TCharacters& f, int part) {
    return f.RagdollPhysics ? f.BodyPartX[part] : f.x + f.BodyPartX[part];
}
float WorldY(const TCharacters& f, int part) {
    return f.RagdollPhysics ? f.BodyPartY[part] : f.y + f.BodyPartY[part];
}

// The bar's fill: health over full health, kept within the bar (impact damage takes health
// below 0, and a kind of full health 0 would divide by zero).
float HealthFill(float health, float full) {
    float fill = HEALTHBAR_FILL * health / full;
    if (!(fill > 0)) return 0;
    return std::min(fill, HEALTHBAR_FILL);
}

void DrawHealthBar(const TCharacters& f) {
    float sx = f.x - CameraX, sy = f.y - CameraY;
    SetColor(100, 100, 100);
    DrawRect(sx - 20, sy - f.h - 10, 40, 6);
    auto team = f.TempCharacter->Team;
    if (team)
        SetColor(team->R, team->G, team->B);
    else
        SetColor(255, 255, 255);
    DrawRect(sx - 19, sy - f.h - 9, HealthFill(f.Health, f.CharacterTemplate->Health), 4);
    CenterText(f.TempCharacter->Name, FloatToInt(sx), FloatToInt(sy - f.h - 30));
}

// A limb sprite on its point, its +x along the bone from the parent; facing left mirrors it.
void DrawLimb(const TCharacters& f, int part) {
    if (f.BodyPartSevered[part]) return;
    int parent = BodyPartAttachment[part];
    float px = WorldX(f, part), py = WorldY(f, part);
    float angle = GetAngle(WorldX(f, parent), WorldY(f, parent), px, py);
    SetColor(255, 255, 255);
    if (f.Dir == DIRRIGHT) {
        SetScale(1, 1);
        SetRotation(angle);
    } else {
        SetScale(-1, 1);
        SetRotation(angle - 180);
    }
    DrawImage(f.CharacterTemplate->Images[part], px - CameraX, py - CameraY);
    SetScale(1, 1);
    SetRotation(0);
}

// Eases the hand toward the point 15 x size from the neck in the given direction.
void ReachHand(TCharacters& f, float direction, float smooth) {
    float reach = 15 * f.CharacterTemplate->Size;
    f.BodyPartX[RIGHTFOREARM] = CurveValue(f.BodyPartX[NECK] + CosDeg(direction) * reach,
                                           f.BodyPartX[RIGHTFOREARM], smooth);
    f.BodyPartY[RIGHTFOREARM] = CurveValue(f.BodyPartY[NECK] + SinDeg(direction) * reach,
                                           f.BodyPartY[RIGHTFOREARM], smooth);
}

// The aim of a ranged weapon: the player's acting fighter follows the mouse, the computer's
// keeps what its control set, every other fighter holds the weapon low in front.
void Aim(TCharacters& f) {
    if (SelectedCharacter.get() == &f) {
        if (SteeredByPlayer(f))
            f.WeaponAngle = WrapAngle(
                GetAngle(f.x + f.BodyPartX[NECK] - CameraX, f.y + f.BodyPartY[NECK] - CameraY,
                         static_cast<float>(MouseX()), static_cast<float>(MouseY())));
        return;
    }
    f.WeaponAngle = WrapAngle(static_cast<float>(f.Dir * 120 - 90));
}

// The head turns with the aim, within 220 and 330 degrees.
void TurnHead(TCharacters& f) {
    float t;
    if (f.Dir == DIRRIGHT)
        t = std::min(240.0f, std::max(130.0f, WrapAngle(f.WeaponAngle - 180))) + 90;
    else
        t = std::min(330.0f, std::max(220.0f, f.WeaponAngle + 90));
    float length = f.CharacterTemplate->BodyPartLength[HEAD];
    f.BodyPartX[HEAD] = f.BodyPartX[NECK] + CosDeg(t) * length;
    f.BodyPartY[HEAD] = f.BodyPartY[NECK] + SinDeg(t) * length;
    f.BodyPartOldX[HEAD] = f.BodyPartX[HEAD];
    f.BodyPartOldY[HEAD] = f.BodyPartY[HEAD];
}

void PlaceHand(TCharacters& f, const WeaponTemplates& weapon) {
    if (weapon.WeaponType == "melee") {
        float a = 270 + f.Dir * (70 + 5 * std::max(0.0f, f.Reload - 110));
        ReachHand(f, a, 2);
    } else if (weapon.WeaponType == "range") {
        Aim(f);
        ReachHand(f, f.WeaponAngle, 3);
        TurnHead(f);
    }
}

void DrawWeapon(TCharacters& f, const WeaponTemplates& weapon) {
    bool melee = weapon.WeaponType == "melee";
    if (!melee && weapon.WeaponType != "range") return;
    float hx = f.x, hy = f.y; // a ragdoll's weapon lies at the box position
    if (!f.RagdollPhysics) {
        hx = WorldX(f, RIGHTFOREARM);
        hy = WorldY(f, RIGHTFOREARM);
    }
    float d = WrapAngle(GetAngle(WorldX(f, NECK), WorldY(f, NECK), WorldX(f, RIGHTFOREARM),
                                 WorldY(f, RIGHTFOREARM)));
    if (d > 90 && d < 270) {
        SetScale(-1, 1);
        d -= 180;
    } else {
        SetScale(1, 1);
    }
    if (melee) d -= 90 * f.Dir;
    SetRotation(d);
    DrawImage(weapon.Image, hx - CameraX, hy - CameraY);
    SetScale(1, 1);
    SetRotation(0);
}

// The elbow: on the perpendicular through the middle of hand and shoulder, below the line for a
// hand held in front; at the middle when the arm is stretched.
void BendElbow(TCharacters& f) {
    const CharacterTemplates& kind = *f.CharacterTemplate;
    int k = f.Keyframe();
    float sx = kind.Animation[f.Anim][k][NECK][0] * f.Dir;
    float sy = kind.Animation[f.Anim][k][NECK][1];
    float fx = f.BodyPartX[RIGHTFOREARM], fy = f.BodyPartY[RIGHTFOREARM];
    float m = Distance(fx, fy, sx, sy) / 2;
    float L = 10 * kind.Size;
    float ex, ey;
    if (m <= L) {
        float b = GetAngle(fx, fy, sx, sy);
        float side = std::sqrt(L * L - m * m);
        ex = fx + CosDeg(b) * m + CosDeg(b - 90 * f.Dir) * side;
        ey = fy + SinDeg(b) * m + SinDeg(b - 90 * f.Dir) * side;
    } else {
        ex = (fx + sx) / 2;
        ey = (fy + sy) / 2;
    }
    f.BodyPartX[RIGHTUPPERARM] = f.BodyPartOldX[RIGHTUPPERARM] = ex;
    f.BodyPartY[RIGHTUPPERARM] = f.BodyPartOldY[RIGHTUPPERARM] = ey;
}

} // namespace

void TCharacters::Draw(Byte healthbar) {
    if (healthbar == 1) DrawHealthBar(*this);
    for (int part = 0; part <= 9; part++) DrawLimb(*this, part);
    // A computer team may choose an empty slot: only a weapon that is there is held.
    auto weapon = TempCharacter->Weapon > 0 ? WeaponInHand() : nullptr;
    if (weapon) {
        if (!RagdollPhysics) PlaceHand(*this, *weapon);
        DrawWeapon(*this, *weapon);
    }
    if (!RagdollPhysics) BendElbow(*this);
    for (int part : {RIGHTUPPERARM, RIGHTFOREARM}) DrawLimb(*this, part);
    SetColor(255, 255, 255);
}
