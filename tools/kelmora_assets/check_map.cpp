// The map rules: sizes and borders, known hit codes, ladders, bridges, stairs and doors in the
// shapes the movement and door code expect, tiles that exist, the title screen's open band,
// spawn points with room to stand, and a map a fighter can walk around without getting stuck.
#include "kelmora/world/globals.h"
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/map_source.h"
#include "tools/kelmora_assets/tiles.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

namespace {

std::string At(int x, int y) {
    return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Cells that Inside rejects read as kSolid, so neighbour probes past the edge behave like walls.
uint8_t Code(const MapLayers& m, int x, int y) {
    return m.Inside(x, y) ? m.Hit(x, y) : static_cast<uint8_t>(kSolid);
}

// Counts failures of one rule, printing only the first few places.
struct Rule {
    Rule(Report& report, std::string what) : r(report), name(std::move(what)) {}
    Report& r;
    std::string name;
    // failures counts every call to Fail, but first collects only the first three places.
    int failures = 0;
    std::string first;
    void Fail(const std::string& where) {
        if (failures++ < 3) first += where;
    }
    // The single report entry is written when the Rule is destroyed. Entries therefore appear in
    // reverse order of declaration within a scope, and they contain only failures recorded before
    // that point.
    ~Rule() { r.Check(failures == 0, name + (failures ? ":" + first : "")); }
};

void CheckShape(const MapLayers& m, Report& r) {
    // The loops run from 0 to W and from 0 to H inclusive. For W = 100, the border columns are 0
    // to 2 and 97 to 100.
    r.Check(m.W <= 300 && m.H <= 100, "map within 300 x 100 cells");
    Rule codes(r, "hit codes are 0, 1 or 6 to 17");
    Rule border(r, "border columns 0-2, W-3..W and rows 0-2, H-3..H are solid");
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            uint8_t c = m.Hit(x, y);
            if (!(c == 0 || c == 1 || (c >= 6 && c <= 17))) codes.Fail(At(x, y));
            bool edge = x <= 2 || x >= m.W - 3 || y <= 2 || y >= m.H - 3;
            if (edge && c != kSolid) border.Fail(At(x, y));
        }
    // Tile 0 means no tile, so any non-zero over-layer value in row 0 or column 0 fails.
    Rule graphicEdge(r, "over layer row 0 and column 0 empty");
    for (int x = 0; x <= m.W; ++x)
        if (m.Over(x, 0)) graphicEdge.Fail(At(x, 0));
    for (int y = 0; y <= m.H; ++y)
        if (m.Over(0, y)) graphicEdge.Fail(At(0, y));
}

void CheckTiles(const MapLayers& m, const std::string& root, Report& r) {
    Picture set = ReadPicture(root + "/map/tileset.png");
    // Integer division drops any partial tiles at the right or bottom of the image. Tile t sits at
    // column t % perRow and row t / perRow; with 16 per row, tile 97 is at column 1, row 6.
    int perRow = set.width / TILE_SIZE, count = perRow * (set.height / TILE_SIZE);
    std::vector<bool> drawn(count, false);
    // A tile counts as drawn if any of its pixels has alpha of at least 128. The inner loops stop
    // at the first such pixel.
    for (int t = 0; t < count; ++t)
        for (int y = 0; y < TILE_SIZE && !drawn[t]; ++y)
            for (int x = 0; x < TILE_SIZE && !drawn[t]; ++x)
                drawn[t] = set.A((t % perRow) * TILE_SIZE + x, (t / perRow) * TILE_SIZE + y) >= 128;
    Rule tiles(r, "every tile the layers use exists in the tile set");
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y)
            for (uint8_t t : {m.Back(x, y), m.Over(x, y)})
                if (t && (t >= count || !drawn[t]))
                    tiles.Fail(At(x, y) + " tile " + std::to_string(t));
    Rule doors(r, "door tiles 97-102 and 113-118 are drawn");
    for (int t : {97, 98, 99, 100, 101, 102, 113, 114, 115, 116, 117, 118})
        if (t >= count || !drawn[t]) doors.Fail(" tile " + std::to_string(t));
}

