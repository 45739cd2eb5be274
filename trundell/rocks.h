#pragma once
// Rocks: boulders, fireballs, arrows, fragments and magic boulders, each on one circle body.
// What a rock does at an impact follows from its flags: its hardness limits its wear, an
// explosive one blasts, a disappearing one hurts the character it touches and vanishes.
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class Rocks {
  public:
    float x = 0, y = 0; // where it is drawn: its body's centre before this frame's step
    float health = 0;   // 1 when made; breaks at 0 or below
    std::shared_ptr<CollisionObjects> CollisionObject; // none once removed
    float hardness = 0; // share of impact energy that does not wear it
    float ImageSize = 0;
    Byte image = 0;  // index into ObjectIMG
    Byte image2 = 0; // the crack overlay, image + 1
    Byte Explosive = 0;
    Byte Disappear = 0;
    int Damage = 0; // health a disappearing rock takes from a character it touches
    Byte SpeedAngle = 0;
    std::shared_ptr<Characters> ControllingCharacter;

    static std::shared_ptr<Rocks> Create(int x, int y, float size, float hardness, float ImageSize,
                                         int image);
    // Removes the body and takes the rock out of RockList; a second call does nothing.
    void Remove();
    // One frame: draw, trail, physics, wear, blast or contact damage, breaking, leaving.
    void Update();

  private:
    void Draw() const;
    void MakeFireballTrail() const;
    void Impact();
    void Break();
    void Blast() const;
    void HurtCharacters() const;
};

// Image scale of a boulder of the given radius.
inline float BoulderImageSize(float radius) {
    return radius / 90;
}

} // namespace trundell
