#pragma once
// Particles: everything small that flies in Kelmora. Projectiles of the ranged weapons (power
// above 0), blood, muzzle flashes, shells, wall dust, flame trails, explosion smoke and the
// menu art's exhaust. One update per frame moves a particle in sub-steps, tests it against the
// fighters and the hit layer, ends it and draws it.
#include <memory>

#include "platform/numbers.h"
#include "platform/object_list.h"

// Particle kinds drawn by code rather than by image.
inline constexpr int BULLETPARTICLE = 100;
inline constexpr int FIREPARTICLE = 101;

class TCharacters;
class TTeams;

class TParticles {
  public:
    virtual ~TParticles() = default;

    float x = 0, y = 0;           // world position; the image is drawn centred on it
    float angle = 0;              // drawing rotation in degrees
    float Xspeed = 0, Yspeed = 0; // pixels per frame unit
    float Power = 0;              // damage of a hit; hits fighters only while above 0
    Byte Image = 0;               // ParticleImages index, BULLETPARTICLE or FIREPARTICLE
    Byte Explosion = 0;           // blast power when it hits (0: none)
    int BlendMode = 0;
    float LifeTime = 0;           // ends the particle at 0 or less; nothing counts it down
    std::shared_ptr<TTeams> Team; // its fighters are not hit; none: every fighter may be
    Byte IgnoreCollisions = 0;    // never used
    float R = 0, G = 0, B = 0, A = 0;
    float size = 0;
    float Rchange = 0, Gchange = 0, Bchange = 0, Achange = 0, SizeChange = 0;
    float GravityEffect = 0; // share of GRAVITY added to Yspeed per frame unit
    float rotation = 0;      // change of angle per frame unit

    // A white, opaque, full-size particle of that kind appended to ParticleList.
    static std::shared_ptr<TParticles> Create(float x, float y, float xspeed, float yspeed,
                                              Byte image, float pwr);
    // Updates and draws every particle, then puts the drawing state back to white, scale 1,
    // alpha 1, rotation 0 and ALPHABLEND.
    static void UpdateAll();
    // The blast at (x, y) of that power: sound, camera shake, smoke, damage and knock-back
    // (world/explosions.cpp).
    static void Explode(int x, int y, float power);

    // One frame of this particle. The caller holds a reference: the particle may remove itself.
    void Update();
    void Remove();

  private:
    // Moves in n sub-steps; false when the particle ended on the way.
    bool Fly(int n);
    // Whether the team rule lets this particle hit the fighter.
    bool MayHit(const TCharacters& c) const;
    // True when the sub-step from (x - dx, y - dy) to (x, y) struck a fighter.
    bool HitFighters(float dx, float dy);
    // Wall dust at (px, py), where a projectile stood before the wall.
    void MakeWallDust(float px, float py) const;
    void MakeFlame() const;
    void DrawTracer(float prevX, float prevY) const;
};

extern ObjectList<TParticles> ParticleList;

// Sub-steps of one particle frame: one per 15 pixels of speed or part of it, and more when the
// frame's travel would make a sub-step longer than 15 pixels.
int ParticleSubSteps(float xspeed, float yspeed, float factor);