void CheckLadders(const MapLayers& m, Report& r) {
    // Each ladder is found by its top cell, the one without a ladder above it, and then followed
    // down to its bottom. It must rest on solid ground and be at least three cells tall (bottom -
    // y >= 2). The row just below the top needs bridge or open cells on both sides, with at least
    // one bridge. The top row needs an open cell on one side. For example, a ladder from row 10 to
    // row 14 needs solid at row 15 and a bridge beside it in row 11.
    Rule rule(r, "ladders run from a floor up through a hatch in the upper floor's row and one "
                 "cell above");
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            if (m.Hit(x, y) != kLadders || Code(m, x, y - 1) == kLadders) continue;
            int bottom = y;
            while (Code(m, x, bottom + 1) == kLadders) ++bottom;
            bool floorBelow = Code(m, x, bottom + 1) == kSolid;
            // The floor it passes: a hatch of bridge cells beside it, a fighter being wider
            // than the ladder.
            uint8_t left = Code(m, x - 1, y + 1), right = Code(m, x + 1, y + 1);
            auto hatch = [](uint8_t c) { return c == kBridgeCode || c == kOpen; };
            bool throughFloor = bottom - y >= 2 && hatch(left) && hatch(right) &&
                                (left == kBridgeCode || right == kBridgeCode);
            bool exit = Code(m, x - 1, y) == kOpen || Code(m, x + 1, y) == kOpen;
            if (!floorBelow || !throughFloor || !exit) rule.Fail(At(x, y));
        }
}

void CheckBridges(const MapLayers& m, Report& r) {
    // Any bridge cell with a bridge directly above or below fails. Only the leftmost cell of each
    // run scans to the run's end. Both cells just past the run must be solid or ladder, and cells
    // outside the map count as solid.
    Rule rule(r, "bridges are one row thick between ledges (or a hatch's ladder) of the same row");
    for (int y = 0; y <= m.H; ++y)
        for (int x = 0; x <= m.W; ++x) {
            if (m.Hit(x, y) != kBridgeCode) continue;
            if (Code(m, x, y - 1) == kBridgeCode || Code(m, x, y + 1) == kBridgeCode)
                rule.Fail(At(x, y));
            if (Code(m, x - 1, y) != kBridgeCode) {
                int end = x;
                while (Code(m, end + 1, y) == kBridgeCode) ++end;
                auto holds = [&](uint8_t c) { return c == kSolid || c == kLadders; };
                if (!holds(Code(m, x - 1, y)) || !holds(Code(m, end + 1, y))) rule.Fail(At(x, y));
            }
        }
}

void CheckStairs(const MapLayers& m, Report& r) {
    Rule under(r, "solid under every stair cell");
    Rule slope(r, "stairs climb at 45 degrees onto a floor, with headroom");
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            uint8_t c = m.Hit(x, y);
            if (c != kStairsRightCode && c != kStairsLeftCode) continue;
            // kStairsRightCode climbs toward larger x, so the next cell up is (x + dir, y - 1) and
            // the cell below is (x - dir, y + 1). The two cells above every stair cell must not
            // block movement.
            int dir = c == kStairsRightCode ? 1 : -1;
            if (Code(m, x, y + 1) != kSolid) under.Fail(At(x, y));
            bool headroom =
                !BlocksMovement(Code(m, x, y - 1)) && !BlocksMovement(Code(m, x, y - 2));
            // Up the stairs: the next stair cell, or at the top a floor to step onto.
            uint8_t next = Code(m, x + dir, y - 1);
            bool up = next == c || (next == kOpen && Code(m, x + dir, y) == kSolid);
            // Down the stairs: the previous stair cell, or at the foot open floor (or a bridge).
            uint8_t prev = Code(m, x - dir, y + 1);
            // At the foot, the cell beside the stair on its own row must be open and the cell
            // under that must block movement. For dir = 1 at (x, y), that means (x - 1, y) is open
            // and (x - 1, y + 1) blocks.
            bool down = prev == c || (Code(m, x - dir, y) == kOpen && BlocksMovement(prev));
            if (!headroom || !up || !down) slope.Fail(At(x, y));
        }
}

