#include "trundell/characters.h"

namespace trundell {

int Characters::UpdateAI() {
    // Stand-in: the enemies' decisions come with their own work.
    return 0;
}

} // namespace trundell
