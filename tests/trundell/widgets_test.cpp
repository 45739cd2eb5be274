/*
 * Checks Trundell's widget drawing through the records of the recording backend. DrawMenuBorders
 * and DrawButton are read back with PiecesOf, which merges the tiles drawn from one image into one
 * box for each source offset, so a layout can be compared without counting tiles. DrawButton is
 * also checked for its return value, tint, blend modes and caption. MirrorImage is checked with a
 * small picture whose pixels all differ, so each flip shows, and with a missing image, which must
 * stop the program with an error naming the file.
 */
#include "trundell/widgets.h"

#include <map>
#include <utility>
#include <vector>

#include "trundell_fixture.h"

using namespace trundell;

namespace {

// TrundellTest draws through the recording backend at 1280 × 960 and gives each image its own
// blank picture, for example a 309 × 199 MenuIMG and 64 × 64 buttons.
class TrundellWidgets : public TrundellTest {};

// A screen rectangle.
struct Box {
    int x, y, w, h;
    // Defaulted equality lets EXPECT_EQ compare boxes and vectors of pieces.
    bool operator==(const Box&) const = default;
};
// Prints boxes in gtest failure messages.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// The tiles drawn so far from one image, grouped by the source point each tile shows at its
// top-left corner (the corner of its clip rectangle), as the box they cover together, in the
// order the sources were first drawn.
std::vector<std::pair<std::pair<int, int>, Box>> PiecesOf(const Image& image) {
    // The search below is linear so the pieces keep the order in which their sources were first
    // drawn.
    std::vector<std::pair<std::pair<int, int>, Box>> pieces;
    for (const auto& r : RecordedOfKind(DrawKind::TileImage)) {
        if (!(r.image == image)) continue;
        const auto& s = r.state;
        // The view origin minus the draw position is the source pixel at the clip corner. For
        // example, a view at (100, 149) with the image drawn at (−22, 149) gives source (122, 0).
        const std::pair<int, int> src{s.viewX - static_cast<int>(r.x),
                                      s.viewY - static_cast<int>(r.y)};
        const Box tile{s.viewX, s.viewY, s.viewWidth, s.viewHeight};
        auto it = std::find_if(pieces.begin(), pieces.end(),
                               [&](const auto& p) { return p.first == src; });
        if (it == pieces.end()) {
            pieces.push_back({src, tile});
            continue;
        }
        Box& b = it->second;
        // The right and bottom edges are computed before x and y move, so the new width and height
        // cover both the old extent and the new tile.
        const int right = std::max(b.x + b.w, tile.x + tile.w);
        const int bottom = std::max(b.y + b.h, tile.y + tile.h);
        b.x = std::min(b.x, tile.x);
        b.y = std::min(b.y, tile.y);
        b.w = right - b.x;
        b.h = bottom - b.y;
    }
    return pieces;
}

TEST_F(TrundellWidgets, MenuBordersLieAroundTheRectangle) {
    // The borders lie outside the 300 × 150 rectangle at (100, 200). The left edge runs from 55 to
    // 100, and the top edge starts at y 149 and overlaps the rectangle by one pixel.
    DrawMenuBorders(100, 200, 300, 150);
    const std::vector<std::pair<std::pair<int, int>, Box>> expected = {
        {{122, 0}, {100, 149, 300, 52}},   // top edge
        {{122, 146}, {100, 349, 300, 53}}, // bottom edge
        {{0, 94}, {55, 200, 45, 150}},     // left edge
        {{264, 98}, {400, 200, 45, 150}},  // right edge
        {{0, 0}, {55, 149, 128, 128}},     // corners
        {{181, 0}, {317, 149, 128, 128}},  {{0, 142}, {55, 345, 50, 57}},
        {{259, 142}, {395, 345, 50, 57}},
    };
    EXPECT_EQ(PiecesOf(MenuIMG), expected);
    // The edges are tiled: the top edge in pieces of its 62-pixel source.
    int topTiles = 0;
    for (const auto& r : RecordedOfKind(DrawKind::TileImage))
        if (r.state.viewY == 149 && r.state.viewX >= 100 && r.state.viewHeight == 52) ++topTiles;
    // 300 pixels in 62-pixel pieces needs 5 tiles, since 4 × 62 = 248 falls short of 300.
    EXPECT_EQ(topTiles, 5);
}

TEST_F(TrundellWidgets, ButtonLooksAndClicks) {
    struct Case {
        const char* what;
        int mx, my, down, up, selected;
        const Image* skin;
        std::array<int, 3> tint;
        int clicked;
    };
    // The button covers x 100 to 300 and y 100 to 135. A pointer at x 100 is on the border and
    // counts as outside. Only a release (up 1) over the button returns 1.
    const Case cases[] = {
        {"idle", 10, 10, 0, 0, 0, &UpButton, {255, 255, 255}, 0},
        {"hover", 150, 110, 0, 0, 0, &GlowButton, {255, 255, 255}, 0},
        {"held", 150, 110, 1, 0, 0, &DownButton, {255, 255, 255}, 0},
        {"released over it", 150, 110, 0, 1, 0, &GlowButton, {255, 255, 255}, 1},
        {"released elsewhere", 10, 10, 0, 1, 0, &UpButton, {255, 255, 255}, 0},
        {"on its border", 100, 110, 0, 1, 0, &UpButton, {255, 255, 255}, 0},
        {"selected", 10, 10, 0, 0, 1, &UpButton, {255, 100, 100}, 0},
        // No disabled state: any non-zero Selected tints red and still clicks.
        {"selected 2 clicked", 150, 110, 0, 1, 2, &GlowButton, {255, 100, 100}, 1},
    };
    for (const Case& c : cases) {
        ClearRecorded();
        Mouse(c.mx, c.my, c.down, c.up);
        // MASKBLEND is set first so the checks show that DrawButton chooses its own blend modes
        // and leaves ALPHABLEND set at the end.
        SetBlend(MASKBLEND);
        EXPECT_EQ(DrawButton(100, 100, 200, 35, "Exit", c.selected), c.clicked) << c.what;
        const auto rects = RecordedOfKind(DrawKind::ImageRect);
        ASSERT_EQ(rects.size(), 1u) << c.what;
        EXPECT_TRUE(rects[0].image == PergamentTexture) << c.what;
        // The parchment is inset one pixel on each side: 200 × 35 at (100, 100) becomes 198 × 33
        // at (101, 101).
        EXPECT_EQ((Box{int(rects[0].x), int(rects[0].y), int(rects[0].w), int(rects[0].h)}),
                  (Box{101, 101, 198, 33}))
            << c.what;
        EXPECT_EQ(rects[0].state.blend, ALPHABLEND) << c.what;
        EXPECT_EQ((std::array<int, 3>{rects[0].state.r, rects[0].state.g, rects[0].state.b}),
                  c.tint)
            << c.what;
        // The nine cells of the chosen skin, multiplied over the parchment.
        const auto pieces = PiecesOf(*c.skin);
        EXPECT_EQ(pieces.size(), 9u) << c.what;
        for (const auto& r : RecordedOfKind(DrawKind::TileImage)) {
            EXPECT_TRUE(r.image == *c.skin) << c.what;
            EXPECT_EQ(r.state.blend, SHADEBLEND) << c.what;
            EXPECT_EQ(r.state.r, c.tint[0]) << c.what;
            EXPECT_EQ(r.state.g, c.tint[1]) << c.what;
        }
        // The caption is not tinted: white copy, then black.
        const auto texts = RecordedOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[0].state.g, 255) << c.what;
        EXPECT_EQ(texts[1].state.r, 0) << c.what;
        EXPECT_EQ(texts[1].state.blend, ALPHABLEND) << c.what;
        EXPECT_EQ(GetBlend(), ALPHABLEND) << c.what;
    }
}

