#pragma once
// The enemies' three attacks, run as the pose of the attacker's frame: the sword swing (Anim 6)
// of goblins and trolls, the archer's bow shot (Anim 7) and the troll's lifted and thrown
// boulder (Anim 10). The computer control starts them; each works on the attacker's Enemy.
#include "trundell/globals.h"

namespace trundell {

inline constexpr int ANIM_SWORD = 6;
inline constexpr int ANIM_BOW = 7;
inline constexpr int ANIM_CARRY = 10;

// The pose of an enemy's running attack (Anim 6, 7 or 10), with its blow, arrow or throw.
void EnemyAttackPose(Characters& enemy);

// Whether a ground segment crosses the line from (x1, y1) to (x2, y2).
bool GroundBlocksLine(float x1, float y1, float x2, float y2);

} // namespace trundell
