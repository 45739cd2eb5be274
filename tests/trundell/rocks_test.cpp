/*
 * Tests the rocks by running their Update against the fixture's recorded draws and sound plays. It
 * covers breaking into fragments, the blast of an explosive fireball, arrows that hurt only the
 * druid, wear, cracks, removal of rocks that are too small, too light or off the map, and
 * teardown. Each case builds a floor, a druid floating in the air and rocks made with
 * Rocks::Create. It then runs one Update or one Frame and checks health, speeds, list counts or
 * draws. Loops over cases clear the lists they use before each case.
 */
#include "characters_fixture.h"
#include "platform/random.h"
#include "trundell/menu.h"
#include "trundell/particles.h"
#include "trundell/stones.h"

using namespace trundell;

namespace {

class RocksTest : public TrundellCharactersTest {
  protected:
    // One frame of every rock, as the level's frame runs them.
    static void Frame() {
        for (auto r : RockList.Each()) r->Update();
    }

    // A fireball as the druid throws it, at rest in the air.
    static std::shared_ptr<Rocks> Fireball(int x, int y) {
        // Radius 20 and hardness 0.5; with Gravity 0 the fireball hangs where it is made until it
        // is given a speed.
        auto f = Rocks::Create(x, y, 20, 0.5f, 0.2f, 1);
        f->CollisionObject->Gravity = 0;
        f->Explosive = 1;
        // Image 4 is what the scripted druid treats as a fireball, both when it ignores rocks that
        // are not incoming and when it waits for a shot.
        f->image = 4;
        f->SpeedAngle = 1;
        return f;
    }
};

TEST_F(RocksTest, BreakingMakesFragmentsOnlyAboveRadius15) {
    struct Case {
        float radius;
        int leastFragments, mostFragments;
        float largestFragment;
    } cases[] = {{15, 0, 0, 0}, {16, 1, 1, 9.6f}, {70, 4, 7, 42}};
    for (const auto& c : cases) {
        RockList.Clear();
        CollisionObjectList.Clear();
        ClearRecordedPlays();
        auto rock = Rocks::Create(1000, 500, c.radius, 0.7f, c.radius / 90, 1);
        rock->CollisionObject->Gravity = 0;
        // Health 0 makes this Update break the rock: it plays the break sound and loses its body.
        rock->health = 0;
        rock->Update();
        EXPECT_EQ(Plays("breakrock"), 1) << c.radius;
        EXPECT_EQ(rock->CollisionObject, nullptr) << c.radius;
        const int n = RockList.Count();
        EXPECT_GE(n, c.leastFragments) << c.radius;
        EXPECT_LE(n, c.mostFragments) << c.radius;
        for (auto f : RockList.Each()) {
            const auto& b = *f->CollisionObject;
            EXPECT_LE(b.size, c.largestFragment + 1e-4f) << c.radius;
            // Each fragment is at least radius / count x 1.5, unless that is above the largest
            // size. With the single fragment of radius 16, 16 x 1.5 = 24 is above 9.6, so the
            // bound is 9.6.
            EXPECT_GE(b.size, std::min(c.radius / n * 1.5f, c.largestFragment) - 1e-4f);
            EXPECT_FLOAT_EQ(f->ImageSize, b.size / 90);
            EXPECT_EQ(f->hardness, 0.7f);
            EXPECT_EQ(f->health, 1);
            EXPECT_GT(b.x, 1000);
            EXPECT_LE(b.x, 1000 + c.radius);
            EXPECT_GT(b.y, 500); // offset down and right of the broken rock
            EXPECT_NEAR(std::hypot(b.xspeed, b.yspeed), 8.5, 0.75);
        }
        if (c.radius == 16) {
            EXPECT_FLOAT_EQ(RockList.First()->CollisionObject->size, 9.6f);
        }
    }
}

// A fireball of radius 20 explodes on the ground beside a druid of radius 30: the reach is 100.
TEST_F(RocksTest, BlastThrowsAndHurtsCharactersWithinTheTruncatedReach) {
    // Loss and push fall in a straight line to 0 at the reach. At 89 the druid is 11 inside 100,
    // so he loses 11 / 2 = 5.5 health and gets a push of 11 x 50 = 550, which shows as xspeed 550
    // / 200 = 2.75. A distance of 99.9 counts as 99.
    struct Case {
        float distance, lost, push;
        float radius = 30; // the druid's; 30.4 gives (20 + 30.4) x 2 = 100.8, truncated to 100
    } cases[] = {{89, 5.5f, 550},   {90, 5, 500},       {99, 0.5f, 50},       {100, 0, 0},
                 {99.9f, 0.5f, 50}, {100, 0, 0, 30.4f}, {99, 0.5f, 50, 30.4f}};
    for (const auto& c : cases) {
        CharacterList.Clear();
        RockList.Clear();
        CollisionObjectList.Clear();
        // The floor at 521 is one pixel below the fireball's bottom (500 + 20), so yspeed 2 takes
        // it into the ground within this Update.
        Floor(521);
        auto druid = FloatingDruid(1000 + c.distance, 500);
        druid->CollisionObject->size = c.radius;
        // A boulder well within the reach and held still shows that the blast leaves rocks where
        // they are.
        auto boulder = Rocks::Create(1000, 420, 40, 0.7f, 0.4f, 1);
        boulder->CollisionObject->Gravity = 0;
        auto fireball = Fireball(1000, 500);
        fireball->CollisionObject->yspeed = 2;
        fireball->Update();
        EXPECT_TRUE(RockList.Count() == 1) << "the fireball went at its impact";
        EXPECT_FLOAT_EQ(druid->Health, 150 - c.lost) << c.distance;
        EXPECT_FLOAT_EQ(druid->CollisionObject->xspeed, c.push / 200) << c.distance;
        // Blasts push characters only.
        EXPECT_EQ(boulder->CollisionObject->xspeed, 0);
        EXPECT_EQ(boulder->CollisionObject->yspeed, 0);
        // Recorded plays are not cleared between cases, so the count grows by one each time: case
        // k has heard k explosions.
        EXPECT_EQ(Plays("explosion"), &c - cases + 1);
        EXPECT_GE(ParticleList.Count(), 11); // int(min(8 + 20 / 10, 20)) + 1 puffs and the trail
    }
}

// A fragment's offset below the broken rock is drawn before its offset to the right.
TEST_F(RocksTest, AFragmentDrawsItsDownOffsetFirst) {
    for (int seed : {1, 2, 3, 99, 4660}) {
        RockList.Clear();
        CollisionObjectList.Clear();
        auto rock = Rocks::Create(1000, 500, 16, 0.7f, 16.0f / 90, 1);
        rock->CollisionObject->Gravity = 0;
        rock->health = 0;
        SeedRnd(seed);
        rock->Update();
        ASSERT_EQ(RockList.Count(), 1) << seed;
        SeedRnd(seed);
        // With the same seed, the next two draws give the fragment's offsets, so this check fails
        // if Update draws dx before dy.
        Rand(10, 15);  // how many
        Rnd(1.5, 1.8); // how large
        const int dy = Rand(1, 16);
        const int dx = Rand(1, 16);
        const auto& b = *RockList.First()->CollisionObject;
        EXPECT_EQ(b.x, 1000 + dx) << seed;
        EXPECT_EQ(b.y, 500 + dy) << seed;
    }
}

// An arrow of radius 10 hurts the druid (radius 30) when his truncated distance from it is at
// most twice their radii together.
TEST_F(RocksTest, ArrowHurtsTheDruidWithinTwiceTheirRadii) {
    struct Case {
        float dx;
        bool hurt;
    } cases[] = {{80, true}, {80.9f, true}, {81, false}, {-80, true}, {-81, false}};
    for (const auto& c : cases) {
        CharacterList.Clear();
        RockList.Clear();
        CollisionObjectList.Clear();
        Floor(511);
        auto druid = FloatingDruid(1000 + c.dx, 495);
        auto arrow = Rocks::Create(1000, 495, 10, 1, 1, 5);
        arrow->Disappear = 1;
        arrow->Damage = 10;
        arrow->CollisionObject->mass = 5;
        arrow->CollisionObject->IgnoreEnemyCollisions = 1;
        arrow->CollisionObject->yspeed = 10;
        Frame();
        // The arrow vanishes whether or not it hurt, once it meets the floor at 511: its bottom is
        // at 505, and yspeed 10 takes it past.
        EXPECT_TRUE(RockList.Empty()) << c.dx;
        EXPECT_EQ(druid->Health, c.hurt ? 140 : 150) << c.dx;
    }
}

TEST_F(RocksTest, FireballFliesOnThroughSoftContactsAndMakesNoTrailWhileFrozen) {
    Floor(521);
    auto fireball = Fireball(1000, 500);
    Frame(); // resting on the ground: no energy
    EXPECT_EQ(RockList.Count(), 1);
    EXPECT_EQ(ParticleList.Count(), 2); // smoke and flame
    // FPSfactor 0 freezes time, so the second Frame adds nothing to the two particles already
    // made.
    FPSfactor = 0;
    Frame();
    EXPECT_EQ(ParticleList.Count(), 2);
}

TEST_F(RocksTest, ArrowHurtsOnlyTheDruidAndVanishes) {
    Floor(511);
    auto druid = FloatingDruid(1060, 480);
    // The goblin, 20 pixels beside the arrow, is closer than the druid, who is about 62 away
    // (hypot(60, 15)). Even so, only the druid loses the arrow's 10 health.
    auto goblin = Characters::Create(980, 480, 1, 0, 30, 50, 0);
    goblin->CollisionObject->Gravity = 0;
    auto arrow = Rocks::Create(1000, 495, 10, 1, 1, 5);
    arrow->Disappear = 1;
    arrow->Damage = 10;
    arrow->SpeedAngle = 1;
    arrow->CollisionObject->mass = 5;
    arrow->CollisionObject->IgnoreEnemyCollisions = 1;
    arrow->CollisionObject->yspeed = 10;
    Frame();
    EXPECT_TRUE(RockList.Empty());
    EXPECT_EQ(druid->Health, 140);
    EXPECT_EQ(goblin->Health, 50);
}

// Wear: health loses energy / 100 x (1 - hardness) at each impact above 0.2.
TEST_F(RocksTest, WearFollowsHardnessAndImpactEnergy) {
    struct Case {
        float hardness, yspeed, energy, health;
    } cases[] = {{0.7f, 21.5f, 30, 0.91f}, {1, 21.5f, 30, 1}, {0.7f, 0, 0, 1}};
    for (const auto& c : cases) {
        RockList.Clear();
        CollisionObjectList.Clear();
        Floor(530);
        auto rock = Rocks::Create(1000, 490, 20, c.hardness, 0.2f, 1);
        // A bottom edge at 509.8 + 20 = 529.8 sits just above the floor at 530. Without this line,
        // 490 + 20 + 21.5 = 531.5 goes past the floor.
        if (c.yspeed == 0) rock->CollisionObject->y = 509.8f; // resting on the ground
        rock->CollisionObject->yspeed = c.yspeed;
        rock->Update();
        EXPECT_EQ(rock->CollisionObject->LastCollisionEnergy, c.energy) << c.hardness;
        EXPECT_FLOAT_EQ(rock->health, c.health) << c.hardness;
    }
}

TEST_F(RocksTest, CracksShowOnlyBelowHealth08) {
    struct Case {
        float health;
        size_t draws;
        float alpha;
    } cases[] = {{1, 1, 0}, {0.8f, 1, 0}, {0.79f, 2, 0.21f}, {0.1f, 2, 0.9f}};
    for (const auto& c : cases) {
        RockList.Clear();
        auto rock = Rocks::Create(1000, 300, 50, 0.7f, 50 / 90.0f, 1);
        rock->CollisionObject->Gravity = 0;
        rock->health = c.health;
        ClearRecorded();
        rock->Update();
        const auto draws = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(draws.size(), c.draws) << c.health;
        EXPECT_EQ(draws[0].image, ObjectIMG[1]);
        EXPECT_FLOAT_EQ(draws[0].state.scaleX, 50 / 90.0f);
        if (c.draws == 2) {
            EXPECT_EQ(draws[1].image, ObjectIMG[2]);
            EXPECT_NEAR(draws[1].state.alpha, c.alpha, 1e-5) << c.health;
        }
        float sx = 0, sy = 0;
        // After drawing, the scale and alpha must be back at 1 for whatever is drawn next.
        GetScale(sx, sy);
        EXPECT_EQ(GetAlpha(), 1);
        EXPECT_EQ(sx, 1);
    }
}

TEST_F(RocksTest, SmallLightOrOutsideRocksGo) {
    struct Case {
        const char* what;
        float x, y, size, mass;
        bool stays;
    } cases[] = {{"radius 4.9", 1000, 300, 4.9f, 49, false},
                 {"mass 4.9", 1000, 300, 10, 4.9f, false},
                 {"radius 5, mass 5", 1000, 300, 5, 5, true},
                 {"below the map", 1000, 1020, 10, 100, false}};
    for (const auto& c : cases) {
        RockList.Clear();
        auto rock = Rocks::Create(static_cast<int>(c.x), static_cast<int>(c.y), c.size, 1, 1, 1);
        rock->CollisionObject->mass = c.mass;
        rock->CollisionObject->Gravity = 0;
        rock->CollisionObject->yspeed = c.y > 1000 ? 30 : 0;
        rock->Update();
        EXPECT_EQ(RockList.Count(), c.stays ? 1 : 0) << c.what;
        EXPECT_EQ(rock->CollisionObject != nullptr, c.stays) << c.what;
    }
}

TEST_F(RocksTest, RemovingTwiceAndTearingDownWithAStoneAreHarmless) {
    auto rock = Rocks::Create(500, 300, 40, 0.7f, 0.4f, 1);
    rock->Remove();
    rock->Remove();
    EXPECT_TRUE(RockList.Empty());
    EXPECT_TRUE(CollisionObjectList.Empty());
    rock->Update(); // a removed rock does nothing

    Stand::Create(2000, 800);
    Rocks::Create(600, 300, 40, 0.7f, 0.4f, 1);
    FloatingDruid(1000, 500);
    // NullEverything empties the rock, stand and collision lists even when a stone's stand is in
    // the world.
    NullEverything();
    EXPECT_TRUE(RockList.Empty());
    EXPECT_TRUE(StandList.Empty());
    EXPECT_TRUE(CollisionObjectList.Empty());
}

} // namespace