TEST_F(TrundellWidgets, ButtonSkinCellsSitOnTheButton) {
    Mouse(0, 0);
    // With corners 10 × 10, a 250 × 20 button leaves 230 pixels across for the top and bottom
    // cells but no height for the side and centre cells.
    DrawButton(100, 100, 250, 20, "", 0);
    const std::vector<std::pair<std::pair<int, int>, Box>> expected = {
        {{20, 14}, {110, 100, 230, 10}}, // top
        {{40, 20}, {340, 110, 10, 0}},   // right: no room between the corners
        {{20, 40}, {110, 110, 230, 10}}, // bottom
        {{14, 20}, {100, 110, 10, 0}},   // left
        {{20, 20}, {110, 110, 230, 0}},  // centre
        {{14, 14}, {100, 100, 10, 10}},  // corners
        {{40, 14}, {340, 100, 10, 10}},  {{14, 40}, {100, 110, 10, 10}},
        {{40, 40}, {340, 110, 10, 10}},
    };
    auto pieces = PiecesOf(UpButton);
    // Cells of no height draw nothing.
    std::erase_if(pieces, [](const auto& p) { return p.second.h == 0; });
    std::vector<std::pair<std::pair<int, int>, Box>> drawn = expected;
    std::erase_if(drawn, [](const auto& p) { return p.second.h == 0; });
    EXPECT_EQ(pieces, drawn);
}

