#include "kelmora/game/startup.h"

#include <array>
#include <iterator>
#include <span>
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
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/image_prefetch.h"
#include "platform/random.h"
#include "platform/sound_prefetch.h"

namespace {

// The steps of the start-up that fill slots from files, in the order LoadKelmora runs them.
enum class Step { Map, Fighters, Menus, Widgets, Particles, Sounds };

// Slots that one step fills, one file a slot, in slot order.
template <class T> struct Slots {
    Step step;
    std::span<T> into;
    std::vector<std::string> files;
    bool midHandle = false;
};

template <class T> Slots<T> File(Step step, T& slot, std::string file, bool midHandle = false) {
    return {step, std::span<T>(&slot, 1), {std::move(file)}, midHandle};
}

// The first files.size() slots of an array; those after stay empty.
template <class T, size_t N>
Slots<T> Files(Step step, std::array<T, N>& into, std::vector<std::string> files,
               bool midHandle = false) {
    if (files.size() > N) IndexError();
    const std::span<T> slots = std::span<T>(into).first(files.size());
    return {step, slots, std::move(files), midHandle};
}

// "GFX\LCD0.png", "GFX\LCD1.png" ... into the first count slots.
template <class T, size_t N>
Slots<T> Numbered(Step step, std::array<T, N>& into, const std::string& stem,
                  const std::string& ext, size_t count = N) {
    std::vector<std::string> files;
    for (size_t i = 0; i < count; i++) files.push_back(stem + std::to_string(i) + ext);
    return Files(step, into, std::move(files));
}

// Every image the start-up loads into a slot of its own, in its order. (The fighters' limbs and
// the weapons, small, load on the main thread as they come; the tile set and its light patterns
// load last, into the tiles.)
const std::vector<Slots<Image>>& ImageTable() {
    static const std::vector<Slots<Image>> table = {
        File(Step::Map, FogIMG, "map\\fog.png"),
        File(Step::Map, SunIMG, "map\\sun.jpg", true),
        Numbered(Step::Map, BackGroundImages, "map\\background", ".png"),
        File(Step::Menus, Menu0, "GFX\\menu0.jpg"),
        File(Step::Menus, Menu1, "GFX\\menu1.png"),
        File(Step::Menus, Menu2, "GFX\\menu2.png"),
        File(Step::Menus, MenuShip1, "GFX\\menuship.png", true),
        Numbered(Step::Menus, MenuLight, "GFX\\menulight", ".png"),
        File(Step::Widgets, UpButton, "GFX\\upbutton.png"),
        File(Step::Widgets, DownButton, "GFX\\downbutton.png"),
        File(Step::Widgets, GlowButton, "GFX\\glowbutton.png"),
        File(Step::Widgets, MenuBack, "GFX\\Menuback.jpg"),
        File(Step::Widgets, MenuFrame, "GFX\\Menuframe.png"),
        Numbered(Step::Widgets, LCDletters, "GFX\\LCD", ".png"),
        Files(Step::Particles, ParticleImages,
              {"GFX\\particles\\bullet.png", "GFX\\particles\\blood.png",
               "GFX\\particles\\smoke.png", "map\\lightimage.png", "GFX\\particles\\shell.png"},
              true),
    };
    return table;
}

// Every sound the start-up loads into a slot of its own, in its order (the weapons' come first,
// with their kinds).
const std::vector<Slots<Sound>>& SoundTable() {
    static const std::vector<Slots<Sound>> table = {
        // The fourth slot stays empty: a hit plays one of the first three.
        Numbered(Step::Fighters, BulletHitSFX, "SFX\\BulletHit", ".ogg", 3),
        Numbered(Step::Sounds, MoanSFX, "SFX\\moan", ".ogg"),
        Files(Step::Sounds, WalkSFX, {"SFX\\walk1.ogg", "SFX\\walk2.ogg"}),
        Files(Step::Sounds, BluntSFX, {"SFX\\blunt1.ogg", "SFX\\blunt2.ogg"}),
        File(Step::Sounds, ExplosionSFX, "SFX\\explosion.ogg"),
    };
    return table;
}

template <class T> std::vector<std::string> FilesOf(const std::vector<Slots<T>>& table) {
    std::vector<std::string> files;
    for (const Slots<T>& slots : table)
        files.insert(files.end(), slots.files.begin(), slots.files.end());
    return files;
}

void LoadImages(Step step) {
    for (const Slots<Image>& slots : ImageTable())
        if (slots.step == step)
            for (size_t i = 0; i < slots.files.size(); i++)
                slots.into[i] = LoadStartupImage(slots.files[i], slots.midHandle);
}

void LoadSounds(Step step) {
    for (const Slots<Sound>& slots : SoundTable())
        if (slots.step == step)
            for (size_t i = 0; i < slots.files.size(); i++)
                slots.into[i] = LoadStartupSound(slots.files[i]);
}

constexpr const char* TILE_SET_FILE = "map\\tileset.png";
constexpr const char* FONT_FILE = "GFX\\Constantia.ttf";
constexpr const char* KINDS_FILE = "DATA\\characters.ini";
constexpr const char* MAP_FILES[3] = {"map\\back.txt", "map\\hit.txt", "map\\over.txt"};

// The images the start-up loads itself, in its order.
std::vector<std::string> StartupImageFiles() {
    std::vector<std::string> files = FilesOf(ImageTable());
    files.push_back(TILE_SET_FILE);
    files.insert(files.end(), std::begin(LIGHT_PATTERN_FILES), std::end(LIGHT_PATTERN_FILES));
    return files;
}

// The sounds the start-up loads, in its order: the weapons', then the table's.
std::vector<std::string> StartupSoundFiles() {
    std::vector<std::string> files;
    for (const std::string& file : WeaponTemplates::Files())
        if (file.ends_with(".ogg")) files.push_back(file);
    const std::vector<std::string> rest = FilesOf(SoundTable());
    files.insert(files.end(), rest.begin(), rest.end());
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
    LoadImages(Step::Map);
    MakeMiniMap();
}

void StartFighters() {
    MakeSkeletonTables();
    LoadSounds(Step::Fighters);
    CharacterTemplates::LoadTemplates(KINDS_FILE);
    LoadAnimations();
}

void StartMenus() {
    LoadImages(Step::Menus);
    MenuLightTimer.fill(0);
}

void StartWidgetsAndPopups() {
    LoadImages(Step::Widgets);
    UseKelmoraPopups();
}

} // namespace

int Framelimit;

std::vector<std::string> KelmoraStartupFiles() {
    std::vector<std::string> files = {FONT_FILE, KINDS_FILE, SPAWN_POINTS_FILE};
    auto add = [&files](const auto& names) {
        files.insert(files.end(), std::begin(names), std::end(names));
    };
    add(StartupImageFiles());
    add(MAP_FILES);
    add(AnimationFiles);
    add(WeaponTemplates::Files());
    add(FilesOf(SoundTable()));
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
    LoadImages(Step::Particles);
    LoadSounds(Step::Sounds);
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
