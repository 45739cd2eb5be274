/*
 * Tests path search and path stepping for one fighter standing on floor row 19. FindPath fills the
 * fighter's path bank and PathLength and resets PathLocation. It leaves the path alone when the
 * target lies in the fighter's own cell, and points xPath/yPath at the fighter's cell when the
 * target is inside a wall. CheckPathStepAdvance moves PathLocation on when the fighter is close
 * enough to the current step, and sets NotStarted once the last step's cell is reached. WalkPath
 * sets up a found path read up to a chosen step, so each case can start mid-path.
 */
#include <vector>

#include "fighter_fixture.h"
#include "kelmora/fighters/path_search.h"

namespace {

class PathStepsTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        // The search arrays are built before the fighter is placed, ahead of every FindPath in
        // these tests.
        MakePathSearchArrays();
        // The fighter is placed at the origin first and then moved by Stand(5), so every test
        // starts in column 5.
        fighter = Place(MakeMember(MakeKind(), MakeTeam(200, 0, 0)), 0, 0);
        Stand(5);
    }
    // Puts the fighter in the middle of cell column on the floor's row 19.
    void Stand(int column) {
        // For example, Stand(8) puts x at 8 * TILE_SIZE + 16.
        fighter->x = column * TILE_SIZE + 16.0f;
        fighter->y = StandingY(*fighter);
    }
    // A path along the floor from column 5 to column 5 + steps, walked up to location.
    void WalkPath(int steps, int location) {
        Stand(5);
        // The target is 16 pixels into column 5 + steps on row 19, searched with a limit of 100.
        ASSERT_EQ(FindPath(*fighter, (5 + steps) * TILE_SIZE + 16, 19 * TILE_SIZE + 16, 100),
                  Found);
        fighter->PathStatus = Found;
        fighter->PathLocation = location;
        // ReadPath copies the step at PathLocation into xPath/yPath, so xPath is 5 + location on
        // this straight path.
        ReadPath(*fighter);
    }
    std::shared_ptr<TCharacters> fighter;
};

TEST_F(PathStepsTest, APathFiveCellsAlongTheFloorFillsTheFightersBank) {
    // Starts non-zero to show that a new path resets it to 0.
    fighter->PathLocation = 3;
    // Any point inside cell (10, 19) is a target five columns on, so the steps run from index 0
    // (column 5) to index 5 (column 10).
    ASSERT_EQ(FindPath(*fighter, 10 * TILE_SIZE + 5, 19 * TILE_SIZE + 30, 100), Found);
    EXPECT_EQ(fighter->PathLength, 5);
    EXPECT_EQ(fighter->PathLocation, 0);
    EXPECT_EQ(fighter->PathBank->bytes.size(), 24u);
    EXPECT_EQ(ReadPathX(*fighter, 0), 5);
    EXPECT_EQ(ReadPathY(*fighter, 0), 19);
    EXPECT_EQ(ReadPathX(*fighter, 5), 10);
    EXPECT_EQ(ReadPathX(*fighter, 6), 0); // past the end
    EXPECT_EQ(ReadPathY(*fighter, 6), 0);
}

TEST_F(PathStepsTest, AFighterInItsTargetCellIsNotSearchedFor) {
    struct Case {
        int location;
        int status;
    };
    // Location 0 gives NonExistent and any other location gives Found, but neither changes the
    // stored path.
    for (auto c : std::vector<Case>{{0, NonExistent}, {3, Found}}) {
        fighter->PathLocation = c.location;
        fighter->PathLength = 7;
        // An unchanged OnClosedList afterwards shows that no search ran.
        const int label = OnClosedList;
        // 5 * TILE_SIZE and + 31 are the left and lower edges of the fighter's own cell (5, 19).
        EXPECT_EQ(FindPath(*fighter, 5 * TILE_SIZE, 19 * TILE_SIZE + 31, 100), c.status)
            << c.location;
        EXPECT_EQ(fighter->PathLength, 7);
        EXPECT_EQ(fighter->PathLocation, c.location);
        EXPECT_EQ(OnClosedList, label);
    }
}

TEST_F(PathStepsTest, ATargetInsideAWallPointsTheStepAtTheFightersOwnCell) {
    // The value 33 makes the overwrite visible.
    fighter->xPath = fighter->yPath = 33;
    fighter->PathLength = 4;
    // Row 20 lies under the floor row, so the target cell is solid; PathLength stays 4.
    EXPECT_EQ(FindPath(*fighter, 12 * TILE_SIZE, 20 * TILE_SIZE + 4, 100), NonExistent);
    EXPECT_EQ(fighter->xPath, 5);
    EXPECT_EQ(fighter->yPath, 19);
    EXPECT_EQ(fighter->PathLength, 4);
}

TEST_F(PathStepsTest, AStepIsPassedWithinTheToleranceAndTheLastOneOnlyInItsCell) {
    struct Case {
        const char* name;
        int location; // of a 6-step path from column 5
        int column;   // where the fighter stands
        int tolerance;
        int location2; // after the check
        int status;
    };
    // Traced: with location 3 the step is column 8; standing at 6 is 2 off, within tolerance 2, so
    // it advances to 4, while standing at 5 is 3 off and stays. Step 6 (column 11) is only passed
    // in its own cell, which ends the path.
    const std::vector<Case> cases = {
        {"the start step is always passed", 0, 2, 0, 1, Found},
        {"two cells off with tolerance 2", 3, 6, 2, 4, Found},
        {"three cells off with tolerance 2", 3, 5, 2, 3, Found},
        {"on the step with tolerance 0", 3, 8, 0, 4, Found},
        {"last step one cell off with tolerance 2", 6, 10, 2, 6, Found},
        {"last step reached", 6, 11, 2, 6, NotStarted},
    };
    for (const auto& c : cases) {
        WalkPath(6, c.location);
        Stand(c.column);
        CheckPathStepAdvance(*fighter, c.tolerance);
        EXPECT_EQ(fighter->PathLocation, c.location2) << c.name;
        EXPECT_EQ(fighter->PathStatus, c.status) << c.name;
        // Each step is one column along the floor, so the read step is 5 + location.
        EXPECT_EQ(fighter->xPath, 5 + c.location2) << c.name;
    }
}

TEST_F(PathStepsTest, AStepPastThePathsEndFinishesThePath) {
    // Found in its own cell while a step of an earlier path is still current: nothing to walk.
    WalkPath(6, 4);
    // A zero length makes location 4 lie past the path's end.
    fighter->PathLength = 0;
    Stand(9);
    ASSERT_EQ(FindPath(*fighter, 9 * TILE_SIZE + 16, 19 * TILE_SIZE + 16, 100), Found);
    fighter->PathStatus = Found;
    CheckPathStepAdvance(*fighter, 0);
    EXPECT_EQ(fighter->PathStatus, NotStarted);
    EXPECT_EQ(fighter->PathLocation, 4);
    EXPECT_EQ(fighter->xPath, 9);
    EXPECT_EQ(fighter->yPath, 19);
}

} // namespace
