#pragma once
// Rocks: boulders, fireballs, arrows, fragments and magic boulders, each on one circle body.
// (Stand-in: a rock is drawn on its body and does nothing else yet.)
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class Rocks {
  public:
    float x = 0, y = 0;
    float health = 0;
    std::shared_ptr<CollisionObjects> CollisionObject;
    float hardness = 0;
    float ImageSize = 0;
    Byte image = 0;  // index into ObjectIMG
    Byte image2 = 0; // the crack overlay, image + 1
    Byte Explosive = 0;
    Byte Disappear = 0;
    int Damage = 0;
    Byte SpeedAngle = 0;
    std::shared_ptr<Characters> ControllingCharacter;

    static std::shared_ptr<Rocks> Create(int x, int y, float size, float hardness, float ImageSize,
                                         int image);
    // Removes the body and takes the rock out of RockList.
    void Remove();
    // One frame of the rock.
    void Update();
};

} // namespace trundell
