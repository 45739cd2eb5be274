/*
 * Turns the text map source into the game's hit, over and back byte layers and spawn list, and
 * reads the written files back. CompileMap splits the source into [hit] and [back] grids, turns
 * each hit character into a collision code through HitLegend and collects the 'S' cells as spawn
 * points. The over layer (walls with edge masks, ladders, bridges, stairs and door pictures) and
 * the back layer are then derived from those codes, each graphic cell sitting one cell right and
 * down of its hit cell. BackFileBytes and SpawnFileBytes give the file contents, and ReadMapFiles
 * parses them with size checks.
 */
#include "tools/kelmora_assets/map_source.h"

#include "kelmora/world/globals.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/noise.h"
#include "tools/kelmora_assets/tiles.h"

#include <cmath>
#include <map>
#include <stdexcept>

// Door codes form one run from kDoorLeftOpen to kDoorRightLocked, with the right-swinging codes
// from kDoorRightOpen to its end; IsDoor and SwingsRight both rely on that order.
bool IsDoor(uint8_t code) {
    return code >= kDoorLeftOpen && code <= kDoorRightLocked;
}
bool IsOpenDoor(uint8_t code) {
    return code == kDoorLeftOpen || code == kDoorLeftUnlocked || code == kDoorRightOpen ||
           code == kDoorRightUnlocked;
}
bool SwingsRight(uint8_t code) {
    return code >= kDoorRightOpen && code <= kDoorRightLocked;
}
// Only the codes listed here let a fighter through; every other code blocks.
bool BlocksMovement(uint8_t code) {
    switch (code) {
    case 0:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 15:
        return false;
    default:
        return true;
    }
}

namespace {

struct Grid {
    std::vector<std::string> rows;
    // Gives '\0' above, below or past the end of a short row instead of reading outside the
    // strings.
    char At(int x, int y) const {
        if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 ||
            x >= static_cast<int>(rows[y].size()))
            return '\0';
        return rows[y][x];
    }
};

// 'S' is plain open floor here; CompileMap picks spawn points from the grid characters. '#' and
// 'X' share a code and differ only in the wall art PlaceOverTiles chooses.
const std::map<char, uint8_t>& HitLegend() {
    static const std::map<char, uint8_t> legend = {{'.', kOpen},
                                                   {'S', kOpen},
                                                   {'#', kSolid},
                                                   {'X', kSolid},
                                                   {'H', kLadders},
                                                   {'=', kBridgeCode},
                                                   {'/', kStairsRightCode},
                                                   {'\\', kStairsLeftCode},
                                                   {'(', kDoorLeftOpen},
                                                   {')', kDoorRightOpen},
                                                   {'<', kDoorLeftClosed},
                                                   {'>', kDoorRightClosed},
                                                   {'{', kDoorLeftLocked},
                                                   {'}', kDoorRightLocked},
                                                   {'[', kDoorLeftUnlocked},
                                                   {']', kDoorRightUnlocked}};
    return legend;
}

// Sections of the source: lines before the first "[...]" line are the legend and notes.
std::map<std::string, Grid> ReadSections(const std::string& source) {
    std::map<std::string, Grid> sections;
    std::string current;
    for (const std::string& line : SplitLines(source)) {
        // A header is a whole line starting with '[' and ending with ']'; a repeated header
        // appends more rows to the same grid.
        if (!line.empty() && line[0] == '[' && line.back() == ']') {
            current = line;
            // Makes the entry even when no rows follow, so an empty section still counts as
            // present.
            sections[current];
        } else if (!current.empty()) {
            sections[current].rows.push_back(line);
        }
    }
    for (const char* name : {"[hit]", "[back]"})
        if (!sections.count(name)) throw std::runtime_error(std::string("map source: no ") + name);
    return sections;
}

// Outside the map counts as wall, so walls on the border show no open edge toward it; bridges and
// doors block movement but are not drawn as wall.
bool SolidForArt(const MapLayers& m, int x, int y) {
    if (!m.Inside(x, y)) return true;
    uint8_t c = m.Hit(x, y);
    return BlocksMovement(c) && c != kBridgeCode && !IsDoor(c);
}

