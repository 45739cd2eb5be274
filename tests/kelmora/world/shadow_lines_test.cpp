/*
 * Checks how Tshadowlines::Init turns the solid cells of the hit map into outline segments in
 * shadowlineList, at 32 pixels per cell. Build loads a map, empties the list, runs Init and
 * returns the segments as x, y, x2, y2 in list order. The list must be cleared first because Init
 * adds to whatever is already listed. The cases cover a lone cell, rows split at 800 pixels,
 * columns, bridges counted as open, cells on the map's border, and block indices taken from each
 * segment's start point.
 */
#include "world_fixture.h"

namespace {

using Segment = std::array<int, 4>;

class ShadowLinesTest : public WorldTest {
  protected:
    // The result keeps the list's order, which the lone-cell test compares directly.
    std::vector<Segment> Build(const std::vector<std::string>& rows) {
        SetHitRows(rows);
        shadowlineList.Clear();
        Tshadowlines::Init();
        std::vector<Segment> out;
        for (auto s : shadowlineList.Each()) out.push_back({s->x, s->y, s->x2, s->y2});
        return out;
    }
    static std::vector<std::string> Open(int w, int h) {
        return std::vector<std::string>(h, std::string(w, '.'));
    }
};

TEST_F(ShadowLinesTest, LoneCellGivesFourUnjoinedSides) {
    auto rows = Open(10, 10);
    rows[5][5] = '#';
    // Cell (5, 5) spans 160..192 on both axes: the left and right sides come first, then the top
    // and bottom.
    EXPECT_EQ(Build(rows), (std::vector<Segment>{{160, 160, 160, 192},
                                                 {192, 160, 192, 192},
                                                 {160, 160, 192, 160},
                                                 {160, 192, 192, 192}}));
    auto s = shadowlineList.First();
    // 160 / 512 and 160 / 384 both give block 0.
    EXPECT_EQ(s->xblock, 0);
    EXPECT_EQ(s->yblock, 0);
}

TEST_F(ShadowLinesTest, SolidRowJoinsUpTo800PixelsThenStartsANewSegment) {
    auto rows = Open(40, 6);
    for (int x = 2; x < 32; x++) rows[3][x] = '#'; // 30 cells from x = 64
    auto lines = Build(rows);
    const std::vector<Segment> expected = {
        {64, 96, 64, 128},                            // left end
        {64, 96, 864, 96},     {64, 128, 864, 128},   // top and bottom: 25 cells
        {864, 96, 1024, 96},   {864, 128, 1024, 128}, // the rest: 5 cells
        {1024, 96, 1024, 128},                        // right end
    };
    // Segment order is not checked here, so both vectors are sorted before comparing.
    std::vector<Segment> sorted = lines, want = expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    // The second top piece keeps the block of its own start point.
    for (auto s : shadowlineList.Each()) {
        if (s->x == 864) {
            // 864 / 512 = 1, although the row's first piece starts in block 0.
            EXPECT_EQ(s->xblock, 1);
        }
    }
}

TEST_F(ShadowLinesTest, ColumnJoinsDownwardAndBlocksFollowTheStart) {
    auto rows = Open(30, 20);
    // Cells x 640..672, y 64..576: the 512-pixel sides stay under 800, so there are two long sides
    // plus two ends.
    for (int y = 2; y < 18; y++) rows[y][20] = '#';
    auto lines = Build(rows);
    EXPECT_NE(std::find(lines.begin(), lines.end(), Segment{640, 64, 640, 576}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), Segment{672, 64, 672, 576}), lines.end());
    EXPECT_EQ(lines.size(), 4u);
    for (auto s : shadowlineList.Each()) {
        // The long sides start at y 64, giving block 0; the bottom end at y 576 gives block 1.
        EXPECT_EQ(s->xblock, s->x / 512);
        EXPECT_EQ(s->yblock, s->y / 384);
    }
}

TEST_F(ShadowLinesTest, BridgeIsPassableSoOnlyItsNeighboursGetSides) {
    auto rows = Open(8, 6);
    // Walls at columns 2 and 5 (x 64..96 and 160..192); the bridges cover x 96..160.
    rows[3] = "..#==#..";
    auto lines = Build(rows);
    // Each wall cell gets its four sides (the bridge counts as open); none lies on the bridge.
    EXPECT_EQ(lines.size(), 8u);
    for (const Segment& s : lines) {
        bool horizontal = s[1] == s[3];
        EXPECT_FALSE(horizontal && s[0] >= 96 && s[0] < 160) << s[0] << "," << s[1];
    }
    // Wall sides facing the bridge are still outlined, just as those facing open cells.
    EXPECT_NE(std::find(lines.begin(), lines.end(), Segment{96, 96, 96, 128}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), Segment{160, 96, 160, 128}), lines.end());
}

TEST_F(ShadowLinesTest, BorderCellsGetNoSidesOfTheirOwn) {
    // Solid frame around an open room: only the inner cells facing the room are outlined.
    auto rows = Open(6, 5);
    for (int x = 0; x < 6; x++) rows[0][x] = rows[4][x] = '#';
    for (int y = 0; y < 5; y++) rows[y][0] = rows[y][5] = '#';
    // The frame touches the map's edge, so even its faces toward the room give no segments.
    EXPECT_TRUE(Build(rows).empty());
    // A second ring inside the frame is outlined toward the room only.
    auto ring = Open(8, 7);
    for (int x = 0; x < 8; x++) ring[0][x] = ring[1][x] = ring[5][x] = ring[6][x] = '#';
    for (int y = 0; y < 7; y++) ring[y][0] = ring[y][1] = ring[y][6] = ring[y][7] = '#';
    auto lines = Build(ring);
    std::sort(lines.begin(), lines.end());
    // The inner ring's room-facing sides run from x 64 to 192 and from y 64 to 160.
    EXPECT_EQ(lines,
              (std::vector<Segment>{
                  {64, 64, 64, 160}, {64, 64, 192, 64}, {64, 160, 192, 160}, {192, 64, 192, 160}}));
}

TEST_F(ShadowLinesTest, InitKeepsListedSegments) {
    // This segment is listed before Init runs and stays first; 1 plus the cell's 4 sides gives 5.
    Tshadowlines::Create(0, 0, 10, 0);
    auto rows = Open(10, 10);
    rows[5][5] = '#';
    SetHitRows(rows);
    Tshadowlines::Init();
    EXPECT_EQ(shadowlineList.Count(), 5);
    EXPECT_EQ(shadowlineList.First()->x2, 10);
}

} // namespace
