#pragma once
// A fighter's box moving through the hit layer the way the game's tile movement moves it, steered
// the way the player's keys steer it (run, climb, jump, drop through bridges), one frame of 1/70
// second at a time. The validator walks it over every ladder, staircase and bridge of the map.
#include "tools/kelmora_assets/map_source.h"

struct Mover {
    float x = 0, y = 0; // box centre, world pixels
    float xspeed = 0, yspeed = 0;
    float collisionSpeedY = 0; // vertical speed the last frame's move lost
    int w2 = 0, h2 = 0;        // half sizes: 20 x the kind's size
    bool jumping = false;
    bool bridgeCollisions = true;

    int Column() const;
    int Row() const;
    float Bottom() const { return y + h2; }
};

struct Keys {
    bool left = false, right = false, up = false, down = false;
    bool upHit = false; // Up pressed in this frame
};

// A box of a kind of this size with its centre over x and its bottom on the top of floorRow.
Mover StandingMover(float x, int floorRow, float size);
// One frame: the keys as the player's controls read them, then the move through the map.
void Step(const MapLayers& m, Mover& b, const Keys& keys, float runSpeed);
