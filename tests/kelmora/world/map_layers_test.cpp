/*
 * Tests loading a map folder: MapFolder writes the back, over and hit layers and the spawn file,
 * LoadTestMap reads them into MapBack, MapOver, MapHit and SpawnPointList, and a damaged or
 * missing file ends in a FatalError whose message names that file. Loading also toggles the doors
 * on passes over the hit layer and builds the shadow lines, both read back by the last tests. A
 * layer of width W and height H holds cells 0 to W by 0 to H, so each dimension has one more cell
 * than its number.
 */
#include "world_fixture.h"

namespace {

class MapLayersTest : public WorldTest {};

TEST_F(MapLayersTest, LayersReadColumnByColumnFromTheirOwnFiles) {
    MapFolder folder("column_order");
    // Back file: W = 2, H = 1, then exactly 6 bytes for (0,0) (0,1) (1,0) (1,1) (2,0) (2,1).
    folder.WriteMap(
        2, 1, [](int x, int y) { return 1 + x * 2 + y; },
        [](int x, int y) { return 50 + x * 2 + y; },
        [](int x, int y) { return x == 1 && y == 1 ? 6 : 0; });
    LoadTestMap();
    EXPECT_EQ(MapWidth, 2);
    EXPECT_EQ(MapHeight, 1);
    int expected = 1;
    // W = 2 and H = 1 give 3 x 2 cells, and the bytes fill y fastest within each column, so
    // expected counts 1 to 6 in file order.
    for (int x = 0; x <= 2; x++)
        for (int y = 0; y <= 1; y++, expected++) {
            EXPECT_EQ(MapBack(x, y), expected) << x << "," << y;
            EXPECT_EQ(MapOver(x, y), expected + 49) << x << "," << y;
        }
    // The second argument names the hit file, the third the over file.
    EXPECT_EQ(MapHit(1, 1), LADDERS);
    EXPECT_EQ(MapHit(0, 0), 0);
}

TEST_F(MapLayersTest, ShortLayerFileLeavesTheMissingCellsEmpty) {
    MapFolder folder("short_layer");
    folder.WriteMap(
        2, 1, [](int, int) { return 0; }, [](int, int) { return 0; }, [](int, int) { return 0; });
    // Three bytes overwrite the hit file: with two cells per column they fill (0,0), (0,1) and
    // (1,0), so (1,0) reads 1 and every later cell stays 0.
    folder.Write("hit.txt", {1, 1, 1});
    LoadTestMap();
    EXPECT_EQ(MapHit(1, 0), 1);
    EXPECT_EQ(MapHit(1, 1), 0);
    EXPECT_EQ(MapHit(2, 1), 0);
}

TEST_F(MapLayersTest, SpawnPointsInFileOrderWithAPartialLastRecord) {
    MapFolder folder("spawns");
    std::vector<uint8_t> spawns;
    // Each record is two 4-byte integers, x then y, least significant byte first: the partial
    // record's 0x34, 0x12 read as 0x1234, its missing high bytes taken as zero.
    for (int32_t v : {100, 200, -5, 70000}) {
        auto b = MapFolder::Int(v);
        spawns.insert(spawns.end(), b.begin(), b.end());
    }
    // A third record of 6 bytes: x whole, y only its two low bytes.
    for (uint8_t b : {0x10, 0, 0, 0, 0x34, 0x12}) spawns.push_back(b);
    folder.WriteMap(
        3, 3, [](int, int) { return 0; }, [](int, int) { return 0; }, [](int, int) { return 0; },
        spawns);
    LoadTestMap();
    auto points = SpawnPointList.ToVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0]->x, 100);
    EXPECT_EQ(points[0]->y, 200);
    EXPECT_EQ(points[1]->x, -5);
    EXPECT_EQ(points[1]->y, 70000);
    EXPECT_EQ(points[2]->x, 0x10);
    EXPECT_EQ(points[2]->y, 0x1234);
}

