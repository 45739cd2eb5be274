#include "kelmora/world/map_layers.h"

#include <cstdlib>

#include "kelmora/world/doors.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/tile_set.h"
#include "platform/fatal.h"
#include "platform/files.h"

MapLayer MapBack, MapOver, MapHit;
ObjectList<tSpawnPoints> SpawnPointList;

void MapLayer::Make(int width, int height) {
    columns_ = width + 1;
    rows_ = height + 1;
    cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

Byte& MapLayer::operator()(int x, int y) {
    if (!Inside(x, y)) IndexError();
    return cells_[static_cast<size_t>(x) * rows_ + y];
}

Byte MapLayer::operator()(int x, int y) const {
    if (!Inside(x, y)) IndexError();
    return cells_[static_cast<size_t>(x) * rows_ + y];
}

int HitCode(int x, int y) {
    return MapHit.Inside(x, y) ? MapHit(x, y) : 1;
}

void SetHitCode(int x, int y, int code) {
    if (MapHit.Inside(x, y)) MapHit(x, y) = ToByte(code);
}

int HitBlocking(int x, int y, int bridgec) {
    switch (HitCode(x, y)) {
    case 0:
    case LADDERS:
    case STAIRSRIGHT:
    case STAIRSLEFT:
    case DOORLEFTOPEN:
    case DOORLEFTUNLOCKED:
    case DOORRIGHTOPEN:
    case DOORRIGHTUNLOCKED:
        return 0;
    case BRIDGE:
        return bridgec;
    default:
        return 1;
    }
}

void MakeMapLayers() {
    MapBack.Make(MapWidth, MapHeight);
    MapOver.Make(MapWidth, MapHeight);
    MapHit.Make(MapWidth, MapHeight);
}

namespace {

StreamPtr OpenMapFile(const std::string& path) {
    StreamPtr file = ReadFile(path);
    if (!file) FileError(path);
    return file;
}

// The layer's bytes in file order: x outer, y inner.
void ReadLayer(Stream& file, MapLayer& layer) {
    for (int x = 0; x <= MapWidth; x++)
        for (int y = 0; y <= MapHeight; y++) layer(x, y) = file.ReadByte();
}

// The start-up structures are made for the default size, so a larger map cannot be played.
void CheckMapSize(const std::string& path, int width, int height) {
    if (width < 1 || height < 1 || width > MAXMAPWIDTH || height > MAXMAPHEIGHT)
        FileError(path, "gives a map of " + std::to_string(width) + " x " + std::to_string(height) +
                            " (the highest cell indexes must be 1 to " +
                            std::to_string(MAXMAPWIDTH) + " and 1 to " +
                            std::to_string(MAXMAPHEIGHT) + ")");
}

// Every tile a layer names must exist in the tile set, or drawing it would find no image.
void CheckTiles(const std::string& path, const MapLayer& layer) {
    for (int x = 0; x <= MapWidth; x++)
        for (int y = 0; y <= MapHeight; y++)
            if (layer(x, y) > 0 && layer(x, y) >= TileCount)
                FileError(path, "names tile " + std::to_string(layer(x, y)) + " at cell (" +
                                    std::to_string(x) + ", " + std::to_string(y) +
                                    ") but the tile set has " + std::to_string(TileCount) +
                                    " tiles");
}

// The doors write their pictures (tiles 97 to 118) into the over layer.
void CheckDoorTiles() {
    constexpr int lastDoorTile = 118;
    if (TileCount > lastDoorTile) return;
    for (int x = 0; x <= MapWidth; x++)
        for (int y = 0; y <= MapHeight; y++)
            if (HitCode(x, y) >= DOORLEFTOPEN && HitCode(x, y) <= DOORRIGHTLOCKED)
                FileError(TileSetName, "has " + std::to_string(TileCount) +
                                           " tiles, but the map's doors need tiles 97 to 118");
}

// A map has at most one spawn point per cell; a file that holds more is damaged, and reading
// millions of points from it would take the machine's memory.
constexpr size_t MAX_SPAWN_POINTS = size_t(MAXMAPWIDTH + 1) * (MAXMAPHEIGHT + 1);

// A fighter is placed up to 50 pixels beside its spawn point and moves from there in single
// precision: a point at the ends of the integers overflows that sum. Points may lie off the map
// (a fighter there falls or stands in rock), so the bound is far beyond the largest map's
// 9,632 x 3,232 pixels, where a float still holds every whole pixel.
constexpr int32_t MAX_SPAWN_COORDINATE = 1000000;

void CheckSpawnPoint(const std::string& path, const tSpawnPoints& point) {
    if (std::abs(int64_t(point.x)) <= MAX_SPAWN_COORDINATE &&
        std::abs(int64_t(point.y)) <= MAX_SPAWN_COORDINATE)
        return;
    FileError(path, "has a spawn point at (" + std::to_string(point.x) + ", " +
                        std::to_string(point.y) + "), beyond " +
                        std::to_string(MAX_SPAWN_COORDINATE) + " pixels");
}

void ReadSpawnPoints(const std::string& path) {
    StreamPtr file = OpenMapFile(path);
    const size_t points = (file->Size() + 7) / 8;
    if (points > MAX_SPAWN_POINTS)
        FileError(path, "holds " + std::to_string(points) + " spawn points, more than the " +
                            std::to_string(MAX_SPAWN_POINTS) + " cells of the largest map");
    while (!file->Eof()) {
        auto point = std::make_shared<tSpawnPoints>();
        point->x = file->ReadInt();
        point->y = file->ReadInt();
        CheckSpawnPoint(path, *point);
        SpawnPointList.AddLast(point);
    }
}

// Doors are two cells high, so every door has a cell on an even row.
void DoorPass() {
    for (int x = 2; x <= MapWidth - 2; x++)
        for (int y = 2; y <= MapHeight - 2; y += 2)
            if (HitCode(x, y) >= 10) ToggleDoor(x, y);
}

} // namespace

int LoadMap(const std::string& back, const std::string& hit, const std::string& ovr) {
    StreamPtr backFile = OpenMapFile(back);
    int width = backFile->ReadInt();
    int height = backFile->ReadInt();
    CheckMapSize(back, width, height);
    MapWidth = width;
    MapHeight = height;
    MakeMapLayers();
    SpawnPointList.Clear();

    ReadLayer(*backFile, MapBack);
    CheckTiles(back, MapBack);
    ReadLayer(*OpenMapFile(ovr), MapOver);
    CheckTiles(ovr, MapOver);
    ReadLayer(*OpenMapFile(hit), MapHit);
    CheckDoorTiles();
    ReadSpawnPoints(SPAWN_POINTS_FILE);

    // The shadow lines are built between the two passes, so they see each toggled door in its
    // other state; the second pass puts the doors back.
    DoorPass();
    Tshadowlines::Init();
    DoorPass();
    return 0;
}
