#pragma once
// The druid's controls and powers: walking, levitating, the force field, conjuring, grabbing and
// steering boulders, and charging and throwing fireballs. Every power costs magic, none is
// refused for the lack of it; the magic is held within 0..100 once a frame.
#include <memory>

#include "trundell/globals.h"

namespace trundell {

// The player's controls, the last step of the druid's frame.
void DruidControls(Characters& druid);
// A blue glow of magic that whitens by redGreenChange a frame, fades in 25 frames and grows by
// grow a frame, at a random spin and angle (the druid's powers, a stone's transfer).
std::shared_ptr<Particles> MagicGlow(int x, int y, float size, float redGreen, float redGreenChange,
                                     float grow);
// The pose of steering boulders (Anim 1): both hands reach toward the pointer, trembling.
void DruidSteeringPose(Characters& druid);
// The pose of charging a fireball (Anim 3), and the throw when the left button is released.
void DruidChargingPose(Characters& druid);

} // namespace trundell