// Whether the neighbour (nx, ny) of a solid cell joins it without a visible edge: solid cells,
// and stair cells whose solid triangle touches the shared side.
bool Joins(const MapLayers& m, int nx, int ny, int dx, int dy) {
    if (SolidForArt(m, nx, ny)) return true;
    uint8_t c = m.Hit(nx, ny);
    // Example: a wall at (5, 3) with a '/' cell at (4, 3) is asked with dx -1; that triangle fills
    // its right side, which touches the wall, so the wall shows no left edge.
    if (c == kStairsRightCode) return dy < 0 || dx < 0; // triangle fills its bottom and right
    if (c == kStairsLeftCode) return dy < 0 || dx > 0;  // triangle fills its bottom and left
    return false;
}

// Each side that does not join adds its bit, and the sum is added to the wall's base tile; a wall
// open above and to the left uses base + kOpenAbove + kOpenLeft.
int EdgeMask(const MapLayers& m, int x, int y) {
    int mask = 0;
    if (!Joins(m, x, y - 1, 0, -1)) mask |= tiles::kOpenAbove;
    if (!Joins(m, x + 1, y, 1, 0)) mask |= tiles::kOpenRight;
    if (!Joins(m, x, y + 1, 0, 1)) mask |= tiles::kOpenBelow;
    if (!Joins(m, x - 1, y, -1, 0)) mask |= tiles::kOpenLeft;
    return mask;
}

// The graphic cell over hit cell (x, y) is (x + 1, y + 1); the last column and row of the hit
// layer have none.
void PutGraphic(MapLayers& m, std::vector<uint8_t>& layer, int x, int y, int tile) {
    if (x + 1 > m.W || y + 1 > m.H) return;
    layer[m.Index(x + 1, y + 1)] = static_cast<uint8_t>(tile);
}

void PlaceDoorPicture(MapLayers& m, int x, int y) {
    uint8_t code = m.Hit(x, y);
    bool lockable = code == kDoorLeftLocked || code == kDoorLeftUnlocked ||
                    code == kDoorRightLocked || code == kDoorRightUnlocked;
    // Doors are two cells tall; a closed one is drawn in the single column at x, top at y and
    // bottom at y + 1.
    if (!IsOpenDoor(code)) {
        PutGraphic(m, m.over, x, y, lockable ? tiles::kLockClosedTop : tiles::kDoorClosedTop);
        PutGraphic(m, m.over, x, y + 1,
                   lockable ? tiles::kLockClosedBottom : tiles::kDoorClosedBottom);
        return;
    }
    // An open door's picture is two cells wide: a right-swinging door covers x and x + 1, a
    // left-swinging one x - 1 and x.
    int left = SwingsRight(code) ? x : x - 1;
    PutGraphic(m, m.over, left, y, lockable ? tiles::kLockOpenTopLeft : tiles::kDoorOpenTopLeft);
    PutGraphic(m, m.over, left + 1, y,
               lockable ? tiles::kLockOpenTopRight : tiles::kDoorOpenTopRight);
    PutGraphic(m, m.over, left, y + 1,
               lockable ? tiles::kLockOpenBottomLeft : tiles::kDoorOpenBottomLeft);
    PutGraphic(m, m.over, left + 1, y + 1,
               lockable ? tiles::kLockOpenBottomRight : tiles::kDoorOpenBottomRight);
}

// A cell beside a door on the side it swings to: the door's picture covers it when open.
bool InDoorSwing(const MapLayers& m, int x, int y) {
    // True when the door on the left swings right or the door on the right swings left, since
    // either opens over this cell.
    if (m.Inside(x - 1, y) && IsDoor(m.Hit(x - 1, y)) && SwingsRight(m.Hit(x - 1, y))) return true;
    return m.Inside(x + 1, y) && IsDoor(m.Hit(x + 1, y)) && !SwingsRight(m.Hit(x + 1, y));
}

uint8_t HitOr(const MapLayers& m, int x, int y, uint8_t outside) {
    return m.Inside(x, y) ? m.Hit(x, y) : outside;
}