void CheckDoors(const MapLayers& m, Report& r) {
    Rule pair(r, "doors are two cells of one code in a two-cell wall opening");
    Rule swing(r, "door swing cells are free");
    Rule apart(r, "no door beside or on top of another door of the same code");
    Rule columns(r, "doors lie within columns 3 to W-3 and meet an even row");
    Rule picture(r, "door pictures match the door's state");
    int count = 0;
    // y starts at 1, so the probe of the cell above stays on the map. A door is counted once, at
    // its top cell, which is the one whose upper neighbour has a different code.
    for (int x = 0; x <= m.W; ++x)
        for (int y = 1; y <= m.H; ++y) {
            uint8_t c = m.Hit(x, y);
            if (!IsDoor(c) || Code(m, x, y - 1) == c) continue;
            ++count;
            // The door is exactly two cells tall, with solid directly above its top and directly
            // below its bottom.
            if (Code(m, x, y + 1) != c || Code(m, x, y + 2) == c || Code(m, x, y - 1) != kSolid ||
                Code(m, x, y + 2) != kSolid)
                pair.Fail(At(x, y));
            int side = SwingsRight(c) ? 1 : -1;
            if (Code(m, x + side, y) != kOpen || Code(m, x + side, y + 1) != kOpen)
                swing.Fail(At(x, y));
            if (BlocksMovement(Code(m, x - side, y)) || BlocksMovement(Code(m, x - side, y + 1)))
                pair.Fail(At(x, y) + " (blocked behind)");
            // Scans three columns across rows y - 2 to y + 3 and skips the door's own two cells.
            // For a door at (10, 20), any cell of the same code in x 9 to 11 and y 18 to 23, other
            // than (10, 20) and (10, 21), fails.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -2; dy <= 3; ++dy)
                    if ((dx != 0 || dy < 0 || dy > 1) && Code(m, x + dx, y + dy) == c)
                        apart.Fail(At(x, y));
            if (x < 3 || x > m.W - 3 || (y % 2 != 0 && (y + 1) > m.H - 2)) columns.Fail(At(x, y));
            bool lock = c == kDoorLeftLocked || c == kDoorLeftUnlocked || c == kDoorRightLocked ||
                        c == kDoorRightUnlocked;
            // The over layer is read one column and one row further than the hit cell. Closed
            // doors need the closed top and bottom tiles, in the lock variant for the four lock
            // codes. Open doors need only the open top-left tile, and its column depends on the
            // swing side.
            if (!IsOpenDoor(c)) {
                if (m.Over(x + 1, y + 1) !=
                        (lock ? tiles::kLockClosedTop : tiles::kDoorClosedTop) ||
                    m.Over(x + 1, y + 2) !=
                        (lock ? tiles::kLockClosedBottom : tiles::kDoorClosedBottom))
                    picture.Fail(At(x, y));
            } else {
                int left = side > 0 ? x : x - 1;
                if (m.Over(left + 1, y + 1) !=
                    (lock ? tiles::kLockOpenTopLeft : tiles::kDoorOpenTopLeft))
                    picture.Fail(At(x, y));
            }
        }
    // count counts top cells, so it needs at least two doors.
    r.Check(count >= 2, "the map has doors");
}

void CheckExhaustBand(const MapLayers& m, Report& r) {
    // The title screen's ship exhaust is tested against the hit layer at screen positions.
    Rule rule(r, "hit cells x 3-43, y 11-19 open for the title screen's exhaust");
    // This covers 41 columns by 9 rows, and every one of those cells must be open.
    for (int x = 3; x <= 43; ++x)
        for (int y = 11; y <= 19; ++y)
            if (Code(m, x, y) != kOpen) rule.Fail(At(x, y));
}

