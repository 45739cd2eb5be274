/*
 * Tests the restoration stone, a Stand built at (2000, 800). Its Update refills its own magic
 * pool, passes magic to one druid near a hover point above the base, emits a spark and a transfer
 * sound, holds a magic boulder over itself and draws its pool bar. The fixture creates one stone
 * per test and keeps it in stone. Each test places druids relative to the hover point, sets the
 * pools, calls Update directly, then reads mana, particles, recorded sounds and recorded draws.
 */
#include "characters_fixture.h"
#include "trundell/particles.h"
#include "trundell/stones.h"

using namespace trundell;

namespace {

class StonesTest : public TrundellCharactersTest {
  protected:
    void SetUp() override {
        TrundellCharactersTest::SetUp();
        Stand::Create(2000, 800);
        stone = StandList.First();
        CameraX = 1400; // the stone near the screen's centre, where its sound is heard
        CameraY = 300;
    }
    // The druid at (dx, dy) from the stone's hover point, with his character fields there.
    std::shared_ptr<Characters> DruidNearHover(float dx, float dy, float mana) {
        // The hover point is (2000, 700), 100 above the stone's base at y 800; dx and dy shift the
        // druid from there.
        auto druid = FloatingDruid(2000 + dx, 700 + dy);
        druid->Mana = mana;
        return druid;
    }
    std::shared_ptr<Stand> stone;
};

TEST_F(StonesTest, CreateGivesAFullPoolAndAMagicBoulderOverTheBase) {
    EXPECT_EQ(Stand::Create(100, 200), 0);
    EXPECT_EQ(stone->Mana, 100);
    const auto& rock = *stone->rock;
    EXPECT_EQ(rock.image, 7);
    EXPECT_EQ(rock.hardness, 1);
    EXPECT_EQ(rock.ImageSize, 1);
    EXPECT_EQ(rock.CollisionObject->size, 60);
    EXPECT_EQ(rock.CollisionObject->mass, 600);
    // The boulder starts 200 above the base, at y 600; the held-boulder test later finds it near
    // the hover height of 700.
    EXPECT_EQ(rock.CollisionObject->x, 2000);
    EXPECT_EQ(rock.CollisionObject->y, 600);
}

// A stone with 50 magic serving the druid for 30 frames: 50 - 10 + 1.5, and he gets 10.
TEST_F(StonesTest, ServingThirtyFramesMovesTenPoints) {
    auto druid = DruidNearHover(0, 50, 50);
    stone->Mana = 50;
    for (int i = 0; i < 30; ++i) stone->Update();
    EXPECT_NEAR(stone->Mana, 41.5, 1e-3);
    EXPECT_NEAR(druid->Mana, 60, 1e-3);
    EXPECT_EQ(ParticleList.Count(), 30); // one spark a frame
    EXPECT_EQ(Plays("swoosh"), 1);       // the transfer sound is still playing
    // Finishing the channel lets the next Update start the swoosh again, so the count rises to 2.
    FinishChannel(stone->chn);
    stone->Update();
    EXPECT_EQ(Plays("swoosh"), 2);
    EXPECT_GT(stone->rock->CollisionObject->rotation, 5); // spinning up toward 10
}

TEST_F(StonesTest, WhoIsServedAtTheBoundaries) {
    struct Case {
        const char* what;
        float dx, druidMana, pool;
        bool served;
    } cases[] = {
        {"199 from the hover point", 199, 50, 100, true},
        {"200 from the hover point", 200, 50, 100, false},
        {"199.9 counts as 199", 199.9f, 50, 100, true},
        {"druid at 98.9", 0, 98.9f, 100, true},
        {"druid at 99", 0, 99, 100, false},
        {"pool 0.96 refills past 1", 0, 50, 0.96f, true},
        {"pool 0.95 refills to 1", 0, 50, 0.95f, false},
    };
    // The cases pin the rules. Reach is under 200 after the distance is truncated. The druid must
    // hold less than 99. The pool must exceed 1 after its 0.05 refill, so 0.96 + 0.05 = 1.01
    // serves and 0.95 + 0.05 = 1.0 does not.
    for (const auto& c : cases) {
        CharacterList.Clear();
        ParticleList.Clear();
        auto druid = DruidNearHover(c.dx, 0, c.druidMana);
        stone->Mana = c.pool;
        stone->Update();
        EXPECT_EQ(ParticleList.Count(), c.served ? 1 : 0) << c.what;
        // One served frame moves 1/3 point, which is 10 points over 30 frames.
        EXPECT_NEAR(druid->Mana, c.druidMana + (c.served ? 1 / 3.0f : 0), 1e-4) << c.what;
    }
}

TEST_F(StonesTest, OnlyTheFirstLivingDruidInReachIsServed) {
    auto dead = DruidNearHover(0, 0, 10);
    dead->Anim = ANIM_DEAD;
    auto goblin = Characters::Create(2000, 700, 1, 0, 30, 50, 0);
    goblin->Mana = 10;
    auto first = DruidNearHover(10, 0, 98.8f);
    auto second = DruidNearHover(20, 0, 10);
    stone->Update();
    EXPECT_EQ(dead->Mana, 10);
    EXPECT_EQ(goblin->Mana, 10);
    EXPECT_NEAR(first->Mana, 98.8f + 1 / 3.0f, 1e-4);
    EXPECT_EQ(second->Mana, 10);
    // 98.95 is still under 99, so he is served again even though his magic then passes 99; the
    // second druid stays unserved.
    first->Mana = 98.95f;
    stone->Update();
    EXPECT_NEAR(first->Mana, 98.95f + 1 / 3.0f, 1e-4);
    EXPECT_EQ(second->Mana, 10);
}

TEST_F(StonesTest, FrozenWorldMovesNoMagicButSparksAndSoundsGoOn) {
    auto druid = DruidNearHover(0, 0, 50);
    stone->Mana = 50;
    // A zero frame factor scales the refill and the transfer to nothing, while the spark and the
    // sound are not scaled.
    FPSfactor = 0;
    stone->Update();
    EXPECT_EQ(stone->Mana, 50);
    EXPECT_EQ(druid->Mana, 50);
    EXPECT_EQ(ParticleList.Count(), 1);
    EXPECT_EQ(Plays("swoosh"), 1);
}

TEST_F(StonesTest, BoulderIsHeldOverTheBaseAndNeverWears) {
    for (int i = 0; i < 300; ++i) {
        stone->Update();
        stone->rock->Update();
    }
    const auto& b = *stone->rock->CollisionObject;
    EXPECT_NEAR(b.x, 2000, 3);
    EXPECT_NEAR(b.y, 700, 12);
    EXPECT_NEAR(b.rotation, 1, 0.01);
    // Update restores the boulder's health to 1, so it never wears down.
    stone->rock->health = 0.3f;
    stone->Update();
    EXPECT_EQ(stone->rock->health, 1);
}

// The boulder can lose its body (steered off the map, carried off by a troll): the stone goes
// on refilling and serving.
TEST_F(StonesTest, StoneWithoutItsBoulderStillServes) {
    auto druid = DruidNearHover(0, 0, 50);
    stone->rock->Remove();
    stone->Mana = 50;
    stone->Update();
    EXPECT_NEAR(druid->Mana, 50 + 1 / 3.0f, 1e-4);
    // The 0.05 refill still runs without the boulder: 50 + 0.05 - 1/3.
    EXPECT_NEAR(stone->Mana, 50 + 0.05 - 1 / 3.0, 1e-4);
    stone->Remove();
    EXPECT_TRUE(StandList.Empty());
}

TEST_F(StonesTest, PoolBarShowsTheStonesMagic) {
    stone->Mana = 40;
    CameraX = 1500;
    CameraY = 300;
    ClearRecorded();
    stone->Update();
    const auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    // With the camera at (1500, 300), the base (2000, 800) lands at screen (500, 500). The outline
    // is 204 wide, 102 on each side, and 202 above.
    EXPECT_EQ(rects[0].x, 500 - 102);
    EXPECT_EQ(rects[0].y, 500 - 202);
    EXPECT_EQ(rects[0].w, 204);
    // The fill is drawn after this frame's refill at 2 pixels per point: (40 + 0.05) * 2.
    EXPECT_EQ(rects[1].w, (40 + 0.05f) * 2);
    EXPECT_EQ(rects[1].state.b, 255);
}

} // namespace
