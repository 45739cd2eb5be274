#pragma once
// The tile set and the two light patterns, cut into cell-sized images (TILE_SIZE square) by drawing
// each source to the back buffer and grabbing it.
#include <array>
#include <string>
#include <vector>

#include "platform/image.h"

inline constexpr int MAXTILES = 260;

// Tile n is the n-th TILE_SIZE square cell of the tile set, row by row; entries past the set stay
// empty.
extern std::vector<Image> TileImages;
// Pieces [x][y] of "map\backlight.jpg" and "map\overlay.jpg"; 0..19 are used.
extern std::array<std::array<Image, 21>, 21> AmbientLightIMG;
extern std::array<std::array<Image, 21>, 21> OverlayIMG;
// Cells of the loaded tile set (0 before one is loaded) and the file it came from.
extern int TileCount;
extern std::string TileSetName;

// The two light patterns' files, in the order LoadTileSet loads them after the tile set.
inline constexpr const char* LIGHT_PATTERN_FILES[2] = {"map\\backlight.jpg", "map\\overlay.jpg"};

// Empty tile and piece arrays, as the start-up makes them.
void MakeTileImages();
// Cuts the tile set and the two patterns; leaves the back buffer cleared. Returns 0.
int LoadTileSet(const std::string& filename);
