/*
 * Tests DruidControls, the druid's per-frame handling of input, along with the poses
 * DruidSteeringPose and DruidChargingPose. Each test starts from a druid floating at (1000, 500)
 * set up in SetUp. It sets the frame's input through InjectKey and InjectMouseMove and the global
 * mouse and R snapshot, then calls DruidControls, a pose function or Update. The cases cover magic
 * costs and the per-frame refill and clamp, conjuring, levitating, walking, the reach of the force
 * field and the grab, steering, charging and firing, a frozen world and a dead druid.
 */
#include <cmath>

#include "characters_fixture.h"
#include "trundell/druid.h"
#include "trundell/particles.h"

using namespace trundell;

namespace {

class DruidTest : public TrundellCharactersTest {
  protected:
    void SetUp() override {
        TrundellCharactersTest::SetUp();
        druid = FloatingDruid(1000, 500);
    }
    // The frame's mouse snapshot and R latch.
    static void Snapshot(int down1, int up1, int hit2, int down2, int keyR = 0) {
        MouseDown1 = down1;
        MouseUp1 = up1;
        MouseHit2 = hit2;
        MouseDown2 = down2;
        KeyHitR = keyR;
    }
    static void Hold(int key) { InjectKey(key, true); }
    static std::shared_ptr<Rocks> RestingBoulder(float x, float y) {
        // ImageSize 50/90 follows the radius/90 rule that the conjuring test checks.
        auto r = Rocks::Create(static_cast<int>(x), static_cast<int>(y), 50, 0.7f, 50 / 90.0f, 1);
        // The rock is created at integer coordinates, so the exact float x is set again on both
        // the rock and its body. This keeps offsets like 149.9 intact, and Gravity 0 leaves only
        // the tested push.
        r->x = x;
        r->CollisionObject->x = x;
        r->CollisionObject->Gravity = 0;
        return r;
    }
    std::shared_ptr<Characters> druid;
};

// No power is refused for lack of magic; the bound of the next frame brings it back to 0.
TEST_F(DruidTest, ConjuringAtLowMagicGoesBelowZeroUntilTheNextBound) {
    druid->Mana = 10;
    InjectMouseMove(300, 200);
    Snapshot(0, 0, 0, 0, 1);
    DruidControls(*druid);
    EXPECT_NEAR(druid->Mana, -15, 0.02);
    ASSERT_EQ(RockList.Count(), 1);
    const auto& boulder = *RockList.First();
    const float r = boulder.CollisionObject->size;
    EXPECT_GE(r, 40);
    EXPECT_LE(r, 70);
    EXPECT_EQ(r, std::floor(r));
    EXPECT_FLOAT_EQ(boulder.ImageSize, r / 90); // a fraction, not a whole number
    EXPECT_GE(boulder.hardness, 0.6f);
    EXPECT_LE(boulder.hardness, 0.8f);
    // The boulder appears at the pointer, with 11 sparkle particles.
    EXPECT_EQ(boulder.CollisionObject->x, 300);
    EXPECT_EQ(boulder.CollisionObject->y, 200);
    EXPECT_EQ(ParticleList.Count(), 11);
    Snapshot(0, 0, 0, 0);
    DruidControls(*druid);
    EXPECT_EQ(druid->Mana, 0);
}

// The refill is 0.01 a frame, so 50 becomes 50.01, while 99.995 and 140 both end at 100.
TEST_F(DruidTest, MagicRefillsAndNeverExceeds100) {
    druid->Mana = 99.995f;
    DruidControls(*druid);
    EXPECT_EQ(druid->Mana, 100);
    druid->Mana = 140;
    DruidControls(*druid);
    EXPECT_EQ(druid->Mana, 100);
    druid->Mana = 50;
    DruidControls(*druid);
    EXPECT_FLOAT_EQ(druid->Mana, 50.01f);
}

// The expected value is 50 plus the 0.01 refill minus the cost: 1/15 for levitating and steering,
// 1/5 for the force field and nothing for walking.
TEST_F(DruidTest, EachPowerCostsItsMagicAFrame) {
    struct Case {
        const char* what;
        int key, down2;
        float cost;
        int head;
    } cases[] = {{"levitate", KEY_W, 0, 1 / 15.0f, 4},
                 {"force field", KEY_S, 0, 1 / 5.0f, 3},
                 {"steer", 0, 1, 1 / 15.0f, 0},
                 {"walk", KEY_A, 0, 0, 0}};
    for (const auto& c : cases) {
        // Resetting input keeps a key held in the previous case from carrying over.
        ResetInput();
        if (c.key) Hold(c.key);
        Snapshot(0, 0, 0, c.down2);
        druid->Mana = 50;
        DruidControls(*druid);
        EXPECT_NEAR(druid->Mana, 50.01f - c.cost, 1e-4) << c.what;
        EXPECT_EQ(druid->HeadImage, c.head) << c.what;
    }
}

TEST_F(DruidTest, LevitatingPushesUpAgainstGravity) {
    Hold(KEY_W);
    DruidControls(*druid);
    // One levitating frame leaves an upward yspeed of 0.45.
    EXPECT_FLOAT_EQ(druid->CollisionObject->yspeed, -0.45f);
}

// Held together, A and D cancel to zero xspeed and the druid faces right.
TEST_F(DruidTest, AAndDTogetherPushBothWaysAndFaceRight) {
    Hold(KEY_A);
    Hold(KEY_D);
    druid->direction = DIR_LEFT;
    DruidControls(*druid);
    EXPECT_NEAR(druid->CollisionObject->xspeed, 0, 1e-6);
    EXPECT_EQ(druid->direction, DIR_RIGHT);
}

TEST_F(DruidTest, WalkingPushesOnlyBelowItsSpeedAndTurnsTheFeet) {
    struct Case {
        int key;
        float xspeed, after, foot;
        int direction;
    } cases[] = {{KEY_A, 0, -2, -4, DIR_LEFT},     {KEY_A, -5, -5, -10, DIR_LEFT},
                 {KEY_A, -12, -12, -20, DIR_LEFT}, {KEY_D, 0, 2, -4, DIR_RIGHT},
                 {KEY_D, 5, 5, -10, DIR_RIGHT},    {KEY_D, 4.5f, 6.5f, -13, DIR_RIGHT}};
    for (const auto& c : cases) {
        ResetInput();
        Hold(c.key);
        druid->CollisionObject->xspeed = c.xspeed;
        druid->FootPosition = 0;
        DruidControls(*druid);
        EXPECT_FLOAT_EQ(druid->CollisionObject->xspeed, c.after) << c.xspeed;
        // A and D both move the phase the same way for the way they walk.
        EXPECT_FLOAT_EQ(std::fabs(druid->FootPosition), std::fabs(c.foot)) << c.xspeed;
        EXPECT_EQ(druid->direction, c.direction);
    }
}

// Only boulders strictly closer than 150 are pushed, with the same gain for 149 and 149.9. The
// gain is about 5.37 along x, directed away from the druid.
TEST_F(DruidTest, ForceFieldReachesBouldersCloserThan150) {
    struct Case {
        float dx;
        bool pushed;
    } cases[] = {{149, true}, {149.9f, true}, {150, false}, {-149, true}};
    Hold(KEY_S);
    for (const auto& c : cases) {
        RockList.Clear();
        auto boulder = RestingBoulder(1000 + c.dx, 500);
        DruidControls(*druid);
        const float gain = 120 / std::sqrt(500.0f);
        EXPECT_NEAR(boulder->CollisionObject->xspeed, c.pushed ? gain * (c.dx > 0 ? 1 : -1) : 0,
                    1e-4)
            << c.dx;
    }
}

TEST_F(DruidTest, GrabbingTakesBouldersCloserThan80ToThePointer) {
    struct Case {
        float dx;
        bool grabbed;
    } cases[] = {{79, true}, {79.9f, true}, {80, false}};
    // The pointer at screen x 600 with CameraX 100 is world x 700, the point the boulders are
    // offset from.
    InjectMouseMove(600, 300);
    CameraX = 100;
    for (const auto& c : cases) {
        RockList.Clear();
        auto boulder = RestingBoulder(700 + c.dx, 300);
        auto troll = Characters::Create(700, 300, 1, AI_THROWER, 30, 100, 0);
        // A grab takes the boulder even from another controller, and starts pulling it toward the
        // pointer.
        boulder->ControllingCharacter = troll; // whoever held it before
        Snapshot(0, 0, 1, 1);
        DruidControls(*druid);
        EXPECT_EQ(boulder->ControllingCharacter == druid, c.grabbed) << c.dx;
        if (c.grabbed) {
            EXPECT_LT(boulder->CollisionObject->xspeed, 0) << "pulled from the click on";
        }
    }
}

TEST_F(DruidTest, SteeredBouldersFollowThePointerAndGoFreeOnRelease) {
    InjectMouseMove(600, 300);
    auto boulder = RestingBoulder(650, 300);
    // The fireball is about 44.7 from the pointer, inside the 80 reach, so it is grabbed along
    // with the boulder.
    auto fireball = Rocks::Create(640, 320, 20, 0.5f, 0.2f, 4);
    Snapshot(0, 0, 1, 1);
    DruidControls(*druid);
    EXPECT_EQ(druid->Anim, 1);
    EXPECT_EQ(fireball->ControllingCharacter, druid); // anything in flight can be grabbed
    float closest = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Snapshot(0, 0, 0, 1);
        DruidControls(*druid);
        boulder->Update();
        closest = std::min(closest, std::fabs(boulder->CollisionObject->x - 600));
    }
    EXPECT_LT(closest, 10);
    const float speed = boulder->CollisionObject->xspeed;
    Snapshot(0, 0, 0, 0);
    DruidControls(*druid);
    EXPECT_EQ(boulder->ControllingCharacter, nullptr);
    // Letting go of the right button frees the boulder without changing its speed.
    EXPECT_EQ(boulder->CollisionObject->xspeed, speed); // it keeps its speed
}

