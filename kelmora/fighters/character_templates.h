#pragma once
// Fighter kinds: body types read once at start-up from "DATA\characters.ini" and one folder per
// kind under GFX\ (limb sprites, icon, first names), with their statistics and the weapons their
// members may buy. Nothing changes them afterwards but the keyframe loader filling Animation.
#include <array>
#include <memory>
#include <string>

#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/globals.h"
#include "platform/image.h"
#include "platform/numbers.h"
#include "platform/object_list.h"

// Every kind costs twelve lookups that each read the whole INI file again, and twelve sprites;
// every name is drawn in the menus' boxes and written to saves behind a length byte. The shipped
// data has 4 kinds and names of at most 8 letters.
inline constexpr int MAX_KINDS = 32;
inline constexpr size_t MAX_NAME_LENGTH = 32;
// A kind's price: hiring must not wrap a team's money (the shipped ones are at most 1,400).
inline constexpr int MAX_PRICE = 1000000;
// First names a kind may list.
inline constexpr int MAXNAMES = 50;

class CharacterTemplates {
  public:
    virtual ~CharacterTemplates() = default;

    std::string Name;                         // the section name
    std::array<Image, BODYPARTAMOUNT> Images; // limb sprites, handle centred; none for NECK
    PoseTable Animation{};                    // filled by LoadAnimations
    Image Icon;                               // may be empty: drawers skip it
    float Speed = 0;                          // running speed
    float Health = 0;                         // health on entering a match
    float Power = 0;                          // punch damage
    float Size = 0;                           // scales the collision box and every bone
    int32_t Price = 0;                        // hiring cost
    std::string AttackType;                   // "punch": may punch with an empty slot
    std::array<std::shared_ptr<WeaponTemplates>, MAXWEAPONS> Weapon; // slot 0: bare hands
    Byte NameAmount = 0;                                             // lines of names.txt less one
    std::array<std::string, MAXNAMES> Names;                         // names.txt in file order
    std::array<float, BODYPARTAMOUNT> BodyPartLength{};              // BodyPartBaseLength x Size

    // Reads every kind of the INI file into CharacterTemplateList, in section order. Stops the
    // program naming the file and the kind when a kind cannot be played: a names.txt of fewer
    // than 2 or more than MAXNAMES lines or with a name longer than MAX_NAME_LENGTH, a size of 0
    // or below, a speed below 0.1, a price outside 0 to MAX_PRICE, or no kind "human" at all; and
    // naming the file when it is not within the INI bounds (CheckINIFile) or has more than
    // MAX_KINDS kinds.
    static void LoadTemplates(const std::string& file);
};

extern ObjectList<CharacterTemplates> CharacterTemplateList;
