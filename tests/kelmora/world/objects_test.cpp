#include "kelmora/world/objects.h"

#include "common/program_globals.h"
#include "world_fixture.h"

namespace {

class ObjectsTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        FPSfactor = 1;
    }
    // A 40 x 40 box (half size 20) centred on (x, y).
    static TObjects Box(float x, float y, float xspeed = 0, float yspeed = 0, int jumping = 0,
                        int bridges = 1) {
        TObjects b;
        b.x = x;
        b.y = y;
        b.xspeed = xspeed;
        b.yspeed = yspeed;
        b.w2 = b.h2 = 20;
        b.w = b.h = 40;
        b.Jumping = static_cast<Byte>(jumping);
        b.BridgeCollisions = static_cast<Byte>(bridges);
        return b;
    }
    // Moves until the box stops falling; the frames it took, or -1 after 2000.
    static int MoveUntilLanded(TObjects& b) {
        for (int frame = 1; frame <= 2000; frame++) {
            b.Move();
            if (!b.Jumping) return frame;
        }
        return -1;
    }
};

// Sixteen columns by sixteen rows: solid border columns, a ceiling row 0, the floor from row 10
// (y 320) down; rows 1 to 9 open unless given.
std::vector<std::string> Room(const std::vector<std::pair<int, std::string>>& given = {}) {
    std::vector<std::string> rows(16, "################");
    for (int y = 1; y <= 9; y++) rows[y] = "#..............#";
    for (const auto& [y, row] : given) rows[y] = row;
    return rows;
}

TEST_F(ObjectsTest, GetTileReadsTheCellUnderThePointAndOutsideIsSolid) {
    SetHitRows({"#=.", "...", "..."});
    const struct {
        float x, y;
        int expected;
    } cases[] = {
        {0, 0, 1},   {31.9f, 0, 1},  {32, 0, 9},     {63.9f, 31.9f, 9},
        {64, 0, 0},  {64, 95.9f, 0}, {-0.5f, 40, 1}, {40, -0.5f, 1},
        {96, 40, 1}, {40, 96, 1},    {-1e9f, 0, 1},  {0, 1e9f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TObjects::GetTile(c.x, c.y, 9), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(TObjects::GetTile2(1, 0, 4), 4);
    EXPECT_EQ(TObjects::GetTile2(2, 2, 4), 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}})
        EXPECT_EQ(TObjects::GetTile2(x, y, 0), 1) << x << ", " << y;
}

TEST_F(ObjectsTest, AFallLandsOnTheFloorWhateverTheFrameFactor) {
    SetHitRows(Room());
    for (float factor : {0.1f, 1.0f, 10.0f}) {
        FPSfactor = factor;
        TObjects b = Box(200, 100);
        ASSERT_GT(MoveUntilLanded(b), 0) << factor;
        EXPECT_EQ(b.y, 300) << factor; // bottom edge on the floor's top, y 320
        EXPECT_EQ(b.yspeed, 0) << factor;
        EXPECT_GT(b.CollisionspeedY, 0) << factor;
        EXPECT_EQ(b.CollisionspeedX, 0) << factor;
    }
    // At the top speed and the largest factor the sub-steps still meet a floor one cell thick
    // (row 5, y 160..191) instead of passing it.
    SetHitRows(Room({{5, "################"}}));
    FPSfactor = 10;
    TObjects fast = Box(200, 100, 0, 50, 1);
    fast.Move();
    EXPECT_EQ(fast.y, 140);
    EXPECT_EQ(fast.Jumping, 0);
}

TEST_F(ObjectsTest, AFallFlushAgainstAWallSlidesDownIt) {
    // Wall columns 3 (x 96..127) and 8 (x 256..287) from row 1 to row 9.
    std::vector<std::pair<int, std::string>> walls;
    for (int y = 1; y <= 9; y++) walls.push_back({y, "#..#....#......#"});
    SetHitRows(Room(walls));
    // The right foot point is one pixel inside the box: an edge on the wall's face is free.
    for (float x : {236.0f, 148.0f}) {
        TObjects b = Box(x, 100, 0, 0, 1);
        ASSERT_GT(MoveUntilLanded(b), 0) << x;
        EXPECT_EQ(b.y, 300) << x;
        EXPECT_EQ(b.x, x);
        // And rises along it: the head's points are inside the box as well.
        TObjects rise = Box(x, 250, 0, -8, 1);
        rise.Move();
        EXPECT_EQ(rise.y, 242) << x;
        EXPECT_FLOAT_EQ(rise.yspeed, -8 + GRAVITY) << x;
    }
    // A wall cell at head height alone stops a walk as well.
    SetHitRows(Room({{8, "#.......#......#"}}));
    TObjects walk = Box(230, 300, 10);
    walk.Move();
    EXPECT_EQ(walk.x, 236);
}

