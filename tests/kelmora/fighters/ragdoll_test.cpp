#include "kelmora/fighters/ragdoll.h"

#include "combat_fixture.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/world/shadow_lines.h"

namespace {

class RagdollTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // A clock at which the neck-and-head sway is zero.
        clock.now = 1440 * 700;
    }
    // A ragdoll at rest at (x, y), moving by (vx, vy) per step.
    std::shared_ptr<TCharacters> Ragdoll(float x, float y, float vx = 0, float vy = 0) {
        auto c = Fighter(x, y);
        SetRagDollPhysics(*c, 1);
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            c->BodyPartOldX[i] = c->BodyPartX[i] - vx;
            c->BodyPartOldY[i] = c->BodyPartY[i] - vy;
        }
        return c;
    }
};

TEST_F(RagdollTest, EnteringMakesWorldPointsMovingWithTheBox) {
    auto c = Fighter(300, 200);
    c->xspeed = 3;
    c->yspeed = -1;
    SetRagDollPhysics(*c, 1);
    EXPECT_EQ(c->RagdollPhysics, 1);
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        EXPECT_FLOAT_EQ(c->BodyPartOldX[i], 300 + StickFigure[i][0]);
        EXPECT_FLOAT_EQ(c->BodyPartOldY[i], 200 + StickFigure[i][1]);
        EXPECT_FLOAT_EQ(c->BodyPartX[i], 303 + StickFigure[i][0]);
        EXPECT_FLOAT_EQ(c->BodyPartY[i], 199 + StickFigure[i][1]);
    }
    SetRagDollPhysics(*c, 1); // already a ragdoll: nothing changes
    EXPECT_FLOAT_EQ(c->BodyPartX[WAIST], 303);
}

TEST_F(RagdollTest, LeavingLiftsTheFighterAndKeepsTheOffsets) {
    auto c = Ragdoll(300, 200);
    c->BodyPartX[HEAD] += 4;
    c->xspeed = 2;
    c->yspeed = 5;
    SetRagDollPhysics(*c, 0);
    EXPECT_EQ(c->RagdollPhysics, 0);
    EXPECT_EQ(c->xspeed, 0);
    EXPECT_EQ(c->yspeed, 0);
    EXPECT_EQ(c->y, 175);
    EXPECT_FLOAT_EQ(c->BodyPartX[HEAD], 4);
    EXPECT_FLOAT_EQ(c->BodyPartY[HEAD], -23);
    EXPECT_FLOAT_EQ(c->BodyPartOldX[HEAD], 4);
    SetRagDollPhysics(*c, 0);
    EXPECT_EQ(c->y, 175);
}

TEST_F(RagdollTest, FreeFallApproachesTwentyPixelsPerStep) {
    auto c = Fighter(300, 200);
    c->xspeed = 3;
    SetRagDollPhysics(*c, 1);
    float vx = 3, vy = 0, wx = 303, wy = 200;
    for (int step = 0; step < 5; step++) {
        UpdateRagDoll(*c);
        vx *= 0.995f;
        vy = vy * 0.995f + 0.1f;
        wx += vx;
        wy += vy;
        EXPECT_NEAR(c->BodyPartX[WAIST], wx, 1e-3) << step;
        EXPECT_NEAR(c->BodyPartY[WAIST], wy, 1e-3) << step;
        EXPECT_NEAR(c->BodyPartY[HEAD], wy - 23, 1e-3) << step;
    }
    // The position follows the waist (as of the start of the step).
    EXPECT_NEAR(c->x, wx - vx, 1e-3);
}

TEST_F(RagdollTest, BonesAreSetToTheirLengthByMovingBothEnds) {
    struct Case {
        float length;
        float move; // of each end toward the other
    } cases[] = {{20, 5}, {6, -2}};
    for (const Case& k : cases) {
        CharacterList.Clear();
        auto c = Ragdoll(300, 200);
        // Stretch or squeeze the left forearm along its own line.
        const float ux = -0.8f, uy = 0.6f; // from the elbow toward the hand
        c->BodyPartX[LEFTFOREARM] = c->BodyPartOldX[LEFTFOREARM] = 294 + ux * k.length;
        c->BodyPartY[LEFTFOREARM] = c->BodyPartOldY[LEFTFOREARM] = 194 + uy * k.length;
        UpdateRagDoll(*c);
        EXPECT_NEAR(c->BodyPartX[LEFTFOREARM], 294 + ux * (k.length - k.move), 1e-3);
        EXPECT_NEAR(c->BodyPartY[LEFTFOREARM], 194.1f + uy * (k.length - k.move), 1e-3);
        EXPECT_NEAR(c->BodyPartX[LEFTUPPERARM], 294 + ux * k.move, 1e-3);
        EXPECT_NEAR(c->BodyPartY[LEFTUPPERARM], 194.1f + uy * k.move, 1e-3);
        EXPECT_NEAR(BoneLength(*c, LEFTFOREARM), 10, 1e-3);
    }
}

