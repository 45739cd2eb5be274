/*
 * Runs the game's start-up: it resets the globals, starts decoding every start-up image and sound
 * on worker threads, opens the window, then loads levels, progress, sounds and images into the
 * globals before showing the menu. The file-name arrays here feed two things: the loaders, and
 * StartupImageFiles and StartupSoundFiles, which give the prefetchers the same files in the order
 * the loaders ask for them. Adding or moving a load means changing the matching list as well, or
 * the prefetch order stops following the loads.
 */
#include "trundell/startup.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "common/sound_device.h"
#include "common/startup_files.h"
#include "platform/graphics.h"
#include "platform/image_prefetch.h"
#include "platform/sound.h"
#include "platform/sound_prefetch.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/popups.h"
#include "trundell/widgets.h"

namespace trundell {

namespace {

// The sounds in the order the start-up loads them.
constexpr const char* SOUND_FILES[11] = {
    "SFX\\walk1.ogg",  "SFX\\breakrock.ogg", "SFX\\explosion.ogg", "SFX\\fireball.ogg",
    "SFX\\thud.ogg",   "SFX\\hitrock.ogg",   "SFX\\blunthit.ogg",  "SFX\\sword1.ogg",
    "SFX\\sword2.ogg", "SFX\\swoosh.ogg",    "SFX\\ding.ogg"};

// Death sounds are numbered from 1: i = 0 gives SFX\death1.ogg and i = 2 gives SFX\death3.ogg.
std::string DeathFile(int i) {
    return "SFX\\death" + std::to_string(i + 1) + ".ogg";
}

// The eleven fixed sounds, then the three death sounds, in the order LoadSounds loads them.
std::vector<std::string> StartupSoundFiles() {
    std::vector<std::string> files(std::begin(SOUND_FILES), std::end(SOUND_FILES));
    for (int i = 0; i < 3; i++) files.push_back(DeathFile(i));
    return files;
}

void LoadSounds() {
    // Kept in step with SOUND_FILES, because entry i receives file i, so the two arrays must be
    // reordered together.
    Sound* const sounds[11] = {&Walk1SFX,     &BreakRockSFX, &ExplosionSFX, &FireballSFX,
                               &ThudSFX,      &HitRockSFX,   &BluntHitSFX,  &BladeHit1SFX,
                               &BladeHit2SFX, &SwooshSFX,    &DingSFX};
    for (int i = 0; i < 11; i++) *sounds[i] = LoadStartupSound(SOUND_FILES[i]);
    for (int i = 0; i < 3; i++) DeathSFX[i] = LoadStartupSound(DeathFile(i));
}

// The mirrored copy of a centred sprite, centred as well.
Image MirroredSprite(const Image& sprite) {
    // With x = 1 and y = 0, MirrorImage flips left-right only. Its copy comes back with a top-left
    // handle, so it is re-centred to match the centred original.
    Image copy = MirrorImage(sprite, 1, 0);
    MidHandleImage(copy);
    return copy;
}

// Files of the body parts, in the order of the body-part constants.
constexpr const char* BODY_PART_FILES[7] = {"righthand.png", "torsoback.png",  "shoe.png",
                                            "shoe.png",      "torsofront.png", "head.png",
                                            "lefthand.png"};
// The folder of each of the first three character sets, by set index.
constexpr const char* CHARACTER_FOLDERS[3] = {"GFX\\druid\\", "GFX\\goblin\\", "GFX\\troll\\"};

// The two extra head images, kept as sets 3 and 4 with only their HEAD entry filled.
constexpr const char* HEAD_FILES[2] = {"GFX\\druid\\headshout.png", "GFX\\druid\\headangry.png"};

std::string BodyPartFile(int set, int part) {
    return std::string(CHARACTER_FOLDERS[set]) + BODY_PART_FILES[part];
}

void LoadCharacterImages() {
    for (int set = 0; set < 3; set++)
        for (int part = 0; part < 7; part++)
            CharacterIMG[set][part][DIR_RIGHT] = LoadStartupImage(BodyPartFile(set, part), true);
    CharacterIMG[3][HEAD][DIR_RIGHT] = LoadStartupImage(HEAD_FILES[0], true);
    CharacterIMG[4][HEAD][DIR_RIGHT] = LoadStartupImage(HEAD_FILES[1], true);
    // Sets 0 to 2 mirror every part entry, while sets 3 and 4 hold only a head, so only the head
    // is mirrored. Mirroring runs after all loads because it reads the right-facing images.
    for (int set = 0; set < 3; set++)
        for (auto& part : CharacterIMG[set]) part[DIR_LEFT] = MirroredSprite(part[DIR_RIGHT]);
    for (int set = 3; set < 5; set++)
        CharacterIMG[set][HEAD][DIR_LEFT] = MirroredSprite(CharacterIMG[set][HEAD][DIR_RIGHT]);
}

constexpr const char* STAND_FILE = "GFX\\stand.png";
constexpr const char* OBJECT_FILES[7] = {
    "GFX\\boulder.png", "GFX\\boulderBRKN.png", "GFX\\blood.png",       "GFX\\fireball.png",
    "GFX\\arrow.png",   "GFX\\smoke.png",       "GFX\\magicboulder.png"};
// Buttons, cursor, parchment and the menu picture.
constexpr const char* WIDGET_FILES[6] = {"GFX\\upbutton.png",         "GFX\\downbutton.png",
                                         "GFX\\glowbutton.png",       "GFX\\cursor.png",
                                         "GFX\\pergamenttexture.png", "GFX\\menuimg.png"};
constexpr const char* CLOUD_FILE = "GFX\\cloud0.png";
constexpr const char* WEAPON_FILES[2] = {"GFX\\sword.png", "GFX\\bow.png"};
constexpr const char* WALL_FILE = "GFX\\wall1.png";
// Loaded after the map images table: the yes symbol, the menu boulder, ground and grass.
constexpr const char* LATE_FILES[4] = {"GFX\\YesSymbol.png", "GFX\\MenuBoulder.jpg",
                                       "GFX\\groundtexture.png", "GFX\\grasstexture.png"};

void LoadImages() {
    StandIMG = LoadStartupImage(STAND_FILE, true);
    // ObjectIMG is filled from index 1: i = 1 takes boulder.png and i = 7 takes magicboulder.png.
    // Index 0 is left as it was.
    for (int i = 1; i <= 7; i++) ObjectIMG[i] = LoadStartupImage(OBJECT_FILES[i - 1], true);
    UpButton = LoadStartupImage(WIDGET_FILES[0]);
    DownButton = LoadStartupImage(WIDGET_FILES[1]);
    GlowButton = LoadStartupImage(WIDGET_FILES[2]);
    CursorIMG = LoadStartupImage(WIDGET_FILES[3]);
    PergamentTexture = LoadStartupImage(WIDGET_FILES[4]);
    MenuIMG = LoadStartupImage(WIDGET_FILES[5]);
    // Each cloud slot loads the same file again, and StartupImageFiles lists it once per slot to
    // match.
    for (auto& cloud : CloudIMG) cloud = LoadStartupImage(CLOUD_FILE);
    WeaponIMG[0][DIR_RIGHT] = LoadStartupImage(WEAPON_FILES[0], true);
    WeaponIMG[1][DIR_RIGHT] = LoadStartupImage(WEAPON_FILES[1], true);
    for (int w = 0; w < 2; w++) WeaponIMG[w][DIR_LEFT] = MirroredSprite(WeaponIMG[w][DIR_RIGHT]);
    MapObjectIMG[0] = LoadStartupImage(WALL_FILE);
    LoadCharacterImages();
}

// Every image the start-up loads, in its order, a file loaded n times listed n times.
std::vector<std::string> StartupImageFiles() {
    std::vector<std::string> files = {STAND_FILE};
    files.insert(files.end(), std::begin(OBJECT_FILES), std::end(OBJECT_FILES));
    files.insert(files.end(), std::begin(WIDGET_FILES), std::end(WIDGET_FILES));
    // std::size(CloudIMG) copies of the cloud file, one for each load in LoadImages.
    files.insert(files.end(), std::size(CloudIMG), CLOUD_FILE);
    files.insert(files.end(), std::begin(WEAPON_FILES), std::end(WEAPON_FILES));
    files.push_back(WALL_FILE);
    for (int set = 0; set < 3; set++)
        for (int part = 0; part < 7; part++) files.push_back(BodyPartFile(set, part));
    files.insert(files.end(), std::begin(HEAD_FILES), std::end(HEAD_FILES));
    files.insert(files.end(), std::begin(LATE_FILES), std::end(LATE_FILES));
    return files;
}

} // namespace

void OpenTrundellWindow() {
    // Reads ScreenWidth and ScreenHeight, so the globals must already hold their start values.
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0, "Trundell");
    RequireVisibleWindow();
}

