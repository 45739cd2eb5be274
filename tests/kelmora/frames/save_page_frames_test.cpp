// The save page on a real frame over the started game: six boxes, three saves in their team
// colours with their buttons, three empty boxes offering "Save", and "Resume".
#include "common/covers.h"
#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/save_page.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/game/startup.h"
#include "pixel_difference.h"
#include "platform/graphics.h"

namespace {

class SavePageFramesTest : public KelmoraDataTest {};

std::shared_ptr<tSaves> Entry(const std::string& name, int round, Rgb colour) {
    auto save = std::make_shared<tSaves>();
    save->File = name + ".txt";
    save->Name = name;
    save->Round = static_cast<Byte>(round);
    save->R = static_cast<Byte>(colour[0]);
    save->G = static_cast<Byte>(colour[1]);
    save->B = static_cast<Byte>(colour[2]);
    save->Date = "13 Dec 2026";
    save->Time = "15:22:28";
    return save;
}

TEST_F(SavePageFramesTest, TheSavePageShowsSavesAndEmptyBoxes) {
    LoadKelmora();
    SaveList.Clear();
    SaveList.AddLast(Entry("PlayerTeam", 0, {255, 60, 60}));
    SaveList.AddLast(Entry("Greens", 1, {60, 255, 60}));
    SaveList.AddLast(Entry("Blues", 3, {80, 120, 255}));
    MenuTab = 4;
    MouseUp1 = 0;
    SetClsColor(90, 90, 90);
    Cls();
    DrawSavePage();
    SaveScreen("save_page");

    // Box fills are black at alpha 0.8 over the grey: dark, not black, not grey.
    const Rgb inside = ScreenPixel(600 + 250, 300 + 30);
    for (int c : inside) EXPECT_NEAR(c, 18, 4);
    // Outside every box the grey is untouched.
    EXPECT_RGB_NEAR(ScreenPixel(300, 300), (Rgb{90, 90, 90}), 1);
    // Some pixel of the first save's name is reddish.
    bool red = false;
    for (int y = 310; y < 326 && !red; y++)
        for (int x = 610; x < 700 && !red; x++) {
            const Rgb p = ScreenPixel(x, y);
            red = p[0] > 120 && p[1] < p[0] / 2;
        }
    EXPECT_TRUE(red);
    SaveList.Clear();
    MenuTab = 0;
    SetClsColor(0, 0, 0);
}

TEST_F(SavePageFramesTest, TheLoadPageLiesBesideTheMainMenu) {
    LoadKelmora();
    SaveList.Clear();
    SaveList.AddLast(Entry("PlayerTeam", 2, {255, 200, 40}));
    MenuTab = 3;
    MouseUp1 = 0;
    Cls();
    DrawMenu();
    SaveScreen("load_page");

    // The box of the save is dark over the title art, and its name is drawn in its colour.
    const Rgb inside = ScreenPixel(600 + 250, 300 + 30);
    for (int c : inside) EXPECT_LT(c, 80);
    bool yellow = false;
    for (int y = 310; y < 326 && !yellow; y++)
        for (int x = 610; x < 700 && !yellow; x++) {
            const Rgb p = ScreenPixel(x, y);
            yellow = p[0] > 150 && p[1] > 110 && p[2] < 90;
        }
    EXPECT_TRUE(yellow);
    SaveList.Clear();
    MenuTab = 0;
}

// Twelve saves: the three past the six boxes are cut by the screen's right edge, the last three
// lie beyond it. The frame is the same byte for byte whether those beyond are drawn or not.
TEST_F(SavePageFramesTest, SavesBeyondTheScreenAreLeftUndrawn) {
    LoadKelmora();
    SaveList.Clear();
    for (int i = 0; i < 12; i++)
        SaveList.AddLast(Entry("Team " + std::to_string(i), i, {255, 40 + 15 * i, 60}));
    MenuTab = 4;
    MouseUp1 = 0;
    Pixmap frames[2];
    for (bool skip : {false, true}) {
        SetHiddenDrawsSkipped(skip);
        SetClsColor(90, 90, 90);
        Cls();
        DrawSavePage();
        frames[skip] = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        Flip(0);
    }
    SetHiddenDrawsSkipped(true);
    EXPECT_EQ(DifferentPixels(frames[0], frames[1]), 0);
    SavePixmapPNG(frames[1], (FramesOutputDir() / "save_page_twelve_saves.png").string());
    // The seventh save's name shows at the right edge, in its orange over the grey.
    bool drawn = false;
    for (int y = 310; y < 326 && !drawn; y++)
        for (int x = 1230; x < 1280 && !drawn; x++) {
            const uint8_t* p = &frames[1]->pixels[(size_t(y) * frames[1]->width + x) * 4];
            drawn = p[0] > 150 && p[2] < 80;
        }
    EXPECT_TRUE(drawn);
    SaveList.Clear();
    MenuTab = 0;
    SetClsColor(0, 0, 0);
}

} // namespace