TEST_F(ObjectsTest, LandingAndCeilingsRecordTheLostSpeed) {
    SetHitRows(Room());
    TObjects fall = Box(200, 294, 0, 12, 1);
    fall.Move();
    EXPECT_EQ(fall.y, 300);
    EXPECT_EQ(fall.Jumping, 0);
    EXPECT_EQ(fall.yspeed, 0);
    EXPECT_EQ(fall.CollisionspeedY, 12);

    // The head meets a ceiling (row 4 ends at y 160): snapped below it, still airborne.
    SetHitRows(Room({{4, "################"}}));
    TObjects rise = Box(200, 184, 0, -8, 1);
    rise.Move();
    EXPECT_EQ(rise.y, 180);
    EXPECT_EQ(rise.Jumping, 1);
    EXPECT_EQ(rise.CollisionspeedY, -8);
    EXPECT_FLOAT_EQ(rise.yspeed, GRAVITY); // gravity comes after the move

    // A box standing with its bottom exactly on a boundary is carried by the row below.
    TObjects stand = Box(200, 300);
    stand.Move();
    EXPECT_EQ(stand.Jumping, 0);
    EXPECT_EQ(stand.y, 300);
    EXPECT_EQ(stand.yspeed, 0);
}

TEST_F(ObjectsTest, WallsStopTheBoxOnTheCellBoundaryAndKeepItsSpeed) {
    // Wall cells on row 9 in column 8 (x 256..287) and in column 3 (x 96..127).
    SetHitRows(Room({{9, "#..#....#......#"}}));
    const struct {
        float x, xspeed, expectedX, expectedSpeed;
    } cases[] = {
        {230, 10, 236, 10},   // right edge ends on x 256
        {200, 80, 236, 50},   // clamped to MAXSPEED, and the clamped speed stays
        {236, 3, 236, 3},     // pushing against the wall
        {154, -10, 148, -10}, // left edge ends on x 128
        {220, 5, 225, 5},     // free
    };
    for (const auto& c : cases) {
        TObjects b = Box(c.x, 300, c.xspeed);
        b.Move();
        EXPECT_EQ(b.x, c.expectedX) << c.x << " at " << c.xspeed;
        EXPECT_EQ(b.xspeed, c.expectedSpeed) << c.x << " at " << c.xspeed;
        EXPECT_EQ(b.CollisionspeedX, 0) << c.x << " at " << c.xspeed;
    }
}

TEST_F(ObjectsTest, BridgesCarryFromAboveOnlyWhenAsked) {
    // A bridge row at row 6 (y 192..223) from column 4 to 8.
    SetHitRows(Room({{6, "#...=====......#"}}));
    // Falling with bridge collisions: lands on the bridge's top.
    TObjects land = Box(200, 100);
    ASSERT_GT(MoveUntilLanded(land), 0);
    EXPECT_EQ(land.y, 172);
    // Its bottom edge on the bridge's top is not inside it: it stays standing.
    for (int i = 0; i < 20; i++) land.Move();
    EXPECT_EQ(land.y, 172);
    EXPECT_EQ(land.Jumping, 0);
    EXPECT_EQ(land.BridgeCollisions, 1);
    // Without: falls through to the floor.
    TObjects through = Box(200, 100, 0, 0, 0, 0);
    ASSERT_GT(MoveUntilLanded(through), 0);
    EXPECT_EQ(through.y, 300);
    // Rising from below passes up through the bridge, even asking for bridges.
    TObjects rise = Box(200, 260, 0, -14, 1, 1);
    for (int i = 0; i < 10; i++) rise.Move();
    EXPECT_LT(rise.y + rise.h2, 192);
    // Standing with its bottom row inside the bridge: drops through it.
    TObjects inside = Box(200, 177);
    inside.Move();
    EXPECT_EQ(inside.BridgeCollisions, 0);
    EXPECT_EQ(inside.Jumping, 1);
    ASSERT_GT(MoveUntilLanded(inside), 0);
    EXPECT_EQ(inside.y, 300);
}