// The charge grows one point a frame from the frame after the press; a release at 50 fires.
TEST_F(DruidTest, FireballLeavesOnlyAfterACharge50) {
    struct Case {
        int heldFrames;
        bool fires;
    } cases[] = {{49, false}, {50, true}, {120, true}};
    InjectMouseMove(1200, 500);
    for (const auto& c : cases) {
        RockList.Clear();
        ClearRecordedPlays();
        // Each case resets AnimState and Mana, which the previous case changed.
        druid->AnimState = 0;
        druid->Mana = 100;
        for (int i = 0; i < c.heldFrames; ++i) {
            Snapshot(1, 0, 0, 0);
            druid->Update();
        }
        EXPECT_EQ(druid->Anim, 3);
        // The charge is one less than the frames held and stops at 100.
        EXPECT_EQ(druid->AnimState, std::min(c.heldFrames - 1, 100));
        Snapshot(0, 1, 0, 0);
        druid->Update();
        std::shared_ptr<Rocks> fireball;
        // This keeps the last rock in the list, or nullptr if none was made.
        for (auto r : RockList.Each()) fireball = r;
        ASSERT_EQ(fireball != nullptr, c.fires) << c.heldFrames;
        EXPECT_EQ(Plays("fireball"), c.fires ? 1 : 0);
        if (!c.fires) {
            EXPECT_EQ(druid->AnimState, 49); // the next charge goes on from there
            continue;
        }
        EXPECT_EQ(druid->AnimState, 0);
        EXPECT_NEAR(druid->Mana, 100 - 10, 0.5);
        EXPECT_EQ(fireball->image, 4);
        EXPECT_EQ(fireball->Explosive, 1);
        EXPECT_EQ(fireball->SpeedAngle, 1);
        EXPECT_EQ(fireball->CollisionObject->size, 20);
        EXPECT_EQ(fireball->CollisionObject->Gravity, 0);
        // The fireball leaves at 25 a frame along x toward the pointer, starting about 40 ahead of
        // the druid.
        EXPECT_NEAR(fireball->CollisionObject->xspeed, 25, 1e-3);
        EXPECT_NEAR(fireball->CollisionObject->x, 1040, 1);
    }
}

