// Times Kelmora's tile path search on the game's generated map: the longest searches between
// standing cells in the map's corners, and a search for a target no path reaches (it visits every
// cell it can). Run by hand from the build folder: tools/bench_path [games/kelmora] [repeats]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/objects.h"
#include "kelmora/world/tile_set.h"
#include "tools/line_output.h"

namespace {

struct Cell {
    int x, y;
};

bool Standing(int x, int y) {
    return TObjects::GetTile2(x, y, 0) == 0 && CanStandIn(x, y, y);
}

// The standing cell nearest to a corner of the searchable area.
Cell Corner(bool right, bool bottom) {
    Cell best{-1, -1};
    int bestScore = 1 << 30;
    for (int x = 0; x < MapWidth - 1; x++)
        for (int y = 0; y < MapHeight - 1; y++) {
            if (!Standing(x, y)) continue;
            int score = (right ? MapWidth - x : x) + (bottom ? MapHeight - y : y);
            if (score < bestScore) bestScore = score, best = {x, y};
        }
    return best;
}

// Slowest and mean time in milliseconds of one search, over the repeats.
void TimeSearch(const char* what, Cell from, Cell to, int repeats) {
    auto bank = CreateBank(0);
    int length = 0, status = 0;
    double worst = 0, total = 0;
    for (int i = 0; i < repeats; i++) {
        const double start = ThreadMs();
        status = SearchPath(from.x, from.y, to.x, to.y, bank, length);
        double ms = ThreadMs() - start;
        worst = std::max(worst, ms);
        total += ms;
    }
    std::printf("%-34s (%3d,%2d) -> (%3d,%2d): %s, %3d steps, worst %.3f ms, mean %.3f ms\n", what,
                from.x, from.y, to.x, to.y, status == Found ? "found" : "none ", length, worst,
                total / repeats);
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    std::filesystem::current_path(argc > 1 ? argv[1] : "games/kelmora");
    int repeats = argc > 2 ? std::atoi(argv[2]) : 200;
    ResetKelmoraGlobals();
    MakeMapLayers();
    MakePathSearchArrays();
    TileCount = 256;
    LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt");
    std::printf("map %d x %d cells, %d repeats\n", MapWidth + 1, MapHeight + 1, repeats);
    Cell tl = Corner(false, false), tr = Corner(true, false), bl = Corner(false, true),
         br = Corner(true, true);
    TimeSearch("top left to bottom right", tl, br, repeats);
    TimeSearch("bottom right to top left", br, tl, repeats);
    TimeSearch("top right to bottom left", tr, bl, repeats);
    TimeSearch("bottom left to top right", bl, tr, repeats);
    // A free cell in mid-air is never a standing place: the search runs dry.
    Cell air{-1, -1};
    for (int y = 2; y < MapHeight - 2 && air.x < 0; y++)
        for (int x = MapWidth / 2; x < MapWidth - 2; x++)
            if (TObjects::GetTile2(x, y, 0) == 0 && TObjects::GetTile2(x, y + 1, 0) == 0 &&
                TObjects::GetTile2(x, y + 2, 0) == 0 && !Standing(x, y)) {
                air = {x, y};
                break;
            }
    TimeSearch("unreachable target (mid-air)", bl, air, repeats);
    TimeSearch("unreachable target (mid-air)", tl, air, repeats);

    // The largest map the game takes, with a floor under every other row and a ladder every
    // fourth column: about as many standing cells as a map can hold.
    MapWidth = MAXMAPWIDTH;
    MapHeight = MAXMAPHEIGHT;
    MakeMapLayers();
    for (int x = 0; x <= MapWidth; x++)
        for (int y = 0; y <= MapHeight; y++) {
            bool edge = x == 0 || y == 0 || x >= MapWidth - 1 || y >= MapHeight - 1;
            MapHit(x, y) = edge || (y % 2 == 0 && x % 4 != 2) ? 1 : x % 4 == 2 ? LADDERS : 0;
        }
    std::printf("dense map %d x %d cells\n", MapWidth + 1, MapHeight + 1);
    tl = Corner(false, false), br = Corner(true, true), tr = Corner(true, false);
    bl = Corner(false, true);
    TimeSearch("top left to bottom right", tl, br, repeats);
    TimeSearch("top right to bottom left", tr, bl, repeats);
    MapHit(br.x, br.y + 1) = 0; // the corner cell loses its floor
    TimeSearch("unreachable target (no floor)", tl, br, repeats);
    return 0;
}
