#pragma once
// Stand-in for the turn and match flow, which comes with its own code: the globals it owns and
// an UpdateTurn that does nothing yet.
#include <memory>

#include "kelmora/fighters/characters.h"
#include "platform/numbers.h"

class TTeams;

extern Byte Turn; // 0 at a match's start, 1 the player's side acts, 2 the enemy's
extern Byte PlayerCharacterTurn, EnemyCharacterTurn;
extern float TurnTimer; // clock time at which the running turn ends
extern std::shared_ptr<TTeams> PlayerTeam, EnemyTeam;

// Chooses the acting fighter and ends the match.
int UpdateTurn();