// With both buttons down the steering pose wins and the charge stays 0. The druid turns left
// toward a pointer at 800.
TEST_F(DruidTest, BothButtonsShowTheSteeringPoseAndTheChargeWaits) {
    InjectMouseMove(800, 400);
    for (int i = 0; i < 10; ++i) {
        Snapshot(1, 0, 0, 1);
        druid->Update();
    }
    EXPECT_EQ(druid->Anim, 1);
    EXPECT_EQ(druid->AnimState, 0);
    EXPECT_EQ(druid->HeadImage, 0);        // the controls reset it after the pose set it
    EXPECT_EQ(druid->direction, DIR_LEFT); // facing the pointer
}

TEST_F(DruidTest, SteeringPoseStretchesTheHandTowardThePointer) {
    struct Case {
        int mouseX, mouseY, direction;
        float aim;
    } cases[] = {{1400, 485, DIR_RIGHT, 0}, {600, 485, DIR_LEFT, 0}, {996, 900, DIR_LEFT, -90}};
    for (const auto& c : cases) {
        InjectMouseMove(c.mouseX, c.mouseY);
        druid->Anim = 1;
        DruidSteeringPose(*druid);
        EXPECT_EQ(druid->direction, c.direction) << c.mouseX;
        const auto& hand = druid->BodyPartCoordinates[LEFTHAND];
        EXPECT_EQ(druid->BodyPartCoordinates[RIGHTHAND][0], hand[0] + 3);
        EXPECT_EQ(druid->BodyPartCoordinates[RIGHTHAND][1], hand[1] + 5);
        EXPECT_GE(std::hypot(hand[0] + 4, hand[1] + 15), 24) << c.mouseX;
        EXPECT_LE(std::hypot(hand[0] + 4, hand[1] + 15), 30) << c.mouseX;
        EXPECT_NEAR(druid->BodyPartAngle[LEFTHAND], c.aim, 1) << c.mouseX;
        EXPECT_EQ(druid->BodyPartAngle[RIGHTHAND], druid->BodyPartAngle[LEFTHAND]);
        EXPECT_EQ(druid->HeadImage, 4);
    }
}

