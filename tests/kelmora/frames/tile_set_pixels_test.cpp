// The tile set and light patterns cut from the back buffer on real GL frames.
#include <png.h>

#include <vector>

#include "frames_fixture.h"
#include "kelmora/game/reset.h"
#include "kelmora/world/tile_set.h"
#include "platform/graphics.h"
#include "test_folders.h"

namespace {

class TileSetPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetKelmora();
        OpenFramesWindow();
        dir_ = TestFolder("kelmora_frames/tileset_fixture");
        std::filesystem::create_directories(dir_ / "map");
        inFolder_.emplace(dir_);
        MakeTileImages();
        // The window's initial state, under which the start-up cuts.
        SetBlend(MASKBLEND);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetClsColor(0, 0, 0);
        Cls();
    }
    void TearDown() override {
        ResetKelmora();
        inFolder_.reset();
    }

    // A 96 x 64 tile set: every tile one colour except tile 4, whose left half is pure black.
    static void WriteTileSet() {
        Pixmap p = CreatePixmap(96, 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 96; x++) {
                int n = x / 32 + 3 * (y / 32);
                uint32_t colour = 0xFF000000u | (40u * n + 20) << 16 | 100u << 8 | (200u - 20 * n);
                if (n == 4 && x % 32 < 16) colour = 0xFF000000u;
                WritePixel(p, x, y, colour);
            }
        ASSERT_TRUE(SavePixmapPNG(p, "map/tileset.png"));
    }
    // A 640 x 640 pattern of one colour whose top-left 64 x 32 pixels are pure black, with no
    // alpha channel (as the shipped JPEG files), so its black is masked out.
    static void WritePattern(const std::string& name, uint32_t colour) {
        std::vector<uint8_t> rgb(640 * 640 * 3);
        for (int y = 0; y < 640; y++)
            for (int x = 0; x < 640; x++) {
                bool black = x < 64 && y < 32;
                uint8_t* px = &rgb[(y * 640 + x) * 3];
                px[0] = black ? 0 : colour >> 16 & 0xff;
                px[1] = black ? 0 : colour >> 8 & 0xff;
                px[2] = black ? 0 : colour & 0xff;
            }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 640;
        image.format = PNG_FORMAT_RGB;
        ASSERT_TRUE(
            png_image_write_to_file(&image, ("map/" + name).c_str(), 0, rgb.data(), 0, nullptr));
    }

    std::filesystem::path dir_;
    std::optional<WorkingFolder> inFolder_;
};

TEST_F(TileSetPixelsTest, TilesAreNumberedRowByRowAndBlackTurnsTransparent) {
    WriteTileSet();
    WritePattern("backlight.jpg", 0xFF406080);
    WritePattern("overlay.jpg", 0xFF8090A0);
    LoadTileSet("map\\tileset.png");
    EXPECT_EQ(TileCount, 6);
    for (int n = 0; n < 6; n++) {
        auto p = ImagePixel(TileImages[n], 20, 20);
        EXPECT_EQ(p, (std::array<int, 4>{40 * n + 20, 100, 200 - 20 * n, 255})) << "tile " << n;
    }
    // The black half of tile 4 was grabbed as transparent.
    EXPECT_EQ(ImagePixel(TileImages[4], 5, 5)[3], 0);
    // Where the backlight is black (masked out) its piece shows the tile set beneath: pieces
    // (0, 0) and (1, 0) lie over tiles 0 and 1.
    EXPECT_EQ(ImagePixel(AmbientLightIMG[0][0], 10, 10), (std::array<int, 4>{20, 100, 200, 255}));
    EXPECT_EQ(ImagePixel(AmbientLightIMG[1][0], 10, 10), (std::array<int, 4>{60, 100, 180, 255}));
    EXPECT_EQ(ImagePixel(AmbientLightIMG[0][1], 10, 10),
              (std::array<int, 4>{0x40, 0x60, 0x80, 255}));
    // The overlay is cut from a cleared back buffer: its black corner stays transparent.
    EXPECT_EQ(ImagePixel(OverlayIMG[0][0], 10, 10)[3], 0);
    EXPECT_EQ(ImagePixel(OverlayIMG[5][5], 10, 10), (std::array<int, 4>{0x80, 0x90, 0xA0, 255}));
    // The back buffer is left cleared.
    EXPECT_EQ(ScreenPixel(40, 40), (Rgb{0, 0, 0}));
}

} // namespace
