#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_data.h"
#include "trundell/levels.h"
#include "trundell/popups.h"
#include "trundell/startup.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

class TrundellStartupData : public TrundellTest {};

// An image's own pixel as RGBA.
uint32_t Pixel(const Image& image, int x, int y) {
    const uint32_t p = ReadPixel(LockImage(image, 0, true, false), x, y);
    UnlockImage(image, 0);
    return p;
}

TEST_F(TrundellStartupData, LoadsEveryFileOfTheGeneratedTree) {
    ASSERT_TRUE(std::filesystem::exists(GameData("trundell") / "levels.ini"))
        << "build the target trundell_data";
    // Start-up reads the data where it lies; only "save.txt" would be written, and nothing
    // here answers a popup.
    WorkingFolder inData(GameDataOf("trundell"));
    ResetTrundellGlobals(); // none of the fixture's blank images
    LoadTrundell();
    EXPECT_EQ(Menu, 1);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    EXPECT_GE(LevelAmount, 1);
    for (int i = 1; i <= LevelAmount; i++) EXPECT_TRUE(LevelExists(i)) << "level " << i;
    EXPECT_EQ(MapImages.size(), 17u);
    EXPECT_EQ(MapImages[0].size(), 3u);
    for (const Sound* s : {&Walk1SFX, &BreakRockSFX, &ExplosionSFX, &FireballSFX, &ThudSFX,
                           &HitRockSFX, &BluntHitSFX, &BladeHit1SFX, &BladeHit2SFX, &SwooshSFX,
                           &DingSFX, &DeathSFX[0], &DeathSFX[1], &DeathSFX[2]})
        EXPECT_TRUE(*s);

    // Centred images: even sides, so that the centre falls on a whole pixel.
    std::vector<std::pair<const Image*, std::string>> centred = {
        {&StandIMG, "stand"}, {&YesSymbol, "YesSymbol"}, {&MenuBoulder, "MenuBoulder"}};
    for (int i = 1; i <= 7; i++) centred.push_back({&ObjectIMG[i], "object " + std::to_string(i)});
    for (int w = 0; w < 2; w++)
        for (int f = 0; f < 2; f++)
            centred.push_back({&WeaponIMG[w][f], "weapon " + std::to_string(w)});
    for (int s = 0; s < 5; s++)
        for (int k = 0; k < 7; k++)
            for (int f = 0; f < 2; f++) {
                const bool loaded = s < 3 || k == HEAD;
                EXPECT_EQ(bool(CharacterIMG[s][k][f]), loaded) << s << " " << k << " " << f;
                if (loaded)
                    centred.push_back({&CharacterIMG[s][k][f], "character " + std::to_string(s) +
                                                                   " part " + std::to_string(k)});
            }
    for (const auto& [image, name] : centred) {
        ASSERT_TRUE(*image) << name;
        EXPECT_EQ(ImageWidth(*image) % 2, 0) << name;
        EXPECT_EQ(ImageHeight(*image) % 2, 0) << name;
    }
    for (const Image* image :
         {&UpButton, &DownButton, &GlowButton, &CursorIMG, &PergamentTexture, &MenuIMG,
          &CloudIMG[0], &CloudIMG[1], &MapObjectIMG[0], &GroundTexture, &GrassTexture})
        EXPECT_TRUE(*image);
    EXPECT_FALSE(ObjectIMG[0]);
    EXPECT_FALSE(ObjectIMG[8]);
    // The frame's pieces and a button skin's cells lie inside their images.
    EXPECT_GE(ImageWidth(MenuIMG), 309);
    EXPECT_GE(ImageHeight(MenuIMG), 199);
    EXPECT_GE(ImageWidth(UpButton), 50);
    EXPECT_GE(ImageHeight(UpButton), 50);

    // Every left-facing sprite is its right-facing one mirrored.
    for (int s = 0; s < 5; s++)
        for (int k = 0; k < 7; k++) {
            const Image& right = CharacterIMG[s][k][DIR_RIGHT];
            if (!right) continue;
            const Image& left = CharacterIMG[s][k][DIR_LEFT];
            const int w = ImageWidth(right), h = ImageHeight(right);
            ASSERT_EQ(ImageWidth(left), w);
            for (const auto& [x, y] : {std::pair{0, h / 2}, {w / 3, h / 2}, {w - 1, h - 1}})
                EXPECT_EQ(Pixel(left, w - 1 - x, y), Pixel(right, x, y)) << s << " " << k;
        }
}

// A progress file the start-up cannot read is kept aside, and the player is told once, over
// the menu, where it went; the next start finds no file and says nothing.
TEST_F(TrundellStartupData, AnUnreadableProgressFileIsNamedInAPopupOverTheMenu) {
    namespace fs = std::filesystem;
    WorkingFolder inData(GameDataOf("trundell"));
    std::ofstream("save.txt", std::ios::binary) << "not a progress file";
    ResetTrundellGlobals();
    LoadTrundell();
    EXPECT_EQ(Menu, 1);
    ASSERT_EQ(PopUpList.Count(), 1);
    std::string text = PopUpList.First()->txt;
    EXPECT_EQ(PopUpList.First()->id, POPUP_TEXT);
    EXPECT_EQ(PopUpList.First()->answers[0], "OK");
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    EXPECT_NE(text.find(fs::absolute("save.txt.unreadable").string()), std::string::npos) << text;
    EXPECT_FALSE(fs::exists("save.txt"));

    PopUpList.Clear();
    ResetTrundellGlobals();
    LoadTrundell();
    EXPECT_TRUE(PopUpList.Empty());
    fs::remove("save.txt.unreadable");
}

} // namespace