TEST_F(DruidTest, FrozenWorldStillConjuresAndFiresButCostsNothingPerFrame) {
    FPSfactor = 0;
    druid->Mana = 50;
    Hold(KEY_W);
    Hold(KEY_S);
    Snapshot(0, 0, 0, 0, 1);
    DruidControls(*druid);
    // 50 - 25 for the conjuring, exactly, since a frozen frame adds no refill and charges nothing
    // for W or S.
    EXPECT_FLOAT_EQ(druid->Mana, 25);
    EXPECT_EQ(druid->CollisionObject->yspeed, 0);
    // A full charge of 100 released through the charging pose fires for 10 magic, so 25 becomes
    // 15.
    druid->AnimState = 100;
    druid->Anim = 3;
    Snapshot(0, 1, 0, 0);
    InjectMouseMove(1200, 500);
    DruidChargingPose(*druid);
    EXPECT_FLOAT_EQ(druid->Mana, 15);
    ASSERT_EQ(RockList.Count(), 2);
    // The fireball leaves at its full speed of 25 a frame, whatever the frame factor.
    const auto& fireball = *RockList.Last();
    EXPECT_EQ(fireball.image, 4);
    EXPECT_NEAR(std::hypot(fireball.CollisionObject->xspeed, fireball.CollisionObject->yspeed), 25,
                1e-3);
}

// Two Updates of a dead druid leave Mana at 40, with neither refill nor cost, and R conjures no
// rock.
TEST_F(DruidTest, DeadDruidHasNoControls) {
    druid->Health = 0;
    druid->Mana = 40;
    Hold(KEY_W);
    Snapshot(0, 0, 0, 0, 1);
    druid->Update();
    druid->Update();
    EXPECT_EQ(druid->Mana, 40);
    EXPECT_TRUE(RockList.Empty());
}

} // namespace
