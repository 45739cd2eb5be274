/*
 * Defines the global particle list; UpdateAll returns 0 without touching it.
 */
#include "kelmora/world/particles.h"

ObjectList<TParticles> ParticleList;

int TParticles::UpdateAll() {
    return 0;
}
