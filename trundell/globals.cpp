/*
 * Holds the storage for Trundell's globals and the reset that gives them their start values. Until
 * ResetTrundellGlobals runs, every number is zero, every list and table is empty and every image
 * and sound is default-constructed. The reset empties the object lists, the level table and the
 * map images, and replaces every image and sound with a default one.
 */
#include "trundell/globals.h"

#include "common/program_globals.h"

namespace trundell {

// Start values are set in one place, ResetTrundellGlobals, which start-up calls first.
int FrameLimit;
Byte ShowFrame;
int MapWidth, MapHeight;
int HillHeight;

int WaitingTime;
int LoopDelay;
int FPS, ElapsedLoops, CheckFPS;
int PrevMouseDown1;
float CameraX, CameraY;
int MakingLineX, MakingLineY;

ObjectList<CollisionObjects> CollisionObjectList;
ObjectList<LevelTemplates> LevelTemplateList;
ObjectList<Characters> CharacterList;
ObjectList<Rocks> RockList;
ObjectList<Particles> ParticleList;
ObjectList<Ground> GroundList;
ObjectList<Stand> StandList;

std::vector<std::shared_ptr<LevelTemplates>> Levels;
int LevelAmount;
std::vector<Byte> LevelPassed;

int Level, LevelState, LevelTimer;
int CompletedLevel;

Byte Menu;
float MenuState;
Byte MenuTab;

std::vector<std::vector<Image>> MapImages;

Sound Walk1SFX, BreakRockSFX, ExplosionSFX, FireballSFX;
Sound ThudSFX, HitRockSFX, BluntHitSFX;
Sound BladeHit1SFX, BladeHit2SFX;
Sound SwooshSFX, DingSFX;
std::array<Sound, 3> DeathSFX;

Image StandIMG;
std::array<Image, 10> ObjectIMG;
Image CursorIMG, PergamentTexture, MenuIMG;
std::array<Image, 2> CloudIMG;
std::array<std::array<Image, 2>, 10> WeaponIMG;
std::array<Image, 10> MapObjectIMG;
std::array<std::array<std::array<Image, 2>, 7>, 5> CharacterIMG;
Image YesSymbol, MenuBoulder;
Image GroundTexture, GrassTexture;

void MakeMapImagesTable() {
    // With the 8000 x 1000 map this is 17 columns of 3 images, and assign drops any images from
    // before. It reads MapWidth and MapHeight, so those must be set first; the reset empties the
    // table without rebuilding it.
    MapImages.assign(MapWidth / MapIMGWidth + 1, std::vector<Image>(MapHeight / MapIMGHeight + 1));
}

static void ResetLists() {
    CollisionObjectList.Clear();
    LevelTemplateList.Clear();
    CharacterList.Clear();
    RockList.Clear();
    ParticleList.Clear();
    GroundList.Clear();
    StandList.Clear();
}

static void ResetSounds() {
    for (Sound* s : {&Walk1SFX, &BreakRockSFX, &ExplosionSFX, &FireballSFX, &ThudSFX, &HitRockSFX,
                     &BluntHitSFX, &BladeHit1SFX, &BladeHit2SFX, &SwooshSFX, &DingSFX})
        *s = Sound();
    DeathSFX.fill(Sound());
}

static void ResetImages() {
    for (Image* i : {&StandIMG, &CursorIMG, &PergamentTexture, &MenuIMG, &YesSymbol, &MenuBoulder,
                     &GroundTexture, &GrassTexture})
        *i = Image();
    ObjectIMG.fill(Image());
    CloudIMG.fill(Image());
    for (auto& weapon : WeaponIMG) weapon.fill(Image());
    MapObjectIMG.fill(Image());
    // Every image of the five sets, seven body parts and two facings.
    for (auto& set : CharacterIMG)
        for (auto& part : set) part.fill(Image());
}

void ResetTrundellGlobals() {
    ScreenWidth = 1280;
    ScreenHeight = 960;
    FrameLimit = 80;
    // The ground-line view starts on.
    ShowFrame = 1;
    MapWidth = 8000;
    MapHeight = 1000;
    HillHeight = 200;
    WaitingTime = LoopDelay = 0;
    FPS = ElapsedLoops = CheckFPS = 0;
    PrevMouseDown1 = 0;
    CameraX = CameraY = 0;
    MakingLineX = MakingLineY = 0;
    ResetLists();
    Levels.clear();
    LevelAmount = 0;
    LevelPassed.clear();
    Level = LevelState = LevelTimer = 0;
    // -1 means no completion popup is open.
    CompletedLevel = -1;
    Menu = 0;
    MenuState = 0;
    MenuTab = 0;
    MapImages.clear();
    ResetSounds();
    ResetImages();
}

} // namespace trundell
