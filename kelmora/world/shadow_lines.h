#pragma once
// Shadow lines: the outline of the map's solid cells as axis-aligned segments in world pixels,
// which the ragdolls collide with. Built once while the map loads.
#include <cstdint>

#include "platform/object_list.h"

class Tshadowlines {
  public:
    virtual ~Tshadowlines() = default;
    int32_t x = 0, y = 0;   // start point (the top or left end)
    int32_t x2 = 0, y2 = 0; // end point
    int32_t xblock = 0;     // x / 512: block column of the start point
    int32_t yblock = 0;     // y / 384: block row of the start point

    // Appends a segment to shadowlineList.
    static int Create(int x, int y, int x2, int y2);
    // Adds the segments of the hit layer's current state and joins those that continue each
    // other; segments already listed take part in the joining.
    static int Init();
};

extern ObjectList<Tshadowlines> shadowlineList;