TEST_F(MapLayersTest, EmptySpawnFileAndReloadingReplaceTheList) {
    MapFolder folder("no_spawns");
    auto zero = [](int, int) { return 0; };
    // Four bytes are only half a record and still give one point; the second write has no spawn
    // bytes, and reloading leaves the list empty instead of keeping that point.
    folder.WriteMap(3, 3, zero, zero, zero, MapFolder::Int(1));
    LoadTestMap();
    EXPECT_EQ(SpawnPointList.Count(), 1);
    folder.WriteMap(3, 3, zero, zero, zero);
    LoadTestMap();
    EXPECT_TRUE(SpawnPointList.Empty());
}

// One spawn point per cell of the largest map at most: a file of more is damaged.
TEST_F(MapLayersTest, SpawnFilesOfMorePointsThanCellsStopNamingTheFile) {
    MapFolder folder("too_many_spawns");
    auto zero = [](int, int) { return 0; };
    // At 8 bytes a record, cells * 8 bytes is exactly the limit and loads; one byte more begins a
    // partial record, which counts as a point and makes one too many.
    const size_t cells = (MAXMAPWIDTH + 1) * (MAXMAPHEIGHT + 1);
    folder.WriteMap(3, 3, zero, zero, zero, std::vector<uint8_t>(cells * 8, 0));
    EXPECT_EQ(LoadTestMap(), 0);
    EXPECT_EQ(SpawnPointList.Count(), static_cast<int>(cells));
    folder.WriteMap(3, 3, zero, zero, zero, std::vector<uint8_t>(cells * 8 + 1, 0));
    try {
        LoadTestMap();
        ADD_FAILURE() << "loaded";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("spawnpoints.txt"), std::string::npos) << e.what();
    }
}

// A fighter is placed up to 50 pixels beside its spawn point: a point at the ends of the
// integers overflowed that sum. Points off the map still load.
TEST_F(MapLayersTest, SpawnPointsFarBeyondAnyMapStopNamingTheFile) {
    MapFolder folder("far_spawns");
    auto zero = [](int, int) { return 0; };
    const struct {
        int32_t x, y;
        bool loads;
    } cases[] = {
        {1000000, -1000000, true},     {-1000000, 1000000, true}, {1000001, 0, false},
        {0, -1000001, false},          {INT32_MAX, 100, false},   {100, INT32_MIN, false},
        {INT32_MIN, INT32_MAX, false},
    };
    // Coordinates up to 1000000 in magnitude load, 1000001 either way stops, and the message must
    // hold the point written as (x, y).
    for (const auto& c : cases) {
        // Each file holds (64, 64) and then the case's point, so Last() is the case's point
        // whenever the file loads.
        std::vector<uint8_t> spawns = MapFolder::Int(64);
        for (int32_t v : {64, c.x, c.y}) {
            const auto b = MapFolder::Int(v);
            spawns.insert(spawns.end(), b.begin(), b.end());
        }
        folder.WriteMap(3, 3, zero, zero, zero, spawns);
        const std::string at = std::to_string(c.x) + ", " + std::to_string(c.y);
        try {
            LoadTestMap();
            EXPECT_TRUE(c.loads) << at;
            EXPECT_EQ(SpawnPointList.Last()->x, c.x) << at;
        } catch (const FatalError& e) {
            EXPECT_FALSE(c.loads) << at << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("spawnpoints.txt"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("(" + at + ")"), std::string::npos) << e.what();
        }
    }
}

struct BadMap {
    const char* name;
    int32_t w, h;
    uint8_t backTile, overTile;
    const char* file; // the file the message must name
};

