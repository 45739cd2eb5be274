#pragma once
// The enemies' decisions, taken afresh every frame from the positions of the frame: turn toward
// the druid, walk up to him, and start the attacks that the enemy attacks then run. The goblin
// swings its sword, the archer shoots while its line to the druid is free, the troll swings and
// picks up resting boulders on its way to throw them. Characters::UpdateAI is defined here.
#include "trundell/globals.h"

namespace trundell {

// Distance at which goblins and trolls stop walking and swing.
inline constexpr int MELEE_RANGE = 80;

// Faces the enemy unless it is close by and well above or below.
void FaceEnemy(Characters& c);

} // namespace trundell
