#include "trundell/startup.h"

#include <string>

#include "common/program_globals.h"
#include "common/startup_files.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/popups.h"
#include "trundell/widgets.h"

namespace trundell {

namespace {

void ChooseSoundOutput() {
    // Without OpenAL nothing is chosen: the platform opens its default at the first sound.
    if (EnableOpenALAudio()) SetAudioDriver("OpenAL Default");
}

void LoadSounds() {
    Walk1SFX = LoadStartupSound("SFX\\walk1.ogg");
    BreakRockSFX = LoadStartupSound("SFX\\breakrock.ogg");
    ExplosionSFX = LoadStartupSound("SFX\\explosion.ogg");
    FireballSFX = LoadStartupSound("SFX\\fireball.ogg");
    ThudSFX = LoadStartupSound("SFX\\thud.ogg");
    HitRockSFX = LoadStartupSound("SFX\\hitrock.ogg");
    BluntHitSFX = LoadStartupSound("SFX\\blunthit.ogg");
    BladeHit1SFX = LoadStartupSound("SFX\\sword1.ogg");
    BladeHit2SFX = LoadStartupSound("SFX\\sword2.ogg");
    SwooshSFX = LoadStartupSound("SFX\\swoosh.ogg");
    DingSFX = LoadStartupSound("SFX\\ding.ogg");
    for (int i = 0; i < 3; i++)
        DeathSFX[i] = LoadStartupSound("SFX\\death" + std::to_string(i + 1) + ".ogg");
}

// The mirrored copy of a centred sprite, centred as well.
Image MirroredSprite(const Image& sprite) {
    Image copy = MirrorImage(sprite, 1, 0);
    MidHandleImage(copy);
    return copy;
}

// Files of the body parts, in the order of the body-part constants.
constexpr const char* BODY_PART_FILES[7] = {"righthand.png", "torsoback.png",  "shoe.png",
                                            "shoe.png",      "torsofront.png", "head.png",
                                            "lefthand.png"};
constexpr const char* CHARACTER_FOLDERS[3] = {"GFX\\druid\\", "GFX\\goblin\\", "GFX\\troll\\"};

void LoadCharacterImages() {
    for (int set = 0; set < 3; set++)
        for (int part = 0; part < 7; part++)
            CharacterIMG[set][part][DIR_RIGHT] =
                LoadStartupImage(std::string(CHARACTER_FOLDERS[set]) + BODY_PART_FILES[part], true);
    CharacterIMG[3][HEAD][DIR_RIGHT] = LoadStartupImage("GFX\\druid\\headshout.png", true);
    CharacterIMG[4][HEAD][DIR_RIGHT] = LoadStartupImage("GFX\\druid\\headangry.png", true);
    for (int set = 0; set < 3; set++)
        for (auto& part : CharacterIMG[set]) part[DIR_LEFT] = MirroredSprite(part[DIR_RIGHT]);
    for (int set = 3; set < 5; set++)
        CharacterIMG[set][HEAD][DIR_LEFT] = MirroredSprite(CharacterIMG[set][HEAD][DIR_RIGHT]);
}

void LoadImages() {
    StandIMG = LoadStartupImage("GFX\\stand.png", true);
    const char* objects[] = {"GFX\\boulder.png",     "GFX\\boulderBRKN.png", "GFX\\blood.png",
                             "GFX\\fireball.png",    "GFX\\arrow.png",       "GFX\\smoke.png",
                             "GFX\\magicboulder.png"};
    for (int i = 1; i <= 7; i++) ObjectIMG[i] = LoadStartupImage(objects[i - 1], true);
    UpButton = LoadStartupImage("GFX\\upbutton.png");
    DownButton = LoadStartupImage("GFX\\downbutton.png");
    GlowButton = LoadStartupImage("GFX\\glowbutton.png");
    CursorIMG = LoadStartupImage("GFX\\cursor.png");
    PergamentTexture = LoadStartupImage("GFX\\pergamenttexture.png");
    MenuIMG = LoadStartupImage("GFX\\menuimg.png");
    for (auto& cloud : CloudIMG) cloud = LoadStartupImage("GFX\\cloud0.png");
    WeaponIMG[0][DIR_RIGHT] = LoadStartupImage("GFX\\sword.png", true);
    WeaponIMG[1][DIR_RIGHT] = LoadStartupImage("GFX\\bow.png", true);
    for (int w = 0; w < 2; w++) WeaponIMG[w][DIR_LEFT] = MirroredSprite(WeaponIMG[w][DIR_RIGHT]);
    MapObjectIMG[0] = LoadStartupImage("GFX\\wall1.png");
    LoadCharacterImages();
}

} // namespace

void OpenTrundellWindow() {
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0, "Trundell");
    RequireVisibleWindow();
}

void LoadTrundell() {
    ChooseSoundOutput();
    UseTrundellPopups();
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
    LoadLevelPassed("save.txt");
    LoadSounds();
    LoadImages();
    SetBlend(ALPHABLEND);
    YesSymbol = LoadStartupImage("GFX\\YesSymbol.png", true);
    MenuBoulder = LoadStartupImage("GFX\\MenuBoulder.jpg", true);
    MakeMapImagesTable();
    GroundTexture = LoadStartupImage("GFX\\groundtexture.png");
    GrassTexture = LoadStartupImage("GFX\\grasstexture.png");
    MakingLineX = MakingLineY = 0;
    Menu = 1;
}

void TrundellStartup() {
    ResetTrundellGlobals(); // the settings' start values, the screen size among them
    OpenTrundellWindow();
    LoadTrundell();
}

} // namespace trundell
