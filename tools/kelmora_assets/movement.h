#pragma once
// A fighter's box moved through the hit layer by the game's own tile movement (TObjects.Move),
// steered the way the player's keys steer it (run, climb, jump, drop through bridges), one frame
// of 1/70 second at a time. The validator walks it over every ladder, staircase and bridge.
#include "kelmora/world/objects.h"
#include "tools/kelmora_assets/map_source.h"

struct Mover : TObjects {
    int Column() const;
    int Row() const;
    float Bottom() const { return y + h2; }
};

struct Keys {
    bool left = false, right = false, up = false, down = false;
    bool upHit = false; // Up pressed in this frame
};

// Makes the map's hit layer the one the game's movement reads, at a frame factor of 1.
void UseMapForMovement(const MapLayers& m);
// A box of a kind of this size with its centre over x and its bottom on the top of floorRow.
Mover StandingMover(float x, int floorRow, float size);
// One frame: the keys as the player's controls read them, then the game's move.
void Step(Mover& b, const Keys& keys, float runSpeed);
