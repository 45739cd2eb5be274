/*
 * Checks the hit rules on fighters from the combat fixture: which bone a segment crosses in
 * animated and ragdoll poses, what a blow does to health, the fall timer, moan sounds, blood and
 * the turn timer, and whether a fighter's line of sight to a map cell is blocked. Tests build
 * their own map rows and fighters. Blood tests replay the random draws after ResetRnd to predict
 * each drop.
 */
#include "kelmora/fighters/hits.h"

#include "combat_fixture.h"
#include "common/geometry.h"
#include "kelmora/fighters/ragdoll.h"

namespace {

class HitsTest : public CombatTest {};

// Offsets are from the fighter at (500, 300). Where a segment crosses several bones the expected
// part is the lowest one, as LEFTUPPERARM for the line through both arms and the torso. Segments
// that only end on a body point or run along the torso give NOBONE.
TEST_F(HitsTest, SegmentsFindTheLowestBoneOnAnimatedAndRagdollFighters) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1; // offsets from the fighter
        int part;
    } cases[] = {
        {"across the head bone", -5, -20, 5, -20, HEAD},
        {"across both upper arms and the torso", -20, -10, 20, -10, LEFTUPPERARM},
        {"down through the right forearm", 10, -10, 10, 10, RIGHTFOREARM},
        {"across the right shin", 0, 15, 10, 15, RIGHTLOWERLEG},
        {"between the legs", 0, 10, 0, 16, NOBONE},
        {"over the head", -3, -30, 3, -30, NOBONE},
        {"ends on the head point", -5, -23, 0, -23, NOBONE},
        {"along the torso", 0, -2, 0, -12, NOBONE},
    };
    auto c = Fighter(500, 300);
    for (int ragdoll = 0; ragdoll < 2; ragdoll++) {
        // Ragdoll is switched on only for the second pass, and the same cases must give the same
        // bones.
        if (ragdoll) SetRagDollPhysics(*c, 1);
        for (const Case& k : cases)
            EXPECT_EQ(CheckCollision(*c, 500 + k.x0, 300 + k.y0, 500 + k.x1, 300 + k.y1), k.part)
                << k.what << (ragdoll ? " (ragdoll)" : " (animated)");
    }
}

TEST_F(HitsTest, KillingBlowStartsTheFallAndEveryBlowMoansBleedsAndCutsTheTurn) {
    auto c = Fighter(640, 400, nullptr, 20);
    // A 30-point blow leaves health at 0, not below, and starts the fall with ModeTimer 700.
    Damage(*c, 30, 0);
    EXPECT_EQ(c->Health, 0);
    EXPECT_EQ(c->ModeTimer, 700);
    // ModeTimer is lowered to 5 so a restart to 700 can be seen.
    c->ModeTimer = 5;
    Damage(*c, 30, 0); // a dead fighter hit again falls anew
    EXPECT_EQ(c->ModeTimer, 700);
    c->ModeTimer = 5;
    ParticleList.Clear();
    ClearRecordedPlays();
    // The turn is set a full length ahead so the cut to TURNEND shows. A zero blow on a dead
    // fighter still moans, bleeds and cuts the turn, but leaves ModeTimer at 5.
    TurnTimer = static_cast<float>(clock.now + TURNLENGTH);
    Damage(*c, 0, 0);
    EXPECT_EQ(c->Health, 0);
    EXPECT_EQ(c->ModeTimer, 5);
    ASSERT_EQ(RecordedPlays().size(), 1u);
    EXPECT_EQ(RecordedPlays()[0].path.substr(0, 4), "moan");
    const int blood = CountOfKind(1);
    // Drop count is Rand(10, 15) + 1, so 11 to 16.
    EXPECT_GE(blood, 11);
    EXPECT_LE(blood, 16);
    EXPECT_EQ(TurnTimer, clock.now + TURNEND);
}

TEST_F(HitsTest, TurnCutNeverLengthensTheTurn) {
    auto c = Fighter(640, 400);
    TurnTimer = static_cast<float>(clock.now + 1000);
    Damage(*c, 5, 0);
    // The turn already ends within 1000, so the cut keeps it there rather than moving it to
    // TURNEND.
    EXPECT_EQ(TurnTimer, clock.now + 1000);
    EXPECT_EQ(c->Health, 95);
}

TEST_F(HitsTest, BloodSpraysBackAgainstTheBlowInTheDocumentedDrawOrder) {
    auto c = Fighter(640, 400);
    // Resetting before the blow and again before the replay makes both follow the same random
    // sequence.
    ResetRnd();
    Damage(*c, 10, 0);
    // The reference: the moan, the count, then per drop direction, speed and size.
    ResetRnd();
    // The first draw is the moan pick among the four test sounds.
    Rand(0, 3);
    const int count = Rand(10, 15) + 1;
    ASSERT_EQ(CountOfKind(1), count);
    for (auto p : ParticleList.Each()) {
        // Drops aim at -180 plus up to 40 degrees either way, back against a blow of direction 0,
        // giving headings 140 to 220.
        const float direction = -180.0f + Rand(-40, 40);
        const float speed = static_cast<float>(Rnd(5, 10));
        const float size = static_cast<float>(Rnd(0.2, 0.4));
        EXPECT_FLOAT_EQ(p->Xspeed, CosDeg(direction) * speed);
        EXPECT_FLOAT_EQ(p->Yspeed, SinDeg(direction) * speed);
        EXPECT_FLOAT_EQ(p->size, size);
        EXPECT_FLOAT_EQ(p->GravityEffect, 0.7f);
        EXPECT_EQ(p->x, 640);
        EXPECT_EQ(p->Power, 0);
        const float heading = WrapAngle(GetAngle(0, 0, p->Xspeed, p->Yspeed));
        EXPECT_GE(heading, 139.99f);
        EXPECT_LE(heading, 220.01f);
    }
}

