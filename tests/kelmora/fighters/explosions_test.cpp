/*
 * Covers TParticles::Explode with the camera at (1000,500). It checks how many smoke particles a
 * blast adds and how hard it shakes the camera, by power and by distance from the screen centre,
 * and the sound and form of the smoke. It also checks what the blast does to fighters by distance:
 * damage, stun, knock-down into ragdoll physics or a sideways shove, walls that stop the push, the
 * fling of body points, dead fighters and the turn timer.
 */
#include "combat_fixture.h"
#include "common/geometry.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/ragdoll.h"

namespace {

class ExplosionsTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        CameraX = 1000;
        CameraY = 500;
    }
};

// The table fits 17 smoke particles plus one per 5 power, capped at 41 (power 60 gives 17 + 12 =
// 29). It also fits a shake of power·5/3 at the screen centre (60 gives 100) that falls off
// linearly to 0 at 1000 pixels, so 500 pixels away gives 50 and 1300 pixels away stays at 0.
TEST_F(ExplosionsTest, SmokeCountAndShakeFollowThePower) {
    struct Case {
        int x, y;
        float power;
        int smoke;
        float shake;
    } cases[] = {
        {1640, 900, 0, 17, 0},                             // no power: smoke only
        {1640, 900, 60, 29, 100},                          // at the screen centre
        {1640, 900, 120, 41, 200},                         // the smoke count tops out
        {1640, 900, 255, 41, 425}, {2640, 900, 60, 29, 0}, // 1000 pixels away
        {2940, 900, 60, 29, 0},                            // farther: no negative shake
        {1940, 1300, 60, 29, 50},                          // 500 pixels away
    };
    for (const Case& c : cases) {
        ParticleList.Clear();
        // The power-0 row expects 0, so the blast replaces this 7 rather than adding to it.
        CameraShake = 7;
        TParticles::Explode(c.x, c.y, c.power);
        EXPECT_EQ(ParticleList.Count(), c.smoke) << c.power;
        EXPECT_NEAR(CameraShake, c.shake, 1e-3) << c.x << "," << c.y << " power " << c.power;
    }
}

TEST_F(ExplosionsTest, SmokeRisesFromTheBlastPointAndDarkens) {
    ClearRecordedPlays();
    TParticles::Explode(1640, 900, 0);
    ASSERT_EQ(RecordedPlays().size(), 1u);
    EXPECT_EQ(RecordedPlays()[0].path, "explosion");
    EXPECT_NEAR(RecordedPlays()[0].volume, 0.6f, 1e-4); // at the listener
    for (auto p : ParticleList.Each()) {
        EXPECT_EQ(p->x, 1640);
        EXPECT_EQ(p->y, 900);
        EXPECT_EQ(p->Image, 2);
        EXPECT_EQ(p->Power, 0);
        EXPECT_FLOAT_EQ(p->GravityEffect, -0.07f);
        EXPECT_EQ(p->LifeTime, 300);
        EXPECT_EQ(p->Bchange, -75);
        EXPECT_GE(p->size, 0.5f);
        EXPECT_LE(p->size, 0.8f);
        const float speed = std::hypot(p->Xspeed, p->Yspeed);
        EXPECT_LE(speed, 2 * std::sqrt(2.0f) + 1e-4f);
    }
}

