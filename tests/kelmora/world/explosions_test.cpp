/*
 * Tests the explosion effect on the recording backends: TParticles::Explode fills ParticleList
 * with smoke, sets CameraShake from the power and the distance to the screen centre, and plays
 * ExplosionSFX.
 */
#include "kelmora/world/assets.h"
#include "kelmora/world/particles.h"
#include "platform/sound_recording.h"
#include "recording_fixture.h"

namespace {

class ExplosionsTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        UseRecordingSound();
        ParticleList.Clear();
        ExplosionSFX = MakeTestSound("explosion");
        // With the camera at (1000, 500), the blast point (1640, 900) lies at the centre of the
        // 1280 x 800 screen.
        CameraX = 1000;
        CameraY = 500;
    }
    void TearDown() override {
        ParticleList.Clear();
        RecordingTest::TearDown();
    }
};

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
        // Seeded with 7 so that the zero cases show the shake is replaced, not added to; the cases
        // expect 17 smoke plus one per 5 power, capped at 41, and a shake of power times 5/3 at
        // the centre, halved 500 pixels away.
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
        // Each speed component stays within 2 either way, so the speed is at most 2√2.
        EXPECT_LE(speed, 2 * std::sqrt(2.0f) + 1e-4f);
    }
}

} // namespace
