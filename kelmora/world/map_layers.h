#pragma once
// The three byte layers of the tile map, the map files and the spawn points.
//
// Hit cell (x, y) covers the world pixels TILE_SIZE x to TILE_SIZE (x + 1) - 1 across and the
// same down; back and over cell (x, y) is drawn one cell up and left, over hit cell (x - 1, y - 1).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/object_list.h"

// A byte grid of (MapWidth + 1) x (MapHeight + 1) cells indexed [x, y].
class MapLayer {
  public:
    // Zeroed cells, columns 0..width and rows 0..height.
    void Make(int width, int height);
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
    // The cell; a cell outside stops with the runtime's index message.
    Byte& operator()(int x, int y);
    Byte operator()(int x, int y) const;

  private:
    int columns_ = 0, rows_ = 0;
    std::vector<Byte> cells_; // x outer, y inner, as the files hold them
};

extern MapLayer MapBack; // back tile numbers
extern MapLayer MapOver; // over tile numbers
extern MapLayer MapHit;  // hit codes

// The hit layer's one accessor. A cell outside the map reads as solid (code 1): movers, ragdolls,
// sight lines and the path search may all probe one cell beyond the edge.
int HitCode(int x, int y);
// Writes outside the map are ignored.
void SetHitCode(int x, int y, int code);
// How a hit cell blocks movement: 0 passable, bridgec for a bridge, 1 for everything else.
int HitBlocking(int x, int y, int bridgec);

// A spawn point in world pixels.
class tSpawnPoints {
  public:
    virtual ~tSpawnPoints() = default;
    int32_t x = 0;
    int32_t y = 0;
};
extern ObjectList<tSpawnPoints> SpawnPointList;

// Makes the three layers at the current MapWidth x MapHeight (301 x 101 at start-up).
void MakeMapLayers();
// The spawn points that every map reads beside its layers.
inline constexpr const char* SPAWN_POINTS_FILE = "map\\spawnpoints.txt";
// Reads the layer files and SPAWN_POINTS_FILE, then prepares the doors and shadow lines.
int LoadMap(const std::string& back, const std::string& hit, const std::string& ovr);

// Highest map size the start-up structures (mini-map, path search) are made for.
inline constexpr int MAXMAPWIDTH = 300;
inline constexpr int MAXMAPHEIGHT = 100;
