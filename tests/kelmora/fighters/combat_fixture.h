#pragma once
// Fighters for the combat tests: a stick figure of known bones on the recording backends with
// recorded sounds, and an empty particle list.
#include <cmath>

#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/recording_fixture.h"
#include "platform/sound_recording.h"

// Body point offsets of a size-1 fighter standing facing right, every bone at its length: the
// upper arms hang forward and back from the neck with the forearms held level, the legs stand
// apart.
inline const std::array<std::array<float, 2>, BODYPARTAMOUNT> StickFigure = {{
    {-6, -6},  // LEFTUPPERARM
    {-16, -6}, // LEFTFOREARM
    {-6, 8},   // LEFTUPPERLEG
    {-6, 18},  // LEFTLOWERLEG
    {1, 18},   // LEFTFOOT
    {0, -23},  // HEAD
    {0, 0},    // WAIST
    {6, 8},    // RIGHTUPPERLEG
    {6, 18},   // RIGHTLOWERLEG
    {13, 18},  // RIGHTFOOT
    {6, -6},   // RIGHTUPPERARM
    {16, -6},  // RIGHTFOREARM
    {0, -14},  // NECK
}};

class CombatTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        UseRecordingSound();
        ParticleList.Clear();
        FPSfactor = 1;
        CameraX = 0;
        CameraY = 0;
        for (auto& image : ParticleImages) image = CreateImage(8, 8, 1, DEFAULT_IMAGE_FLAGS);
        for (int i = 0; i < 4; i++) {
            BulletHitSFX[i] = MakeTestSound("hit" + std::to_string(i));
            MoanSFX[i] = MakeTestSound("moan" + std::to_string(i));
        }
        ExplosionSFX = MakeTestSound("explosion");
        kind = std::make_shared<CharacterTemplates>();
        kind->Size = 1;
        kind->Health = 100;
        for (int i = 0; i < BODYPARTAMOUNT; i++) kind->BodyPartLength[i] = BodyPartBaseLength[i];
        TurnTimer = static_cast<float>(clock.now + TURNLENGTH);
    }
    void TearDown() override {
        ParticleList.Clear();
        CharacterList.Clear();
        RecordingTest::TearDown();
    }

    // A standing fighter at (x, y) with the stick figure's body, listed in CharacterList.
    std::shared_ptr<TCharacters> Fighter(float x, float y, std::shared_ptr<TTeams> team = nullptr,
                                         float health = 100) {
        auto c = AddFighter(x, y, health, std::move(team));
        c->CharacterTemplate = kind;
        c->w = c->h = 40;
        c->w2 = c->h2 = 20;
        c->Dir = DIRRIGHT;
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            c->BodyPartX[i] = c->BodyPartOldX[i] = StickFigure[i][0];
            c->BodyPartY[i] = c->BodyPartOldY[i] = StickFigure[i][1];
        }
        return c;
    }
    static float BoneLength(const TCharacters& c, int i) {
        const int p = BodyPartAttachment[i];
        return std::hypot(c.BodyPartX[i] - c.BodyPartX[p], c.BodyPartY[i] - c.BodyPartY[p]);
    }
    static int CountOfKind(Byte image) {
        int n = 0;
        for (auto p : ParticleList.Each()) n += p->Image == image;
        return n;
    }

    std::shared_ptr<CharacterTemplates> kind;
};
