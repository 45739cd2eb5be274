#include "kelmora/fighters/path_search.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "kelmora/world/world_fixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

class PathSearchTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakePathSearchArrays();
        bank = CreateBank(0);
    }
    // Searches and reads the stored path back as cells.
    int Search(int sx, int sy, int tx, int ty) { return SearchPath(sx, sy, tx, ty, bank, length); }
    Cells Path() const {
        Cells cells;
        for (int r = 0; r * 4 < static_cast<int>(bank->bytes.size()); r++)
            cells.emplace_back(PeekShort(bank, r * 4), PeekShort(bank, r * 4 + 2));
        return cells;
    }
    BankPtr bank;
    int length = 0;
};

TEST_F(PathSearchTest, FiveCellsAlongAFloorGiveSixRecords) {
    SetHitRows({"##########", "#........#", "#........#", "##########", "##########"});
    ASSERT_EQ(Search(1, 2, 6, 2), Found);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(bank->bytes.size(), 24u);
    EXPECT_EQ(Path(), (Cells{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
}

TEST_F(PathSearchTest, ClimbingCostsAStraightStepAndDroppingDiagonallyFourteen) {
    // A ladder at column 3 and a one-cell bump at column 6.
    SetHitRows(
        {"###########", "#.........#", "#..L......#", "#..L..#...#", "###########", "###########"});
    ASSERT_EQ(Search(2, 3, 8, 3), Found);
    EXPECT_EQ(PathCost(3, 3), 10); // straight along the floor onto the ladder's foot
    EXPECT_EQ(PathCost(3, 2), 10); // diagonally up onto the ladder
    EXPECT_EQ(PathCost(6, 2), 40); // diagonally up onto the bump
    EXPECT_EQ(PathCost(7, 3), 54); // diagonally down from it
    EXPECT_EQ(Path(), (Cells{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 2}, {7, 3}, {8, 3}}));
}

TEST_F(PathSearchTest, StraightUpALadderCostsTen) {
    SetHitRows({"#######", "#.....#", "#..L..#", "#..L..#", "#..L..#", "#######", "#######"});
    ASSERT_EQ(Search(3, 4, 3, 1), Found);
    EXPECT_EQ(PathCost(3, 3), 10);
    EXPECT_EQ(PathCost(3, 2), 20);
    EXPECT_EQ(Path(), (Cells{{3, 4}, {3, 3}, {3, 2}, {3, 1}}));
}

TEST_F(PathSearchTest, TheFirstParentToReachTheTargetWinsATie) {
    // Two ladders equally far from the start lead to the upper floor; the target is reached from
    // the left one, whose cells entered the open list first.
    SetHitRows({"###########", "#.........#", "#.L###L...#", "#.L...L...#", "#.L...L...#",
                "###########", "###########"});
    ASSERT_EQ(Search(4, 4, 4, 1), Found);
    EXPECT_EQ(Path(), (Cells{{4, 4}, {3, 4}, {2, 3}, {2, 2}, {3, 1}, {4, 1}}));
}

TEST_F(PathSearchTest, ACellAboveABridgeIsEnteredOnlyFromTheSide) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int sx, sy, tx, ty;
        int status;
        Cells path;
    };
    const std::vector<Case> cases = {
        {"from the side",
         {"#########", "#.......#", "#.......#", "##=######", "#########", "#########"},
         1,
         2,
         3,
         2,
         Found,
         {{1, 2}, {2, 2}, {3, 2}}},
        {"diagonally from below or above",
         {"#########", "#.......#", "#..#....#", "#.=#....#", "#########", "#########"},
         1,
         3,
         2,
         2,
         NonExistent,
         {}},
        {"diagonally onto a wall instead",
         {"#########", "#.......#", "#..#....#", "#.##....#", "#########", "#########"},
         1,
         3,
         2,
         2,
         Found,
         {{1, 3}, {2, 2}}},
    };
    for (const auto& c : cases) {
        SetHitRows(c.rows);
        bank = CreateBank(0);
        EXPECT_EQ(Search(c.sx, c.sy, c.tx, c.ty), c.status) << c.name;
        EXPECT_EQ(Path(), c.path) << c.name;
    }
}

