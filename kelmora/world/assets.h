#pragma once
// The images and sounds that the start-up loads for the menus, fighters and particles. (The map's
// own images live with the code that draws them: tile_set.h, sky.h, backgrounds.h.)
#include <array>

#include "platform/image.h"
#include "platform/sound.h"

// Fighters.
extern std::array<Sound, 4> BulletHitSFX; // 0..2: "SFX\BulletHit0.ogg" ...
extern std::array<Sound, 4> MoanSFX;      // "SFX\moan0.ogg" ...
extern std::array<Sound, 2> WalkSFX;      // footsteps
extern std::array<Sound, 2> BluntSFX;     // thuds
extern Sound ExplosionSFX;

// Title art of the campaign menu.
extern Image Menu0, Menu1, Menu2;
extern Image MenuShip1; // handle at its centre
extern std::array<Image, 4> MenuLight;
extern std::array<int, 4> MenuLightTimer;

// Particle images 0..4 (handles at their centres); the rest stay empty.
extern std::array<Image, 10> ParticleImages;

// Every asset above back to none.
void ResetAssets();
