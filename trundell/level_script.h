#pragma once
// The script of the level being played: it builds the level in its first frame, then runs the
// tutorial's timed instruction texts or the waves of the level's record, and ends the level with
// the "Level completed!" or the "Level failed" popup.
#include <memory>

#include "trundell/globals.h"

namespace trundell {

// One frame of the level script; called at the start of every level frame.
void UpdateLevel();

// The first player-controlled character of CharacterList, dead or alive; none before the druid
// is placed.
std::shared_ptr<Characters> FindPlayer();
// Whether a character that is not the player's is still alive.
bool AnyLivingEnemy();

} // namespace trundell
