#pragma once
// The generated terrain's surface at a world x, for tests that stand things on it.
#include <algorithm>

#include "trundell/globals.h"
#include "trundell/physics_bodies.h"
#include "trundell/terrain.h"

// The lowest terrain line at x (the ground's top: the sky is carved above every line).
inline float GroundTop(float x) {
    float top = -1e9f;
    for (auto g : trundell::GroundList.Each()) {
        if (g->Groundtype != 1) continue;
        const auto& l = *g->CollisionObject;
        if (x < l.x || x >= l.x2) continue;
        top = std::max(top, l.y + (l.y2 - l.y) * (x - l.x) / (l.x2 - l.x));
    }
    return top;
}
