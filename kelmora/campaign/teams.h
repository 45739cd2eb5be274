#pragma once
// Stand-in for the league teams, which come with the campaign: only the fighter slots and the
// team colour.
#include <array>
#include <memory>

#include "kelmora/world/globals.h"
#include "platform/numbers.h"
#include "platform/object_list.h"

class TCharacters;

class TTeams {
  public:
    virtual ~TTeams() = default;
    std::array<std::shared_ptr<TCharacters>, TEAMSIZE> Characters; // fighters of this match
    Byte R = 0, G = 0, B = 0;                                      // the team colour
};

extern ObjectList<TTeams> TeamList;
