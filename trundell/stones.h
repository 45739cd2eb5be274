#pragma once
// Restoration stones: a stone base with a magic boulder hovering over it and a pool of magic
// that it pours into the druid while he stands near and his own magic is not full.
#include <memory>

#include "platform/sound.h"
#include "trundell/globals.h"

namespace trundell {

class Stand {
  public:
    int x = 0, y = 0;            // the base's centre
    std::shared_ptr<Rocks> rock; // the stone's magic boulder
    float Mana = 0;              // the stone's own pool, 0..100
    Channel chn;                 // the last transfer sound, or nothing

    // A stone at (x, y) with a full pool and its magic boulder; gives 0.
    static int Create(int x, int y);
    void Update();
    // Takes the stone out of StandList and removes its boulder.
    void Remove();

  private:
    void HoldBoulder(CollisionObjects& boulder) const;
    void Draw() const;
    // The druid the stone serves this frame, if any.
    std::shared_ptr<Characters> DruidInReach() const;
    void Serve(Characters& druid, CollisionObjects* boulder);
};

} // namespace trundell
