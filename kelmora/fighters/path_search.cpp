#include "kelmora/fighters/path_search.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/geometry.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/objects.h"
#include "platform/fatal.h"

namespace {

// The first closed label, at the start and after the labels have grown past a million.
constexpr int FIRST_CLOSED_LABEL = 10;

// Cells of the largest map: columns 0..300, rows 0..100.
constexpr int CELL_COLUMNS = MAXMAPWIDTH + 1, CELL_ROWS = MAXMAPHEIGHT + 1;
constexpr int ITEMS = MAXMAPWIDTH * MAXMAPHEIGHT + 4;

// The open list: a min-heap of item numbers by F, from position 1; the children of position k
// are at 2k and 2k + 1.
std::vector<int32_t> OpenList;
// Per item number: its cell, its costs and its position in the heap.
std::vector<int32_t> OpenX, OpenY, Fcost, Hcost, HeapPosition;
// Per cell: its list label, the cell it was reached from, its cost from the start, and the item
// it holds while open (a cell enters the open list at most once per search).
std::vector<int32_t> WhichList, ParentX, ParentY, Gcost, ItemOfCell;
// The closed label of the last search, to notice a reset of OnClosedList.
int LastClosedLabel = 0;

int Cell(int x, int y) {
    return x * CELL_ROWS + y;
}

void ClearLabels() {
    std::fill(WhichList.begin(), WhichList.end(), 0);
}

void Place(int position, int item) {
    OpenList[position] = item;
    HeapPosition[item] = position;
}

void SwapEntries(int i, int j) {
    int item = OpenList[i];
    Place(i, OpenList[j]);
    Place(j, item);
}

// Keeps the heap entry at position m moving up while its F beats its parent's: with ties moving
// too on a fresh insert, only strictly lower F on a re-parented item.
void SiftUp(int m, bool movesOnTie) {
    while (m != 1) {
        int f = Fcost[OpenList[m]], parent = Fcost[OpenList[m / 2]];
        if (!(f < parent || (movesOnTie && f == parent))) break;
        SwapEntries(m, m / 2);
        m /= 2;
    }
}

// Sinks the entry at position 1 among the first n; a child that ties its parent swaps too.
void SiftDown(int n) {
    auto f = [](int k) { return Fcost[OpenList[k]]; };
    int v = 1;
    for (;;) {
        int u = v;
        if (2 * u + 1 <= n) {
            if (f(u) >= f(2 * u)) v = 2 * u;
            if (f(v) >= f(2 * u + 1)) v = 2 * u + 1;
        } else if (2 * u <= n) {
            if (f(u) >= f(2 * u)) v = 2 * u;
        }
        if (u == v) return;
        SwapEntries(u, v);
    }
}

// Follows the parents from the target back to the start into the bank.
void WritePath(int sx, int sy, int tx, int ty, const BankPtr& bank, int& pathLength) {
    pathLength = 0;
    for (int x = tx, y = ty; x != sx || y != sy; pathLength++) {
        int c = Cell(x, y);
        x = ParentX[c];
        y = ParentY[c];
    }
    ResizeBank(bank, (pathLength + 1) * 4);
    int record = pathLength;
    for (int x = tx, y = ty; x != sx || y != sy; record--) {
        PokeShort(bank, record * 4, x);
        PokeShort(bank, record * 4 + 2, y);
        int c = Cell(x, y);
        x = ParentX[c];
        y = ParentY[c];
    }
    PokeShort(bank, 0, sx);
    PokeShort(bank, 2, sy);
}

} // namespace

// Starts at the first label here too, for the tools that search without a fighters' reset.
int OnClosedList = FIRST_CLOSED_LABEL;

bool CanStandIn(int a, int b, int fromRow) {
    if (HitCode(a, b) == 1) return false;
    int below = HitCode(a, b + 1);
    if (b != fromRow && below == BRIDGE) return false;
    return TObjects::GetTile2(a, b + 1, 1) != 0 || below == LADDERS || below == STAIRSLEFT ||
           below == STAIRSRIGHT;
}

void MakePathSearchArrays() {
    OpenList.assign(MAXMAPWIDTH * MAXMAPHEIGHT + 2, 0);
    for (auto* items : {&OpenX, &OpenY, &Fcost, &Hcost, &HeapPosition}) items->assign(ITEMS, 0);
    for (auto* cells : {&WhichList, &ParentX, &ParentY, &Gcost, &ItemOfCell})
        cells->assign(CELL_COLUMNS * CELL_ROWS, 0);
    LastClosedLabel = 0;
}

void ResetPathSearch() {
    for (auto* list : {&OpenList, &OpenX, &OpenY, &Fcost, &Hcost, &HeapPosition, &WhichList,
                       &ParentX, &ParentY, &Gcost, &ItemOfCell})
        *list = {};
    OnClosedList = FIRST_CLOSED_LABEL;
    LastClosedLabel = 0;
}

int PathCost(int x, int y) {
    return Gcost.empty() ? 0 : Gcost[Cell(x, y)];
}

