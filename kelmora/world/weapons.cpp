/*
 * Builds the weapon catalogue. Init calls MakeWeapon once for each kind. MakeWeapon creates a
 * template through Create and then copies one Stats row onto it. Create puts the template on
 * WeaponTemplateList, loads its image and lowercases its type. It also sets one projectile with
 * the bullet image as defaults, and each row then overwrites the image.
 */
#include "kelmora/world/weapons.h"

#include <algorithm>
#include <cctype>

#include "kelmora/world/globals.h"
#include "kelmora/world/startup_files.h"

ObjectList<WeaponTemplates> WeaponTemplateList;

namespace {

// Converts each byte through unsigned char so that bytes above 127 never reach tolower as negative
// values. "Range" becomes "range".
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One row of the catalogue after its name, image and type.
struct Stats {
    Byte ammo;
    float reload;
    int32_t explosion;
    float recoil, power, spread;
    Byte projectileImage;
    int32_t price;
    const char* sound; // nullptr: none
};

void MakeWeapon(const char* name, const char* image, const char* type, const Stats& s) {
    auto w = WeaponTemplates::Create(name, image, type);
    w->Ammo = s.ammo;
    w->Reload = s.reload;
    w->Explosion = s.explosion;
    w->Recoil = s.recoil;
    w->Power = s.power;
    w->Spread = s.spread;
    w->ProjectileImage = s.projectileImage;
    w->Price = s.price;
    // A null sound leaves Sound as Create left it. The two melee kinds, Katana and Melee Staff,
    // pass null.
    if (s.sound) w->Sound = LoadStartupSound(s.sound);
}

} // namespace

std::shared_ptr<WeaponTemplates> WeaponTemplates::Create(const std::string& name,
                                                         const std::string& imageFile,
                                                         const std::string& weaponType) {
    auto w = std::make_shared<WeaponTemplates>();
    // The template is listed before its fields are filled. The list holds the same shared object,
    // so the later writes through w are what the list sees.
    WeaponTemplateList.AddLast(w);
    w->Name = name;
    w->Image = LoadStartupImage(imageFile, true);
    w->WeaponType = Lower(weaponType);
    // MakeWeapon never changes ProjectileAmount, so every catalogue kind keeps 1.
    w->ProjectileAmount = 1;
    w->ProjectileImage = BULLETPARTICLE;
    return w;
}

// Seven kinds are made in this order. Three of them share rifle.png and rifle.ogg, and only
// Grenade Launcher and Fire Staff have an explosion of 50.
int WeaponTemplates::Init() {
    MakeWeapon("Sniper Rifle", "GFX\\rifle.png", "range",
               {1, 0, 0, 10, 80, 2, BULLETPARTICLE, 300, "SFX\\rifle.ogg"});
    MakeWeapon("Assault Rifle", "GFX\\rifle.png", "range",
               {10, 8, 0, 5, 6, 5, BULLETPARTICLE, 300, "SFX\\rifle.ogg"});
    MakeWeapon("Lancer", "GFX\\lancer.png", "range",
               {18, 4, 0, 5, 6, 5, BULLETPARTICLE, 300, "SFX\\lancer.ogg"});
    MakeWeapon("Grenade Launcher", "GFX\\rifle.png", "range",
               {10, 15, 50, 0, 1, 8, BULLETPARTICLE, 300, "SFX\\rifle.ogg"});
    MakeWeapon("Katana", "GFX\\katana.png", "melee",
               {1, 0, 0, 0, 80, 0, BULLETPARTICLE, 800, nullptr});
    // Fire Staff is the only kind with FIREPARTICLE.
    MakeWeapon("Fire Staff", "GFX\\firestaff.png", "range",
               {1, 0, 50, 0, 30, 0, FIREPARTICLE, 500, "SFX\\fireball.ogg"});
    MakeWeapon("Melee Staff", "GFX\\meleestaff.png", "melee",
               {1, 0, 0, 0, 50, 0, BULLETPARTICLE, 300, nullptr});
    return 0;
}

int WeaponTemplates::Use(TCharacters&) {
    // Firing comes with the fighter record.
    return 0;
}
