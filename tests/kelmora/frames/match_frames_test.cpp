// The real start-up on the generated data tree, then match frames at several places and times
// of day, written as pictures and checked by a few pixel facts.
#include <chrono>
#include <iostream>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"
#include "platform/graphics.h"
#include "platform/image_prefetch.h"
#include "platform/sound_prefetch.h"

namespace {

class MatchFramesTest : public KelmoraDataTest {
  protected:
    // Runs a few match frames 16 ms apart with the camera and the time of day held, so the sky
    // colour of the last one is the clear colour; leaves the last frame in the back buffer.
    void DrawMatchAt(float cameraX, float cameraY, float time) {
        for (int i = 0; i < 3; i++) {
            if (i > 0) Flip(0);
            clock_.Advance(16);
            CameraX = cameraX;
            CameraY = cameraY;
            Time = time;
            DrawKelmoraFrame();
        }
    }
};

// Some pixel of the tile that is opaque and lies inside a 3 x 3 block of equal texels, so
// filtering cannot change it; -1 when there is none.
std::pair<int, int> FlatOpaqueTexel(const Image& tile) {
    for (int y = 1; y < 31; y++) {
        for (int x = 1; x < 31; x++) {
            auto centre = ImagePixel(tile, x, y);
            bool flat = centre[3] == 255;
            for (int dy = -1; dy <= 1 && flat; dy++)
                for (int dx = -1; dx <= 1 && flat; dx++)
                    flat = ImagePixel(tile, x + dx, y + dy) == centre;
            if (flat) return {x, y};
        }
    }
    return {-1, -1};
}

TEST_F(MatchFramesTest, StartsOnTheGeneratedDataAndDrawsTheWorld) {
    auto started = std::chrono::steady_clock::now();
    KelmoraStartup();
    KelmoraFrame();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - started)
                  .count();
    std::cout << "start-up to the first frame: " << ms << " ms\n";
    RecordProperty("startup_ms", static_cast<int>(ms));
    EXPECT_EQ(MenuOpen, 1);
    // Every image decoded ahead was one the start-up loaded.
    const ImagePrefetch::Counts ahead = ImagePrefetch::LastTally();
    EXPECT_GT(ahead.listed, 30);
    EXPECT_EQ(ahead.taken, ahead.listed);
    // And so was every sound, each one decoded ahead.
    const PrefetchCounts sounds = SoundPrefetch::LastTally();
    EXPECT_GT(sounds.listed, 15);
    EXPECT_EQ(sounds.taken, sounds.listed);
    EXPECT_EQ(sounds.notListed, 0);

    MenuOpen = 0;
    // Above the map's top edge at four places and four times of day: the top of the screen
    // shows nothing but the sky.
    const struct {
        const char* name;
        float x, time;
    } skies[] = {
        {"night", 400, 2}, {"sunrise", 1800, 8}, {"day", 3200, 13}, {"sunset", 4600, 21.5f}};
    for (const auto& s : skies) {
        DrawMatchAt(s.x, -250, s.time);
        SCOPED_TRACE(s.name);
        // The frames' own clock, not the wall's: the pictures come out the same every run.
        EXPECT_FLOAT_EQ(FPSfactor, 16 * 70 / 1000.0f);
        SkyColour sky = SkyColourAt(Time);
        EXPECT_RGB_NEAR(ScreenPixel(200, 40), (Rgb{sky.r, sky.g, sky.b}), 2);
        SaveScreen(std::string("sky_") + s.name);
        // The mini-map's white border at alpha 0.5 over whatever lies beneath.
        const int left = ScreenWidth / 2 - MapWidth / 2, top = ScreenHeight - 10 - MapHeight;
        for (int x = left; x <= left + MapWidth; x += 10) {
            for (int y : {top, top + MapHeight}) {
                Rgb border = ScreenPixel(x, y);
                for (int c = 0; c < 3; c++) EXPECT_GE(border[c], 127) << x << "," << y;
            }
        }
        for (int y = top; y <= top + MapHeight; y += 10) {
            for (int x : {left, left + MapWidth}) {
                Rgb border = ScreenPixel(x, y);
                for (int c = 0; c < 3; c++) EXPECT_GE(border[c], 127) << x << "," << y;
            }
        }
    }

    // A door: its over tile, multiplied by the overlay piece, where the map has it.
    int doorX = -1, doorY = -1;
    for (int x = 2; x <= MapWidth - 2 && doorX < 0; x++)
        for (int y = 2; y <= MapHeight - 2 && doorX < 0; y++)
            if (HitCode(x, y) >= DOORLEFTOPEN && HitCode(x, y) <= DOORRIGHTLOCKED &&
                HitCode(x, y - 1) != HitCode(x, y))
                doorX = x, doorY = y;
    ASSERT_GE(doorX, 0) << "the map has no door";
    int tile = MapOver(doorX + 1, doorY + 1);
    EXPECT_GE(tile, 97);
    EXPECT_LE(tile, 118);
    auto [tx, ty] = FlatOpaqueTexel(TileImages[tile]);
    ASSERT_GE(tx, 0) << "door tile " << tile << " has no flat opaque pixel";
    DrawMatchAt(float{TILE_SIZE} * doorX - 640, float{TILE_SIZE} * doorY - 400, 13);
    auto texel = ImagePixel(TileImages[tile], tx, ty);
    auto light = ImagePixel(OverlayIMG[(doorX + 1) % 20][(doorY + 1) % 20], tx, ty);
    Rgb expected;
    for (int c = 0; c < 3; c++) expected[c] = texel[c] * light[c] / 255;
    EXPECT_RGB_NEAR(ScreenPixel(640 + tx, 400 + ty), expected, 3);
    SaveScreen("door_day");

    // A few more places inside the map, by night and at dusk.
    const struct {
        const char* name;
        float fx, fy, time;
    } places[] = {{"inside_night", 0.3f, 0.5f, 1},
                  {"inside_dusk", 0.7f, 0.6f, 20.5f},
                  {"ground_dawn", 0.5f, 0.8f, 7.5f}};
    for (const auto& p : places) {
        DrawMatchAt(p.fx * MapWidth * TILE_SIZE - 640, p.fy * MapHeight * TILE_SIZE - 400, p.time);
        SaveScreen(p.name);
    }
}

} // namespace
