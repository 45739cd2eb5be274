/*
 * Binds the tool's mover to the game's own tile movement. UseMapForMovement must run first: it
 * resets the game's globals and copies the hit layer into the game's map grid, so that Step, which
 * sets speeds from the keys and then calls the game's Move, collides against this map.
 */
#include "tools/kelmora_assets/movement.h"

#include <cmath>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"

namespace {

// Floors rather than truncates, so a small negative coordinate lands in cell -1, not cell 0.
int Cell(float v) {
    return static_cast<int>(std::floor(v / float{TILE_SIZE}));
}

} // namespace

int Mover::Column() const {
    return Cell(x);
}
int Mover::Row() const {
    return Cell(y);
}

void UseMapForMovement(const MapLayers& m) {
    ResetProgramGlobals();
    ResetKelmoraGlobals();
    FPSfactor = 1;
    MapWidth = m.W;
    MapHeight = m.H;
    MakeMapLayers();
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) MapHit(x, y) = m.Hit(x, y);
}

Mover StandingMover(float x, int floorRow, float size) {
    Mover b;
    // The fighter's sizes, in single precision as the fighters work them out.
    b.w2 = b.h2 = static_cast<int>(20.0f * size);
    b.w = b.h = static_cast<int>(40.0f * size);
    b.BridgeCollisions = 1;
    b.x = x;
    // y is the box centre, h2 above the top edge of floorRow, so Bottom() sits on that edge.
    b.y = floorRow * float{TILE_SIZE} - b.h2;
    return b;
}

void Step(Mover& b, const Keys& keys, float runSpeed) {
    b.xspeed = CurveValue((keys.right - keys.left) * runSpeed, b.xspeed, 10);
    // On a ladder the vertical speed is set outright each frame: 1 for down, -1.5 for up, 0 for
    // neither, which holds the fighter still.
    if (HitCode(b.Column(), b.Row()) == LADDERS) b.yspeed = keys.down - 1.5f * keys.up;
    if (keys.upHit && !b.Jumping) {
        b.Jumping = 1;
        b.yspeed = -5;
    }
    // Holding down turns bridge collisions off for this move, so the box drops through bridges.
    b.BridgeCollisions = !keys.down;
    b.Move();
}
