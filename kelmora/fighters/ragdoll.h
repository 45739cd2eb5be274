#pragma once
// Ragdolls: a killed, stunned or thrown fighter's body points simulated as a Verlet point
// system held together by its bones and bounced off the shadow lines.
#include "platform/numbers.h"

class TCharacters;

// Switches between animated body points (offsets from the fighter) and a ragdoll (world
// positions); nothing when that mode is already set.
void SetRagDollPhysics(TCharacters& c, Byte on);
// One ragdoll step, whatever the frame factor.
void UpdateRagDoll(TCharacters& c);
