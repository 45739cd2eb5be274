#pragma once
// The druid's controls and powers: walking, levitating, the force field, boulders and
// fireballs. (Stand-in: the druid does nothing yet.)
#include "trundell/globals.h"

namespace trundell {

// The player's controls, the last step of the druid's frame.
void DruidControls(Characters& druid);

} // namespace trundell