TEST_F(ObjectsTest, StairsCarryTheLeadingEdgeUpTheRamp) {
    // A right staircase cell at (6, 9) (x 192..223) and a left one at (3, 9) (x 96..127).
    SetHitRows(Room({{9, "#..\\../........#"}}));
    const struct {
        float x, xspeed;
        int bridges;
        float expectedY;
    } cases[] = {
        {176, 0, 1, 296},        // right edge 4 pixels into the right ramp
        {182, 0, 1, 290},        // 10 pixels in
        {200, 0.5f, 1, 271.5f},  // 28.5 pixels in after the step right
        {170, 0, 1, 300},        // short of the cell: the ramp's foot
        {176, -0.5f, 1, 300},    // moving left on the floor: the right ramp does not apply
        {176, 0, 0, 300},        // no bridge collisions: no ramp at all
        {144, 0, 1, 296},        // left edge 4 pixels into the left ramp from its right side
        {144, -0.5f, 1, 295.5f}, // moving left: the ramp applies after the step
        {144, 0.5f, 1, 300},     // moving right on the floor: the left ramp does not apply
    };
    for (const auto& c : cases) {
        TObjects b = Box(c.x, 300, c.xspeed, 0, 0, c.bridges);
        b.Move();
        EXPECT_EQ(b.y, c.expectedY) << c.x << " at " << c.xspeed << ", bridges " << c.bridges;
        if (b.y != 300) {
            EXPECT_EQ(b.CollisionspeedY, 0) << c.x;
        }
    }
    // A box dropping with a staircase below its centre's cell stands on the ramp: no longer
    // airborne, so no gravity is added after the move.
    TObjects drop = Box(208, 270, 0, 0, 1);
    drop.Move();
    EXPECT_EQ(drop.Jumping, 0);
    EXPECT_EQ(drop.yspeed, 0);
    EXPECT_EQ(drop.y, 264); // the right edge 36 pixels into the ramp
    // Airborne just above the ramp's surface: put onto it, downward too.
    TObjects above = Box(176, 290, 0, 0, 1);
    above.Move();
    EXPECT_EQ(above.y, 296);
}

TEST_F(ObjectsTest, TheCentreStaysInsideTheMap) {
    SetHitRows(std::vector<std::string>(12, std::string(12, '.')));
    const struct {
        float x, y, expectedX, expectedY;
    } cases[] = {
        {10, 200, 96, 200},
        {200, 10, 200, 96},
        {500, 200, 256, 200},
        {200, 500, 200, 256},
    };
    for (const auto& c : cases) {
        TObjects b = Box(c.x, c.y, 0, 0, 1);
        b.Move();
        EXPECT_EQ(b.x, c.expectedX);
        EXPECT_EQ(b.y, c.expectedY);
    }
}

TEST_F(ObjectsTest, ABoxInASolidCellGoesToTheNearestFreePlace) {
    // Row 9 holds a bridge at column 6 with a wall block at columns 7 and 8 beside it.
    SetHitRows(Room({{9, "#.....=##......#"}}));
    const struct {
        const char* what;
        float x, y;
        bool moved;
        float toX, toY;
        bool stillInside = false;
    } cases[] = {
        {"standing on the floor: stays", 200, 300, false, 200, 300},
        {"against the right wall: stays", 460, 200, false, 460, 200},
        {"sunk 30 pixels into the floor: up onto it", 100, 330, true, 100, 300},
        {"4 pixels into the right wall: out to the left", 464, 200, true, 460, 200},
        {"in the bridge cell, its foot in the wall beside it: left, not 32 up", 208, 300, true, 204,
         300},
        {"deep in the rock: no free place within two cells, stays", 200, 450, false, 200, 450,
         true},
    };
    for (const auto& c : cases) {
        TObjects b = Box(c.x, c.y);
        EXPECT_EQ(b.LeaveSolidCells(), c.moved) << c.what;
        EXPECT_EQ(b.x, c.toX) << c.what;
        EXPECT_EQ(b.y, c.toY) << c.what;
        EXPECT_EQ(b.InSolidCell(), c.stillInside) << c.what;
        EXPECT_EQ(b.Jumping, c.moved ? 1 : 0) << c.what;
    }
}

TEST_F(ObjectsTest, ABoxPutOutOfAWallBesideAShaftFallsDownIt) {
    // Out of the right wall, its right edge on the wall's boundary: the standing test's foot
    // point a pixel outside the box lies in the wall, which would hold it up in mid-air.
    SetHitRows(Room());
    TObjects b = Box(464, 200);
    ASSERT_TRUE(b.LeaveSolidCells());
    for (int frame = 0; frame < 100 && b.y < 300; frame++) b.Move();
    EXPECT_EQ(b.y, 300);
    EXPECT_EQ(b.Jumping, 0);
}

} // namespace
