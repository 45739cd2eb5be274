#include "trundell/enemy_attacks.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "enemies_fixture.h"
#include "platform/random.h"
#include "trundell/particles.h"
#include "trundell/terrain.h"

using namespace trundell;

namespace {

class EnemyAttacks : public EnemiesTest {
  protected:
    // Frames of the running action until it ends (at most `limit`).
    static int RunAction(Characters& c, int limit = 1000) {
        int frames = 0;
        while (c.Anim != 0 && frames < limit) {
            EnemyAttackPose(c);
            frames++;
        }
        return frames;
    }
    static int BloodParticles() {
        int n = 0;
        for (auto p : ParticleList.Each()) n += p->image == 3;
        return n;
    }
};

// The blow lands in the 41st frame of the swing, where the hand is aimed at offset (10, 11): a
// druid (radius 30) within 95 pixels of that point is struck, one at 96 is not, nor by the last
// test in the 42nd frame.
TEST_F(EnemyAttacks, SwordSwingTimelineAndReach) {
    struct Case {
        std::string what;
        int direction;
        float dx, dy; // the druid from the goblin
        float cameraX;
        bool hit;
        bool heard;
    };
    const Case cases[] = {
        {"95 pixels ahead", DIR_RIGHT, 10 + 95, 11, 0, true, true},
        {"96 pixels ahead", DIR_RIGHT, 10 + 96, 11, 0, false, false},
        {"95 pixels ahead, facing left", DIR_LEFT, -10 - 95, 11, 0, true, true},
        {"96 pixels ahead, facing left", DIR_LEFT, -10 - 96, 11, 0, false, false},
        {"struck far off screen: silent", DIR_RIGHT, 10 + 95, 11, -5000, true, false},
    };
    for (const Case& c : cases) {
        ParticleList.Clear();
        ClearRecordedPlays();
        druid->Health = 150;
        CameraX = c.cameraX;
        // In the middle of the screen.
        auto goblin = Enemy(600, 480, AI_MELEE);
        goblin->direction = ToByte(c.direction);
        Place(*druid, 600 + c.dx, 480 + c.dy);
        goblin->Anim = 6;
        goblin->AnimState = 200;
        const int frames = RunAction(*goblin);
        EXPECT_EQ(frames, c.hit ? 41 : 42) << c.what;
        EXPECT_EQ(goblin->AnimState, 0) << c.what;
        EXPECT_EQ(druid->Health, c.hit ? 140 : 150) << c.what;
        EXPECT_EQ(BloodParticles(), c.hit ? 11 : 0) << c.what;
        const auto& plays = RecordedPlays();
        ASSERT_EQ(plays.size(), c.heard ? 1u : 0u) << c.what;
        if (c.heard) {
            EXPECT_TRUE(plays[0].path == "SFX\\bladehit1.ogg" ||
                        plays[0].path == "SFX\\bladehit2.ogg");
        }
        goblin->Remove();
    }
}

// Each drop of a struck character's blood draws its size, then the direction of its push, then
// the push's strength: the same draws as every other push of a random strength and direction.
TEST_F(EnemyAttacks, StruckBloodDrawsItsDirectionBeforeItsStrength) {
    auto goblin = Enemy(600, 480, AI_MELEE);
    Place(*druid, 600 + 10 + 50, 480 + 11);
    goblin->Anim = 6;
    goblin->AnimState = 200;
    ParticleList.Clear();
    for (int seed : {1, 77, 4660}) {
        SeedRnd(seed);
        goblin->Anim = 6;
        goblin->AnimState = 200;
        RunAction(*goblin);
        ASSERT_EQ(BloodParticles(), 11) << seed;
        SeedRnd(seed);
        for (auto p : ParticleList.Each()) {
            const float size = static_cast<float>(Rnd(0.3, 0.6));
            const int angle = Rand(360, 1);
            const int amount = Rand(50, 60);
            EXPECT_EQ(p->size, size) << seed;
            EXPECT_FLOAT_EQ(p->CollisionObject->xspeed,
                            CosDeg(static_cast<float>(angle)) * amount / 10)
                << seed;
            EXPECT_FLOAT_EQ(p->CollisionObject->yspeed,
                            SinDeg(static_cast<float>(angle)) * amount / 10)
                << seed;
        }
        ParticleList.Clear();
    }
}

TEST_F(EnemyAttacks, SwordRisesThenSweepsDownInFront) {
    auto goblin = Enemy(0, 0, AI_MELEE);
    Place(*druid, 500, 0);
    goblin->Anim = 6;
    goblin->AnimState = 200;
    EnemyAttackPose(*goblin);
    // Straight ahead at the start.
    EXPECT_EQ(goblin->BodyPartCoordinates[LEFTHAND], (std::array<int, 2>{26, -15}));
    EXPECT_EQ(goblin->BodyPartAngle[LEFTHAND], 0);
    float highest = 0;
    while (goblin->Anim == 6) {
        EnemyAttackPose(*goblin);
        highest = std::min(highest, float(goblin->BodyPartCoordinates[LEFTHAND][1]));
    }
    EXPECT_LE(highest, -15 - 25) << "raised over the head";
    // A popup holds the swing where it is.
    goblin->Anim = 6;
    goblin->AnimState = 120;
    FPSfactor = 0;
    for (int i = 0; i < 10; i++) EnemyAttackPose(*goblin);
    EXPECT_EQ(goblin->AnimState, 120);
}

TEST_F(EnemyAttacks, TheArrowLeavesInThe45thFrameAimedAtTheDruid) {
    struct Case {
        std::string what;
        float dx, dy;
        int direction;
    };
    const Case cases[] = {
        {"to the right", 400, 0, DIR_RIGHT},
        {"to the left", -400, 0, DIR_LEFT},
        {"straight above", 0, -300, DIR_LEFT},
        {"below right", 300, 400, DIR_RIGHT},
    };
    for (const Case& c : cases) {
        RockList.Clear();
        auto archer = Enemy(2000, 500, AI_RANGED);
        archer->WeaponImage = 1;
        archer->direction = ToByte(c.direction);
        Place(*druid, 2000 + c.dx, 500 + c.dy);
        archer->Anim = 7;
        archer->AnimState = 100;
        for (int f = 1; f <= 44; f++) EnemyAttackPose(*archer);
        EXPECT_TRUE(RockList.Empty()) << c.what;
        EXPECT_EQ(archer->Anim, 7) << c.what;
        // The drawing hand pulled back to the shoulder: -4 + 14 / 4, truncated.
        EXPECT_EQ(archer->BodyPartCoordinates[RIGHTHAND][0], 0) << c.what;
        EnemyAttackPose(*archer);
        EXPECT_EQ(archer->Anim, 0) << c.what;
        ASSERT_EQ(RockList.Count(), 1) << c.what;
        const auto arrow = RockList.First();
        const float a = std::atan2(c.dy, c.dx);
        EXPECT_NEAR(arrow->x, 2000 + std::cos(a) * 20, 1) << c.what;
        EXPECT_NEAR(arrow->y, 500 + std::sin(a) * 20, 1) << c.what;
        const auto& body = *arrow->CollisionObject;
        EXPECT_NEAR(body.xspeed, std::cos(a) * 40, 0.01) << c.what;
        EXPECT_NEAR(body.yspeed, std::sin(a) * 40, 0.01) << c.what;
        EXPECT_EQ(body.mass, 5) << c.what;
        EXPECT_EQ(body.IgnoreEnemyCollisions, 1) << c.what;
        EXPECT_EQ(arrow->image, 5) << c.what;
        EXPECT_EQ(arrow->Damage, 10) << c.what;
        EXPECT_EQ(arrow->Disappear, 1) << c.what;
        EXPECT_EQ(arrow->SpeedAngle, 1) << c.what;
        // The bow's sprite points at the druid in either facing.
        const float aim = archer->BodyPartAngle[LEFTHAND] + (c.direction == DIR_LEFT ? 180 : 0);
        EXPECT_NEAR(std::cos(aim * M_PI / 180), std::cos(a), 1e-4) << c.what;
        archer->Remove();
    }
}

// An enemy's hands are placed in single precision. Straight up or down the cosine is a trace
// above zero: times the arm and added to the shoulder's -4 it vanishes, and the hand truncates to
// -4 (4 for the bow, which takes the size). In double the trace stays, and -3.9999999999999982
// truncates to -3, a pixel off.
TEST_F(EnemyAttacks, AHandStraightAboveOrBelowTheShoulderStaysInItsColumn) {
    struct Case {
        std::string what;
        int ai;
        float dy; // the druid below the enemy
        int anim, animState, frames;
        std::array<int, 2> hand;
    };
    const Case cases[] = {
        {"bow aimed straight up", AI_RANGED, -300, ANIM_BOW, 100, 1, {4, -30 - 15 + 3}},
        {"bow aimed straight down", AI_RANGED, 300, ANIM_BOW, 100, 1, {4, 30 - 15 + 3}},
        // The lift turns the arms up from straight ahead by a degree a frame: straight up in the
        // 90th.
        {"boulder lifted straight up", AI_THROWER, -300, ANIM_CARRY, 200, 90, {-4, -27 - 15}},
    };
    for (const Case& c : cases) {
        RockList.Clear();
        auto enemy = Enemy(2000, 500, c.ai);
        Place(*druid, 2000, 500 + c.dy);
        if (c.ai == AI_THROWER) Boulder(2000, 380)->ControllingCharacter = enemy;
        enemy->Anim = c.anim;
        enemy->AnimState = static_cast<float>(c.animState);
        for (int f = 0; f < c.frames; f++) EnemyAttackPose(*enemy);
        EXPECT_EQ(enemy->Anim, c.anim) << c.what;
        EXPECT_EQ(enemy->BodyPartCoordinates[LEFTHAND], c.hand) << c.what;
        enemy->Remove();
    }
}

// A troll holding its boulder overhead throws once nothing stands in the line to the druid.
TEST_F(EnemyAttacks, TheThrowWaitsForAClearLine) {
    struct Case {
        std::string what;
        float druidX, druidY;
        bool goblinBetween, goblinDead, groundBetween, frozen;
        bool thrown;
    };
    const Case cases[] = {
        {"clear", 3400, 900, false, false, false, false, true},
        {"a living goblin in the way", 3400, 900, true, false, false, false, false},
        {"a corpse in the way", 3400, 900, true, true, false, false, true},
        {"a hill in the way", 3400, 900, false, false, true, false, false},
        {"straight above, a goblin off to the side", 3000, 400, true, false, false, false, true},
        {"a popup open", 3400, 900, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        CharacterList.Clear();
        RockList.Clear();
        GroundList.Clear();
        CharacterList.AddLast(druid);
        FPSfactor = c.frozen ? 0 : 1;
        auto troll = Enemy(3000, 900, AI_THROWER);
        Place(*druid, c.druidX, c.druidY);
        if (c.goblinBetween) {
            auto goblin = Enemy(3200, 900, AI_MELEE);
            if (c.druidX == 3000) Place(*goblin, 3500, 650);
            if (c.goblinDead) goblin->Anim = ANIM_DEAD;
        }
        if (c.groundBetween) Ground::Create(3150, 700, 3250, 1000, 0.5f);
        auto rock = Boulder(3000, 790);
        rock->ControllingCharacter = troll;
        troll->Anim = 10;
        troll->AnimState = 100;
        EnemyAttackPose(*troll);
        const auto& body = *rock->CollisionObject;
        if (c.thrown) {
            EXPECT_EQ(troll->Anim, 0) << c.what;
            EXPECT_EQ(rock->ControllingCharacter, nullptr) << c.what;
            // The throw's speed, give or take the hold's pull in the same frame.
            const float root = std::sqrt(body.mass);
            const float pull = c.frozen ? 0.01f : 60 / root + 0.5f;
            const float speed = std::hypot(body.xspeed, body.yspeed);
            EXPECT_NEAR(speed, 600 / root, pull) << c.what;
            const float a = std::atan2(c.druidY - rock->y, c.druidX - rock->x);
            EXPECT_NEAR(std::atan2(body.yspeed, body.xspeed), a, c.frozen ? 1e-3 : 0.15) << c.what;
        } else {
            EXPECT_EQ(troll->Anim, 10) << c.what;
            EXPECT_EQ(rock->ControllingCharacter, troll) << c.what;
        }
    }
}

// Overhead the hands stand 27 over the shoulder, their sprites turned up (-90), or for the mirrored
// sprites -90 less 180; the boulder is pulled to rest on them.
TEST_F(EnemyAttacks, TheBoulderIsHeldOverheadFacingEitherWay) {
    for (const int direction : {DIR_RIGHT, DIR_LEFT}) {
        CharacterList.Clear();
        RockList.Clear();
        druid = Characters::Create(3400, 900, 0, 0, 30, 150, 1);
        auto troll = Enemy(3000, 900, AI_THROWER);
        Enemy(3200, 900, AI_MELEE); // in the way: the troll keeps holding
        auto rock = Boulder(3000, 780);
        rock->ControllingCharacter = troll;
        rock->CollisionObject->rotation = 5;
        troll->direction = ToByte(direction);
        troll->Anim = 10;
        troll->AnimState = 100;
        EnemyAttackPose(*troll);
        EXPECT_EQ(troll->Anim, 10) << direction;
        EXPECT_EQ(troll->BodyPartCoordinates[LEFTHAND], (std::array<int, 2>{-4, -42})) << direction;
        EXPECT_EQ(troll->BodyPartCoordinates[RIGHTHAND], (std::array<int, 2>{-4, -42}))
            << direction;
        const float up = direction == DIR_LEFT ? -270 : -90;
        EXPECT_EQ(troll->BodyPartAngle[LEFTHAND], up) << direction;
        EXPECT_EQ(troll->BodyPartAngle[RIGHTHAND], up) << direction;
        EXPECT_EQ(rock->CollisionObject->rotation, 0) << direction;
    }
}

TEST_F(EnemyAttacks, TheLiftTakesAHundredFramesAndEndsWhenTheBoulderIsTaken) {
    Place(*druid, 3400, 900);
    auto troll = Enemy(3000, 900, AI_THROWER);
    auto rock = Boulder(3060, 900);
    rock->ControllingCharacter = troll;
    troll->Anim = 10;
    troll->AnimState = 200;
    for (int f = 1; f <= 100; f++) {
        EnemyAttackPose(*troll);
        ASSERT_EQ(troll->Anim, 10) << f;
    }
    EXPECT_EQ(troll->AnimState, 100);
    // Both hands up over the head.
    EXPECT_EQ(troll->BodyPartCoordinates[LEFTHAND], troll->BodyPartCoordinates[RIGHTHAND]);
    EXPECT_LT(troll->BodyPartCoordinates[LEFTHAND][1], -15 - 20);
    // The boulder was pulled up toward the hands.
    EXPECT_LT(rock->CollisionObject->yspeed, 0);
    EnemyAttackPose(*troll);
    EXPECT_EQ(troll->Anim, 0) << "thrown in the first frame after the lift";

    // The druid takes the raised boulder: the troll lets go in its next frame.
    rock->ControllingCharacter = troll;
    troll->Anim = 10;
    troll->AnimState = 150;
    EnemyAttackPose(*troll);
    rock->ControllingCharacter = druid;
    EnemyAttackPose(*troll);
    EXPECT_EQ(troll->Anim, 0);
    EXPECT_EQ(troll->AnimState, 0);
}

} // namespace
