#pragma once
// Stand-in for the fighters, which come with their own code: the record holds only what the
// world reads so far, and UpdateAll does nothing.
#include <memory>

#include "kelmora/world/objects.h"
#include "platform/object_list.h"

class TempCharacters;

class TCharacters : public TObjects {
  public:
    float Health = 0;
    std::shared_ptr<TempCharacters> TempCharacter; // the roster member it plays

    // Updates and draws every fighter.
    static int UpdateAll();
};

extern ObjectList<TCharacters> CharacterList;