// Reads characters.ini again and returns 0 when it yields no kinds.
float TallestSize(const std::string& root) {
    float tallest = 0;
    for (const Kind& k : ReadKinds(ReadText(root + "/DATA/characters.ini")))
        tallest = std::max(tallest, k.size);
    return tallest;
}

void CheckSpawns(const MapLayers& m, float tallest, Report& r) {
    int sides[2] = {0, 0};
    // For example, a tallest size of 1.5 gives 50 + 30 = 80 pixels on each side.
    const int reach = 50 + static_cast<int>(20 * tallest);
    Rule room(r, "spawn points stand on plain floor with two free cells across x +- " +
                     std::to_string(reach));
    Rule height(r, "spawn points stand about half the tallest fighter above their floor");
    for (const SpawnPoint& s : m.spawns) {
        // A spawn is counted on the left half when its pixel x is below half the map's width in
        // pixels.
        ++sides[s.x < m.W * TILE_SIZE / 2 ? 0 : 1];
        int floorRow = s.y / TILE_SIZE;
        while (floorRow <= m.H && Code(m, s.x / TILE_SIZE, floorRow) == kOpen) ++floorRow;
        std::string where = " at " + std::to_string(s.x) + ", " + std::to_string(s.y);
        // Every column the reach covers needs solid at the floor row and open cells in the two
        // rows above it.
        for (int x = (s.x - reach) / TILE_SIZE; x <= (s.x + reach) / TILE_SIZE; ++x)
            if (Code(m, x, floorRow) != kSolid || Code(m, x, floorRow - 1) != kOpen ||
                Code(m, x, floorRow - 2) != kOpen)
                room.Fail(where);
        float gap = floorRow * float{TILE_SIZE} - s.y;
        // With a tallest size of 1.5, the gap must be between 30 and 36 pixels.
        if (gap < 20 * tallest || gap > 20 * tallest + 6) height.Fail(where);
        if (s.x - 50 < 96 || s.x + 50 > m.W * TILE_SIZE - 96)
            room.Fail(where + " (too near the edge)");
    }
    r.Check(sides[0] >= 2 && sides[1] >= 2, "at least two spawn points on each half");
}

// Where a fighter can be: two free cells, and a floor, bridge, ladder or stair to hold it.
bool Free(const MapLayers& m, int x, int y) {
    // Doors count as free even when they block, so the walk treats every door as passable.
    return !BlocksMovement(Code(m, x, y)) || IsDoor(Code(m, x, y));
}

bool Stands(const MapLayers& m, int x, int y) {
    if (!Free(m, x, y) || !Free(m, x, y - 1)) return false;
    uint8_t c = Code(m, x, y), below = Code(m, x, y + 1);
    // A fighter is held by a ladder or stair cell it occupies, or by a bridge, ladder or blocking
    // non-door cell beneath it.
    return c == kLadders || c == kStairsRightCode || c == kStairsLeftCode || below == kBridgeCode ||
           below == kLadders || (BlocksMovement(below) && !IsDoor(below));
}

// Falls from a free cell to the place it lands; -1 when it never does.
int Land(const MapLayers& m, int x, int y) {
    // The scan starts at y itself, so a cell where a fighter already stands returns y. It gives up
    // at the first non-free cell or on reaching row H.
    for (; y < m.H; ++y) {
        if (!Free(m, x, y)) return -1;
        if (Stands(m, x, y)) return y;
    }
    return -1;
}

