#pragma once
// Turn and match state: the two sides take turns of TURNLENGTH on the millisecond clock, one
// fighter of the side acting in each (SelectedCharacter); when one side's fighters in slots 0 to
// 3 are all dead the match is scored. The frame's turn logic that drives it and shows the result
// panel is the game's (kelmora/game/turn_logic.h).
#include <memory>

#include "kelmora/fighters/characters.h"
#include "platform/numbers.h"

class TTeams;

// A turn's length on the millisecond clock, and the most that is left of it once a fighter is hurt.
inline constexpr int TURNLENGTH = 10000;
inline constexpr int TURNEND = 2500;

extern Byte Turn; // 0 at a match's start, 1 the player's side acts, 2 the enemy's
// Per side, the smallest ID its next acting fighter may have.
extern Byte PlayerCharacterTurn, EnemyCharacterTurn;
extern float TurnTimer; // clock time at which the running turn ends
extern std::shared_ptr<TTeams> PlayerTeam, EnemyTeam;

// The side's next acting fighter into SelectedCharacter: the first living fighter of slots 0 to
// 3 whose ID is at least counter, else the first living one from the lowest ID; counter moves
// past the chosen ID. Nobody is chosen when the side has no living fighter.
void ChooseNextFighter(TTeams& team, Byte& counter);

// Fighters present in slots 0 to 3 of a side, and how many of them are dead.
struct SideCount {
    int present = 0, killed = 0;
    bool WipedOut() const { return killed == present; }
};
SideCount CountSide(const TTeams& team);

// The match points of both teams (TempPoints) once a side is wiped out.
void ScoreMatch(TTeams& player, const SideCount& players, TTeams& enemy, const SideCount& enemies);
