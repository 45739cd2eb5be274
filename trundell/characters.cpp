/*
 * Builds a character together with the bodies it moves with. Create lists it, gives its seven part
 * bodies their rest offsets, reach and mass from REST, and makes a main circle body that takes the
 * contacts. TargetX and TargetY turn a part's stored offset into the world point its spring pulls
 * toward, mirrored by the facing sign.
 */
#include "trundell/characters.h"

#include "platform/random.h"
#include "trundell/physics_bodies.h"

namespace trundell {

namespace {

// Rest offset, largest distance from the target point and mass of each body part.
struct BodyPartRest {
    int dx, dy, maxDistance;
    float mass;
};
// Row k belongs to body part k. For example, the sixth row rests 17 pixels ahead and 20 above, may
// stray 10 pixels and weighs 15.
constexpr std::array<BodyPartRest, 7> REST{{{12, -5, 20, 5},
                                            {0, 0, 5, 10},
                                            {-4, 13, 15, 7},
                                            {-7, 16, 15, 7},
                                            {0, -5, 5, 10},
                                            {17, -20, 10, 15},
                                            {8, 0, 20, 5}}};

} // namespace

std::shared_ptr<Characters> Characters::Create(float x, float y, int image, int ai, float size,
                                               int health, int player) {
    auto c = std::make_shared<Characters>();
    CharacterList.AddLast(c);
    c->x = x;
    c->y = y;
    c->AItype = ToByte(ai);
    c->image = c->HeadImage = ToByte(image);
    for (int k = 0; k < 7; k++) {
        c->BodyPartCoordinates[k] = {REST[k].dx, REST[k].dy};
        c->BodyPartMaxDistance[k] = REST[k].maxDistance;
    }
    for (int k = 0; k < 7; k++) {
        // Every part starts at the character's position with radius 10 and mass 7; the loop below
        // then replaces each mass from REST.
        c->BodyParts[k] = CollisionObjects::Create(x, y, CIRCLE, 10, 7, 0.8f);
        c->BodyParts[k]->IgnoreCollisions = 1;
    }
    for (int k = 0; k < 7; k++) c->BodyParts[k]->mass = REST[k].mass;
    c->Health = static_cast<float>(health);
    c->Mana = 100;
    c->CollisionObject =
        CollisionObjects::Create(x, y, CIRCLE, size, static_cast<float>(Rand(180, 220)), 0.2f);
    c->CollisionObject->Character = 1;
    if (player != 0) {
        c->PlayerControlled = 1;
        c->CollisionObject->PlayerCharacter = 1;
    }
    return c;
}

float Characters::TargetX(int k) const {
    // Only the horizontal offset is mirrored: an offset of 12 facing left gives x − 12.
    return x + static_cast<float>(BodyPartCoordinates[k][0] * FacingSign());
}

float Characters::TargetY(int k) const {
    return y + static_cast<float>(BodyPartCoordinates[k][1]);
}

int Characters::Remove() {
    CharacterList.Remove(this);
    if (CollisionObject) CollisionObject->Remove();
    return 0;
}

} // namespace trundell