std::vector<std::pair<int, int>> Moves(const MapLayers& m, int x, int y) {
    std::vector<std::pair<int, int>> out;
    // Land returns -1 when nothing catches the fall, and those results are dropped here.
    auto add = [&](int nx, int ny) {
        if (ny >= 0) out.push_back({nx, ny});
    };
    for (int dx : {-1, 1}) {
        if (Free(m, x + dx, y) && Free(m, x + dx, y - 1)) add(x + dx, Land(m, x + dx, y));
        // A step of one cell, jumped or climbed on stairs.
        if (Free(m, x + dx, y - 1) && Free(m, x + dx, y - 2) && Free(m, x, y - 2) &&
            Stands(m, x + dx, y - 1))
            add(x + dx, y - 1);
    }
    uint8_t c = Code(m, x, y);
    // Climbing up needs the cell above to be free and able to hold the fighter. Moving down onto a
    // ladder below has no further test.
    if (c == kLadders && Free(m, x, y - 1) && Stands(m, x, y - 1)) add(x, y - 1);
    if (Code(m, x, y + 1) == kLadders) add(x, y + 1);
    // Dropping through a bridge starts the fall two rows down, below the bridge cell.
    if (Code(m, x, y + 1) == kBridgeCode) add(x, Land(m, x, y + 2));
    return out;
}

std::set<std::pair<int, int>> Reach(const MapLayers& m, std::pair<int, int> from, bool backward) {
    std::vector<std::pair<int, int>> cells;
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> reverse;
    // Backward search builds reversed edges from the moves of every standing cell, so it returns
    // the cells that can reach from. The start cell is always in the result.
    if (backward)
        for (int x = 0; x <= m.W; ++x)
            for (int y = 0; y <= m.H; ++y)
                if (Stands(m, x, y))
                    for (auto to : Moves(m, x, y)) reverse[to].push_back({x, y});
    std::set<std::pair<int, int>> seen = {from};
    std::deque<std::pair<int, int>> queue = {from};
    while (!queue.empty()) {
        auto cur = queue.front();
        queue.pop_front();
        // reverse[cur] adds an empty entry for cells with no incoming moves, and that entry yields
        // no neighbours.
        for (auto next : backward ? reverse[cur] : Moves(m, cur.first, cur.second))
            if (seen.insert(next).second) queue.push_back(next);
    }
    return seen;
}

void CheckWalkable(const MapLayers& m, Report& r) {
    if (m.spawns.empty()) return;
    // A spawn's cell is where a fall from its cell would land; the row is -1 when the fall lands
    // nowhere.
    auto cellOf = [&](const SpawnPoint& s) {
        return std::make_pair(s.x / TILE_SIZE, Land(m, s.x / TILE_SIZE, s.y / TILE_SIZE));
    };
    auto start = cellOf(m.spawns[0]);
    auto forward = Reach(m, start, false), back = Reach(m, start, true);
    Rule spawns(r, "every spawn point reaches every other");
    // Each spawn must be able to reach the first spawn and be reached from it, which links every
    // pair through it.
    for (const SpawnPoint& s : m.spawns)
        if (!forward.count(cellOf(s)) || !back.count(cellOf(s)))
            spawns.Fail(At(s.x / TILE_SIZE, s.y / TILE_SIZE));
    Rule traps(
        r, "no place a fighter can reach but not leave (height changes need stairs or ladders)");
    for (auto cell : forward)
        if (!back.count(cell)) traps.Fail(At(cell.first, cell.second));
    Rule unused(r, "every place to stand can be reached");
    // Only cells away from the three-cell border are checked, and ladder cells are left out.
    for (int x = 3; x < m.W - 3; ++x)
        for (int y = 3; y < m.H - 3; ++y)
            if (Stands(m, x, y) && Code(m, x, y) != kLadders && !forward.count({x, y}))
                unused.Fail(At(x, y));
}

} // namespace

// Errors from ReadMapFiles, or from reading the tile set inside CheckTiles, are not caught and
// leave CheckMap. Each check only reads m, and each writes its own report entries.
void CheckMap(const std::string& root, Report& r) {
    MapLayers m = ReadMapFiles(root + "/map");
    CheckShape(m, r);
    CheckTiles(m, root, r);
    CheckLadders(m, r);
    CheckBridges(m, r);
    CheckStairs(m, r);
    CheckDoors(m, r);
    CheckExhaustBand(m, r);
    CheckSpawns(m, TallestSize(root), r);
    CheckWalkable(m, r);
}
