#pragma once
// The weapon catalogue: seven fixed weapon kinds made at start-up. Fighter kinds name them,
// roster members own and buy them, and the acting fighter fires a ranged one through Use, which
// turns a trigger pull into projectiles, a muzzle flash, a shell, a sound and a recoil kick.
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/sound.h"

class TCharacters;

// Weapon slots of a fighter kind and of a roster member; slot 0 is bare hands.
inline constexpr int MAXWEAPONS = 5;

class WeaponTemplates {
  public:
    virtual ~WeaponTemplates() = default;

    std::string Name;       // by which the fighter kinds refer to it
    ::Image Image;          // handle at its centre
    std::string WeaponType; // "range" or "melee", lower case
    Byte Ammo = 0;          // shots per turn; 0: no limit
    float Reload = 0;       // frame units a fighter waits after each shot
    Byte ProjectileAmount = 0;
    int32_t Explosion = 0;    // blast power given to each projectile (its low 8 bits)
    float Recoil = 0;         // length of the kick given to the shooter's skeleton
    float Power = 0;          // damage of each projectile, and of a melee strike
    float Spread = 0;         // degrees either way of the aim
    Byte ProjectileImage = 0; // BULLETPARTICLE or FIREPARTICLE
    int32_t Price = 0;        // in the weapon shop
    ::Sound Sound;            // played on each shot; none for melee weapons

    // A kind appended to WeaponTemplateList: its image loaded from imageFile with the handle at
    // its centre, the type in lower case, one projectile of kind BULLETPARTICLE.
    static std::shared_ptr<WeaponTemplates>
    Create(const std::string& name, const std::string& imageFile, const std::string& weaponType);
    // Creates the seven weapon kinds.
    static int Init();
    // The image and sound files that Init loads, in its order (a file used twice is listed
    // twice).
    static std::vector<std::string> Files();
    // Fires this weapon for the fighter: nothing for a melee weapon, while reloading or while
    // the fighter lies as a ragdoll.
    int Use(TCharacters& ch);
};

extern ObjectList<WeaponTemplates> WeaponTemplateList;
