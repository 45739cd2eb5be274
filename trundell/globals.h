#pragma once
// Trundell's program-wide constants, settings, object lists, loaded images and sounds, and the
// frame and input state of the frame loop. Everything here lives for the whole run;
// ResetTrundellGlobals puts it back to its start values (tests call it between cases).
//
// The toolkit's own program globals (the frame factor FPSfactor, the mouse snapshot MouseHit1,
// MouseDown1, MouseUp1, MouseHit2, MouseDown2, KeyHitR, the screen size and the button skins)
// live in common/program_globals.h and the popup list PopUpList in common/popups.h; they are
// shared with it.
//
// All of Trundell's code is in namespace trundell, so that its own variants (Distance, the
// popup look, DrawButton) keep the names they have beside the toolkit's.
#include <array>
#include <vector>

#include "platform/image.h"
#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/sound.h"

namespace trundell {

class CollisionObjects;
class LevelTemplates;
class Characters;
class Rocks;
class Particles;
class Ground;
class Stand;

// Body shapes.
inline constexpr int CIRCLE = 1;
inline constexpr int BOX = 2;
inline constexpr int LINE = 3;
inline constexpr int POINT = 5;

// Enemy behaviours (values of AItype).
inline constexpr int AI_MELEE = 0;
inline constexpr int AI_RANGED = 1;
inline constexpr int AI_THROWER = 2;

// Facing; also the facing index of the mirrored sprite tables.
inline constexpr int DIR_RIGHT = 0;
inline constexpr int DIR_LEFT = 1;

// Body parts, in drawing order.
inline constexpr int RIGHTHAND = 0;
inline constexpr int TORSOBACK = 1;
inline constexpr int RIGHTFOOT = 2;
inline constexpr int LEFTFOOT = 3;
inline constexpr int TORSOFRONT = 4;
inline constexpr int HEAD = 5;
inline constexpr int LEFTHAND = 6;

// Size of one pre-rendered map image.
inline constexpr int MapIMGWidth = 500;
inline constexpr int MapIMGHeight = 500;

// The state of a dead character's Anim.
inline constexpr int ANIM_DEAD = 66;

// Settings (ScreenWidth and ScreenHeight are the toolkit's: 1280 x 960 here).
extern int FrameLimit; // frames per second the frame limiter aims at; never changed
extern Byte ShowFrame; // 1: every ground segment is drawn as a white line (the ground-line view)
extern int MapWidth, MapHeight; // size of every level's map in pixels
extern int HillHeight;          // height given to the terrain generator

// Frame and input state of the frame loop.
extern int WaitingTime; // milliseconds the frame limiter sleeps this frame
extern int LoopDelay;   // clock right after the previous frame's sleep
extern int FPS, ElapsedLoops, CheckFPS;
extern int PrevMouseDown1;           // MouseDown1 of the previous frame
extern float CameraX, CameraY;       // world position of the screen's top-left corner
extern int MakingLineX, MakingLineY; // start of the ground-line tool's line; x 0: none

// The live objects of each class, in creation order.
extern ObjectList<CollisionObjects> CollisionObjectList;
extern ObjectList<LevelTemplates> LevelTemplateList;
extern ObjectList<Characters> CharacterList;
extern ObjectList<Rocks> RockList;
extern ObjectList<Particles> ParticleList;
extern ObjectList<Ground> GroundList;
extern ObjectList<Stand> StandList;

// Level table and progress (levels.h reads and writes them).
extern std::vector<std::shared_ptr<LevelTemplates>> Levels; // by level number, N + 2 entries
extern int LevelAmount;                                     // N, the sections read
extern std::vector<Byte> LevelPassed;                       // N + 1 flags, 0 the tutorial

// Level script state.
extern int Level;      // the level being played: 0 the tutorial
extern int LevelState; // state of the level script
extern int LevelTimer; // frames spent in the current timed state
// The level whose "Level completed!" popup is open; -1 none. The popup may outlive its level.
extern int CompletedLevel;

// Menu state.
extern Byte Menu;       // 1 while the menu is shown instead of a level
extern float MenuState; // clock of the menu's opening animation
extern Byte MenuTab;    // open tab of the menu

// Terrain images, MapWidth / 500 + 1 columns of MapHeight / 500 + 1 (17 x 3); the terrain
// generator fills them for every level.
extern std::vector<std::vector<Image>> MapImages;

// Sounds.
extern Sound Walk1SFX, BreakRockSFX, ExplosionSFX, FireballSFX;
extern Sound ThudSFX, HitRockSFX, BluntHitSFX;
extern Sound BladeHit1SFX, BladeHit2SFX;
extern Sound SwooshSFX, DingSFX;
extern std::array<Sound, 3> DeathSFX; // by the dying character's image set

// Images. The toolkit's UpButton, DownButton and GlowButton are the button skins.
extern Image StandIMG;
extern std::array<Image, 10> ObjectIMG; // 1 boulder ... 7 magic boulder; by a rock's image
extern Image CursorIMG, PergamentTexture, MenuIMG;
extern std::array<Image, 2> CloudIMG;
extern std::array<std::array<Image, 2>, 10> WeaponIMG; // [weapon][facing]
extern std::array<Image, 10> MapObjectIMG;             // [0] the stone structure's wall
// [image set][body part][facing]: sets 0 druid, 1 goblin, 2 troll, 3 and 4 the druid's
// shouting and angry heads.
extern std::array<std::array<std::array<Image, 2>, 7>, 5> CharacterIMG;
extern Image YesSymbol, MenuBoulder;
extern Image GroundTexture, GrassTexture;

// The empty MapImages table of the map's size.
void MakeMapImagesTable();

// Every global above back to its start value, every list emptied, every image and sound
// dropped, and the toolkit's screen size set to 1280 x 960.
void ResetTrundellGlobals();

} // namespace trundell
