#pragma once
// A level's landscape, made from the random generator's state: the hilly ground as chains of
// line bodies, two or three stone structures, the restoration stone, and the 500 x 500 map
// images that show it all behind the characters.
#include <array>
#include <memory>
#include <vector>

#include "platform/numbers.h"
#include "trundell/globals.h"
#include "trundell/physics_bodies.h"

namespace trundell {

// A ground segment: a static line body that things roll and walk on.
class Ground {
  public:
    std::shared_ptr<CollisionObjects> CollisionObject;
    Byte Groundtype = 0; // 1: terrain line (shown in the map images); 3: a structure's top

    static std::shared_ptr<Ground> Create(int x1, int y1, int x2, int y2, float bounce);
    // Draws the segment as a white one-pixel line.
    void Update();
    // Leaves the list; the line body stays until the level is torn down.
    void Remove();
};

// What the generator decides, in the order of its random draws.
struct TerrainPlan {
    struct Line {
        int x1, y1, x2, y2;
        float bounce;
        int groundtype;
    };
    struct Site {
        int kind, x, y;
    };
    std::vector<int> heights;     // one per 200-pixel column
    std::vector<Line> lines;      // surface and midpoint lines, then structure lines
    std::array<Site, 10> sites{}; // rows 0 to 2 filled
    int firstKind = 0;            // the kind of the first site attempt (1: no lines)
    int stoneX = 0, stoneY = 0;
};

// Every draw of the terrain from the random generator, without touching the world.
TerrainPlan PlanTerrain(int width, int height);

// Builds the level's ground lines, structures, restoration stone and map images.
void GenerateMap(int width, int height);
// The height of the highest terrain line at x (structures and hand-made lines are no terrain);
// the largest float where none lies.
float TerrainTop(float x);
// A circle whose centre has gone below the terrain's top at its x is put back standing on it,
// its speed kept. A circle contact can push a body that far down (a boulder conjured onto it,
// or one squeezing it against the map's edge), and from beneath, the ground line only pushes
// it further down, out of sight and out of reach.
void KeepAboveTerrain(CollisionObjects& body);
// Draws the map images the camera can see.
void DrawMap();

} // namespace trundell
