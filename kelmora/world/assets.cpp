/*
 * Defines the sounds and images that the start-up loads for the menus, fighters and particles.
 * ResetAssets returns each of them to an empty handle and sets the menu light timers back to 0.
 */
#include "kelmora/world/assets.h"

std::array<Sound, 4> BulletHitSFX;
std::array<Sound, 4> MoanSFX;
std::array<Sound, 2> WalkSFX;
std::array<Sound, 2> BluntSFX;
Sound ExplosionSFX;

Image Menu0, Menu1, Menu2;
Image MenuShip1;
std::array<Image, 4> MenuLight;
std::array<int, 4> MenuLightTimer;

std::array<Image, 10> ParticleImages;

void ResetAssets() {
    BulletHitSFX.fill(Sound());
    MoanSFX.fill(Sound());
    WalkSFX.fill(Sound());
    BluntSFX.fill(Sound());
    ExplosionSFX = Sound();
    Menu0 = Menu1 = Menu2 = MenuShip1 = Image();
    MenuLight.fill(Image());
    MenuLightTimer.fill(0);
    ParticleImages.fill(Image());
}
