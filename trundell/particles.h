#pragma once
// Particles: short-lived sprites riding on collision-free circle bodies.
// (Stand-in: a particle is drawn on its body and ages; its colours do not change yet.)
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class Particles {
  public:
    float LifeTime = 0;
    std::shared_ptr<CollisionObjects> CollisionObject;
    Byte image = 0; // index into ObjectIMG
    float R = 0, G = 0, B = 0;
    float A = 0;
    float size = 0;
    float Rchange = 0, Gchange = 0, Bchange = 0;
    float Achange = 0;
    float SizeChange = 0;

    static std::shared_ptr<Particles> Create(int x, int y, int image, float size, float gravity,
                                             int lifetime);
    // One frame: move, age, draw; removes itself when its life ends.
    void Update();
    // Removes the body and takes the particle out of ParticleList.
    void Remove();
};

} // namespace trundell
