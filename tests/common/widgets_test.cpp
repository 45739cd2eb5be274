#include "common/widgets.h"
#include "recording_fixture.h"

#include <string>

namespace {

using Widgets = RecordingScreen;

struct Clip {
    int x, y, w, h;
    bool operator==(const Clip&) const = default;
};

Clip ClipOf(const DrawRecord& r) {
    return {r.state.viewX, r.state.viewY, r.state.viewWidth, r.state.viewHeight};
}

std::vector<Clip> TileClips() {
    std::vector<Clip> clips;
    for (const auto& r : Tiles()) clips.push_back(ClipOf(r));
    return clips;
}

TEST_F(Widgets, MouseOnIsStrict) {
    const struct {
        int mx, my;
        Byte on;
    } cases[] = {{11, 21, 1}, {10, 25, 0}, {15, 20, 0}, {40, 25, 0},
                 {39, 25, 1}, {15, 60, 0}, {15, 59, 1}};
    for (const auto& c : cases) {
        InjectMouseMove(c.mx, c.my);
        EXPECT_EQ(MouseOn(10, 20, 30, 40), c.on) << c.mx << "," << c.my;
    }
}

TEST_F(Widgets, DrawImageRect2ClipsToTheSourceAndRestoresTheViewport) {
    SetViewport(5, 6, 700, 500);
    DrawImageRect2(UpButton, 100.7f, 50.2f, 20, 14, 24.9f, 10, 0);
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(ClipOf(tiles[0]), (Clip{100, 50, 24, 10}));
    EXPECT_FLOAT_EQ(tiles[0].x, 80.7f); // the image placed so that (20, 14) lands on (x, y)
    EXPECT_FLOAT_EQ(tiles[0].y, 36.2f);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ((Clip{x, y, w, h}), (Clip{5, 6, 700, 500}));
}

TEST_F(Widgets, DrawTiledImageRectCutsTheLastColumnAndRow) {
    DrawTiledImageRect(UpButton, 20, 14, 24, 20, 100, 200, 50, 45);
    const std::vector<Clip> expected = {
        {100, 200, 24, 20}, {100, 220, 24, 20}, {100, 240, 24, 5},
        {124, 200, 24, 20}, {124, 220, 24, 20}, {124, 240, 24, 5},
        {148, 200, 2, 20},  {148, 220, 2, 20},  {148, 240, 2, 5},
    };
    EXPECT_EQ(TileClips(), expected);
}

TEST_F(Widgets, DrawTiledImageRectDrawsNothingWhenItCannotAdvance) {
    const struct {
        float sw, sh;
        int w, h;
    } cases[] = {
        {0.5f, 20, 50, 45}, {24, 0, 50, 45}, {-3, 20, 50, 45}, {24, 20, 0, 45}, {24, 20, 50, -1}};
    for (const auto& c : cases) {
        ClearRecorded();
        DrawTiledImageRect(UpButton, 0, 0, c.sw, c.sh, 0, 0, c.w, c.h);
        EXPECT_TRUE(Tiles().empty()) << c.sw << " " << c.sh << " " << c.w << " " << c.h;
    }
}

TEST_F(Widgets, ButtonClickSequences) {
    // A button at (100, 100), 40 x 40; frames of (pointer, held, released) and what it gives.
    const struct {
        const char* what;
        int mx, my, down, up, selected;
        int result;
        const Image* skin;
    } cases[] = {
        {"pointer away", 10, 10, 0, 0, 0, 0, &UpButton},
        {"hover", 120, 120, 0, 0, 0, 0, &GlowButton},
        {"held over it", 120, 120, 1, 0, 0, 0, &DownButton},
        {"released over it", 120, 120, 0, 1, 0, 1, &GlowButton},
        {"released outside", 10, 10, 0, 1, 0, 0, &UpButton},
        {"highlighted works", 120, 120, 0, 1, 1, 1, &GlowButton},
        {"disabled never fires", 120, 120, 0, 1, 2, 0, &UpButton},
        {"disabled never shows pressed", 120, 120, 1, 0, 2, 0, &UpButton},
        {"left border is outside", 100, 120, 0, 1, 0, 0, &UpButton},
        {"top border is outside", 120, 100, 0, 1, 0, 0, &UpButton},
        {"right edge is outside", 140, 120, 0, 1, 0, 0, &UpButton},
        {"last row inside", 139, 139, 0, 1, 0, 1, &GlowButton},
    };
    for (const auto& c : cases) {
        ClearRecorded();
        Mouse(c.mx, c.my, c.down, c.up);
        EXPECT_EQ(DrawButton(100, 100, 40, 40, "", c.selected), c.result) << c.what;
        const auto tiles = Tiles();
        ASSERT_EQ(tiles.size(), 9u) << c.what;
        for (const auto& t : tiles) EXPECT_TRUE(t.image == *c.skin) << c.what;
    }
}

TEST_F(Widgets, ButtonPressedOutsideAndReleasedOverItFiresOnce) {
    const struct {
        int mx, my, down, up;
    } frames[] = {
        {10, 10, 1, 0}, {50, 50, 1, 0}, {120, 120, 1, 0}, {120, 120, 0, 1}, {120, 120, 0, 0}};
    int clicks = 0;
    for (const auto& f : frames) {
        Mouse(f.mx, f.my, f.down, f.up);
        clicks += DrawButton(100, 100, 40, 40, "Go", 0);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ButtonCellsTintAndCaption) {
    Mouse(0, 0);
    DrawButton(100, 100, 40.9f, 40, "OK", 1);
    // 40 x 40 (the width truncated): every cell is one tile. Screen rectangle and source corner.
    const struct {
        Clip clip;
        int sx, sy;
    } cells[] = {
        {{110, 100, 20, 10}, 20, 14}, // top edge
        {{130, 110, 10, 20}, 40, 20}, // right edge
        {{110, 130, 20, 10}, 20, 40}, // bottom edge
        {{100, 110, 10, 20}, 14, 20}, // left edge
        {{110, 110, 20, 20}, 20, 20}, // centre
        {{100, 100, 10, 10}, 14, 14}, // corners
        {{130, 100, 10, 10}, 40, 14}, {{100, 130, 10, 10}, 14, 40}, {{130, 130, 10, 10}, 40, 40},
    };
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ClipOf(tiles[i]), cells[i].clip) << i;
        EXPECT_EQ(tiles[i].x, cells[i].clip.x - cells[i].sx) << i;
        EXPECT_EQ(tiles[i].y, cells[i].clip.y - cells[i].sy) << i;
        EXPECT_EQ(tiles[i].state.r, 255);
        EXPECT_EQ(tiles[i].state.g, 100);
        EXPECT_EQ(tiles[i].state.b, 100);
    }
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // A white shadow up and left of black text: centre 120.45 truncated, "OK" is 16 wide.
    EXPECT_EQ(texts[0].x, 119 - 8);
    EXPECT_EQ(texts[0].y, 112);
    EXPECT_EQ(texts[0].state.r, 255);
    EXPECT_EQ(texts[1].x, 120 - 8);
    EXPECT_EQ(texts[1].y, 113);
    EXPECT_EQ(texts[1].state.r, 0);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 0); // left black
    int vx, vy, vw, vh;
    GetViewport(vx, vy, vw, vh);
    EXPECT_EQ((Clip{vx, vy, vw, vh}), (Clip{0, 0, 1280, 800}));
}

