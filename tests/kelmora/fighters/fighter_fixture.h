#pragma once
// Fighter tests on the recording backends: a small kind built in code (pose table solved from a
// few keyframes of an upright figure), members and teams made by hand, a fake clock, recorded
// sounds and a floor to stand on.
#include <cmath>
#include <memory>
#include <string>

#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/listed_team.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/recording_fixture.h"
#include "platform/sound_recording.h"

// Frames of each animation in the fixture's keyframes.
inline constexpr int RUNFRAMES = 8, JUMPFRAMES = 4, STANDFRAMES = 1, WALKFRAMES = 6;

// An upright figure: torso and head up, arms hanging, legs down with the left leg swung forward
// by stride degrees and the right one back, feet pointing forward (keyframe angles, 90 up).
inline KeyframeAngles UprightAngles(float stride) {
    KeyframeAngles a{};
    a[WAIST] = 90;
    a[HEAD] = 90;
    a[LEFTUPPERARM] = a[LEFTFOREARM] = a[RIGHTUPPERARM] = a[RIGHTFOREARM] = 270;
    a[LEFTUPPERLEG] = a[LEFTLOWERLEG] = 270 + stride;
    a[RIGHTUPPERLEG] = a[RIGHTLOWERLEG] = 270 - stride;
    a[LEFTFOOT] = a[RIGHTFOOT] = 0;
    return a;
}

class FighterTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        UseRecordingSound();
        for (int i = 0; i < 2; i++) {
            WalkSFX[i] = MakeTestSound("walk" + std::to_string(i));
            BluntSFX[i] = MakeTestSound("blunt" + std::to_string(i));
        }
        for (int i = 0; i < 4; i++) MoanSFX[i] = MakeTestSound("moan" + std::to_string(i));
        MakeSkeletonTables();
        const int frames[4] = {RUNFRAMES, JUMPFRAMES, STANDFRAMES, WALKFRAMES};
        for (int n = 0; n < 4; n++) {
            AnimFrames[n] = static_cast<Byte>(frames[n]);
            for (int f = 0; f < frames[n]; f++) Animation[n][f] = UprightAngles(5.0f * f);
        }
        CharacterTemplateList.Clear();
        WeaponTemplateList.Clear();
        TempCharacterList.Clear();
        TeamList.Clear();
        FPSfactor = 1;
        clock.now = 0;
        // A floor at row 20 across a 40 x 30 map.
        std::vector<std::string> rows(31, std::string(41, '.'));
        for (auto& c : rows[20]) c = '#';
        SetHitRows(rows);
    }

    // A kind of the given size, full health 100, speed 3, punching with power 10.
    std::shared_ptr<CharacterTemplates> MakeKind(float size = 1,
                                                 const std::string& name = "human") {
        auto kind = std::make_shared<CharacterTemplates>();
        kind->Name = name;
        kind->Size = size;
        kind->Speed = 3;
        kind->Health = 100;
        kind->Power = 10;
        kind->AttackType = "punch";
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            kind->BodyPartLength[i] = BodyPartBaseLength[i] * size;
            if (i != NECK) kind->Images[i] = CreateImage(8, 4, 1, DEFAULT_IMAGE_FLAGS);
        }
        FillPoseTable(*kind);
        CharacterTemplateList.AddLast(kind);
        return kind;
    }

    // A weapon of the catalogue's shape in the kind's slot.
    std::shared_ptr<WeaponTemplates> GiveWeapon(CharacterTemplates& kind, int slot,
                                                const std::string& type, int ammo = 1,
                                                float power = 80) {
        auto weapon = std::make_shared<WeaponTemplates>();
        weapon->Name = type + std::to_string(slot);
        weapon->WeaponType = type;
        weapon->Ammo = static_cast<Byte>(ammo);
        weapon->Power = power;
        weapon->Image = CreateImage(16, 6, 1, DEFAULT_IMAGE_FLAGS);
        kind.Weapon[slot] = weapon;
        WeaponTemplateList.AddLast(weapon);
        return weapon;
    }

    std::shared_ptr<TTeams> MakeTeam(int r, int g, int b) { return ListedTeam(r, g, b); }

    std::shared_ptr<TempCharacters> MakeMember(std::shared_ptr<CharacterTemplates> kind,
                                               std::shared_ptr<TTeams> team, int weaponSlot = 0,
                                               const std::string& name = "Ada") {
        auto member = std::make_shared<TempCharacters>();
        member->Name = name;
        member->CharacterTemplate = std::move(kind);
        member->Team = std::move(team);
        member->Weapon = static_cast<Byte>(weaponSlot);
        TempCharacterList.AddLast(member);
        return member;
    }

    // A fighter made by Create and put at (x, y), facing dir.
    std::shared_ptr<TCharacters> Place(std::shared_ptr<TempCharacters> member, float x, float y,
                                       int dir = DIRRIGHT) {
        auto fighter = TCharacters::Create(0, std::move(member));
        fighter->x = x;
        fighter->y = y;
        fighter->Dir = dir;
        return fighter;
    }

    // Puts every animated body point on the current keyframe, so easing leaves it there.
    static void OnPose(TCharacters& f) {
        const auto& pose = f.CharacterTemplate->Animation[f.Anim][static_cast<int>(f.Frame)];
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            f.BodyPartX[i] = pose[i][0] * f.Dir;
            f.BodyPartY[i] = pose[i][1];
        }
    }

    // The y of a box centre standing on the floor at row 20.
    static float StandingY(const TCharacters& f) { return 20.0f * TILE_SIZE - f.h2; }

    // How many recorded plays were of the named test sound ("walk", "blunt", "moan").
    static int Plays(const std::string& prefix) {
        int n = 0;
        for (const auto& p : RecordedPlays())
            if (p.path.rfind(prefix, 0) == 0) n++;
        return n;
    }
};
