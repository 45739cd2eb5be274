#include "kelmora/fighters/hits.h"

#include "kelmora/fighters/characters.h"

// Stand-ins until the fighter record carries its skeleton.
Byte CheckCollision(const TCharacters&, float, float, float, float) {
    return NOBONE;
}

void Damage(TCharacters&, float, float) {}

Byte Sight(const TCharacters&, int, int) {
    return 0;
}