TEST_F(Widgets, ScrollBarDragAndPaging) {
    // Track (500, 100) 20 x 150, thumb 40 high: 110 pixels of travel.
    const struct {
        const char* what;
        int mx, my, down, hit, yspeed, bary;
        float bar, result;
    } cases[] = {
        {"drag 10 down", 510, 160, 1, 0, 10, 145, 0.5f, 0.5f + 10.0f / 110.0f},
        {"drag stops at 0", 510, 160, 1, 0, -500, 145, 0.5f, 0},
        {"drag stops at 1", 510, 160, 1, 0, 500, 145, 0.5f, 1},
        {"thumb hovered, not held", 510, 160, 0, 1, 10, 145, 0.5f, 0.5f},
        {"page down", 510, 240, 0, 1, 0, 145, 0.5f, 0.5f + 40.0f / 110.0f},
        {"page up", 510, 110, 0, 1, 0, 145, 0.5f, 0.5f - 40.0f / 110.0f},
        {"page never past 1", 510, 240, 0, 1, 0, 180, 0.9f, 1},
        {"page never below 0", 510, 105, 0, 1, 0, 120, 0.1f, 0},
        {"level with the thumb's top", 510, 145, 0, 1, 0, 145, 0.5f, 0.5f},
        {"track hovered, no click", 510, 240, 0, 0, 0, 145, 0.5f, 0.5f},
        {"outside", 600, 240, 1, 1, 10, 145, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        Mouse(c.mx, c.my, c.down, 0, c.hit);
        MouseYspeed = c.yspeed;
        EXPECT_FLOAT_EQ(DrawScrollBar(500, 100, 20, 150, 500, c.bary, 20, 40, c.bar), c.result)
            << c.what;
    }
}

TEST_F(Widgets, ScrollBarWithoutTravelKeepsItsPosition) {
    for (int barheight : {150, 200}) {
        Mouse(510, 120, 1, 0, 1);
        MouseYspeed = 10;
        EXPECT_EQ(DrawScrollBar(500, 100, 20, 150, 500, 100, 20, barheight, 0.25f), 0.25f);
        Mouse(510, 240, 0, 0, 1);
        EXPECT_EQ(DrawScrollBar(500, 100, 20, 150, 500, 100, 20, barheight, 0.25f), 0.25f);
    }
}

TEST_F(Widgets, ScrollBarGripLines) {
    Mouse(0, 0);
    DrawScrollBar(500, 100, 20, 150, 500, 145, 20, 41, 0.5f);
    const auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 4u); // the track and three grip lines (m = 145 + 20)
    EXPECT_EQ(rects[0].state.r, 0);
    const float ys[] = {165, 162, 168};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i + 1].x, 505);
        EXPECT_EQ(rects[i + 1].y, ys[i]);
        EXPECT_EQ(rects[i + 1].w, 10);
        EXPECT_EQ(rects[i + 1].h, 2);
        EXPECT_EQ(rects[i + 1].state.r, 67);
    }
    ClearRecorded();
    DrawScrollBar(500, 100, 10, 150, 500, 145, 10, 41, 0.5f);
    EXPECT_EQ(RecordedOfKind(DrawKind::Rect).size(), 1u); // no grips on a narrow bar
}