// A 3 x 2 picture whose every pixel differs: red rises to the right, green downward, and the
// alpha channel differs too.
Pixmap Asymmetric() {
    // Each pixel packs the top byte 0x40 + 0x40·x + 0x10·y, red 50·(x + 1), green 100·y + 20 and
    // blue 7. For example, pixel (2, 1) gets 0xD0, red 150, green 120 and blue 7.
    Pixmap p = CreatePixmap(3, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            WritePixel(p, x, y,
                       static_cast<uint32_t>(0x40 + 0x40 * x + 0x10 * y) << 24 |
                           static_cast<uint32_t>(50 * (x + 1)) << 16 |
                           static_cast<uint32_t>(100 * y + 20) << 8 | 7u);
    return p;
}

TEST_F(TrundellWidgets, MirrorImageFlipsTheFirstFrame) {
    // A second copy of the same pixels serves as the reference, separate from the image being
    // mirrored.
    const Image source = LoadImage(Asymmetric());
    const Pixmap original = Asymmetric();
    struct Case {
        int x, y;
        bool flipX, flipY;
    };
    // Any non-zero x flips left to right and any non-zero y flips top to bottom, as the cases (5,
    // −1) and (1, 0) show.
    for (const Case c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true},
                         Case{5, -1, true, true}}) {
        const Image copy = MirrorImage(source, c.x, c.y);
        ASSERT_TRUE(copy);
        // MirrorImage must return a new image, not the source itself.
        EXPECT_FALSE(copy == source);
        ASSERT_EQ(ImageWidth(copy), 3);
        ASSERT_EQ(ImageHeight(copy), 2);
        // Frame 0 is locked for reading, and every pixel is compared with its flipped position in
        // the reference.
        const Pixmap pixels = LockImage(copy, 0, true, false);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++)
                EXPECT_EQ(ReadPixel(pixels, x, y),
                          ReadPixel(original, c.flipX ? 2 - x : x, c.flipY ? 1 - y : y))
                    << c.x << "," << c.y << " at " << x << "," << y;
        UnlockImage(copy, 0);
    }
    // The source is left as it was.
    const Pixmap after = LockImage(source, 0, true, false);
    EXPECT_EQ(ReadPixel(after, 0, 0), ReadPixel(original, 0, 0));
    UnlockImage(source, 0);
}

TEST_F(TrundellWidgets, MirroringAMissingImageStopsNamingIt) {
    // The test's own folder is new, so this file is not in it and the image fails to load.
    const Image missing = LoadImage("GFX\\druid\\head.png");
    // The fixture makes fatal errors throw FatalError, so a stop can be caught here; reaching
    // ADD_FAILURE means no stop happened.
    try {
        MirrorImage(missing, 1, 0);
        ADD_FAILURE() << "no stop";
    } catch (const FatalError& e) {
        // The error text must contain the file name.
        EXPECT_NE(std::string(e.what()).find("head.png"), std::string::npos) << e.what();
    }
}

} // namespace
