#include "kelmora/campaign/league_flow.h"

#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/teams.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/world/turn_flow.h"

int EndRound() {
    Turn = 0;
    PlayerCharacterTurn = 0;
    EnemyCharacterTurn = 0;
    TurnTimer = 0;
    if (PlayerTeam) PlayerTeam->Points += PlayerTeam->TempPoints;
    if (EnemyTeam) {
        EnemyTeam->Points += EnemyTeam->TempPoints;
        EnemyTeam->HiddenValue += static_cast<float>(EnemyTeam->TempPoints);
    }
    MenuOpen = 1;
    for (auto fighter : CharacterList.Each()) fighter->Remove();
    return 0;
}
