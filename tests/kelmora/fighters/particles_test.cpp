#include "kelmora/fighters/particles.h"

#include "combat_fixture.h"
#include "kelmora/fighters/camera.h"

namespace {

class ParticlesTest : public CombatTest {
  protected:
    // A floating projectile (no gravity) of the given power.
    static std::shared_ptr<TParticles> Shot(float x, float y, float xspeed, float yspeed,
                                            float power, Byte explosion = 0) {
        auto p = TParticles::Create(x, y, xspeed, yspeed, BULLETPARTICLE, power);
        p->GravityEffect = 0;
        p->Explosion = explosion;
        return p;
    }
    static bool Listed(const std::shared_ptr<TParticles>& p) {
        for (auto q : ParticleList.Each())
            if (q == p) return true;
        return false;
    }
    // The particles of one image kind other than p.
    static std::vector<std::shared_ptr<TParticles>> OfKind(Byte image) {
        std::vector<std::shared_ptr<TParticles>> out;
        for (auto q : ParticleList.Each())
            if (q->Image == image) out.push_back(q);
        return out;
    }
};

TEST_F(ParticlesTest, SubStepsFollowTheSpeedAndNeverPassFifteenPixels) {
    struct Case {
        float xs, ys, factor;
        int steps;
    } cases[] = {
        // At a frame factor of 1 or less: from the speed alone, however short the frame.
        {0, 0, 1, 0},
        {15, 0, 1, 1},
        {15.1f, 0, 1, 2},
        {0, -65, 1, 5},
        {36, 48, 1, 4},
        {65, 0, 0.5f, 5},
        {20, 0, 0.1f, 2},
        {65, 0, 0.999f, 5},
        // Above 1: raised so that no sub-step passes 15 pixels.
        {65, 0, 3, 13},
        {65, 0, 10, 44},
        {15, 0, 1.01f, 2},
        {60, 0, 1.25f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParticleSubSteps(c.xs, c.ys, c.factor), c.steps)
            << c.xs << "," << c.ys << " at " << c.factor;
}

TEST_F(ParticlesTest, LowFrameRateBulletStillStopsAtAOneCellWall) {
    // At 10 frames per second a bullet travels 650 pixels in a frame; with sub-steps counted
    // from the speed alone it would jump 130 pixels at a time, over a 32-pixel wall.
    auto rows = std::vector<std::string>(10, std::string(60, '.'));
    for (auto& row : rows) row[20] = '#';
    SetHitRows(rows);
    FPSfactor = 10;
    auto p = Shot(100, 100, 65, 0, 0);
    TParticles::UpdateAll();
    EXPECT_FALSE(Listed(p));
    EXPECT_TRUE(ParticleList.Empty());
}

TEST_F(ParticlesTest, SubStepsAreCountedBeforeThisFramesGravity) {
    // Wall from x = 320. The dust starts where the particle stood one sub-step before the wall,
    // so it shows how many sub-steps the frame took.
    auto rows = std::vector<std::string>(10, std::string(30, '.'));
    for (auto& row : rows) row[10] = '#';
    struct Case {
        float x, xs, gravity;
        size_t frames;
        float backX; // where the dust starts; 0: still flying, at x
        float factor = 1;
    } cases[] = {
        {310, 15, 1, 1, 310},        // 15 before gravity: one step of the whole travel
        {310, 15, 0, 1, 310},        // the same without gravity
        {309, 15.1f, 0, 1, 316.55f}, // two half steps
        {310, 0, 1, 1, 0},           // at rest: gains speed but does not move this frame
        {310, 0, 1, 2, 0},           // then falls by the speed it has
        // Half a frame: five sub-steps of 6.5 as at a whole frame, the fourth into the wall.
        // Counted from the frame's travel, three of 10.83 would stop it at 310.83.
        {300, 65, 0, 1, 319.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SetHitRows(rows);
        ParticleList.Clear();
        FPSfactor = c.factor;
        auto p = Shot(c.x, 100, c.xs, 0, 6);
        p->GravityEffect = c.gravity;
        for (size_t f = 0; f < c.frames; f++) TParticles::UpdateAll();
        if (c.backX == 0) {
            ASSERT_TRUE(Listed(p));
            EXPECT_FLOAT_EQ(p->y, c.frames == 1 ? 100 : 100.8f) << c.frames;
            continue;
        }
        EXPECT_FALSE(Listed(p));
        auto dust = OfKind(2);
        ASSERT_FALSE(dust.empty());
        for (auto& q : dust) EXPECT_NEAR(q->x, c.backX + q->Xspeed * c.factor, 0.01f) << c.xs;
    }
}

TEST_F(ParticlesTest, StillParticleNeitherMovesNorTestsWalls) {
    SetHitRows({"###", "###", "###"});
    auto p = Shot(40, 40, 0, 0, 10);
    TParticles::UpdateAll();
    EXPECT_TRUE(Listed(p));
    EXPECT_EQ(p->x, 40);
    EXPECT_EQ(p->y, 40);
}

TEST_F(ParticlesTest, WallHitExplodesOneStepBackAndDustsOnlyWithPower) {
    auto rows = std::vector<std::string>(10, std::string(30, '.'));
    for (auto& row : rows) row[10] = '#'; // wall from x = 320
    struct Case {
        float power;
        Byte explosion;
        size_t dust, smoke;
    } cases[] = {{6, 0, 1, 0}, {0, 0, 0, 0}, {1, 50, 1, 27}, {0, 50, 0, 27}};
    for (const Case& c : cases) {
        SetHitRows(rows);
        ParticleList.Clear();
        ClearRecordedPlays();
        ResetRnd();
        // 300 + 13 x k: the step that reaches x = 326 is the first inside the wall.
        auto p = Shot(300, 100, 65, 0, c.power, c.explosion);
        TParticles::UpdateAll();
        EXPECT_FALSE(Listed(p));
        auto smoke = OfKind(2);
        size_t dust = 0, blast = 0;
        for (auto& q : smoke) {
            // Dust fades to grey and keeps its colour; smoke changes colour.
            if (q->Rchange == 0) {
                ++dust;
                EXPECT_NEAR(q->x, 313 + q->Xspeed, 0.01f);
                EXPECT_NEAR(q->y, 100 + q->Yspeed, 0.01f);
                EXPECT_EQ(q->GravityEffect, 0);
                EXPECT_GE(q->R, 120);
                EXPECT_EQ(q->R, q->G);
            } else {
                ++blast;
                // The blast point is the whole pixel one sub-step back.
                EXPECT_NEAR(q->x, 313 + q->Xspeed, 0.01f);
            }
        }
        EXPECT_EQ(dust > 0, c.dust > 0) << c.power;
        if (c.dust) {
            EXPECT_GE(dust, 11u);
            EXPECT_LE(dust, 16u);
        }
        EXPECT_EQ(blast, c.smoke) << c.power << " " << int(c.explosion);
        EXPECT_EQ(RecordedPlays().size(), c.explosion ? 1u : 0u);
    }
}

TEST_F(ParticlesTest, BridgesDoNotStopParticles) {
    auto rows = std::vector<std::string>(10, std::string(30, '.'));
    for (auto& row : rows) row[10] = '=';
    SetHitRows(rows);
    auto p = Shot(300, 100, 65, 0, 6);
    TParticles::UpdateAll();
    EXPECT_TRUE(Listed(p));
    EXPECT_FLOAT_EQ(p->x, 365);
}

TEST_F(ParticlesTest, RemovedJustBeyondTheMapEdges) {
    SetHitRows(std::vector<std::string>(11, std::string(11, '.'))); // 320 x 320 pixels
    struct Case {
        float x, y, xs, ys;
        bool stays;
    } cases[] = {
        {310, 100, 10, 0, true},     {310, 100, 10.5f, 0, false}, {10, 100, -10, 0, true},
        {10, 100, -10.5f, 0, false}, {100, 310, 0, 10, true},     {100, 310, 0, 10.5f, false},
        {100, 5, 0, -5, true},       {100, 5, 0, -6, false},
    };
    for (const Case& c : cases) {
        ParticleList.Clear();
        auto p = Shot(c.x, c.y, c.xs, c.ys, 0);
        TParticles::UpdateAll();
        EXPECT_EQ(Listed(p), c.stays) << c.x << "," << c.y << " by " << c.xs << "," << c.ys;
    }
}

TEST_F(ParticlesTest, RatesApplyBeforeTheEndTestAndTheDrawingUsesTheFramesStart) {
    auto fade = TParticles::Create(100, 100, 0, 0, 1, 0);
    fade->GravityEffect = 0;
    fade->A = 0.5f;
    fade->Achange = -0.25f; // reaches exactly 0 this frame: removed, not drawn
    auto shrink = TParticles::Create(100, 100, 0, 0, 1, 0);
    shrink->GravityEffect = 0;
    shrink->size = 0.06f;
    shrink->SizeChange = -0.02f; // below 0.05 this frame
    auto keep = TParticles::Create(150, 120, 0, 0, 4, 0);
    keep->R = 100.9f;
    keep->Rchange = 10;
    keep->A = 0.5f;
    keep->Achange = -0.1f;
    keep->size = 2;
    keep->angle = 30;
    keep->rotation = 5;
    keep->BlendMode = LIGHTBLEND;
    FPSfactor = 2;
    TParticles::UpdateAll();
    EXPECT_FALSE(Listed(fade));
    EXPECT_FALSE(Listed(shrink));
    ASSERT_TRUE(Listed(keep));
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, ParticleImages[4]);
    EXPECT_EQ(images[0].state.r, 100);
    EXPECT_FLOAT_EQ(images[0].state.alpha, 0.5f);
    EXPECT_FLOAT_EQ(images[0].state.scaleX, 2);
    EXPECT_FLOAT_EQ(images[0].state.rotation, 30);
    EXPECT_EQ(images[0].state.blend, LIGHTBLEND);
    // It gained speed this frame but started at rest: no sub-step, so it has not moved yet.
    EXPECT_FLOAT_EQ(keep->Yspeed, 0.8f);
    EXPECT_FLOAT_EQ(images[0].x, 150);
    EXPECT_FLOAT_EQ(images[0].y, 120);
    EXPECT_FLOAT_EQ(keep->R, 120.9f);
    EXPECT_FLOAT_EQ(keep->angle, 40);
    // Whatever the last particle set, the frame goes on white, unscaled and alpha-blended.
    int r, g, b;
    GetColor(r, g, b);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(r + g + b, 765);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(GetAlpha(), 1);
    EXPECT_EQ(GetRotation(), 0);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(ParticlesTest, LifeTimeNeverCountsDown) {
    auto p = TParticles::Create(100, 100, 0, 0, 1, 0);
    p->GravityEffect = 0;
    p->LifeTime = 1;
    for (int i = 0; i < 5; i++) TParticles::UpdateAll();
    EXPECT_TRUE(Listed(p));
    EXPECT_EQ(p->LifeTime, 1);
    p->LifeTime = 0;
    TParticles::UpdateAll();
    EXPECT_FALSE(Listed(p));
}

TEST_F(ParticlesTest, TracerFadesBackToThePreviousPosition) {
    CameraX = 50;
    CameraY = 20;
    auto p = Shot(100, 100, 50, 0, 6);
    TParticles::UpdateAll();
    auto lines = RecordedOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 6u);
    const float alphas[] = {1, 0.8f, 0.6f, 0.4f, 0.2f};
    for (int i = 0; i < 5; i++) {
        EXPECT_NEAR(lines[i].x, 100 - 10 * i, 0.01f) << i;
        EXPECT_NEAR(lines[i].x2, 90 - 10 * i, 0.01f) << i;
        EXPECT_NEAR(lines[i].y, 80, 0.01f);
        EXPECT_NEAR(lines[i].state.alpha, alphas[i], 1e-6);
        EXPECT_EQ(lines[i].state.g, 200);
        EXPECT_EQ(lines[i].state.b, 100);
    }
    EXPECT_FLOAT_EQ(lines[5].x, 50);
    EXPECT_FLOAT_EQ(lines[5].x2, 100);
    EXPECT_FLOAT_EQ(lines[5].state.alpha, 0.2f);
}

TEST_F(ParticlesTest, FireballLeavesATrailByTheFrameFactor) {
    auto ball = TParticles::Create(100, 100, 0, 0, FIREPARTICLE, 30);
    ball->GravityEffect = 0;
    for (int i = 0; i < 10; i++) TParticles::UpdateAll();
    EXPECT_EQ(OfKind(2).size(), 10u);
    EXPECT_TRUE(RecordedOfKind(DrawKind::Image).size() >= 9u); // the trail, not the fireball
    auto flame = OfKind(2)[0];
    EXPECT_EQ(flame->Bchange, -48);
    EXPECT_EQ(flame->GravityEffect, 0);

    FPSfactor = 0.5f;
    ParticleList.Clear();
    ResetRnd();
    int made = 0;
    ball = TParticles::Create(100, 100, 0, 0, FIREPARTICLE, 30);
    ball->GravityEffect = 0;
    for (int i = 0; i < 200; i++) {
        TParticles::UpdateAll();
        made += static_cast<int>(OfKind(2).size());
        for (auto q : OfKind(2)) q->Remove();
    }
    EXPECT_GT(made, 70);
    EXPECT_LT(made, 130);
}

} // namespace
