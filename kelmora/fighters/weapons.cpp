/*
 * Builds the seven weapon kinds from a fixed catalogue, in the catalogue's order, and lists the
 * files that building loads. Create appends a kind with default values and loads its image;
 * MakeWeapon then overwrites the stats from the kind's row, leaving ProjectileAmount at Create's
 * 1. Use fires a ranged kind for a fighter: it spawns the projectiles, a muzzle flash and a shell,
 * plays the sound, kicks the skeleton back and starts the fighter's reload.
 */
#include "kelmora/fighters/weapons.h"

#include <algorithm>
#include <cctype>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/startup_files.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/random.h"

ObjectList<WeaponTemplates> WeaponTemplateList;

namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One row of the catalogue after its name, image and type.
struct Stats {
    // The fields are filled by position from each catalogue row's inner braces, so reordering them
    // changes the meaning of every row.
    Byte ammo;
    float reload;
    int32_t explosion;
    float recoil, power, spread;
    Byte projectileImage;
    int32_t price;
    // A null sound means none is loaded and none is listed by Files.
    const char* sound; // nullptr: none
};

// One weapon kind of the catalogue.
struct CatalogueRow {
    const char* name;
    const char* image;
    const char* type;
    Stats stats;
};

// The seven kinds, made in this order.
constexpr CatalogueRow CATALOGUE[] = {
    {"Sniper Rifle",
     "GFX\\rifle.png",
     "range",
     {1, 0, 0, 10, 80, 2, BULLETPARTICLE, 300, "SFX\\rifle.ogg"}},
    {"Assault Rifle",
     "GFX\\rifle.png",
     "range",
     {10, 8, 0, 5, 6, 5, BULLETPARTICLE, 300, "SFX\\rifle.ogg"}},
    {"Lancer",
     "GFX\\lancer.png",
     "range",
     {18, 4, 0, 5, 6, 5, BULLETPARTICLE, 300, "SFX\\lancer.ogg"}},
    {"Grenade Launcher",
     "GFX\\rifle.png",
     "range",
     {10, 15, 50, 0, 1, 8, BULLETPARTICLE, 300, "SFX\\rifle.ogg"}},
    {"Katana", "GFX\\katana.png", "melee", {1, 0, 0, 0, 80, 0, BULLETPARTICLE, 800, nullptr}},
    {"Fire Staff",
     "GFX\\firestaff.png",
     "range",
     {1, 0, 50, 0, 30, 0, FIREPARTICLE, 500, "SFX\\fireball.ogg"}},
    {"Melee Staff",
     "GFX\\meleestaff.png",
     "melee",
     {1, 0, 0, 0, 50, 0, BULLETPARTICLE, 300, nullptr}},
};

// ProjectileImage replaces Create's default, and a sound is loaded only where the row names one.
void MakeWeapon(const CatalogueRow& row) {
    const Stats& s = row.stats;
    auto w = WeaponTemplates::Create(row.name, row.image, row.type);
    w->Ammo = s.ammo;
    w->Reload = s.reload;
    w->Explosion = s.explosion;
    w->Recoil = s.recoil;
    w->Power = s.power;
    w->Spread = s.spread;
    w->ProjectileImage = s.projectileImage;
    w->Price = s.price;
    if (s.sound) w->Sound = LoadStartupSound(s.sound);
}

} // namespace

std::shared_ptr<WeaponTemplates> WeaponTemplates::Create(const std::string& name,
                                                         const std::string& imageFile,
                                                         const std::string& weaponType) {
    auto w = std::make_shared<WeaponTemplates>();
    WeaponTemplateList.AddLast(w);
    w->Name = name;
    // Passing true puts the image's handle at its centre.
    w->Image = LoadStartupImage(imageFile, true);
    w->WeaponType = Lower(weaponType);
    w->ProjectileAmount = 1;
    w->ProjectileImage = BULLETPARTICLE;
    return w;
}

int WeaponTemplates::Init() {
    for (const CatalogueRow& row : CATALOGUE) MakeWeapon(row);
    return 0;
}

// This walks the same catalogue as Init and lists the image first, then the sound, so its order
// matches the order of the loads.
std::vector<std::string> WeaponTemplates::Files() {
    std::vector<std::string> files;
    for (const CatalogueRow& row : CATALOGUE) {
        files.push_back(row.image);
        if (row.stats.sound) files.push_back(row.stats.sound);
    }
    return files;
}

