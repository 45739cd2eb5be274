#pragma once
// Restoration stones: a stone base with a hovering magic boulder and a pool of magic.
// (Stand-in: a stone is drawn with its pool bar and gives nothing yet.)
#include <memory>

#include "platform/sound.h"
#include "trundell/globals.h"

namespace trundell {

class Stand {
  public:
    int x = 0, y = 0;
    std::shared_ptr<Rocks> rock; // the stone's magic boulder
    float Mana = 0;
    Channel chn;

    // A stone at (x, y) with a full pool and its magic boulder; gives 0.
    static int Create(int x, int y);
    void Update();
    // Takes the stone out of StandList and removes its boulder.
    void Remove();
};

} // namespace trundell
