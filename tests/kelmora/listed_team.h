#pragma once
// A league team of the given colour, listed in TeamList, for tests that need sides.
#include <memory>

#include "kelmora/fighters/teams.h"

inline std::shared_ptr<TTeams> ListedTeam(int r, int g, int b) {
    auto team = std::make_shared<TTeams>();
    team->R = static_cast<Byte>(r);
    team->G = static_cast<Byte>(g);
    team->B = static_cast<Byte>(b);
    TeamList.AddLast(team);
    return team;
}
