/*
 * Opens the window and loads everything before the first frame. KelmoraStartup resets the
 * settings, seeds the random generator from the clock, opens the window and then runs LoadKelmora.
 * LoadKelmora calls the loaders in a fixed order: fonts, map system, weapons, fighters, menus,
 * path search, saves, widgets, particles and sounds. It then cuts the tile set and loads the map,
 * and it ends by opening the menu.
 */
#include "kelmora/world/startup.h"

#include <string>

#include "common/program_globals.h"
#include "kelmora/campaign/character_templates.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/mini_map.h"
#include "kelmora/world/popup_answers.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/startup_files.h"
#include "kelmora/world/tile_set.h"
#include "kelmora/world/weapons.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

// "GFX\LCD" + 3 + ".png" and the like.
std::string Numbered(const std::string& stem, int n, const std::string& ext) {
    return stem + std::to_string(n) + ext;
}

void LoadFonts() {
    // A font that cannot be loaded leaves the built-in one in use.
    Font1 = LoadImageFont("GFX\\Constantia.ttf", 14, SMOOTHFONT);
    Font2 = LoadImageFont("GFX\\Constantia.ttf", 30, SMOOTHFONT);
    // Font1 at 14 points becomes the current font. Font2 is only loaded here.
    SetImageFont(Font1);
}

void StartMapSystem() {
    MakeTileImages();
    MakeMapLayers();
    FogIMG = LoadStartupImage("map\\fog.png");
    SunIMG = LoadStartupImage("map\\sun.jpg", true);
    // background0.png to background2.png fill the three background slots.
    for (int i = 0; i < 3; i++)
        BackGroundImages[i] = LoadStartupImage(Numbered("map\\background", i, ".png"));
    MakeMiniMap();
}

void StartFighters() {
    MakeSkeletonTables();
    for (int i = 0; i < 3; i++)
        BulletHitSFX[i] = LoadStartupSound(Numbered("SFX\\BulletHit", i, ".ogg"));
    CharacterTemplates::LoadTemplates("DATA\\characters.ini");
    LoadAnimations();
}

void StartMenus() {
    Menu0 = LoadStartupImage("GFX\\menu0.jpg");
    Menu1 = LoadStartupImage("GFX\\menu1.png");
    Menu2 = LoadStartupImage("GFX\\menu2.png");
    MenuShip1 = LoadStartupImage("GFX\\menuship.png", true);
    for (int i = 0; i < 4; i++)
        MenuLight[i] = LoadStartupImage(Numbered("GFX\\menulight", i, ".png"));
    // Every menu light timer starts at 0 after its four images are loaded.
    MenuLightTimer.fill(0);
}

void StartWidgetsAndPopups() {
    UpButton = LoadStartupImage("GFX\\upbutton.png");
    DownButton = LoadStartupImage("GFX\\downbutton.png");
    GlowButton = LoadStartupImage("GFX\\glowbutton.png");
    MenuBack = LoadStartupImage("GFX\\Menuback.jpg");
    MenuFrame = LoadStartupImage("GFX\\Menuframe.png");
    // LCD0.png to LCD9.png fill the ten LCDletters slots in order.
    for (int i = 0; i < 10; i++) LCDletters[i] = LoadStartupImage(Numbered("GFX\\LCD", i, ".png"));
    UseKelmoraPopups();
}

void StartParticles() {
    const char* files[] = {"GFX\\particles\\bullet.png", "GFX\\particles\\blood.png",
                           "GFX\\particles\\smoke.png", "map\\lightimage.png",
                           "GFX\\particles\\shell.png"};
    // The slot of each particle image is its position in files, so this order must match the
    // readers of ParticleImages. The fourth image comes from the map folder, not the particles
    // folder.
    for (int i = 0; i < 5; i++) ParticleImages[i] = LoadStartupImage(files[i], true);
}

void LoadSounds() {
    // The moan sounds are numbered from 0, but the walk and blunt files start at 1.
    for (int i = 0; i < 4; i++) MoanSFX[i] = LoadStartupSound(Numbered("SFX\\moan", i, ".ogg"));
    WalkSFX[0] = LoadStartupSound("SFX\\walk1.ogg");
    WalkSFX[1] = LoadStartupSound("SFX\\walk2.ogg");
    BluntSFX[0] = LoadStartupSound("SFX\\blunt1.ogg");
    BluntSFX[1] = LoadStartupSound("SFX\\blunt2.ogg");
    ExplosionSFX = LoadStartupSound("SFX\\explosion.ogg");
}

} // namespace

void OpenKelmoraWindow() {
    // The window takes the screen size from the settings, so ResetKelmoraGlobals must run before
    // this call.
    Graphics(ScreenWidth, ScreenHeight, 0, Framelimit, 0, "Kelmora");
    RequireVisibleWindow();
}

void LoadKelmora() {
    LoadFonts();
    StartMapSystem();
    // The weapon catalogue is built after the map system and before the fighters.
    WeaponTemplates::Init();
    StartFighters();
    StartMenus();
    MakePathSearchArrays();
    StartSaves();
    StartWidgetsAndPopups();
    StartParticles();
    LoadSounds();
    // The tile set is cut under the window's initial MASKBLEND.
    LoadTileSet("map\\tileset.png");
    // The three map layers are read from their text files after the tile set is cut.
    LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt");
    CameraY = 1200;
    // Alpha blending is set only now, after the tile set was cut under MASKBLEND.
    SetBlend(ALPHABLEND);
    // PrevTime is read from the clock only after all loading is done.
    PrevTime = Millisecs();
    // The mini map is updated only after LoadMap has filled the layers.
    UpdateMiniMap();
    MenuOpen = 1;
}

void KelmoraStartup() {
    ResetKelmoraGlobals(); // the settings' start values, the screen size among them
    // Millisecs starts each run at a different value (1,000,000 plus the wall clock's milliseconds
    // modulo 1,000,000), so each run gets a different seed.
    SeedRnd(Millisecs());
    OpenKelmoraWindow();
    LoadKelmora();
}
