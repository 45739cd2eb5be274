/*
 * Cuts the tile set and the two light patterns into TILE_SIZE square images. Each source is drawn
 * to the back buffer at the origin and its cells are grabbed back. LoadTileSet first checks that
 * the set fits both the window and MAXTILES. It then grabs the tiles row by row and records their
 * count and the file name. Last, it draws and grabs each pattern in turn and clears the buffer
 * after each one.
 */
#include "kelmora/world/tile_set.h"

#include "common/program_globals.h"
#include "common/startup_files.h"
#include "kelmora/world/globals.h"
#include "platform/fatal.h"
#include "platform/graphics.h"

std::vector<Image> TileImages;
std::array<std::array<Image, 21>, 21> AmbientLightIMG;
std::array<std::array<Image, 21>, 21> OverlayIMG;
int TileCount = 0;
std::string TileSetName;

void MakeTileImages() {
    // Makes MAXTILES empty tile slots, so LoadTileSet can index any cell below that.
    TileImages.assign(MAXTILES, Image());
    for (auto& column : AmbientLightIMG) column.fill(Image());
    for (auto& column : OverlayIMG) column.fill(Image());
    TileCount = 0;
    TileSetName.clear();
}

namespace {

Image GrabTile(int x, int y) {
    Image tile = CreateImage(TILE_SIZE, TILE_SIZE, 1, DEFAULT_IMAGE_FLAGS);
    GrabImage(tile, x, y);
    return tile;
}

// The tiles are cut from the window's back buffer, so the tile set must fit in it and in
// TileImages.
void CheckTileSetSize(const std::string& filename, const Image& image) {
    int width = ImageWidth(image), height = ImageHeight(image);
    // A set larger than the window could not be drawn whole, so cells past the window's edge could
    // not be grabbed.
    if (width > ScreenWidth || height > ScreenHeight)
        FileError(filename, "is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels, larger than the " + std::to_string(ScreenWidth) + " x " +
                                std::to_string(ScreenHeight) + " window it is cut from");
    // Whole cells only, since integer division drops partial ones. A set 10 cells across and 27
    // down holds 270 cells, more than 260, and fails.
    if ((width / TILE_SIZE) * (height / TILE_SIZE) > MAXTILES)
        FileError(filename, "holds " + std::to_string((width / TILE_SIZE) * (height / TILE_SIZE)) +
                                " tiles, more than " + std::to_string(MAXTILES));
}

void GrabPieces(std::array<std::array<Image, 21>, 21>& pieces) {
    // Only pieces 0..19 are grabbed in each direction, so row and column 20 stay empty.
    for (int x = 0; x < 20; x++)
        for (int y = 0; y < 20; y++) pieces[x][y] = GrabTile(TILE_SIZE * x, TILE_SIZE * y);
}

} // namespace

int LoadTileSet(const std::string& filename) {
    Image tileSet = LoadStartupImage(filename);
    CheckTileSetSize(filename, tileSet);
    // Keeps any tiles already there and grows the vector to MAXTILES if it is smaller.
    TileImages.resize(MAXTILES);
    int across = ImageWidth(tileSet) / TILE_SIZE, down = ImageHeight(tileSet) / TILE_SIZE;
    DrawImage(tileSet, 0, 0);
    for (int row = 0; row < down; row++)
        for (int column = 0; column < across; column++)
            TileImages[column + row * across] = GrabTile(TILE_SIZE * column, TILE_SIZE * row);
    TileCount = across * down;
    TileSetName = filename;

    // The backlight goes over what the tile set left: where it is black (masked out) the light
    // piece shows the tile set underneath.
    DrawImage(LoadStartupImage(LIGHT_PATTERN_FILES[0]), 0, 0);
    GrabPieces(AmbientLightIMG);
    // The clear keeps backlight pixels out of the overlay's pieces.
    Cls();
    DrawImage(LoadStartupImage(LIGHT_PATTERN_FILES[1]), 0, 0);
    GrabPieces(OverlayIMG);
    // The back buffer is left cleared for the next frame.
    Cls();
    return 0;
}