int WeaponTemplates::Use(TCharacters& ch) {
    // WeaponType is already lower case, so "Range" in a row still matches here.
    if (WeaponType != "range") return 0;
    // A ragdoll's body points are world positions, not offsets: firing from them would start
    // the shot far away at about twice the fighter's position.
    if (ch.RagdollPhysics == 1) return 0;
    if (ch.Reload != 0) return 0;
    // A kind Ammo of 0 means no limit, so an empty fighter is stopped only for limited kinds. Such
    // a fighter waits 5 units and fires nothing.
    if (ch.Ammo == 0 && Ammo > 0) {
        ch.Reload = 5;
        return 0;
    }
    // The body points are offsets from the fighter's position. The shot is aimed along the line
    // from the neck to the right forearm point.
    const float neckX = ch.x + ch.BodyPartX[NECK], neckY = ch.y + ch.BodyPartY[NECK];
    const float handX = ch.x + ch.BodyPartX[RIGHTFOREARM];
    const float handY = ch.y + ch.BodyPartY[RIGHTFOREARM];
    const float angle = GetAngle(neckX, neckY, handX, handY);
    const float aimX = CosDeg(angle), aimY = SinDeg(angle);
    // The shot starts d + 1 along the aim from the neck, and the flash starts d + 10, so both
    // begin outside the fighter's width scaled by its kind's size.
    const float d = ch.w2 * ch.CharacterTemplate->Size;
    ch.Ammo = static_cast<Byte>(ch.Ammo - 1);

    for (int i = 0; i < ProjectileAmount; i++) {
        // Each projectile gets its own random angle within Spread degrees of the aim; the Sniper
        // Rifle's 2 gives an angle from aim - 2 to aim + 2.
        const float a = angle + static_cast<float>(Rnd(-Spread, Spread));
        float speed = 0, gravity = 0;
        // Fire projectiles fly at 20 with no gravity, and bullets fly at 65 with gravity 0.5. Any
        // other image would start at speed 0.
        if (ProjectileImage == FIREPARTICLE) {
            speed = 20;
        } else if (ProjectileImage == BULLETPARTICLE) {
            speed = 65;
            gravity = 0.5f;
        }
        auto p = TParticles::Create(neckX + aimX * (d + 1), neckY + aimY * (d + 1),
                                    CosDeg(a) * speed, SinDeg(a) * speed, ProjectileImage, Power);
        p->Explosion = ToByte(Explosion);
        // A fighter without a roster member gives its projectiles no team.
        p->Team = ch.TempCharacter ? ch.TempCharacter->Team : nullptr;
        p->GravityEffect = gravity;
    }

    auto flash = TParticles::Create(neckX + aimX * (d + 10), neckY + aimY * (d + 10), 0, 0, 3, 0);
    flash->size = static_cast<float>(Rnd(0.4, 0.6));
    flash->GravityEffect = 0;
    flash->LifeTime = 100;
    flash->Achange = -0.15f;
    flash->BlendMode = LIGHTBLEND;

    // The shell is thrown upward, since y grows downward, with a small random sideways push and a
    // random spin.
    const float shellY = static_cast<float>(Rnd(-8, -4));
    const float shellX = static_cast<float>(Rnd(-2, 2));
    auto shell = TParticles::Create(handX, handY, shellX, shellY, 4, 0);
    shell->rotation = static_cast<float>(Rand(-15, 15));

    // Heard at the listener itself: 0.6 of full volume, panned fully right.
    if (Sound) PlaySound2(Sound, 0, 0, 0, 0, 1);

    // The kick points against the aim, turned 20 degrees by the facing Dir. For example, at angle
    // 0 with Dir 1 and Recoil 10, the neck, head and right upper arm points move by about (-9.4,
    // -3.4).
    const float rx = -CosDeg(angle + 20 * ch.Dir) * Recoil;
    const float ry = -SinDeg(angle + 20 * ch.Dir) * Recoil;
    for (int part : {NECK, HEAD, RIGHTUPPERARM}) {
        ch.BodyPartX[part] += rx;
        ch.BodyPartY[part] += ry;
    }
    // Kinds with Reload 0 can fire again on the next call, limited only by their ammo.
    ch.Reload = Reload;
    return 0;
}
