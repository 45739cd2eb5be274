#include "tools/kelmora_assets/movement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGravity = 0.4f, kMaxSpeed = 50.0f;

uint8_t CodeAt(const MapLayers& m, int cx, int cy) {
    return m.Inside(cx, cy) ? m.Hit(cx, cy) : static_cast<uint8_t>(kSolid);
}

int Cell(float v) {
    return static_cast<int>(std::floor(v / 32.0f));
}

// 0 passable, 1 solid, bridge for a bridge cell (outside the map counts as solid).
int GetTile(const MapLayers& m, float x, float y, int bridge) {
    uint8_t c = CodeAt(m, Cell(x), Cell(y));
    if (c == kBridgeCode) return bridge;
    return BlocksMovement(c) ? 1 : 0;
}

bool AllPassable(const MapLayers& m, std::initializer_list<std::pair<float, float>> points,
                 int bridge) {
    for (auto [px, py] : points)
        if (GetTile(m, px, py, bridge) != 0) return false;
    return true;
}

float Snap(float v) {
    return std::floor(v / 32.0f + 0.5f) * 32.0f;
}

float CurveValue(float target, float old, float smooth) {
    float step = old + (target - old) * (1.0f / smooth);
    return target < old ? std::max(step, target) : std::min(step, target);
}

void MoveSideways(const MapLayers& m, Mover& b, int n) {
    if (b.xspeed == 0) return;
    float tx = b.x + b.xspeed / n;
    float edge = b.xspeed > 0 ? tx + b.w2 : tx - b.w2;
    if (AllPassable(m, {{edge, b.y + b.h2 - 1}, {edge, b.y - b.h2}, {edge, b.y}}, 0))
        b.x = tx;
    else if (b.xspeed > 0)
        b.x = Snap(b.x + b.w2) - b.w2;
    else
        b.x = Snap(b.x - b.w2) + b.w2;
}

void MoveUpDown(const MapLayers& m, Mover& b, int n) {
    int bridge = b.bridgeCollisions ? 1 : 0;
    if (!b.jumping) {
        float foot = b.y + b.h2;
        if (AllPassable(m, {{b.x - b.w2, foot}, {b.x + b.w2, foot}, {b.x, foot}}, bridge))
            b.jumping = true;
        if (CodeAt(m, Cell(b.x), Cell(b.y + b.h2 - 1)) == kBridgeCode) {
            b.bridgeCollisions = false;
            b.jumping = true;
        }
    }
    if (!b.jumping) return;
    bridge = b.bridgeCollisions ? 1 : 0;
    float ty = b.y + b.yspeed / n;
    if (b.yspeed > 0) {
        float foot = ty + b.h2 - 1;
        if (!AllPassable(m, {{b.x - b.w2, foot}, {b.x + b.w2 - 1, foot}, {b.x, foot}}, bridge)) {
            b.yspeed = 0;
            b.jumping = false;
            b.y = Snap(ty + b.h2) - b.h2;
        } else {
            b.y = ty;
        }
    } else if (b.yspeed < 0) {
        float head = ty - b.h2;
        if (!AllPassable(m, {{b.x - b.w2, head}, {b.x + b.w2 - 1, head}, {b.x, head}}, 0)) {
            b.yspeed = 0;
            b.y = Snap(ty - b.h2) + b.h2;
        } else {
            b.y = ty;
        }
    }
    uint8_t below = CodeAt(m, Cell(b.x), Cell(b.y) + 1);
    if (below == kStairsLeftCode || below == kStairsRightCode) b.jumping = false;
}

// The 45-degree ramps carry the box's leading edge.
void FollowStairs(const MapLayers& m, Mover& b) {
    float newY = m.H * 32.0f;
    int cx = b.Column(), cy = b.Row();
    for (auto [sx, sy] : {std::pair{cx, cy}, {cx, cy + 1}, {cx + 1, cy}})
        if (CodeAt(m, sx, sy) == kStairsRightCode && (b.jumping || b.xspeed >= 0)) {
            float xDiff = b.x - (sx * 32.0f - b.w2);
            newY = std::min(newY, sy * 32.0f + 32 - b.w2 - std::max(xDiff, 0.0f));
            b.collisionSpeedY = 0;
            b.yspeed = 0;
        }
    for (auto [sx, sy] : {std::pair{cx, cy}, {cx, cy + 1}, {cx - 1, cy}})
        if (CodeAt(m, sx, sy) == kStairsLeftCode && (b.jumping || b.xspeed <= 0)) {
            float xDiff = b.x - (sx * 32.0f + b.w2);
            newY = std::min(newY, sy * 32.0f - b.w2 + std::min(xDiff, 32.0f));
            b.collisionSpeedY = 0;
            b.yspeed = 0;
        }
    if (newY < m.H * 32.0f) b.y = newY;
}

void Move(const MapLayers& m, Mover& b) {
    b.yspeed = std::clamp(b.yspeed, -kMaxSpeed, kMaxSpeed);
    b.xspeed = std::clamp(b.xspeed, -kMaxSpeed, kMaxSpeed);
    float before = b.yspeed;
    int n = static_cast<int>(std::ceil(std::hypot(b.xspeed, b.yspeed) / 15.0f)) + 1;
    for (int i = 0; i < n; ++i) {
        MoveSideways(m, b, n);
        MoveUpDown(m, b, n);
    }
    b.collisionSpeedY = before - b.yspeed;
    if (b.bridgeCollisions) FollowStairs(m, b);
    b.x = std::min(std::max(96.0f, b.x), m.W * 32.0f - 96);
    b.y = std::min(std::max(96.0f, b.y), m.H * 32.0f - 96);
    if (b.jumping) b.yspeed += kGravity;
}

} // namespace

int Mover::Column() const {
    return Cell(x);
}
int Mover::Row() const {
    return Cell(y);
}

Mover StandingMover(float x, int floorRow, float size) {
    Mover b;
    b.w2 = b.h2 = static_cast<int>(20 * size);
    b.x = x;
    b.y = floorRow * 32.0f - b.h2;
    return b;
}

void Step(const MapLayers& m, Mover& b, const Keys& keys, float runSpeed) {
    b.xspeed = CurveValue((keys.right - keys.left) * runSpeed, b.xspeed, 10);
    if (CodeAt(m, b.Column(), b.Row()) == kLadders) b.yspeed = keys.down - 1.5f * keys.up;
    if (keys.upHit && !b.jumping) {
        b.jumping = true;
        b.yspeed = -5;
    }
    b.bridgeCollisions = !keys.down;
    Move(m, b);
}
