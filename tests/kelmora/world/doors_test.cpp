#include "kelmora/world/doors.h"

#include "world_fixture.h"

namespace {

class DoorsTest : public WorldTest {
  protected:
    // A 10 x 8 map with one door in column 4, rows 3-4, and the given code in both swing
    // cells' first one (the other stays empty).
    void PlaceDoor(int code, int blocker = 0, bool blockBottom = false) {
        SetHitRows(std::vector<std::string>(8, std::string(10, '.')));
        MapHit(4, 3) = MapHit(4, 4) = code;
        int swing = code >= DOORRIGHTOPEN ? 5 : 3;
        MapHit(swing, blockBottom ? 4 : 3) = blocker;
        for (int x = 0; x <= MapWidth; x++)
            for (int y = 0; y <= MapHeight; y++) MapOver(x, y) = 7; // a marker tile
    }
    // Over tiles of the door column and swing column (left to right by screen) in the two rows.
    std::array<int, 4> Picture(int code) {
        int left = code >= DOORRIGHTOPEN ? 4 : 3;
        return {MapOver(left + 1, 4), MapOver(left + 2, 4), MapOver(left + 1, 5),
                MapOver(left + 2, 5)};
    }
};

struct DoorCase {
    int code;
    int toggled;                // code after one toggle with free swing cells
    std::array<int, 4> picture; // top-left, top-right, bottom-left, bottom-right after it
};

// Door column at left for right doors, at right for left doors; 7 is the untouched marker.
const DoorCase doorCases[] = {
    {DOORLEFTOPEN, DOORLEFTCLOSED, {0, 97, 0, 113}},
    {DOORLEFTUNLOCKED, DOORLEFTLOCKED, {0, 100, 0, 116}},
    {DOORLEFTCLOSED, DOORLEFTOPEN, {98, 99, 114, 115}},
    {DOORLEFTLOCKED, DOORLEFTUNLOCKED, {101, 102, 117, 118}},
    {DOORRIGHTOPEN, DOORRIGHTCLOSED, {97, 0, 113, 0}},
    {DOORRIGHTUNLOCKED, DOORRIGHTLOCKED, {100, 0, 116, 0}},
    {DOORRIGHTCLOSED, DOORRIGHTOPEN, {98, 99, 114, 115}},
    {DOORRIGHTLOCKED, DOORRIGHTUNLOCKED, {101, 102, 117, 118}},
};

TEST_F(DoorsTest, EveryCodeTogglesFromTopAndBottomCellWithFreeSwingCells) {
    for (const DoorCase& c : doorCases) {
        for (int cell : {3, 4}) {
            PlaceDoor(c.code);
            ToggleDoor(4, cell);
            EXPECT_EQ(MapHit(4, 3), c.toggled) << c.code << " from row " << cell;
            EXPECT_EQ(MapHit(4, 4), c.toggled) << c.code << " from row " << cell;
            EXPECT_EQ(Picture(c.code), c.picture) << c.code;
            // Toggling twice restores the code (the picture is the one of that state).
            ToggleDoor(4, cell);
            EXPECT_EQ(MapHit(4, 3), c.code);
            EXPECT_EQ(MapHit(4, 4), c.code);
        }
    }
}

TEST_F(DoorsTest, ClosedDoorsStayShutWhenASwingCellIsTaken) {
    for (const DoorCase& c : doorCases) {
        bool closed = (c.code - DOORLEFTOPEN) % 4 >= 2;
        for (int blocker : {1, LADDERS, BRIDGE, DOORRIGHTOPEN}) {
            for (bool bottom : {false, true}) {
                PlaceDoor(c.code, blocker, bottom);
                ToggleDoor(4, 3);
                // Closing needs no free cells; opening needs both empty.
                EXPECT_EQ(MapHit(4, 3), closed ? c.code : c.toggled) << c.code << "/" << blocker;
                if (closed) {
                    EXPECT_EQ(Picture(c.code), (std::array<int, 4>{7, 7, 7, 7}));
                }
            }
        }
    }
}

TEST_F(DoorsTest, OtherCodesAndCellsOutsideAreLeftAlone) {
    PlaceDoor(DOORRIGHTCLOSED);
    for (int code : {0, 1, 6, 9, 18, 200}) {
        MapHit(7, 5) = code;
        ToggleDoor(7, 5);
        EXPECT_EQ(MapHit(7, 5), code);
    }
    for (auto [x, y] : {std::pair{-1, 3}, {10, 3}, {4, -1}, {4, 8}, {-5, -5}}) ToggleDoor(x, y);
    EXPECT_EQ(MapHit(4, 3), DOORRIGHTCLOSED);
    EXPECT_EQ(Picture(DOORRIGHTCLOSED), (std::array<int, 4>{7, 7, 7, 7}));
}

TEST_F(DoorsTest, OneCellDoorLeavesTheFloorBelowAlone) {
    // A closed right door ('g', 16) one cell high on a floor, its swing cells free.
    SetHitRows({"......", "......", "..g...", "###.##", "######"});
    ToggleDoor(2, 2);
    EXPECT_EQ(MapHit(2, 2), DOORRIGHTOPEN);
    EXPECT_EQ(MapHit(2, 3), 1);
    ToggleDoor(2, 2);
    EXPECT_EQ(MapHit(2, 2), DOORRIGHTCLOSED);
    EXPECT_EQ(MapHit(2, 3), 1);
}

TEST_F(DoorsTest, DoorAtTheMapEdgeNeverOpensAndWritesNothingOutside) {
    // Right door in the last column: its swing cells lie outside and read as solid.
    SetHitRows({"....", "...g", "...g", "...."});
    ToggleDoor(3, 1);
    EXPECT_EQ(MapHit(3, 1), DOORRIGHTCLOSED);
    MapHit(3, 1) = MapHit(3, 2) = DOORRIGHTOPEN;
    ToggleDoor(3, 2); // closes; its picture would lie outside the over layer
    EXPECT_EQ(MapHit(3, 1), DOORRIGHTCLOSED);
    EXPECT_EQ(MapHit(3, 2), DOORRIGHTCLOSED);
}

} // namespace
