// The backgrounds and the fog are not drawn where the back tiles drawn next hide them: a block of
// opaque back tiles on the recording backend, the pixels each copy of the fog covers counted.
#include <cmath>

#include "common/covers.h"
#include "filled_image.h"
#include "kelmora/world/map_drawing.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/tile_set.h"
#include "recording_fixture.h"

namespace {

class BackTileCoverTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        SetHitRows(std::vector<std::string>(60, std::string(80, '.')));
        TileImages[3] = FilledImage(TILE_SIZE, TILE_SIZE, 255);
        TileImages[4] = FilledImage(TILE_SIZE, TILE_SIZE, 255);
        SetTexelAlpha(TileImages[4], 5, 5, 0); // one clear texel: the tile hides nothing
        FogIMG = FilledImage(512, 512, 100);
        for (auto& b : BackGroundImages) b = FilledImage(1024, 1024, 255);
        for (int tx = 10; tx < 30; tx++)
            for (int ty = 5; ty < 20; ty++) MapBack(tx, ty) = 3;
        for (int tx = 32; tx < 38; tx++)
            for (int ty = 5; ty < 20; ty++) MapBack(tx, ty) = 4;
        FogAmount = 0.5f;
        FPSfactor = 1;
        FogMovement = -100;
        SetBlend(ALPHABLEND);
        SetAlpha(1);
    }
    void TearDown() override {
        SetHiddenDrawsSkipped(true);
        RecordingTest::TearDown();
    }
    // Per screen pixel, how many draws of the image cover it.
    static std::vector<int> Drawn(const Image& image, int size) {
        std::vector<int> count(1280 * 800, 0);
        for (const DrawRecord& r : RecordedOfKind(DrawKind::Image)) {
            if (!(r.image == image)) continue;
            const RecordedState& s = r.state;
            const int x0 = std::max({s.viewX, static_cast<int>(std::ceil(r.x - 0.5f)), 0});
            const int x1 = std::min(
                {s.viewX + s.viewWidth, static_cast<int>(std::ceil(r.x + size - 0.5f)), 1280});
            const int y0 = std::max({s.viewY, static_cast<int>(std::ceil(r.y - 0.5f)), 0});
            const int y1 = std::min(
                {s.viewY + s.viewHeight, static_cast<int>(std::ceil(r.y + size - 0.5f)), 800});
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) count[y * 1280 + x]++;
        }
        return count;
    }
};

TEST_F(BackTileCoverTest, TheFogIsDrawnOnceOutsideOpaqueBackTilesAndNotWellInsideThem) {
    // Cameras at whole and fractional pixels; cell (tx, ty) lands at TILE_SIZE tx - camera.
    const float cameras[][2] = {{0, 0}, {100.5f, 50.25f}, {203.75f, 97.5f}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c[0]);
        ClearRecorded();
        RenderFog(c[0], c[1]);
        const auto fog = Drawn(FogIMG, 512);
        const auto back = Drawn(BackGroundImages[0], 1024);
        const auto back1 = Drawn(BackGroundImages[1], 1024);
        const auto back2 = Drawn(BackGroundImages[2], 1024);
        // The opaque block's screen rectangle, where RenderBack puts its tiles; the other
        // tiles (one clear texel) hide nothing.
        ClearRecorded();
        RenderBack(c[0], c[1]);
        float bx0 = 1e9f, bx1 = -1e9f, by0 = 1e9f, by1 = -1e9f;
        for (const DrawRecord& r : RecordedOfKind(DrawKind::Image)) {
            if (!(r.image == TileImages[3])) continue;
            bx0 = std::min(bx0, r.x), bx1 = std::max(bx1, r.x + TILE_SIZE);
            by0 = std::min(by0, r.y), by1 = std::max(by1, r.y + TILE_SIZE);
        }
        ASSERT_EQ(bx1 - bx0, 640);
        ASSERT_EQ(by1 - by0, 480);
        int skipped = 0;
        for (int y = 0; y < 800; y++) {
            for (int x = 0; x < 1280; x++) {
                const int n = fog[y * 1280 + x];
                ASSERT_LE(n, 1) << x << "," << y; // never twice
                const float cx = x + 0.5f, cy = y + 0.5f;
                const bool inBlock = cx >= bx0 && cx < bx1 && cy >= by0 && cy < by1;
                if (!inBlock) {
                    ASSERT_EQ(n, 1) << x << "," << y;
                }
                // Well inside, past the margins and the steps, nothing is drawn.
                if (cx >= bx0 + 40 && cx < bx1 - 40 && cy >= by0 + 40 && cy < by1 - 40) {
                    ASSERT_EQ(n, 0) << x << "," << y;
                }
                if (n == 0) skipped++;
            }
        }
        EXPECT_GT(skipped, 200000);
        // The backgrounds likewise: nothing outside the block is left out.
        for (int y = 0; y < 800; y++)
            for (int x = 0; x < 1280; x++) {
                const int n = back[y * 1280 + x] + back1[y * 1280 + x] + back2[y * 1280 + x];
                ASSERT_LE(n, 1);
                const float cx = x + 0.5f, cy = y + 0.5f;
                const float top = 400 - c[1] / 2.5f; // the copies' top edge
                if (cy >= top && !(cx >= bx0 && cx < bx1 && cy >= by0 && cy < by1)) {
                    ASSERT_EQ(n, 1) << x << "," << y;
                }
            }
    }
}

// Where the back tiles would not paint their texels as they are, or with the skipping off,
// every copy is drawn whole.
TEST_F(BackTileCoverTest, ADrawingStateThatChangesTheTilesHidesNothing) {
    ClearRecorded();
    SetHiddenDrawsSkipped(false);
    RenderFog(0, 0);
    const size_t whole = RecordedOfKind(DrawKind::Image).size();
    SetHiddenDrawsSkipped(true);
    const struct {
        int blend;
        float scale, rotation;
    } cases[] = {{LIGHTBLEND, 1, 0}, {SHADEBLEND, 1, 0}, {ALPHABLEND, 2, 0}, {ALPHABLEND, 1, 10}};
    for (const auto& c : cases) {
        SetBlend(c.blend);
        SetScale(c.scale, c.scale);
        SetRotation(c.rotation);
        ClearRecorded();
        RenderFog(0, 0);
        auto images = RecordedOfKind(DrawKind::Image);
        EXPECT_EQ(images.size(), whole) << c.blend;
        for (const auto& r : images) EXPECT_EQ(r.state.viewWidth, 1280);
    }
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    ClearRecorded();
    RenderFog(0, 0);
    EXPECT_GT(RecordedOfKind(DrawKind::Image).size(), whole); // in pieces round the block
}

} // namespace