TEST_F(RagdollTest, HeadAndWaistArePushedApartToTheirMinimum) {
    auto c = Ragdoll(0, 0);
    // Head 10 above the waist, the neck 9 from the head and 14 from the waist; arms and legs
    // far from every minimum.
    const float nx = std::sqrt(196 - 10.75f * 10.75f), ny = -10.75f;
    const std::array<std::array<float, 2>, BODYPARTAMOUNT> body = {{
        {nx - 6, ny + 8},
        {nx - 14, ny + 14}, // left arm
        {-10, 0},
        {-20, 0},
        {-27, 0}, // left leg
        {0, -10}, // head
        {0, 0},   // waist
        {-10, 0},
        {-20, 0},
        {-27, 0}, // right leg
        {nx - 6, ny + 8},
        {nx - 14, ny + 14}, // right arm
        {nx, ny},           // neck
    }};
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        c->BodyPartX[i] = c->BodyPartOldX[i] = 500 + body[i][0];
        c->BodyPartY[i] = c->BodyPartOldY[i] = 500 + body[i][1];
    }
    UpdateRagDoll(*c);
    EXPECT_NEAR(c->BodyPartY[HEAD], 500.1f - 12, 1e-3);
    EXPECT_NEAR(c->BodyPartY[WAIST], 500.1f + 2, 1e-3);
    EXPECT_NEAR(c->BodyPartX[HEAD], 500, 1e-3);
    EXPECT_NEAR(c->BodyPartX[NECK], 500 + nx, 1e-3);
    EXPECT_NEAR(c->BodyPartY[NECK], 500.1f + ny, 1e-3);
}

TEST_F(RagdollTest, BoneCrossingAShadowLineReboundsAndStops) {
    // A wall face at x = 317, just right of the hand (x = 316), which moves right by 1.99.
    auto c = Ragdoll(300, 200, 2, 0);
    auto line = std::make_shared<Tshadowlines>();
    line->x = line->x2 = 317;
    line->y = 190;
    line->y2 = 210;
    shadowlineList.AddLast(line);
    UpdateRagDoll(*c);
    // The forearm (hand 11 to elbow 10) crossed: both put back by their last displacement and
    // stopped there (the previous point is where the rebound put them).
    EXPECT_NEAR(c->BodyPartOldX[RIGHTFOREARM], 316 - 1.99f, 1e-3);
    EXPECT_NEAR(c->BodyPartOldY[RIGHTFOREARM], 193.9f, 1e-3);
    EXPECT_NEAR(c->BodyPartOldX[RIGHTUPPERARM], 306 - 1.99f, 1e-3);
    EXPECT_LT(c->BodyPartX[RIGHTFOREARM], 317);
    // Parts that crossed nothing moved on.
    EXPECT_NEAR(c->BodyPartOldX[WAIST], 300, 1e-3);
    EXPECT_GT(c->BodyPartX[WAIST], 301);
}

TEST_F(RagdollTest, LinesThreeBucketsAwayAreNotTested) {
    struct Case {
        int dxBlock, dyBlock;
        bool tested;
    } cases[] = {{2, 0, true}, {-2, 1, true}, {3, 0, false}, {-3, 0, false}, {0, 2, false}};
    for (const Case& k : cases) {
        CharacterList.Clear();
        shadowlineList.Clear();
        auto c = Ragdoll(300, 200);
        for (int i = 0; i < BODYPARTAMOUNT; i++) c->BodyPartOldX[i] = c->BodyPartX[i] - 2;
        auto line = std::make_shared<Tshadowlines>();
        line->x = line->x2 = 317;
        line->y = 190;
        line->y2 = 210;
        line->xblock = k.dxBlock; // the body lies in bucket (0, 0)
        line->yblock = k.dyBlock;
        shadowlineList.AddLast(line);
        UpdateRagDoll(*c);
        EXPECT_EQ(c->BodyPartX[RIGHTFOREARM] < 317, k.tested) << k.dxBlock << "," << k.dyBlock;
    }
}

TEST_F(RagdollTest, CoincidingPointsAreLeftForTheNextStepWithoutNaN) {
    auto c = Ragdoll(300, 200);
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        c->BodyPartX[i] = c->BodyPartOldX[i] = 300;
        c->BodyPartY[i] = c->BodyPartOldY[i] = 200;
    }
    for (int step = 0; step < 3; step++) UpdateRagDoll(*c);
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        EXPECT_TRUE(std::isfinite(c->BodyPartX[i])) << i;
        EXPECT_TRUE(std::isfinite(c->BodyPartY[i])) << i;
    }
    EXPECT_TRUE(std::isfinite(c->x));
    EXPECT_TRUE(std::isfinite(c->y));
}

TEST_F(RagdollTest, BodyFlungOutOfTheMapStaysReadable) {
    SetHitRows(std::vector<std::string>(6, std::string(8, '#')));
    shadowlineList.Clear();
    Tshadowlines::Init();
    auto c = Ragdoll(-3000, 9000, -40, 60);
    for (int step = 0; step < 20; step++) UpdateRagDoll(*c);
    EXPECT_TRUE(std::isfinite(c->x));
    EXPECT_EQ(Sight(*c, 1, 1), 0);
    EXPECT_EQ(TObjects::GetTile(c->x, c->y, 0), 1);
}

} // namespace
