#pragma once
// Roster members: the fighters of a campaign as they exist between matches (first name, kind,
// team, weapons bought and the weapon slot in use). All of them, hired or in the hire pool, are
// kept in TempCharacterList in creation order; the list owns them, a team's roster slots and a
// match fighter only name them.
#include <array>
#include <memory>
#include <string>

#include "kelmora/fighters/weapons.h"
#include "kelmora/world/globals.h"
#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/weak_ref.h"

class CharacterTemplates;
class TTeams;

class TempCharacters : public std::enable_shared_from_this<TempCharacters> {
  public:
    virtual ~TempCharacters() = default;
    std::string Name;
    WeakRef<TTeams> Team; // the owning team (TeamList owns it); none: in the hire pool
    Byte Weapon = 0;      // the kind's weapon slot in use; 0: bare hands
    std::array<Byte, MAXWEAPONS> WeaponBought{}; // 1 where the player bought that slot's weapon
    std::shared_ptr<CharacterTemplates> CharacterTemplate;

    // A member of the kind named race (any case) with a random first name of that kind, for
    // team (none: the hire pool) with the weapon slot; appended to TempCharacterList but put in
    // no roster slot. Stops the program when no kind has that name.
    static std::shared_ptr<TempCharacters> Create(const std::string& race,
                                                  std::shared_ptr<TTeams> team, Byte weapon);
    // A new member of the hire pool of a kind drawn at random; none when there are no kinds.
    static std::shared_ptr<TempCharacters> Random();
    // The member's kind; a member without one stops the program as any missing object does.
    const CharacterTemplates& Kind() const;
    // Takes the member out of the campaign: out of the list, out of every roster slot, and its
    // fighters out of the match.
    void remove();
};

extern ObjectList<TempCharacters> TempCharacterList;