int SearchPath(int sx, int sy, int tx, int ty, const BankPtr& bank, int& pathLength) {
    if (OpenList.empty()) MakePathSearchArrays();
    // The map loader keeps maps within the arrays; a bigger one would write past them.
    if (MapWidth > MAXMAPWIDTH || MapHeight > MAXMAPHEIGHT) IndexError();
    // Entries of earlier searches are stale only while labels keep growing.
    if (OnClosedList > 1000000 || OnClosedList < LastClosedLabel) {
        ClearLabels();
        if (OnClosedList > 1000000) OnClosedList = FIRST_CLOSED_LABEL;
    }
    OnClosedList += 2;
    LastClosedLabel = OnClosedList;
    const int closed = OnClosedList, open = OnClosedList - 1;

    pathLength = 0;
    Gcost[Cell(sx, sy)] = 0;
    int n = 1, lastItem = 0;
    Place(1, 1);
    OpenX[1] = sx;
    OpenY[1] = sy;
    for (;;) {
        if (n == 0) return NonExistent;
        const int top = OpenList[1], px = OpenX[top], py = OpenY[top];
        const int parentG = Gcost[Cell(px, py)];
        WhichList[Cell(px, py)] = closed;
        n--;
        Place(1, OpenList[n + 1]);
        SiftDown(n);
        for (int b = py - 1; b <= py + 1; b++) {
            for (int a = px - 1; a <= px + 1; a++) {
                if (a < 0 || a >= MapWidth - 1 || b < 0 || b >= MapHeight - 1) continue;
                const int c = Cell(a, b);
                if (WhichList[c] == closed || !CanStandIn(a, b, py)) continue;
                const int step = static_cast<int>(10 * Distance(a, b, px, py));
                if (WhichList[c] != open) {
                    const int item = ++lastItem, m = n + 1;
                    Place(m, item);
                    ItemOfCell[c] = item;
                    OpenX[item] = a;
                    OpenY[item] = b;
                    // Climbing costs no more than a straight step, even diagonally.
                    Gcost[c] = parentG + (b < py ? 10 : step);
                    Hcost[item] = 10 * (std::abs(a - tx) + std::abs(b - ty));
                    Fcost[item] = Gcost[c] + Hcost[item];
                    ParentX[c] = px;
                    ParentY[c] = py;
                    SiftUp(m, true);
                    n++;
                    WhichList[c] = open;
                } else if (parentG + step < Gcost[c]) {
                    ParentX[c] = px;
                    ParentY[c] = py;
                    Gcost[c] = parentG + step;
                    const int item = ItemOfCell[c];
                    Fcost[item] = Gcost[c] + Hcost[item];
                    SiftUp(HeapPosition[item], false);
                }
            }
        }
        // Found as soon as the target is reached, before it is taken from the open list.
        if (WhichList[Cell(tx, ty)] == open) break;
    }
    WritePath(sx, sy, tx, ty, bank, pathLength);
    return Found;
}

int FindPath(TCharacters& unit, int targetX, int targetY, int /*searchsize*/) {
    const int sx = static_cast<int>(std::floor(unit.x / TILE_SIZE)),
              sy = static_cast<int>(std::floor(unit.y / TILE_SIZE));
    const int tx = targetX / TILE_SIZE, ty = targetY / TILE_SIZE;
    // Already there: a path being walked counts as found.
    if (sx == tx && sy == ty) return unit.PathLocation > 0 ? Found : NonExistent;
    if (TObjects::GetTile2(tx, ty, 0) != 0 || TObjects::GetTile2(sx, sy, 0) != 0) {
        unit.xPath = sx;
        unit.yPath = sy;
        return NonExistent;
    }
    unit.PathLocation = 0;
    if (!unit.PathBank) unit.PathBank = CreateBank(0);
    return SearchPath(sx, sy, tx, ty, unit.PathBank, unit.PathLength);
}

int ReadPathX(const TCharacters& unit, int location) {
    return location > unit.PathLength ? 0 : PeekShort(unit.PathBank, location * 4);
}

int ReadPathY(const TCharacters& unit, int location) {
    return location > unit.PathLength ? 0 : PeekShort(unit.PathBank, location * 4 + 2);
}

int ReadPath(TCharacters& unit) {
    unit.xPath = ReadPathX(unit, unit.PathLocation);
    unit.yPath = ReadPathY(unit, unit.PathLocation);
    return 0;
}

int CheckPathStepAdvance(TCharacters& unit, int tolerance) {
    const int cx = static_cast<int>(std::floor(unit.x / TILE_SIZE)),
              cy = static_cast<int>(std::floor(unit.y / TILE_SIZE));
    // A step past the end (a fighter already in its target cell keeps the step it had) would
    // read the cell (0, 0) for the rest of the turn: the path is over, and the fighter stays.
    if (unit.PathLocation > unit.PathLength) {
        unit.PathStatus = 0;
        unit.xPath = cx;
        unit.yPath = cy;
        return 0;
    }
    const int d = static_cast<int>(std::floor(Distance(cx, cy, unit.xPath, unit.yPath)));
    const bool last = unit.PathLocation == unit.PathLength;
    if (last) tolerance = 0;
    if (d <= tolerance || unit.PathLocation == 0) {
        if (last) {
            unit.PathStatus = 0;
        } else {
            unit.PathLocation++;
            ReadPath(unit);
        }
    }
    return 0;
}
