#include "trundell/druid.h"

namespace trundell {

void DruidControls(Characters&) {
    // Stand-in: the controls come with the druid's own work.
}

} // namespace trundell