void PlaceOverTiles(MapLayers& m, const Grid& hitGrid) {
    // Every hit cell is visited; PutGraphic drops any whose graphic cell would fall off the layer.
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            uint8_t c = m.Hit(x, y);
            char ch = hitGrid.At(x, y);
            if (c == kSolid) {
                int base = ch == 'X' ? tiles::kHull : tiles::kStructure;
                PutGraphic(m, m.over, x, y, base + EdgeMask(m, x, y));
            } else if (c == kLadders) {
                // A ladder's top tile goes on the first ladder cell of a run, where the cell above
                // is not ladder or lies outside.
                bool top = !m.Inside(x, y - 1) || m.Hit(x, y - 1) != kLadders;
                PutGraphic(m, m.over, x, y, top ? tiles::kLadderTop : tiles::kLadder);
            } else if (c == kBridgeCode) {
                // The end posts stand on the ledges (a hatch's bridge has a ladder on one side).
                bool leftEnd = HitOr(m, x - 1, y, kSolid) == kSolid;
                // Outside the map counts as wall here, so a bridge touching the border gets an end
                // post.
                bool rightEnd = HitOr(m, x + 1, y, kSolid) == kSolid;
                PutGraphic(m, m.over, x, y,
                           leftEnd    ? tiles::kBridgeLeftEnd
                           : rightEnd ? tiles::kBridgeRightEnd
                                      : tiles::kBridge);
                // A railing goes in the open cell above the bridge unless an open door's picture
                // would swing over it.
                if (y > 0 && m.Hit(x, y - 1) == kOpen && !InDoorSwing(m, x, y - 1))
                    PutGraphic(m, m.over, x, y - 1, tiles::kRailing);
            } else if (c == kStairsRightCode) {
                PutGraphic(m, m.over, x, y, tiles::kStairsRight);
            } else if (c == kStairsLeftCode) {
                PutGraphic(m, m.over, x, y, tiles::kStairsLeft);
            }
        }
    // Doors come in a second pass so their pictures overwrite any earlier tiles; only the top cell
    // of a door, where the cell above has a different code, places the picture.
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y)
            if (IsDoor(m.Hit(x, y)) && (y == 0 || m.Hit(x, y - 1) != m.Hit(x, y)))
                PlaceDoorPicture(m, x, y);
}

// The back tile for hit cell (x, y): rooms get a light strip under their ceiling and mostly
// plain panels, now and then a vented, lit or instrumented one.
int BackTile(const Grid& back, const MapLayers& m, int x, int y) {
    switch (back.At(x, y)) {
    case '#': {
        // A passable cell right under solid wall gets the ceiling light strip.
        if (y > 0 && m.Hit(x, y - 1) == kSolid && !BlocksMovement(m.Hit(x, y)))
            return tiles::kPanelCeiling;
        // The hash of the cell with seed 7 fixes each panel, so runs agree; about 84% are plain,
        // 7% the first variant, 5% the second and 4% the third.
        float h = Hash2(x, y, 7u);
        if (h < 0.84f) return tiles::kPanel;
        if (h < 0.91f) return tiles::kPanel + 1;
        if (h < 0.96f) return tiles::kPanel + 2;
        return tiles::kPanel + 3;
    }
    case 'w':
        return tiles::kWindow;
    case 's':
        return tiles::kScreen;
    case 'b':
        // The topmost 'b' of a column gets the barrier's top tile.
        return back.At(x, y - 1) == 'b' ? tiles::kBarrier : tiles::kBarrierTop;
    case 'g':
        return tiles::kGirder;
    case 'p':
        return tiles::kPylon;
    default:
        return 0;
    }
}

} // namespace

