#include "kelmora/world/map_drawing.h"

#include "kelmora/fighters/temp_characters.h"
#include "recording_fixture.h"

namespace {

class MapDrawingTest : public RecordingTest {
  protected:
    // The image drawn at a screen point, in recording order.
    std::vector<DrawRecord> DrawnAt(float x, float y) {
        std::vector<DrawRecord> out;
        for (const auto& r : RecordedOfKind(DrawKind::Image))
            if (r.x == x && r.y == y) out.push_back(r);
        return out;
    }
};

TEST_F(MapDrawingTest, RenderOverChoosesTheLightPieceByTileAndHitCell) {
    // Graphic cells (tx, ty) of a small map; with the camera at the world's origin graphic cell
    // (tx, ty) lands at screen (TILE_SIZE (tx - 1), TILE_SIZE (ty - 1)), over hit cell (tx - 1, ty
    // - 1).
    SetHitRows({
        "........",
        "..#.....",
        "........",
        "........",
        "........",
    });
    MapOver(3, 2) = 9;  // over tile on the solid hit cell (2, 1): overlay
    MapOver(4, 2) = 10; // over tile on the empty hit cell (3, 1): ambient
    MapBack(5, 2) = 11; // a back tile: overlay
    MapOver(0, 0) = 12; // graphic column 0 reads hit cell (-1, -1): solid, overlay
    ClearRecorded();
    RenderOver(0, 0);
    const struct {
        int tx, ty;
        int tile; // 0: none drawn
        bool overlay;
    } cases[] = {{3, 2, 9, true},  {4, 2, 10, false}, {5, 2, 0, true},
                 {6, 2, 0, false}, {2, 3, 0, false},  {0, 0, 12, true}};
    for (const auto& c : cases) {
        auto drawn = DrawnAt(float{TILE_SIZE} * (c.tx - 1), float{TILE_SIZE} * (c.ty - 1));
        ASSERT_EQ(drawn.size(), c.tile ? 2u : 1u) << c.tx << "," << c.ty;
        if (c.tile) {
            EXPECT_EQ(drawn[0].image, TileImages[c.tile]);
            EXPECT_EQ(drawn[0].state.blend, ALPHABLEND);
            EXPECT_FLOAT_EQ(drawn[0].state.alpha, 1);
        }
        const auto& light = drawn.back();
        const auto& pieces = c.overlay ? OverlayIMG : AmbientLightIMG;
        EXPECT_EQ(light.image, pieces[c.tx % 20][c.ty % 20]) << c.tx << "," << c.ty;
        EXPECT_EQ(light.state.blend, SHADEBLEND);
        EXPECT_FLOAT_EQ(light.state.alpha, 0.5f);
    }
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

TEST_F(MapDrawingTest, LightPatternRepeatsEveryTwentyCellsOverTheWholeScreen) {
    SetHitRows(std::vector<std::string>(60, std::string(80, '.')));
    ClearRecorded();
    RenderOver(700, 500);
    auto images = RecordedOfKind(DrawKind::Image);
    // Camera (700, 500): first cell (21, 15) at (-60 + 0, -52); 42 x 27 cells.
    EXPECT_EQ(images.size(), 42u * 27u);
    EXPECT_EQ(images[0].x, -60);
    EXPECT_EQ(images[0].y, -52);
    EXPECT_EQ(images[0].image, AmbientLightIMG[1][15]);
}

TEST_F(MapDrawingTest, RenderBackDrawsOnlyTilesInTheStateInForce) {
    SetHitRows(std::vector<std::string>(10, std::string(10, '.')));
    MapBack(1, 1) = 3;
    MapBack(9, 9) = 4;
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    ClearRecorded();
    RenderBack(0, 0);
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].image, TileImages[3]);
    EXPECT_EQ(images[0].x, 0);
    EXPECT_EQ(images[0].y, 0);
    EXPECT_EQ(images[1].x, 256);
}

TEST_F(MapDrawingTest, SkySetsTheClearColourAndDrawsTheSunAdditively) {
    Time = 22;
    ClearRecorded();
    DrawSky();
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].state.blend, LIGHTBLEND);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    Cls();
    auto cls = RecordedOfKind(DrawKind::Cls);
    EXPECT_EQ(cls.back().state.clsR, 75);
    EXPECT_EQ(cls.back().state.clsG, 52);
    EXPECT_EQ(cls.back().state.clsB, 17);
}

TEST_F(MapDrawingTest, RenderFogDrawsVisibleCopiesAndRestoresAlpha) {
    FogAmount = 0.6f;
    FPSfactor = 1;
    ClearRecorded();
    RenderFog(3000, 1200);
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_GE(images.size(), 2u);
    EXPECT_EQ(images[0].image, BackGroundImages[1]);
    EXPECT_EQ(images[0].x, -176);
    EXPECT_EQ(images[1].image, BackGroundImages[2]);
    size_t fog = 0;
    for (const auto& r : images) {
        if (r.image == FogIMG) {
            fog++;
            EXPECT_FLOAT_EQ(r.state.alpha, 0.6f);
        }
    }
    // x: fmod(-1200, 512) - 0.2 = -176.2 + 512 k for k = 0..2; y: -480 + 512 m for m = 0..2.
    EXPECT_EQ(fog, 3u * 3u);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

TEST_F(MapDrawingTest, MiniMapSquaresForLivingFightersOnly) {
    PlayerTeam = std::make_shared<TTeams>();
    EnemyTeam = std::make_shared<TTeams>();
    auto ours = AddFighter(320, 640, 50, PlayerTeam);
    AddFighter(3200, 960, 10, EnemyTeam);
    AddFighter(1000, 1000, 0, EnemyTeam); // dead: no square
    SelectedCharacter = ours;
    clock.now = 3000400; // 400 ms into a second: the acting fighter is white
    ClearRecorded();
    DrawMiniMap(490, 690, 300, 100);
    auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 490 + 10 - 2);
    EXPECT_EQ(rects[0].y, 690 + 20 - 2);
    EXPECT_EQ(rects[0].w, 5);
    EXPECT_EQ(rects[0].state.r, 255);
    EXPECT_EQ(rects[0].state.g, 255);
    EXPECT_EQ(rects[0].state.b, 255);
    EXPECT_FLOAT_EQ(rects[0].state.alpha, 0.5f);
    EXPECT_EQ(rects[1].state.r, 255);
    EXPECT_EQ(rects[1].state.g, 0);
    clock.now = 3000600; // the second half: green
    ClearRecorded();
    DrawMiniMap(490, 690, 300, 100);
    rects = RecordedOfKind(DrawKind::Rect);
    EXPECT_EQ(rects[0].state.r, 0);
    EXPECT_EQ(rects[0].state.g, 255);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

} // namespace
