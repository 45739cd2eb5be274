#include "kelmora/game/startup.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "common/sound_device.h"
#include "common/startup_files.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/game/reset.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/image_prefetch.h"
#include "platform/random.h"
#include "platform/sound_prefetch.h"

namespace {

// "GFX\LCD" + 3 + ".png" and the like.
std::string Numbered(const std::string& stem, int n, const std::string& ext) {
    return stem + std::to_string(n) + ext;
}

constexpr const char* FOG_FILE = "map\\fog.png";
constexpr const char* SUN_FILE = "map\\sun.jpg";
constexpr const char* MENU_FILES[4] = {"GFX\\menu0.jpg", "GFX\\menu1.png", "GFX\\menu2.png",
                                       "GFX\\menuship.png"};
constexpr const char* WIDGET_FILES[5] = {"GFX\\upbutton.png", "GFX\\downbutton.png",
                                         "GFX\\glowbutton.png", "GFX\\Menuback.jpg",
                                         "GFX\\Menuframe.png"};
constexpr const char* PARTICLE_FILES[5] = {"GFX\\particles\\bullet.png",
                                           "GFX\\particles\\blood.png", "GFX\\particles\\smoke.png",
                                           "map\\lightimage.png", "GFX\\particles\\shell.png"};
constexpr const char* TILE_SET_FILE = "map\\tileset.png";
constexpr const char* FONT_FILE = "GFX\\Constantia.ttf";
constexpr const char* KINDS_FILE = "DATA\\characters.ini";
constexpr const char* MAP_FILES[3] = {"map\\back.txt", "map\\hit.txt", "map\\over.txt"};
constexpr const char* WALK_FILES[2] = {"SFX\\walk1.ogg", "SFX\\walk2.ogg"};
constexpr const char* BLUNT_FILES[2] = {"SFX\\blunt1.ogg", "SFX\\blunt2.ogg"};
constexpr const char* EXPLOSION_FILE = "SFX\\explosion.ogg";

std::string BackgroundFile(int i) {
    return Numbered("map\\background", i, ".png");
}
std::string MenuLightFile(int i) {
    return Numbered("GFX\\menulight", i, ".png");
}
std::string LcdFile(int i) {
    return Numbered("GFX\\LCD", i, ".png");
}
std::string BulletHitFile(int i) {
    return Numbered("SFX\\BulletHit", i, ".ogg");
}
std::string MoanFile(int i) {
    return Numbered("SFX\\moan", i, ".ogg");
}

// The images the start-up loads itself, in its order (the fighters' limbs and the weapons,
// small, load on the main thread as they come).
std::vector<std::string> StartupImageFiles() {
    std::vector<std::string> files = {FOG_FILE, SUN_FILE};
    for (int i = 0; i < 3; i++) files.push_back(BackgroundFile(i));
    files.insert(files.end(), std::begin(MENU_FILES), std::end(MENU_FILES));
    for (int i = 0; i < 4; i++) files.push_back(MenuLightFile(i));
    files.insert(files.end(), std::begin(WIDGET_FILES), std::end(WIDGET_FILES));
    for (int i = 0; i < 10; i++) files.push_back(LcdFile(i));
    files.insert(files.end(), std::begin(PARTICLE_FILES), std::end(PARTICLE_FILES));
    files.push_back(TILE_SET_FILE);
    files.insert(files.end(), std::begin(LIGHT_PATTERN_FILES), std::end(LIGHT_PATTERN_FILES));
    return files;
}

// The sounds the start-up loads, in its order: the weapons', the bullet hits, then the rest.
std::vector<std::string> StartupSoundFiles() {
    std::vector<std::string> files;
    for (const std::string& file : WeaponTemplates::Files())
        if (file.ends_with(".ogg")) files.push_back(file);
    for (int i = 0; i < 3; i++) files.push_back(BulletHitFile(i));
    for (int i = 0; i < 4; i++) files.push_back(MoanFile(i));
    files.insert(files.end(), std::begin(WALK_FILES), std::end(WALK_FILES));
    files.insert(files.end(), std::begin(BLUNT_FILES), std::end(BLUNT_FILES));
    files.push_back(EXPLOSION_FILE);
    return files;
}

void LoadFonts() {
    // A font that cannot be loaded leaves the built-in one in use.
    Font1 = LoadImageFont(FONT_FILE, 14, SMOOTHFONT);
    Font2 = LoadImageFont(FONT_FILE, 30, SMOOTHFONT);
    SetImageFont(Font1);
}

void StartMapSystem() {
    MakeTileImages();
    MakeMapLayers();
    FogIMG = LoadStartupImage(FOG_FILE);
    SunIMG = LoadStartupImage(SUN_FILE, true);
    for (int i = 0; i < 3; i++) BackGroundImages[i] = LoadStartupImage(BackgroundFile(i));
    MakeMiniMap();
}

void StartFighters() {
    MakeSkeletonTables();
    for (int i = 0; i < 3; i++) BulletHitSFX[i] = LoadStartupSound(BulletHitFile(i));
    CharacterTemplates::LoadTemplates(KINDS_FILE);
    LoadAnimations();
}

void StartMenus() {
    Menu0 = LoadStartupImage(MENU_FILES[0]);
    Menu1 = LoadStartupImage(MENU_FILES[1]);
    Menu2 = LoadStartupImage(MENU_FILES[2]);
    MenuShip1 = LoadStartupImage(MENU_FILES[3], true);
    for (int i = 0; i < 4; i++) MenuLight[i] = LoadStartupImage(MenuLightFile(i));
    MenuLightTimer.fill(0);
}

void StartWidgetsAndPopups() {
    UpButton = LoadStartupImage(WIDGET_FILES[0]);
    DownButton = LoadStartupImage(WIDGET_FILES[1]);
    GlowButton = LoadStartupImage(WIDGET_FILES[2]);
    MenuBack = LoadStartupImage(WIDGET_FILES[3]);
    MenuFrame = LoadStartupImage(WIDGET_FILES[4]);
    for (int i = 0; i < 10; i++) LCDletters[i] = LoadStartupImage(LcdFile(i));
    UseKelmoraPopups();
}

void StartParticles() {
    for (int i = 0; i < 5; i++) ParticleImages[i] = LoadStartupImage(PARTICLE_FILES[i], true);
}

void LoadSounds() {
    for (int i = 0; i < 4; i++) MoanSFX[i] = LoadStartupSound(MoanFile(i));
    for (int i = 0; i < 2; i++) WalkSFX[i] = LoadStartupSound(WALK_FILES[i]);
    for (int i = 0; i < 2; i++) BluntSFX[i] = LoadStartupSound(BLUNT_FILES[i]);
    ExplosionSFX = LoadStartupSound(EXPLOSION_FILE);
}

} // namespace

