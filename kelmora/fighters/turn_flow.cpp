/*
 * Holds the turn and match state, and the match steps built on the fighters in slots 0 to 3 of
 * each side. CountSide counts a side's fielded and dead fighters. ScoreMatch turns two such counts
 * into both teams' TempPoints. ChooseNextFighter picks a side's next acting fighter, using that
 * side's counter to rotate through IDs across turns.
 */
#include "kelmora/fighters/turn_flow.h"

#include "kelmora/fighters/teams.h"

Byte Turn = 0;
Byte PlayerCharacterTurn = 0, EnemyCharacterTurn = 0;
float TurnTimer = 0;
std::shared_ptr<TTeams> PlayerTeam, EnemyTeam;

SideCount CountSide(const TTeams& team) {
    SideCount count;
    for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
        const auto& fighter = team.Characters[slot];
        if (!fighter) continue;
        count.present++;
        if (fighter->Health <= 0) count.killed++;
    }
    return count;
}

namespace {

// The winner's points: 10, 2 more without a loss, and the difference in fielded fighters the
// other way (a winner that fielded more gets fewer).
int WinnerPoints(const SideCount& winner, const SideCount& loser) {
    // For example, a winner that fields 3 and loses none against a loser that fields 4 gets 10 + 2
    // + 1 = 13. A winner that fields 4, loses one and faces 2 gets 10 + 0 - 2 = 8.
    return 10 + (winner.killed == 0 ? 2 : 0) + (loser.present - winner.present);
}

} // namespace

void ScoreMatch(TTeams& player, const SideCount& players, TTeams& enemy, const SideCount& enemies) {
    // Both sides dead is a draw at 5 points each. Since WipedOut compares killed with present, a
    // side with no fighter present also counts as wiped out.
    if (players.WipedOut() && enemies.WipedOut()) {
        player.TempPoints = 5;
        enemy.TempPoints = 5;
    } else if (enemies.WipedOut()) {
        player.TempPoints = WinnerPoints(players, enemies);
        enemy.TempPoints = 0;
    } else {
        enemy.TempPoints = WinnerPoints(enemies, players);
        player.TempPoints = 0;
    }
}

void ChooseNextFighter(TTeams& team, Byte& counter) {
    SelectedCharacter.reset();
    // The first pass takes the first living fighter in slot order whose ID is at least counter. If
    // none qualifies, counter drops to 0 and the second pass starts again from the lowest ID. For
    // example, with IDs 0 to 2 alive and counter 3, pass one finds nobody and pass two picks ID 0,
    // leaving counter at 1.
    for (int pass = 0; pass < 2 && !SelectedCharacter; pass++) {
        for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
            const auto& fighter = team.Characters[slot];
            if (!fighter || fighter->ID < counter || fighter->Health <= 0) continue;
            SelectedCharacter = fighter;
            counter = static_cast<Byte>(fighter->ID + 1);
            break;
        }
        if (!SelectedCharacter) counter = 0;
    }
}
