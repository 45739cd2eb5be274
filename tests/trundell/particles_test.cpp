/*
 * Tests Particles::Create and the per-frame Update of each particle. It covers a new particle's
 * defaults and its body, fading, growing and shrinking, lifetime and off-map removal, clamping of
 * colour when drawn, and the effect of a zero frame factor. Frame runs one update per particle and
 * returns only the image draws those updates made.
 */
#include "trundell/particles.h"
#include "world_bodies_fixture.h"

using namespace trundell;

namespace {

class ParticlesTest : public TrundellWorldTest {
  protected:
    // One frame of every particle, as the level's frame runs them; the draws it made.
    static std::vector<DrawRecord> Frame() {
        ClearRecorded();
        // Each update draws its particle, so one live particle gives exactly one draw.
        for (auto p : ParticleList.Each()) p->Update();
        return RecordedOfKind(DrawKind::Image);
    }
};

TEST_F(ParticlesTest, CreateMakesAWhiteOpaqueParticleOnANonCollidingBody) {
    // The image 262 is stored as 262 - 256 = 6; the body takes the given size and gravity and
    // collides with nothing.
    auto p = Particles::Create(100, 200, 262, 0.5f, -0.05f, 30);
    EXPECT_EQ(p->image, 6); // low 8 bits
    EXPECT_EQ(p->R, 255);
    EXPECT_EQ(p->A, 1);
    EXPECT_EQ(p->LifeTime, 30);
    const auto& body = *p->CollisionObject;
    EXPECT_EQ(body.x, 100);
    EXPECT_EQ(body.size, 0.5f);
    EXPECT_EQ(body.mass, 10);
    EXPECT_EQ(body.bounce, 0.5f);
    EXPECT_EQ(body.IgnoreCollisions, 1);
    EXPECT_EQ(body.Gravity, -0.05f);
    EXPECT_EQ(CollisionObjectList.Count(), 1);
    EXPECT_EQ(RndSteps(), 0u); // no random draws
}

TEST_F(ParticlesTest, SmokeRisesFadesAfter100FramesAndGoesAt200) {
    auto p = Particles::Create(640, 500, 6, 0.2f, -0.05f, 200);
    p->Achange = -0.01f;
    p->SizeChange = 0.01f;
    float lastY = 500;
    for (int frame = 1; frame <= 200; ++frame) {
        const auto draws = Frame();
        ASSERT_EQ(draws.size(), 1u) << frame;
        const float alpha = draws[0].state.alpha;
        // Alpha starts at 1 and drops 0.01 per frame, reaching about 0 by frame 100. Each draw
        // uses the scale from before that frame's change, so frame 1 draws at 0.2.
        if (frame <= 95) {
            EXPECT_GT(alpha, 0.04f) << frame;
        }
        if (frame >= 101) {
            EXPECT_LT(alpha, 0.001f) << frame;
        }
        EXPECT_NEAR(draws[0].state.scaleX, 0.2 + 0.01 * (frame - 1), 1e-3);
        EXPECT_LE(draws[0].y, lastY) << frame;
        lastY = draws[0].y;
        // The lifetime of 200 ends in frame 200, and the negative gravity has carried the particle
        // upward the whole time.
        EXPECT_EQ(ParticleList.Count(), frame < 200 ? 1 : 0) << frame;
    }
    EXPECT_LT(lastY, 490);
    EXPECT_EQ(CollisionObjectList.Count(), 0); // the body went with it
}

TEST_F(ParticlesTest, ShrinkingBelowAScaleOf005IsDrawnOnceMoreThenGone) {
    auto p = Particles::Create(640, 500, 3, 0.1f, 0, 100);
    // 0.1 - 0.06 = 0.04 falls below 0.05, so the frame still draws at 0.1 and then removes the
    // particle.
    p->SizeChange = -0.06f;
    const auto draws = Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].state.scaleX, 0.1f);
    EXPECT_TRUE(ParticleList.Empty());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(ParticlesTest, FrameFactorZeroChangesNothingButStillDraws) {
    auto p = Particles::Create(640, 500, 6, 0.5f, 1, 2);
    p->CollisionObject->xspeed = 3;
    p->CollisionObject->rotation = 4;
    p->Rchange = -10;
    p->Achange = -0.5f;
    p->SizeChange = 0.1f;
    // With factor 0, speeds and per-frame changes scale to nothing and the lifetime does not count
    // down.
    FPSfactor = 0;
    for (int frame = 0; frame < 5; ++frame) {
        const auto draws = Frame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].x, 640);
        EXPECT_EQ(draws[0].y, 500);
        EXPECT_EQ(draws[0].state.r, 255);
        EXPECT_EQ(draws[0].state.alpha, 1);
        EXPECT_EQ(draws[0].state.scaleX, 0.5f);
    }
    EXPECT_EQ(p->LifeTime, 2);
    EXPECT_EQ(ParticleList.Count(), 1);
}

TEST_F(ParticlesTest, ColoursFromBeforeTheChangeAndNegativeChannelsDrawAsZero) {
    auto p = Particles::Create(640, 500, 6, 1, 0, 10);
    p->R = 10;
    p->Rchange = -20;
    p->Gchange = -12;
    p->CollisionObject->angle = 30;
    // The first draw uses R 10 from before the change. The second has R at -10, drawn as 0, and G
    // at 255 - 12 = 243.
    const auto first = Frame();
    EXPECT_EQ(first[0].state.r, 10);
    EXPECT_EQ(first[0].state.g, 255);
    EXPECT_EQ(first[0].state.rotation, 30);
    const auto second = Frame();
    EXPECT_EQ(second[0].state.r, 0);
    EXPECT_EQ(second[0].state.g, 243);
    EXPECT_EQ(GetRotation(), 0); // rotation put back; colour, alpha and scale stay
}

TEST_F(ParticlesTest, LeavingTheMapRemovesIt) {
    auto p = Particles::Create(640, 995, 6, 1, 1, 100);
    // Starting from y 995, a speed of 20 carries it past the map's lower edge in one frame.
    p->CollisionObject->yspeed = 20;
    Frame();
    EXPECT_TRUE(ParticleList.Empty());
}

} // namespace
