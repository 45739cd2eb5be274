#pragma once
// The fighters of a running match: a box moving through the tile map that carries a skeleton of
// thirteen body points, hit points, timers, weapon state and the computer's path state.
//
// The steps of a fighter's frame live in the files of what they do: the record, creation and the
// frame road here, the pose animation in animation.cpp, drawing in fighter_drawing.cpp, the
// player's controls in controls.cpp; hits and sight (hits.h), the ragdoll (ragdoll.h) and the
// computer's control (computer_control.h) take the fighter as their first argument.
#include <array>
#include <memory>

#include "kelmora/fighters/skeleton.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/objects.h"
#include "platform/bank.h"
#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/sound.h"
#include "platform/weak_ref.h"

// A fighter's facing.
inline constexpr int DIRRIGHT = 1;
inline constexpr int DIRLEFT = -1;

class CharacterTemplates;
class TempCharacters;
class WeaponTemplates;

class TCharacters : public TObjects {
  public:
    Byte Player = 0;              // never set: Damage moans only while it is 0
    float Reload = 0;             // attack cool-down in frame units; no attack starts above 0
    Byte Ammo = 0;                // shots or strikes left in this turn
    float SightDistance = 0;      // never used
    float EnemyX = 0, EnemyY = 0; // never used
    float ModeTimer = 0;          // ragdoll fall time left after a killing blow
    std::shared_ptr<CharacterTemplates> CharacterTemplate; // the fighter's kind
    WeakRef<TempCharacters> TempCharacter; // the roster member it plays (the member list owns it)
    int ID = 0;                            // turn-order number
    Byte temp = 0;                         // never used
    float Health = 0; // at 0 or below the fighter is dead and lies as a ragdoll
    float Frame = 0;  // position within the current keyframe animation
    int Anim = ANIMRUN;
    Byte RagdollPhysics = 0;            // 1: the body points are world positions of a ragdoll
    float WeaponAngle = 0;              // aim of head and weapon, degrees
    int Dir = 0;                        // DIRRIGHT or DIRLEFT
    Channel Sound;                      // the last moan's channel, none when out of hearing
    float Stun = 0;                     // while above 0 the fighter is a ragdoll
    Byte AIMode = 0;                    // computer control's state; 0 while idle
    std::shared_ptr<TCharacters> Enemy; // the computer's target
    int PathStatus = 0, PathLength = 0, PathLocation = 0;
    BankPtr PathBank; // the fighter's path store
    int xPath = 0, yPath = 0;
    // Offsets from (x, y) while animated, world positions while a ragdoll.
    std::array<float, BODYPARTAMOUNT> BodyPartX{}, BodyPartY{};
    std::array<float, BODYPARTAMOUNT> BodyPartOldX{}, BodyPartOldY{}; // previous ragdoll step
    std::array<Byte, BODYPARTAMOUNT> BodyPartSevered{};               // never set

    // Makes a fighter for the roster member at a spawn point of side 0 (left half of the map)
    // or 1 (right half) and appends it to CharacterList.
    static std::shared_ptr<TCharacters> Create(Byte side,
                                               std::shared_ptr<TempCharacters> TempCharacter);
    // Update on every fighter in list order; once per match frame.
    static void UpdateAll();
    // One fighter's frame: ragdoll switch, controls or idling, timers, impacts, move, draw.
    void Update();
    // Eases the body toward the keyframe pose and resolves melee strikes and punches.
    void UpdateAnimation();
    // The player's keyboard and mouse, for the acting fighter of the player's team.
    void UpdateControls();
    // The limbs, the weapon in hand and, with healthbar 1, the health bar and name.
    void Draw(Byte healthbar);
    // Takes the fighter out of CharacterList and out of every team's fighter slots.
    void Remove();

    // The weapon in hand: the kind's weapon in the member's chosen slot, or none (also for a
    // slot number beyond the kind's slots).
    std::shared_ptr<WeaponTemplates> WeaponInHand() const;
    // The keyframe that Frame stands on, within the tables.
    int Keyframe() const;
};

extern ObjectList<TCharacters> CharacterList;
extern std::shared_ptr<TCharacters> SelectedCharacter; // the acting fighter

// Test hook: 1 lets the computer steer the player's side too, so whole matches play themselves.
extern int ComputerPlaysBothSides;

// Whether the player steers the fighter when it acts (a fighter of the player's team, unless the
// test hook hands both sides to the computer); otherwise the computer does.
bool SteeredByPlayer(const TCharacters& fighter);
