#pragma once
// Stand-in for the roster members, which come with the campaign: only what a fighter reads of
// the member it plays.
#include <memory>
#include <string>

#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/weak_ref.h"

class CharacterTemplates;
class TTeams;

class TempCharacters {
  public:
    virtual ~TempCharacters() = default;
    std::string Name;
    WeakRef<TTeams> Team; // the owning team (TeamList owns it); none: in the hire pool
    Byte Weapon = 0;      // the kind's weapon slot in use; 0: bare hands
    std::shared_ptr<CharacterTemplates> CharacterTemplate;
};

extern ObjectList<TempCharacters> TempCharacterList;
