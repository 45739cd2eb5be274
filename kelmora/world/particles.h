#pragma once
// Stand-in for the particles and projectiles, which come with their own code: UpdateAll does
// nothing yet.
#include "platform/object_list.h"

class TParticles {
  public:
    virtual ~TParticles() = default;
    // Updates and draws every particle.
    static int UpdateAll();
};

extern ObjectList<TParticles> ParticleList;