TEST_F(MapLayersTest, BadMapFilesStopWithAMessageNamingTheFile) {
    const BadMap cases[] = {
        {"too_wide", 301, 10, 0, 0, "back.txt"},   {"too_high", 10, 101, 0, 0, "back.txt"},
        {"no_width", 0, 10, 0, 0, "back.txt"},     {"negative", 10, -1, 0, 0, "back.txt"},
        {"back_tile", 10, 10, 200, 0, "back.txt"}, {"over_tile", 10, 10, 0, 200, "over.txt"},
    };
    // With 200 tiles the last index is 199, so 200 at cell (3, 4) is out of range; widths above
    // 300, heights above 100, a zero width and a negative height are refused, all naming back.txt
    // except the bad over tile.
    TileCount = 200; // tiles 0..199
    for (const BadMap& c : cases) {
        MapFolder folder(c.name);
        folder.WriteMap(
            c.w, c.h, [&](int x, int y) { return x == 3 && y == 4 ? c.backTile : 0; },
            [&](int x, int y) { return x == 3 && y == 4 ? c.overTile : 0; },
            [](int, int) { return 0; });
        try {
            LoadTestMap();
            ADD_FAILURE() << c.name << " loaded";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

TEST_F(MapLayersTest, LargestMapAndLastTileLoad) {
    MapFolder folder("largest");
    TileCount = 200;
    auto zero = [](int, int) { return 0; };
    folder.WriteMap(
        300, 100, [](int x, int) { return x == 5 ? 199 : 0; }, zero, zero);
    LoadTestMap();
    // The largest size, 300 x 100, loads with tile 199 in every row of column 5, the last row 100
    // included.
    EXPECT_EQ(MapBack(5, 100), 199);
}

TEST_F(MapLayersTest, MissingFilesStopNamingTheFile) {
    for (const char* missing : {"back.txt", "over.txt", "hit.txt", "spawnpoints.txt"}) {
        MapFolder folder(std::string("missing_") + missing);
        auto zero = [](int, int) { return 0; };
        folder.WriteMap(3, 3, zero, zero, zero);
        // All four files are written first and one is removed after, so only that file is missing
        // and the message must name it.
        std::filesystem::remove(std::filesystem::path("map") / missing);
        try {
            LoadTestMap();
            ADD_FAILURE() << missing << " not missed";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

TEST_F(MapLayersTest, DoorsNeedTheirTilesInTheTileSet) {
    MapFolder folder("door_tiles");
    TileSetName = "map\\tileset.png";
    // The closed door (code 16) needs the door picture tiles, which reach 118 in the doors tests:
    // 100 tiles throw, 119 tiles (0 to 118) load.
    TileCount = 100;
    auto zero = [](int, int) { return 0; };
    folder.WriteMap(8, 8, zero, zero,
                    [](int x, int y) { return x == 4 && y >= 3 && y <= 4 ? 16 : 0; });
    EXPECT_THROW(LoadTestMap(), FatalError);
    TileCount = 119;
    EXPECT_EQ(LoadTestMap(), 0);
}

TEST_F(MapLayersTest, HitLayerOutsideReadsSolidAndIgnoresWrites) {
    SetHitRows({"...", "...", "..."});
    // Any cell outside 0 to 2 on either axis, however far out, reads code 1 and blocks, and
    // writing there changes nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {-100000, 5}, {7, 1 << 30}}) {
        EXPECT_EQ(HitCode(x, y), 1) << x << "," << y;
        EXPECT_EQ(HitBlocking(x, y, 0), 1);
        SetHitCode(x, y, 0); // no effect, no crash
    }
    // 300 & 0xff is 44.
    SetHitCode(2, 2, 300); // a byte keeps the low 8 bits
    EXPECT_EQ(HitCode(2, 2), 300 & 0xff);
}

TEST_F(MapLayersTest, HitCodesBlockAsTheirTableSays) {
    SetHitRows({std::string(256, '.')});
    for (int code = 0; code < 256; code++) MapHit(code, 0) = code;
    for (int code = 0; code < 256; code++) {
        // Only codes 0, 6, 8 to 11, 14 and 15 pass; BRIDGE returns the third argument, here 5, and
        // every other code, closed doors such as 16 among them, returns 1.
        bool passable = code == 0 || code == 6 || code == 8 || code == 9 || code == 10 ||
                        code == 11 || code == 14 || code == 15;
        int expected = code == BRIDGE ? 5 : (passable ? 0 : 1);
        EXPECT_EQ(HitBlocking(code, 0, 5), expected) << "code " << code;
    }
}

TEST_F(MapLayersTest, DoorPassesVisitEvenRowsInsideTheBorder) {
    MapFolder folder("door_passes");
    // 12 x 10 map (W = 11, H = 9), doors as (column, top row, code, swing blocked):
    struct Door {
        int x, top, code;
        bool blocked;
    };
    const Door doors[] = {
        {3, 2, DOORRIGHTOPEN, false},   // open, free: open again after two passes
        {6, 2, DOORRIGHTOPEN, true},    // open, swing cell holds a ladder: ends closed
        {9, 3, DOORLEFTCLOSED, false},  // top on an odd row: reached through its bottom cell
        {1, 4, DOORRIGHTCLOSED, false}, // column 1: never visited
        {4, 6, DOORLEFTUNLOCKED, false},
        {10, 2, DOORRIGHTCLOSED, false}, // column MapWidth - 1: never visited
        {5, 8, DOORLEFTCLOSED, false},   // rows MapHeight - 1 and MapHeight: never visited
    };
    // Each visited door is toggled once per pass, twice in all: an open door with free swing cells
    // closes and opens again, while one whose swing cell holds the ladder closes on the first
    // toggle and cannot open on the second.
    auto hit = [&](int x, int y) -> int {
        for (const Door& d : doors) {
            if (x == d.x && (y == d.top || y == d.top + 1)) return d.code;
            if (d.blocked && x == d.x + 1 && y == d.top + 1) return LADDERS;
        }
        return 0;
    };
    auto zero = [](int, int) { return 0; };
    folder.WriteMap(
        11, 9, zero, [](int, int) { return 5; }, hit);
    LoadTestMap();
    EXPECT_EQ(MapHit(3, 2), DOORRIGHTOPEN);
    EXPECT_EQ(MapHit(3, 3), DOORRIGHTOPEN);
    // The over layer sits one cell right and down of the hit layer, so over (4, 3) belongs to hit
    // cell (3, 2); the over file holds 5 everywhere, so any other value was written by a toggle.
    EXPECT_EQ(MapOver(4, 3), 98); // the pass rewrote the picture
    EXPECT_EQ(MapOver(5, 4), 115);
    EXPECT_EQ(MapHit(6, 2), DOORRIGHTCLOSED);
    EXPECT_EQ(MapHit(6, 3), DOORRIGHTCLOSED);
    EXPECT_EQ(MapOver(7, 3), 97);
    EXPECT_EQ(MapHit(9, 3), DOORLEFTCLOSED);
    EXPECT_EQ(MapOver(10, 4), 97);       // toggled twice: closed as in the file, picture written
    EXPECT_EQ(MapOver(1 + 1, 4 + 1), 5); // column 1: untouched
    EXPECT_EQ(MapOver(10 + 1, 2 + 1), 5);
    EXPECT_EQ(MapOver(5 + 1, 8 + 1), 5);
    EXPECT_EQ(MapHit(4, 6), DOORLEFTUNLOCKED);
    EXPECT_EQ(MapOver(5, 7), 102);
    EXPECT_EQ(MapOver(4, 7), 101);
}

TEST_F(MapLayersTest, ShadowLinesSeeDoorsInTheirOtherState) {
    MapFolder folder("door_shadows");
    // A closed door (16) in column 4, rows 4-5: open while the lines are built, so it makes no
    // segments of its own; an open door (14) in column 8 is closed then and outlined.
    auto hit = [](int x, int y) -> int {
        if (x == 4 && (y == 4 || y == 5)) return DOORRIGHTCLOSED;
        if (x == 8 && (y == 4 || y == 5)) return DOORRIGHTOPEN;
        return 0;
    };
    auto zero = [](int, int) { return 0; };
    folder.WriteMap(11, 9, zero, zero, hit);
    LoadTestMap();
    EXPECT_EQ(MapHit(4, 4), DOORRIGHTCLOSED);
    EXPECT_EQ(MapHit(8, 4), DOORRIGHTOPEN);
    std::vector<std::array<int, 4>> lines;
    for (auto s : shadowlineList.Each()) lines.push_back({s->x, s->y, s->x2, s->y2});
    const std::vector<std::array<int, 4>> expected = {
        {256, 128, 256, 192}, {288, 128, 288, 192}, {256, 128, 288, 128}, {256, 192, 288, 192}};
    EXPECT_EQ(lines, expected);
}

} // namespace
