#include "trundell/enemy_attacks.h"

namespace trundell {

void EnemyAttackPose(Characters&) {
    // Stand-in: the attacks come with the enemies' own work.
}

} // namespace trundell
