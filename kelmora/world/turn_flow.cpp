/*
 * Defines the turn globals. UpdateTurn returns 0 without changing them.
 */
#include "kelmora/world/turn_flow.h"

Byte Turn = 0;
Byte PlayerCharacterTurn = 0, EnemyCharacterTurn = 0;
float TurnTimer = 0;
std::shared_ptr<TTeams> PlayerTeam, EnemyTeam;

int UpdateTurn() {
    return 0;
}
