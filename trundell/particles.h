#pragma once
// Short-lived sprites (smoke, flame, blood, dust, sparkles): each rides a circle body that never
// collides, while its tint, opacity and scale change by fixed amounts per frame.
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"
#include "trundell/physics_bodies.h"

namespace trundell {

class Particles {
  public:
    float LifeTime = 0; // frames left, counted down by the frame factor
    std::shared_ptr<CollisionObjects> CollisionObject;
    Byte image = 0; // index into ObjectIMG
    float R = 0, G = 0, B = 0;
    float A = 0; // opacity; may fall below 0 and then draws as 0
    float size = 0;
    float Rchange = 0, Gchange = 0, Bchange = 0, Achange = 0, SizeChange = 0;

    // A white, opaque particle of scale size on a new non-colliding body of radius size.
    static std::shared_ptr<Particles> Create(int x, int y, int image, float size, float gravity,
                                             int lifetime);
    // One frame: move, age, draw, and go when its life or scale ends or it leaves the map.
    void Update();
    void Remove();
};

} // namespace trundell
