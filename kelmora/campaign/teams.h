#pragma once
// Stand-in for the league teams, which come with the campaign: only the fighter slots.
#include <array>
#include <memory>

#include "kelmora/world/globals.h"
#include "platform/object_list.h"

class TCharacters;

class TTeams {
  public:
    virtual ~TTeams() = default;
    std::array<std::shared_ptr<TCharacters>, TEAMSIZE> Characters; // fighters of this match
};

extern ObjectList<TTeams> TeamList;
