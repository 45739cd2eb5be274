#include "kelmora/fighters/characters.h"

ObjectList<TCharacters> CharacterList;

int TCharacters::UpdateAll() {
    return 0;
}