TEST_F(Widgets, EmptyRectAndFrame) {
    DrawEmptyRect(10, 20, 30, 40);
    const auto lines = RecordedOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    const float ends[4][4] = {
        {10, 20, 40, 20}, {40, 20, 40, 60}, {40, 60, 10, 60}, {10, 60, 10, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].x, ends[i][0]);
        EXPECT_EQ(lines[i].y, ends[i][1]);
        EXPECT_EQ(lines[i].x2, ends[i][2]);
        EXPECT_EQ(lines[i].y2, ends[i][3]);
    }
    ClearRecorded();
    DrawFrame(100, 100, 12, 18);
    const std::vector<Clip> expected = {
        {100, 100, 6, 6}, {106, 100, 6, 6},                                     // top edge
        {100, 112, 6, 6}, {106, 112, 6, 6},                                     // bottom edge
        {100, 100, 6, 6}, {100, 106, 6, 6}, {100, 112, 6, 6},                   // left edge
        {106, 100, 6, 6}, {106, 106, 6, 6}, {106, 112, 6, 6},                   // right edge
        {100, 100, 6, 6}, {106, 100, 6, 6}, {100, 112, 6, 6}, {106, 112, 6, 6}, // corners
    };
    EXPECT_EQ(TileClips(), expected);
    for (const auto& t : Tiles()) EXPECT_TRUE(t.image == MenuFrame);
}

TEST_F(Widgets, PercentBarFillThresholdsAndState) {
    // 100 wide: the inner width is 94; a fill over 15 pixels shows the skin.
    const struct {
        float barwidth;
        bool skin;
        int cornerX; // the top-right corner cell of the fill
    } cases[] = {{0, false, 0},          {-1, false, 0},   {15.0f / 94, false, 0},
                 {16.0f / 94, true, 19}, {0.5f, true, 50}, {1, true, 97}};
    for (const auto& c : cases) {
        ClearRecorded();
        PercentBar(10, 20, 100, 30, c.barwidth, "50%", 1, 2, 3);
        const auto tiles = Tiles();
        EXPECT_EQ(!tiles.empty(), c.skin) << c.barwidth;
        if (c.skin) {
            EXPECT_EQ(tiles[0].state.r, 1);
            // Corners come last: top-left, top-right, bottom-left, bottom-right.
            const Clip topRight = ClipOf(tiles[tiles.size() - 3]);
            EXPECT_EQ(topRight.x + topRight.w, 10 + c.cornerX) << c.barwidth;
            EXPECT_EQ(topRight.y, 23);
        }
        EXPECT_EQ(RecordedOfKind(DrawKind::Plot).size(), 12u);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].x, 60 - 12);
        EXPECT_EQ(texts[0].y, 28);
        EXPECT_EQ(texts[0].state.r, 0);
        EXPECT_EQ(texts[1].x, 61 - 12);
        EXPECT_EQ(texts[1].state.r, 255);
        int r, g, b;
        GetColor(r, g, b);
        EXPECT_EQ(r + g + b, 765); // left white
    }
}

TEST_F(Widgets, PercentBarEndsItsFillWhereTheBarsOwnSumsPutIt) {
    // 106 wide at 0.53: the fill is 52.9999962 pixels. Its right column starts at
    // x + fill - 7 = 55.9999962, which lands on pixel 55; summing it from the inset corner
    // (x + 3 + fill - 10) rounds up to 66 first and lands on 56.
    PercentBar(10, 20, 106, 30, 0.53f, "", 1, 2, 3);
    // Cells: the top edge in two tiles, the right edge, the bottom edge in two, the left edge,
    // the centre in two, then the four corners.
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(ClipOf(tiles[2]), (Clip{55, 33, 10, 4}));   // right edge
    EXPECT_EQ(ClipOf(tiles[9]), (Clip{55, 23, 10, 10}));  // top-right corner
    EXPECT_EQ(ClipOf(tiles[11]), (Clip{55, 37, 10, 10})); // bottom-right corner
    // The corners are not moved to whole pixels: the skin keeps the fill's fraction
    // (55.9999962 - 40, not 16).
    EXPECT_LT(tiles[9].x, 16);
    EXPECT_LT(tiles[11].x, 16);
    // The cut pixels beside the right end: x + fill + 2 and x + fill + 1.
    const auto plots = RecordedOfKind(DrawKind::Plot);
    ASSERT_EQ(plots.size(), 12u);
    EXPECT_FLOAT_EQ(plots[3].x, 64.9999962f);
    EXPECT_LT(plots[5].x, 64); // 63.9999962, not 65 - 1
    EXPECT_LT(plots[11].x, 64);
}

} // namespace
