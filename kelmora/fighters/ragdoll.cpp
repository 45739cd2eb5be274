#include "kelmora/fighters/ragdoll.h"

#include "kelmora/fighters/characters.h"

// Stand-ins until the fighter record carries its skeleton.
void SetRagDollPhysics(TCharacters&, Byte) {}

void UpdateRagDoll(TCharacters&) {}
