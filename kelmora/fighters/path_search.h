#pragma once
// Tile A* search over the hit layer: finds a walk of standing cells (a floor, bridge, ladder or
// stairs right below) from one cell to another. The work arrays are shared by every search and
// never cleared between searches: each search takes fresh open and closed labels instead.
#include "platform/bank.h"

class TCharacters;

// A fighter's PathStatus: no search yet (or the path walked to its end), or what the last search
// found.
inline constexpr int NotStarted = 0;
inline constexpr int Found = 1;
inline constexpr int NonExistent = 2;

// The closed-list label of the last search (its open label is one less); each search takes the
// next two labels.
extern int OnClosedList;

// Makes the work arrays for the largest map (300 x 100 cells); start-up calls it once.
void MakePathSearchArrays();
// No work arrays and the labels at their start, as at the program's start: the next search
// makes the arrays.
void ResetPathSearch();

// Whether the search may step into cell (a, b) from a cell of row fromRow: the cell is not plain
// wall (only code 1 counts; closed doors and other solid codes do not stop the search), a bridge
// below is entered only from the side, and the cell below carries a fighter.
bool CanStandIn(int a, int b, int fromRow);

// Searches from cell (sx, sy) to cell (tx, ty), both passable. A found path is written into bank
// as pathLength + 1 records of two unsigned 16-bit little-endian numbers (x cell, y cell), from
// the start cell to the target cell. Returns Found or NonExistent; pathLength is 0 unless found.
int SearchPath(int sx, int sy, int tx, int ty, const BankPtr& bank, int& pathLength);

// Cost from the start of cell (x, y) as the last search left it.
int PathCost(int x, int y);

// Searches from the fighter's cell to the cell holding the world point (targetX, targetY) and
// stores a found path in the fighter's path bank. Returns Found or NonExistent (the caller keeps
// it in PathStatus); searchsize does not limit the search.
int FindPath(TCharacters& unit, int targetX, int targetY, int searchsize);
// Sets xPath, yPath to the cell of the current step; returns 0.
int ReadPath(TCharacters& unit);
// The x or y cell of path record location; 0 past the path's end.
int ReadPathX(const TCharacters& unit, int location);
int ReadPathY(const TCharacters& unit, int location);
// Moves to the next step once the fighter is within tolerance cells of the current one (exactly
// on it for the last step, which ends the path); returns 0.
int CheckPathStepAdvance(TCharacters& unit, int tolerance);