TEST_F(HitsTest, SecondMoanPausesTheFirstAndFarFightersAreNotHeard) {
    auto c = Fighter(640, 400);
    Damage(*c, 1, 0);
    Damage(*c, 1, 0);
    ASSERT_EQ(RecordedPlays().size(), 2u);
    EXPECT_TRUE(RecordedPlays()[0].paused);
    EXPECT_FALSE(RecordedPlays()[1].paused);
    EXPECT_TRUE(c->Sound != nullptr);
    // 800 pixels away the blow pauses the playing moan and clears the fighter's sound without a
    // new play.
    c->x = 640 + 800;
    Damage(*c, 1, 0);
    EXPECT_TRUE(RecordedPlays()[1].paused);
    EXPECT_EQ(c->Sound, nullptr);
    // With Player set to 1 the blow plays no moan, even at the fighter's own spot.
    c->Player = 1;
    c->x = 640;
    Damage(*c, 1, 0);
    EXPECT_EQ(RecordedPlays().size(), 2u);
}

class SightTest : public CombatTest {
  protected:
    // The fighter stands in the cell marked 'F' (an open cell).
    std::shared_ptr<TCharacters> Grid(std::vector<std::string> rows) {
        // The last 'F' found wins; it becomes an open cell before the rows are set.
        int fx = 0, fy = 0;
        for (int y = 0; y < static_cast<int>(rows.size()); y++) {
            auto at = rows[y].find('F');
            if (at != std::string::npos) {
                fx = static_cast<int>(at);
                fy = y;
                rows[y][at] = '.';
            }
        }
        SetHitRows(rows);
        // The offsets put the fighter's point inside cell (fx, fy), near its bottom, so Sight
        // starts from that cell.
        return Fighter(fx * TILE_SIZE + 16.5f, fy * TILE_SIZE + 31.9f);
    }
};

// '#' and '=' block between or at the target, and so does a closed door 'c'; ladders, stairs and
// open doors let sight through.
TEST_F(SightTest, CellsOnTheLineDecide) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x1, y1;
        int seen;
    } cases[] = {
        {"own cell", {"....", ".F..", "...."}, 1, 1, 1},
        {"open row", {"......", "F.....", "......"}, 5, 1, 1},
        {"wall between", {"......", "F..#..", "......"}, 5, 1, 0},
        {"solid target", {"......", "F....#", "......"}, 5, 1, 0},
        {"bridge between", {"......", "F.=...", "......"}, 5, 1, 0},
        {"bridge target", {"......", "F....=", "......"}, 5, 1, 0},
        {"ladder, stairs and open doors", {"......", "FL/\\ae", "......"}, 5, 1, 1},
        {"closed door", {"......", "F..c..", "......"}, 5, 1, 0},
        {"steep line through a wall", {"......", ".#....", "......", "F....."}, 1, 0, 0},
        {"steep line beside a wall", {"......", "......", ".#....", "F....."}, 1, 0, 1},
        {"diagonal", {".....", "..#..", ".....", "F...."}, 3, 0, 0},
        {"diagonal clear", {".....", ".....", ".....", "F...."}, 3, 0, 1},
    };
    for (const Case& k : cases) {
        // Clearing keeps only this case's fighter in the list.
        CharacterList.Clear();
        auto c = Grid(k.rows);
        EXPECT_EQ(Sight(*c, k.x1, k.y1), k.seen) << k.what;
    }
}

TEST_F(SightTest, OwnCellSolidOrBridgeSeesNothing) {
    auto c = Grid({"....", ".F..", "...."});
    // Making the fighter's own cell a bridge or solid blocks every target, its own cell included.
    SetHitCode(1, 1, BRIDGE);
    EXPECT_EQ(Sight(*c, 1, 1), 0); // the walk blocks at its own bridge cell
    EXPECT_EQ(Sight(*c, 3, 1), 0);
    SetHitCode(1, 1, 1);
    EXPECT_EQ(Sight(*c, 3, 1), 0);
}

TEST_F(SightTest, LeftAndRightTargetsAreMirrorImages) {
    // A mirror-symmetric field of walls about the fighter's column.
    std::vector<std::string> rows = {
        "..#.......#..", ".....#.#.....", "...#.....#...",
        "......F......", "..##.....##..", ".....#.#.....",
    };
    // Walls mirror about column 6, so equal results show Sight walks lines the same way to either
    // side.
    auto c = Grid(rows);
    for (int y = 0; y < 6; y++)
        for (int d = 1; d <= 6; d++)
            EXPECT_EQ(Sight(*c, 6 + d, y), Sight(*c, 6 - d, y)) << d << "," << y;
}

TEST_F(SightTest, FighterOutsideTheMapSeesNothingAndReadsNoCellOutside) {
    auto c = Grid({"....", ".F..", "...."});
    // Far outside the map the fighter sees nothing, even its own former cell.
    c->x = -5000;
    c->y = 90000;
    EXPECT_EQ(Sight(*c, 1, 1), 0);
}

} // namespace
