#pragma once
// Stand-in for the roster members, which come with the campaign: only the team a member plays
// for.
#include <memory>

#include "platform/object_list.h"

class TTeams;

class TempCharacters {
  public:
    virtual ~TempCharacters() = default;
    std::shared_ptr<TTeams> Team;
};

extern ObjectList<TempCharacters> TempCharacterList;