int Framelimit;

std::vector<std::string> KelmoraStartupFiles() {
    std::vector<std::string> files = {FONT_FILE, KINDS_FILE, SPAWN_POINTS_FILE, EXPLOSION_FILE};
    auto add = [&files](const auto& names) {
        files.insert(files.end(), names.begin(), names.end());
    };
    add(StartupImageFiles());
    add(std::vector<std::string>(std::begin(MAP_FILES), std::end(MAP_FILES)));
    add(AnimationFiles);
    add(WeaponTemplates::Files());
    for (int i = 0; i < 3; i++) files.push_back(BulletHitFile(i));
    for (int i = 0; i < 4; i++) files.push_back(MoanFile(i));
    add(std::vector<std::string>(std::begin(WALK_FILES), std::end(WALK_FILES)));
    add(std::vector<std::string>(std::begin(BLUNT_FILES), std::end(BLUNT_FILES)));
    return files;
}

void OpenKelmoraWindow() {
    Graphics(ScreenWidth, ScreenHeight, 0, Framelimit, 0, "Kelmora");
    RequireVisibleWindow();
}

void LoadKelmora() {
    ChooseSoundOutput();
    LoadFonts();
    StartMapSystem();
    WeaponTemplates::Init();
    StartFighters();
    StartMenus();
    MakePathSearchArrays();
    StartSaves();
    StartWidgetsAndPopups();
    StartParticles();
    LoadSounds();
    // The tile set is cut under the window's initial MASKBLEND.
    LoadTileSet(TILE_SET_FILE);
    LoadMap(MAP_FILES[0], MAP_FILES[1], MAP_FILES[2]);
    CameraY = 1200;
    SetBlend(ALPHABLEND);
    PrevTime = Millisecs();
    UpdateMiniMap();
    MenuOpen = 1;
}

void KelmoraStartup() {
    // The settings' start values, the screen size and the window's hertz among them.
    ResetKelmoraGlobals();
    ResetGameGlobals();
    SeedRnd(Millisecs());
    // The images and sounds decode on worker threads while the window opens and the start-up
    // goes on.
    ImagePrefetch prefetch(StartupImageFiles());
    SoundPrefetch sounds(StartupSoundFiles());
    OpenKelmoraWindow();
    LoadKelmora();
}