TEST_F(PathSearchTest, OnlyPlainWallStopsTheSearch) {
    // A closed door, a locked door and a barricade lie on the floor's row; plain wall ('#') does
    // not let the search through.
    struct Case {
        char blocker;
        int status;
    };
    for (auto c : std::vector<Case>{{'c', Found}, {'d', Found}, {'B', Found}, {'#', NonExistent}}) {
        std::string row = "#...?...#";
        row[4] = c.blocker;
        SetHitRows({"#########", "#########", row, "#########", "#########"});
        EXPECT_EQ(Search(2, 2, 6, 2), c.status) << c.blocker;
    }
}

TEST_F(PathSearchTest, ATargetInMidAirGivesNonExistentAndLengthZero) {
    SetHitRows(
        {"##########", "#........#", "#........#", "####..####", "##########", "##########"});
    // The pit's floor carries a fighter.
    ASSERT_EQ(Search(1, 2, 7, 2), Found);
    // A target in mid-air is never reached.
    SetHitRows(
        {"##########", "#........#", "#........#", "####......", "####......", "##########"});
    EXPECT_EQ(Search(1, 2, 6, 1), NonExistent);
    EXPECT_EQ(length, 0);
}

TEST_F(PathSearchTest, LabelsStartAfreshPastOneMillion) {
    SetHitRows(
        {"##########", "#........#", "#..L.....#", "#..L.....#", "##########", "##########"});
    // A first search leaves the labels 11 and 12 in the cells it visited.
    ASSERT_EQ(Search(6, 3, 3, 1), Found);
    EXPECT_EQ(OnClosedList, 12);
    // A short search elsewhere takes the labels just below one million.
    OnClosedList = 999999;
    ASSERT_EQ(Search(1, 3, 2, 3), Found);
    EXPECT_EQ(OnClosedList, 1000001);
    // Past one million the labels are wiped and start again at 12: the cells the first search
    // closed are open to this one.
    ASSERT_EQ(Search(7, 3, 4, 3), Found);
    EXPECT_EQ(OnClosedList, 12);
    EXPECT_EQ(Path(), (Cells{{7, 3}, {6, 3}, {5, 3}, {4, 3}}));
}

// Recorded results of a separate transcription of the search, on three generated maps with
// floors, gaps, bridges, ladders, stairs, doors and walls: every status, length and path (as an
// FNV-1a hash of the stored records) must match, ties included.
TEST_F(PathSearchTest, ManyPairsOnMixedMapsMatchTheirRecordedPaths) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/kelmora/fighters/path_search_golden.txt");
    ASSERT_TRUE(in) << "path_search_golden.txt";
    std::string word;
    int maps = 0, searched = 0, found = 0;
    while (in >> word && word == "map") {
        int columns = 0, rowCount = 0, pairs = 0;
        in >> columns >> rowCount;
        std::vector<std::string> rows(rowCount);
        for (auto& r : rows) in >> r;
        SetHitRows(rows);
        maps++;
        in >> word >> pairs;
        for (int i = 0; i < pairs; i++, searched++) {
            int sx, sy, tx, ty, status, steps;
            uint32_t hash;
            in >> sx >> sy >> tx >> ty >> status >> steps >> hash;
            ASSERT_TRUE(in);
            const std::string pair = std::to_string(maps) + ": " + std::to_string(sx) + "," +
                                     std::to_string(sy) + " to " + std::to_string(tx) + "," +
                                     std::to_string(ty);
            ASSERT_EQ(Search(sx, sy, tx, ty), status) << pair;
            if (status != Found) continue;
            found++;
            EXPECT_EQ(length, steps) << pair;
            uint32_t h = 2166136261u;
            for (uint8_t byte : bank->bytes) h = (h ^ byte) * 16777619u;
            EXPECT_EQ(h, hash) << pair;
        }
    }
    EXPECT_EQ(maps, 3);
    EXPECT_EQ(searched, 900);
    EXPECT_GT(found, searched * 3 / 4);
}

} // namespace
