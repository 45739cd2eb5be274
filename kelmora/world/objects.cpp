#include "kelmora/world/objects.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"

namespace {

// The cell index of a world coordinate.
int CellOf(float v) {
    return FloatToInt(std::floor(v / static_cast<float>(TILE_SIZE)));
}

// The nearest cell boundary, halves upward.
float NearestBoundary(float v) {
    const float cell = static_cast<float>(TILE_SIZE);
    return std::floor(v / cell + 0.5f) * cell;
}

bool Passable(float x, float y, int bridgec) {
    return TObjects::GetTile(x, y, bridgec) == 0;
}

bool IsStairs(int code) {
    return code == STAIRSLEFT || code == STAIRSRIGHT;
}

} // namespace

int TObjects::GetTile2(int x, int y, int bridgec) {
    return HitBlocking(x, y, bridgec);
}

int TObjects::GetTile(float x, float y, int bridgec) {
    return GetTile2(CellOf(x), CellOf(y), bridgec);
}

int TObjects::Move() {
    yspeed = std::clamp(yspeed, -MAXSPEED, MAXSPEED);
    xspeed = std::clamp(xspeed, -MAXSPEED, MAXSPEED);
    const float prevXspeed = xspeed, prevYspeed = yspeed;

    // Sub-steps of at most 15 pixels, so the box cannot skip a cell (TILE_SIZE pixels).
    const int n = FloatToInt(std::ceil(Distance(0, 0, xspeed, yspeed) * FPSfactor / 15.0f)) + 1;
    for (int i = 0; i < n; i++) {
        // A wall never changes the x speed: the box keeps pushing and is put back each step.
        if (xspeed > 0) {
            const float tx = x + xspeed / n * FPSfactor;
            if (Passable(tx + w2, y + h2 - 1, 0) && Passable(tx + w2, y - h2, 0) &&
                Passable(tx + w2, y, 0))
                x = tx;
            else
                x = NearestBoundary(x + w2) - w2;
        }
        if (xspeed < 0) {
            const float tx = x + xspeed / n * FPSfactor;
            if (Passable(tx - w2, y + h2 - 1, 0) && Passable(tx - w2, y - h2, 0) &&
                Passable(tx - w2, y, 0))
                x = tx;
            else
                x = NearestBoundary(x - w2) + w2;
        }

        if (!Jumping) {
            if (Passable(x - w2, y + h2, BridgeCollisions) &&
                Passable(x + w2, y + h2, BridgeCollisions) && Passable(x, y + h2, BridgeCollisions))
                Jumping = 1;
            // Standing inside a bridge: drop through it.
            if (HitCode(CellOf(x), CellOf(y + h2 - 1)) == BRIDGE) {
                BridgeCollisions = 0;
                Jumping = 1;
            }
        }

        if (Jumping) {
            const float ty = y + yspeed / n * FPSfactor;
            if (yspeed > 0) {
                const float foot = ty + h2 - 1;
                if (!Passable(x - w2, foot, BridgeCollisions) ||
                    !Passable(x + w2 - 1, foot, BridgeCollisions) ||
                    !Passable(x, foot, BridgeCollisions)) {
                    yspeed = 0;
                    Jumping = 0;
                    y = NearestBoundary(ty + h2) - h2;
                } else {
                    y = ty;
                }
            } else if (yspeed < 0) {
                // Bridges never stop a box from below.
                const float head = ty - h2;
                if (!Passable(x - w2, head, 0) || !Passable(x + w2 - 1, head, 0) ||
                    !Passable(x, head, 0)) {
                    yspeed = 0;
                    y = NearestBoundary(ty - h2) + h2;
                } else {
                    y = ty;
                }
            }
            if (IsStairs(HitCode(CellOf(x), CellOf(y) + 1))) Jumping = 0;
        }
    }

    CollisionspeedX = prevXspeed - xspeed;
    CollisionspeedY = prevYspeed - yspeed;

    if (BridgeCollisions) FollowStairs();

    x = std::min(std::max(96.0f, x), static_cast<float>(MapWidth * TILE_SIZE - 96));
    y = std::min(std::max(96.0f, y), static_cast<float>(MapHeight * TILE_SIZE - 96));

    // Gravity comes after the move: this frame moved with the speed from before it.
    if (Jumping) yspeed = yspeed + GRAVITY * FPSfactor;
    return 0;
}

bool TObjects::InSolidCell() const {
    const float xs[3] = {x - w2, x, x + w2 - 1.0f}, ys[3] = {y - h2, y, y + h2 - 1.0f};
    for (float px : xs)
        for (float py : ys)
            if (!Passable(px, py, 0)) return true;
    return false;
}

bool TObjects::LeaveSolidCells() {
    if (!InSolidCell()) return false;
    const float startX = x, startY = y;
    const int directions[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (int d = 1; d <= 2 * TILE_SIZE; d++) {
        for (const auto& dir : directions) {
            x = startX + static_cast<float>(dir[0] * d);
            y = startY + static_cast<float>(dir[1] * d);
            if (!InSolidCell()) {
                // Falls from the new place and lands by the usual test: standing there could
                // rest on the foot point a pixel outside the box, on the wall it came out of.
                Jumping = 1;
                return true;
            }
        }
    }
    x = startX;
    y = startY;
    return false;
}

void TObjects::FollowStairs() {
    const float cell = static_cast<float>(TILE_SIZE);
    float newY = static_cast<float>(MapHeight * TILE_SIZE);
    const int cx = CellOf(x), cy = CellOf(y);

    // A right staircase's floor runs from its bottom-left to its top-right corner and carries
    // the box's right edge; a left one's from top-left to bottom-right carries its left edge.
    // Where several cells apply the highest surface wins. The half width stands for the half
    // height in both formulas.
    const int rightCells[3][2] = {{cx, cy}, {cx, cy + 1}, {cx + 1, cy}};
    for (const auto& c : rightCells) {
        if (HitCode(c[0], c[1]) == STAIRSRIGHT && (Jumping == 1 || xspeed >= 0)) {
            const float stairY = c[1] * cell;
            const float xDiff = x - (c[0] * cell - w2);
            newY = std::min(newY, stairY + cell - w2 - std::max(xDiff, 0.0f));
            CollisionspeedY = 0;
            yspeed = 0;
        }
    }
    const int leftCells[3][2] = {{cx, cy}, {cx, cy + 1}, {cx - 1, cy}};
    for (const auto& c : leftCells) {
        if (HitCode(c[0], c[1]) == STAIRSLEFT && (Jumping == 1 || xspeed <= 0)) {
            const float stairY = c[1] * cell;
            const float xDiff = x - (c[0] * cell + w2);
            newY = std::min(newY, stairY - w2 + std::min(xDiff, cell));
            CollisionspeedY = 0;
            yspeed = 0;
        }
    }
    if (newY < MapHeight * TILE_SIZE) y = newY;
}