MapLayers CompileMap(const std::string& source, float tallestSize) {
    std::map<std::string, Grid> sections = ReadSections(source);
    const Grid& hitGrid = sections["[hit]"];
    const Grid& backGrid = sections["[back]"];
    if (hitGrid.rows.empty()) throw std::runtime_error("map source: empty [hit] grid");
    MapLayers m;
    // W and H are the last indices, not counts: a grid of 40 columns by 20 rows gives W 39 and H
    // 19.
    m.W = static_cast<int>(hitGrid.rows[0].size()) - 1;
    m.H = static_cast<int>(hitGrid.rows.size()) - 1;
    // The back grid must match the hit grid in height and in the width of every row.
    for (const Grid* g : {&hitGrid, &backGrid}) {
        if (static_cast<int>(g->rows.size()) != m.H + 1)
            throw std::runtime_error("map source: grids differ in height");
        for (size_t y = 0; y < g->rows.size(); ++y)
            if (static_cast<int>(g->rows[y].size()) != m.W + 1)
                throw std::runtime_error("map source: row " + std::to_string(y) +
                                         " has another width");
    }
    size_t cells = static_cast<size_t>(m.W + 1) * (m.H + 1);
    m.back.assign(cells, 0);
    m.over.assign(cells, 0);
    m.hit.assign(cells, 0);
    const auto& legend = HitLegend();
    // Example: a tallest size of 1.2 gives ceil(24) + 2, a gap of 26 pixels between the floor and
    // the spawn point.
    int floorGap = static_cast<int>(std::ceil(20.0f * tallestSize)) + 2;
    for (int y = 0; y <= m.H; ++y)
        for (int x = 0; x <= m.W; ++x) {
            // The width checks above keep every x, y inside the grid, so At never returns '\0'
            // here, and any other character not in the legend stops the compile.
            char ch = hitGrid.At(x, y);
            auto it = legend.find(ch);
            if (it == legend.end())
                throw std::runtime_error("map source: unknown character '" + std::string(1, ch) +
                                         "' at x " + std::to_string(x) + ", y " +
                                         std::to_string(y));
            m.hit[m.Index(x, y)] = it->second;
        }
    // Spawn points: left half first, each side from the top.
    for (int side = 0; side < 2; ++side)
        for (int y = 0; y <= m.H; ++y)
            for (int x = 0; x <= m.W; ++x) {
                if (hitGrid.At(x, y) != 'S') continue;
                int px = x * TILE_SIZE + 16;
                if ((px < m.W * TILE_SIZE / 2 ? 0 : 1) != side) continue;
                // x is 16 pixels into the cell; y is the bottom of the cell minus the floor gap.
                m.spawns.push_back({px, (y + 1) * TILE_SIZE - floorGap});
            }
    // The over and back tiles come after the hit layer is filled, because both read neighbouring
    // hit codes.
    PlaceOverTiles(m, hitGrid);
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) PutGraphic(m, m.back, x, y, BackTile(backGrid, m, x, y));
    return m;
}

std::vector<uint8_t> BackFileBytes(const MapLayers& m) {
    std::vector<uint8_t> out;
    // back.txt holds W and H as 32-bit integers followed by the back layer; over.txt and hit.txt
    // hold their raw layers with no header.
    PutInt32(out, m.W);
    PutInt32(out, m.H);
    out.insert(out.end(), m.back.begin(), m.back.end());
    return out;
}

std::vector<uint8_t> SpawnFileBytes(const MapLayers& m) {
    std::vector<uint8_t> out;
    // Eight bytes per spawn point, x then y, with no count; the reader takes the count from the
    // file length.
    for (const SpawnPoint& s : m.spawns) {
        PutInt32(out, s.x);
        PutInt32(out, s.y);
    }
    return out;
}

MapLayers ReadMapFiles(const std::string& folder) {
    MapLayers m;
    std::vector<uint8_t> back = ReadBytes(folder + "/back.txt");
    if (back.size() < 8) throw std::runtime_error(folder + "/back.txt: no header");
    m.W = GetInt32(back, 0);
    m.H = GetInt32(back, 4);
    // W must lie from 6 to 300 and H from 6 to 100.
    if (m.W < 6 || m.H < 6 || m.W > 300 || m.H > 100)
        throw std::runtime_error(folder + "/back.txt: map size out of range");
    size_t cells = static_cast<size_t>(m.W + 1) * (m.H + 1);
    // Example: W 39 and H 19 give 40 × 20 = 800 cells, so back.txt must be exactly 808 bytes.
    if (back.size() != 8 + cells) throw std::runtime_error(folder + "/back.txt: wrong length");
    m.back.assign(back.begin() + 8, back.end());
    m.over = ReadBytes(folder + "/over.txt");
    m.hit = ReadBytes(folder + "/hit.txt");
    if (m.over.size() != cells) throw std::runtime_error(folder + "/over.txt: wrong length");
    if (m.hit.size() != cells) throw std::runtime_error(folder + "/hit.txt: wrong length");
    std::vector<uint8_t> sp = ReadBytes(folder + "/spawnpoints.txt");
    // Each record is two 32-bit integers, eight bytes, so any other remainder means a record was
    // cut short.
    if (sp.size() % 8 != 0) throw std::runtime_error(folder + "/spawnpoints.txt: partial record");
    for (size_t i = 0; i < sp.size(); i += 8)
        m.spawns.push_back({GetInt32(sp, i), GetInt32(sp, i + 4)});
    return m;
}
