#include "kelmora/game/mini_map.h"

#include "kelmora/world/world_fixture.h"

namespace {

class MiniMapTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeMiniMap();
    }
    static uint32_t Pixel(int x, int y) { return ReadPixel(MiniMapPIX, x, y); }
};

constexpr uint32_t CLEAR = 0x00000000, EMPTY = 0xFF0A0A0A, WHITE = 0xFFFFFFFF, GREY = 0xFF969696;

TEST_F(MiniMapTest, CellsBorderAndRepeatedColours) {
    // Columns are written top to bottom, so other codes repeat the pixel above, or at the top the
    // bottom of the previous column.
    SetHitRows({
        "x.....",
        "x.#g=.",
        "x.L/\\.",
        "x.xxB.",
        "x..g..",
        "x.....",
    });
    UpdateMiniMap();
    const struct {
        int x, y;
        uint32_t colour;
    } cases[] = {
        {1, 1, EMPTY}, {2, 1, WHITE}, {2, 2, GREY}, {3, 2, GREY},  {4, 2, GREY},
        {2, 3, GREY},  {3, 3, GREY},  {4, 3, GREY}, {3, 1, EMPTY}, // door under an empty cell
        {4, 1, GREY},  {3, 4, GREY}, // a door below code 200 below stairs: still grey
    };
    for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    // The border is white on row 0, row 5, column 0 and column 5.
    for (int i = 0; i <= 5; i++) {
        EXPECT_EQ(Pixel(i, 0), WHITE);
        EXPECT_EQ(Pixel(i, 5), WHITE);
        EXPECT_EQ(Pixel(0, i), WHITE);
        EXPECT_EQ(Pixel(5, i), WHITE);
    }
    // Outside the loaded map the buffer stays clear.
    EXPECT_EQ(Pixel(6, 2), CLEAR);
    EXPECT_EQ(Pixel(300, 100), CLEAR);
    EXPECT_TRUE(MiniMapIMG);
}

TEST_F(MiniMapTest, OtherCodesBeforeAnyKnownOneStayTransparent) {
    // Column 1 (inside the border) starts with codes that have no colour of their own; they
    // repeat the bottom of column 0, which the loop wrote before the border covered it.
    SetHitRows({
        "xxxx",
        "xxx.",
        "xx..",
        "x...",
    });
    UpdateMiniMap();
    EXPECT_EQ(Pixel(1, 1), CLEAR);
    EXPECT_EQ(Pixel(1, 2), CLEAR);
    EXPECT_EQ(Pixel(2, 1), EMPTY); // (1, 3) was empty, repeated through the top of column 2
    EXPECT_EQ(Pixel(2, 2), EMPTY);
}

TEST_F(MiniMapTest, ColourRuleTable) {
    EXPECT_EQ(MiniMapColour(0, WHITE), EMPTY);
    EXPECT_EQ(MiniMapColour(1, EMPTY), WHITE);
    for (int code : {6, 7, 8, 9}) EXPECT_EQ(MiniMapColour(code, 0), GREY);
    for (int code : {2, 3, 4, 5, 10, 16, 17, 18, 255})
        EXPECT_EQ(MiniMapColour(code, 0x12345678u), 0x12345678u);
}

} // namespace
