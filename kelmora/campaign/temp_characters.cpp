/*
 * Holds the global list of roster members, both hired and in the pool.
 */
#include "kelmora/campaign/temp_characters.h"

ObjectList<TempCharacters> TempCharacterList;