void LoadTrundell() {
    ChooseSoundOutput();
    UseTrundellPopups();
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
    // The note is held until the end. The popup opens only after the sounds and the menu state are
    // set, and only when the note is not empty.
    const std::string progressNote = LoadLevelPassed(PROGRESS_FILE);
    LoadSounds();
    LoadImages();
    SetBlend(ALPHABLEND);
    YesSymbol = LoadStartupImage(LATE_FILES[0], true);
    MenuBoulder = LoadStartupImage(LATE_FILES[1], true);
    // LATE_FILES holds these four in this load order, split by MakeMapImagesTable, and
    // StartupImageFiles lists them last to match.
    MakeMapImagesTable();
    GroundTexture = LoadStartupImage(LATE_FILES[2]);
    GrassTexture = LoadStartupImage(LATE_FILES[3]);
    MakingLineX = MakingLineY = 0;
    // Menu set to 1 leaves the game on the main menu when start-up returns.
    Menu = 1;
    // Told once, over the menu, with the sounds loaded for the popup's ding.
    if (!progressNote.empty()) OpenPopup(progressNote, {"OK"}, POPUP_TEXT);
}

void TrundellStartup() {
    ResetTrundellGlobals(); // the settings' start values, the screen size among them
    // The images and sounds decode on worker threads while the window opens and the start-up
    // goes on.
    ImagePrefetch prefetch(StartupImageFiles());
    // Both prefetchers are locals, so they stay alive until LoadTrundell has returned and all its
    // loads have run.
    SoundPrefetch sounds(StartupSoundFiles());
    OpenTrundellWindow();
    LoadTrundell();
}

} // namespace trundell
