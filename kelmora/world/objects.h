#pragma once
// The axis-aligned box that moves through the hit layer: it walks against walls, falls onto
// floors and bridges, climbs 45-degree stairs and records the speed each move took away (the
// fighters turn that into impact damage). The fighters are its only kind.
#include "platform/numbers.h"

class TObjects {
  public:
    virtual ~TObjects() = default;

    float x = 0;               // centre of the box, world pixels
    float y = 0;               // centre of the box, world pixels (y grows downward)
    float xspeed = 0;          // pixels per frame unit (one frame at 70 per second)
    float yspeed = 0;          // pixels per frame unit, positive downward
    float CollisionspeedY = 0; // vertical speed taken away by the last Move
    float CollisionspeedX = 0; // horizontal speed taken away by the last Move (always 0)
    Byte BridgeCollisions = 0; // 1: bridges carry the box from above, and stairs carry it
    int w2 = 0;                // half width in pixels
    int h2 = 0;                // half height in pixels
    int w = 0;                 // full width (not used by Move)
    int h = 0;                 // full height (not used by Move)
    Byte Jumping = 0;          // 1 while airborne (falling or jumping)

    // Moves the box by its speeds for one frame scaled by FPSfactor; returns 0.
    int Move();

    // Whether any part of the box lies in a solid cell (bridges do not count): its corners,
    // the middles of its edges and its centre.
    bool InSolidCell() const;
    // A box caught in a solid cell (a ragdoll that sank into the floor and stood up there, a
    // box that a snap left inside a wall) is put at the nearest free position within two cells,
    // searched up, left, right and down a pixel further each round, and is airborne there;
    // returns whether it moved. A box in free cells stays where it is.
    bool LeaveSolidCells();

    // How the hit cell under the world point (x, y) blocks movement: 0 passable, bridgec for a
    // bridge, 1 for everything else, including every point outside the map.
    static int GetTile(float x, float y, int bridgec);
    // The same for the hit cell (x, y) given in cell coordinates.
    static int GetTile2(int x, int y, int bridgec);

  private:
    // The stair pass of Move: the 45-degree ramps under the box's edges set its height.
    void FollowStairs();
};
