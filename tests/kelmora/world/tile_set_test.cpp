/*
 * Checks that loading a tile set cuts 32-pixel tiles from the tile image row by row, then cuts the
 * backlight and the overlay each into a 20 x 20 grid of 32-pixel pieces, and that oversized or
 * missing images stop with an error naming the file. Each test writes the images into a fresh map
 * folder, makes the tile images, loads the set, and then reads back the recorded draw calls or the
 * filled image slots.
 */
#include "kelmora/world/tile_set.h"

#include "recording_fixture.h"

namespace {

class TileSetTest : public RecordingTest {
  protected:
    // Writes an image file of the given size (PNG content; the loader looks at the bytes).
    static void WriteImage(const std::string& name, int w, int h) {
        Pixmap p = CreatePixmap(w, h);
        ClearPixels(p, 0xFF808080);
        ASSERT_TRUE(SavePixmapPNG(p, "map/" + name));
    }
    void WriteSet(int w, int h) {
        // Only the tile set's size varies: both patterns stay 640 x 640, so each is always cut
        // into 20 x 20 pieces.
        WriteImage("tileset.png", w, h);
        WriteImage("backlight.jpg", 640, 640);
        WriteImage("overlay.jpg", 640, 640);
    }
};

TEST_F(TileSetTest, CutsTilesRowByRowThenBothPatterns) {
    MapFolder folder("tileset_cut");
    WriteSet(100, 40); // 3 tiles: the right 4 columns and bottom 8 rows belong to none
    MakeTileImages();
    // Clearing after MakeTileImages leaves only the calls made by the load itself.
    ClearRecorded();
    LoadTileSet("map\\tileset.png");
    EXPECT_EQ(TileCount, 3);
    auto records = Recorded();
    std::vector<DrawRecord> calls;
    for (const auto& r : records)
        if (r.kind == DrawKind::Image || r.kind == DrawKind::Grab || r.kind == DrawKind::Cls)
            calls.push_back(r);
    // One draw of the tile set, 3 tile grabs, one draw of the backlight, 400 grabs (640 / 32 = 20,
    // and 20 x 20 = 400), one clear, one draw of the overlay, 400 grabs and a final clear.
    ASSERT_EQ(calls.size(), 1u + 3u + 1u + 400u + 1u + 1u + 400u + 1u);
    EXPECT_EQ(calls[0].kind, DrawKind::Image);
    EXPECT_EQ(calls[0].state.blend, MASKBLEND); // the window's initial mode
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(calls[1 + i].kind, DrawKind::Grab);
        // Tile i comes from x = 32 * i on the top row, so tile 2 is grabbed at x 64.
        EXPECT_EQ(calls[1 + i].x, 32 * i);
        EXPECT_EQ(calls[1 + i].y, 0);
        EXPECT_EQ(calls[1 + i].image, TileImages[i]);
    }
    EXPECT_FALSE(TileImages[3]);
    // The backlight is drawn over the tile set with no clearing in between.
    EXPECT_EQ(calls[4].kind, DrawKind::Image);
    EXPECT_EQ(calls[5].kind, DrawKind::Grab);
    EXPECT_EQ(calls[5].image, AmbientLightIMG[0][0]);
    EXPECT_EQ(calls[6].y, 32); // x outer, y inner
    EXPECT_EQ(calls[6].image, AmbientLightIMG[0][1]);
    // Index 404 = 5 + 399 is the last backlight grab, taken at x = 19 * 32 = 608.
    EXPECT_EQ(calls[404].image, AmbientLightIMG[19][19]);
    EXPECT_EQ(calls[404].x, 608);
    EXPECT_EQ(calls[405].kind, DrawKind::Cls);
    EXPECT_EQ(calls[406].kind, DrawKind::Image);
    EXPECT_EQ(calls[407].image, OverlayIMG[0][0]);
    EXPECT_EQ(calls.back().kind, DrawKind::Cls);
    // Index 20 lies past the 20 x 20 grid, so no piece is made there.
    EXPECT_FALSE(AmbientLightIMG[20][20]);
}

TEST_F(TileSetTest, NumbersTilesAcrossRows) {
    MapFolder folder("tileset_numbers");
    WriteSet(512, 512);
    MakeTileImages();
    LoadTileSet("map\\tileset.png");
    // A 512-pixel square holds 16 tiles across and 16 down, which gives 256.
    EXPECT_EQ(TileCount, 256);
    int grabs = 0;
    for (const auto& r : RecordedOfKind(DrawKind::Grab)) {
        // With 16 tiles to a row, tile 17 is row 1, column 1, so it is grabbed at (32, 32).
        if (r.image == TileImages[17]) {
            grabs++;
            EXPECT_EQ(r.x, 32);
            EXPECT_EQ(r.y, 32);
        }
    }
    EXPECT_EQ(grabs, 1);
    EXPECT_TRUE(TileImages[255]);
    EXPECT_FALSE(TileImages[256]);
}

TEST_F(TileSetTest, OversizedOrMissingImagesStopNamingTheFile) {
    const struct {
        const char* name;
        int w, h;
    } cases[] = {{"tileset_wide", 1312, 32}, {"tileset_tall", 32, 832}, {"tileset_many", 544, 544}};
    for (const auto& c : cases) {
        MapFolder folder(c.name);
        WriteSet(c.w, c.h);
        try {
            LoadTileSet("map\\tileset.png");
            // Reaching this line means the load did not stop, and the case name shows which size
            // got through.
            ADD_FAILURE() << c.name;
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find("tileset.png"), std::string::npos) << e.what();
        }
    }
    MapFolder folder("tileset_no_overlay");
    WriteSet(64, 64);
    // Only the overlay is missing, so the error must name that file and not the tile set.
    std::filesystem::remove("map/overlay.jpg");
    try {
        LoadTileSet("map\\tileset.png");
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("overlay.jpg"), std::string::npos) << e.what();
    }
}

} // namespace
