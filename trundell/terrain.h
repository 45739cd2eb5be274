#pragma once
// The level's landscape: ground segments (static line bodies) and the pre-rendered map images.
// (Stand-in: GenerateMap and DrawMap do nothing yet.)
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class Ground {
  public:
    std::shared_ptr<CollisionObjects> CollisionObject; // the segment's LINE body
    Byte Groundtype = 0; // 1 terrain line, 3 top of a stone structure, 0 any other

    // A new segment appended to GroundList, with a LINE body of size 1, mass 1 and bounce.
    static std::shared_ptr<Ground> Create(int x1, int y1, int x2, int y2, float bounce);
    // Draws the segment as a white line relative to the camera.
    void Update();
    // Takes the segment out of GroundList; its line body stays in CollisionObjectList.
    void Remove();
};

// Builds the level's terrain lines, structures, restoration stone and map images.
// (Stand-in: nothing is built.)
void GenerateMap(int width, int height);
// Draws the map images the camera sees. (Stand-in: draws nothing.)
void DrawMap();

} // namespace trundell
