#pragma once
// Enemy attacks: the sword swing, the bow shot and the troll's carried boulder.
// (Stand-in: no attack poses yet.)
#include "trundell/globals.h"

namespace trundell {

// The pose of an enemy's running attack (Anim 6, 7 or 10).
void EnemyAttackPose(Characters& enemy);

} // namespace trundell
