#pragma once
// The arena map: compiled from its ASCII source (assets/kelmora/map.txt) into the three byte
// layers and the spawn points, and read back from the game's map files.
#include <cstdint>
#include <string>
#include <vector>

// Hit codes.
enum HitCode : uint8_t {
    kOpen = 0,
    kSolid = 1,
    kBarricade = 4,
    kLadders = 6,
    kBridgeCode = 7,
    kStairsRightCode = 8,
    kStairsLeftCode = 9,
    kDoorLeftOpen = 10,
    kDoorLeftUnlocked = 11,
    kDoorLeftClosed = 12,
    kDoorLeftLocked = 13,
    kDoorRightOpen = 14,
    kDoorRightUnlocked = 15,
    kDoorRightClosed = 16,
    kDoorRightLocked = 17
};

struct SpawnPoint {
    int32_t x, y; // world pixels
};

struct MapLayers {
    int W = 0, H = 0;                     // highest cell indexes
    std::vector<uint8_t> back, over, hit; // (W + 1) x (H + 1), x outer, y inner
    std::vector<SpawnPoint> spawns;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x <= W && y <= H; }
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * (H + 1) + y; }
    uint8_t Hit(int x, int y) const { return hit[Index(x, y)]; }
    uint8_t Back(int x, int y) const { return back[Index(x, y)]; }
    uint8_t Over(int x, int y) const { return over[Index(x, y)]; }
};

bool IsDoor(uint8_t code);
bool IsOpenDoor(uint8_t code);  // 10, 11, 14, 15
bool SwingsRight(uint8_t code); // 14 to 17
// Solid for movement, the way the game's tile test sees it (bridges passable).
bool BlocksMovement(uint8_t code);

// Compiles the ASCII source; the spawn points stand half the tallest fighter (of the given
// size) above their floor. Throws std::runtime_error with the line at fault.
MapLayers CompileMap(const std::string& source, float tallestSize);

// The four map files' bytes.
std::vector<uint8_t> BackFileBytes(const MapLayers& m);
std::vector<uint8_t> SpawnFileBytes(const MapLayers& m);
// Reads "back.txt", "over.txt", "hit.txt" and "spawnpoints.txt" from a map folder.
MapLayers ReadMapFiles(const std::string& folder);
