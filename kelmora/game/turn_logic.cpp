#include "kelmora/game/turn_logic.h"

#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/result_panel.h"
#include "platform/clock.h"

namespace {

// The sides alternate; the frame a match starts in chooses nobody, so the enemy side acts first.
void PassTurn() {
    if (Turn == 1)
        Turn = 2;
    else if (Turn == 2)
        Turn = 1;
    if (Turn == 0) {
        Turn = 1;
        PlayerCharacterTurn = 0;
        EnemyCharacterTurn = 0;
    } else if (Turn == 1) {
        ChooseNextFighter(*PlayerTeam, PlayerCharacterTurn);
        TurnTimer = static_cast<float>(Millisecs() + TURNLENGTH);
    } else if (Turn == 2) {
        ChooseNextFighter(*EnemyTeam, EnemyCharacterTurn);
        TurnTimer = static_cast<float>(Millisecs() + TURNLENGTH);
    }
}

} // namespace

int UpdateTurn() {
    if (!PlayerTeam || !EnemyTeam) return 0;
    const SideCount players = CountSide(*PlayerTeam), enemies = CountSide(*EnemyTeam);
    if (players.WipedOut() || enemies.WipedOut()) {
        // Rescored every frame: a late kill under the panel can still turn a win into a draw.
        ScoreMatch(*PlayerTeam, players, *EnemyTeam, enemies);
        TurnTimer = static_cast<float>(Millisecs() + 400);
        DrawResultPanel(players, enemies);
        return 0;
    }
    if (static_cast<float>(Millisecs()) > TurnTimer) PassTurn();
    return 0;
}
