#pragma once
// Stand-in for the tile-collision mover, which comes with the movement code: only the position
// the world reads so far.

class TObjects {
  public:
    virtual ~TObjects() = default;
    float x = 0; // centre of the box, world pixels
    float y = 0;
};