// At power 100 the reach is 300 pixels and damage falls off linearly: 100 pixels out takes 100·(1
// − 1/3) ≈ 66.7, and 180 out takes 40. The push there is t = 15·(1 − d/300). At 180 out the
// fighter is only shoved, with xspeed t = 6, while a fighter already in ragdoll at the blast takes
// the full 15 as xspeed and gets no stun.
TEST_F(ExplosionsTest, NearFightersInSightAreKnockedDownFartherOnesShoved) {
    struct Case {
        const char* what;
        float dx; // fighter's distance to the right of the blast
        float power;
        bool ragdollBefore;
        float health, stun;
        bool knocked; // became a ragdoll here
        float xspeed; // set when shoved
    } cases[] = {
        {"at the blast, power 100", 0, 100, false, 900, 200, true, 0},
        {"at the blast, power 255", 0, 255, false, 745, 382.5f, true, 0},
        {"a third of the range", 100, 100, false, 900 + 100.0f / 3, 200, true, 0},
        {"0.6 of the range", 180, 100, false, 960, 0, false, 6},
        {"already a ragdoll", 0, 100, true, 900, 0, false, 15},
        {"exactly at the range", 300, 100, false, 1000, 0, false, 0},
        {"power 0", 0, 0, false, 1000, 0, false, 0},
    };
    for (const Case& k : cases) {
        CharacterList.Clear();
        auto c = Fighter(3000 + k.dx, 2000, nullptr, 1000);
        if (k.ragdollBefore) SetRagDollPhysics(*c, 1);
        TParticles::Explode(3000, 2000, k.power);
        EXPECT_NEAR(c->Health, k.health, 1e-2) << k.what;
        EXPECT_FLOAT_EQ(c->Stun, k.stun) << k.what;
        EXPECT_EQ(c->RagdollPhysics == 1, k.knocked || k.ragdollBefore) << k.what;
        EXPECT_NEAR(c->xspeed, k.xspeed, 1e-4) << k.what;
        EXPECT_NEAR(c->yspeed, 0, 1e-4) << k.what;
    }
}

// Row 2 has a wall cell in column 4, between the blast in column 2 and the fighter in column 7 on
// the same row.
TEST_F(ExplosionsTest, WallsShieldFromThePushButNotFromTheDamage) {
    SetHitRows({"..........", "..........", "....#.....", ".........."});
    auto c = Fighter(7 * TILE_SIZE + 16, 2 * TILE_SIZE + 16, nullptr, 1000);
    TParticles::Explode(2 * TILE_SIZE + 16, 2 * TILE_SIZE + 16, 100);
    EXPECT_LT(c->Health, 1000);
    EXPECT_EQ(c->Stun, 0);
    EXPECT_EQ(c->RagdollPhysics, 0);
    EXPECT_EQ(c->xspeed, 0);
}

// No body point may move backwards or by more than half of t, and at least one must move more than
// half a pixel, so the knock-down has to fling the body.
TEST_F(ExplosionsTest, KnockBackFlingsEachPointByAtMostHalfOfT) {
    auto c = Fighter(3030, 2000, nullptr, 1000);
    std::array<float, BODYPARTAMOUNT> before{};
    for (int i = 0; i < BODYPARTAMOUNT; i++) before[i] = 3030 + c->BodyPartX[i];
    TParticles::Explode(3000, 2000, 100); // t = 13.5, straight to the right
    ASSERT_EQ(c->RagdollPhysics, 1);
    float most = 0;
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        const float push = c->BodyPartX[i] - before[i];
        EXPECT_GE(push, 0) << i;
        EXPECT_LE(push, 13.5f / 2 + 1e-4f) << i;
        most = std::max(most, push);
    }
    EXPECT_GT(most, 0.5f); // something was thrown
}

TEST_F(ExplosionsTest, EveryFighterReachedIsHurtAndTheDeadFallAgain) {
    // A fighter at 0 health is still reached and gets ModeTimer 700, while the one 500 pixels out
    // lies beyond the 300-pixel reach of power 100 and keeps its health.
    auto dead = Fighter(3000, 2000, nullptr, 0);
    auto far = Fighter(3500, 2000, nullptr, 100);
    auto near = Fighter(3100, 2000, nullptr, 100);
    // The timer starts at a different value, so the check below shows that the blast writes
    // clock.now + TURNEND into it.
    TurnTimer = static_cast<float>(clock.now + TURNLENGTH);
    TParticles::Explode(3000, 2000, 100);
    EXPECT_EQ(dead->ModeTimer, 700);
    EXPECT_EQ(far->Health, 100);
    EXPECT_LT(near->Health, 100);
    EXPECT_EQ(TurnTimer, clock.now + TURNEND);
}

} // namespace
