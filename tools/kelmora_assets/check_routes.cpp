// The routes the computer's path search takes between spawn points, found by the game's own
// search on the map: the search walks through every door, so a locked door on such a route
// (which the computer never opens) leaves a computer fighter pushing against it for its whole
// turn, turn after turn, and the two sides never meet. The search also steps diagonally past
// corners: between two walls that touch only at a corner it finds a way no fighter fits through.
#include "tools/asset_kit/check_report.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/map_source.h"
#include "tools/kelmora_assets/movement.h"

#include "kelmora/fighters/path_search.h"
#include "kelmora/world/globals.h"
#include "platform/bank.h"

#include <string>
#include <vector>

namespace {

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool IsLocked(uint8_t code) {
    return code == kDoorLeftLocked || code == kDoorRightLocked;
}

struct RouteCell {
    int x, y;
};

std::vector<RouteCell> Route(const SpawnPoint& from, const SpawnPoint& to) {
    BankPtr bank = CreateBank(0);
    int length = 0;
    std::vector<RouteCell> steps;
    if (SearchPath(from.x / TILE_SIZE, from.y / TILE_SIZE, to.x / TILE_SIZE, to.y / TILE_SIZE, bank,
                   length) != Found)
        return steps;
    for (int i = 0; i <= length; ++i)
        steps.push_back({PeekShort(bank, i * 4), PeekShort(bank, i * 4 + 2)});
    return steps;
}

// Diagonal neighbours the search joins though walls fill both cells beside the step.
std::string CornerGaps(const MapLayers& m) {
    std::string gaps;
    int count = 0;
    for (int x = 1; x < m.W - 1; ++x)
        for (int y = 1; y < m.H - 1; ++y)
            for (int dir : {-1, 1}) {
                const int nx = x + dir, ny = y + 1;
                if (m.Hit(nx, y) != kSolid || m.Hit(x, ny) != kSolid) continue;
                if (CanStandIn(nx, ny, y) && CanStandIn(x, y, ny) && count++ < 3)
                    gaps += " " + Cell(x, y) + "-" + Cell(nx, ny);
            }
    return gaps;
}

} // namespace

void CheckRoutes(const std::string& root, Report& r) {
    MapLayers m = ReadMapFiles(root + "/map");
    UseMapForMovement(m);
    MakePathSearchArrays();
    std::string unfound, locked;
    for (const SpawnPoint& a : m.spawns)
        for (const SpawnPoint& b : m.spawns) {
            if (&a == &b ||
                (a.x / TILE_SIZE == b.x / TILE_SIZE && a.y / TILE_SIZE == b.y / TILE_SIZE))
                continue;
            const std::string pair = " " + Cell(a.x / TILE_SIZE, a.y / TILE_SIZE) + " to " +
                                     Cell(b.x / TILE_SIZE, b.y / TILE_SIZE);
            std::vector<RouteCell> steps = Route(a, b);
            if (steps.empty()) {
                unfound += pair;
                continue;
            }
            for (size_t i = 1; i < steps.size(); ++i) {
                const RouteCell& s = steps[i];
                if (IsLocked(m.Hit(s.x, s.y))) locked += pair + " at " + Cell(s.x, s.y);
            }
        }
    r.Check(unfound.empty(),
            "the path search finds a route between every two spawn points:" + unfound);
    const std::string gaps = CornerGaps(m);
    r.Check(gaps.empty(),
            "no diagonal step of the search between walls meeting at a corner:" + gaps);
    r.Check(locked.empty(), "no locked door on the search's route between spawn points:" + locked);
}
