/*
 * Particles pair a ParticleList entry with a circle body that tests no contacts. Each Update steps
 * the body, counts life down by the frame factor, draws with the current tint and then applies the
 * per-frame changes. It removes the particle once its life or scale runs out or it leaves the map;
 * Remove drops the body first, then the listing.
 */
#include "trundell/particles.h"

#include "common/program_globals.h"
#include "platform/graphics.h"
#include "trundell/globals.h"

namespace trundell {

std::shared_ptr<Particles> Particles::Create(int x, int y, int image, float size, float gravity,
                                             int lifetime) {
    auto p = std::make_shared<Particles>();
    // Mass 10, bounce 0.5. With IgnoreCollisions set, the body still falls and drifts but tests no
    // contacts, and every other body skips it.
    p->CollisionObject = CollisionObjects::Create(static_cast<float>(x), static_cast<float>(y),
                                                  CIRCLE, size, 10, 0.5f);
    p->CollisionObject->IgnoreCollisions = 1;
    p->CollisionObject->Gravity = gravity;
    p->LifeTime = static_cast<float>(lifetime);
    p->image = ToByte(image);
    p->R = p->G = p->B = 255;
    p->A = 1;
    p->size = size;
    ParticleList.AddLast(p);
    return p;
}

static bool OutsideMap(const CollisionObjects& body) {
    // Same bounds as the body's clamp, which allows up to 5000 pixels above the map top.
    return body.x < 0 || body.x > MapWidth || body.y < -5000 || body.y > MapHeight;
}

void Particles::Update() {
    const float f = FPSfactor;
    CollisionObjects& body = *CollisionObject;
    body.Update();
    LifeTime -= f;
    // Drawn with this frame's motion and the colours from before this frame's change.
    SetColor(FloatToInt(R), FloatToInt(G), FloatToInt(B));
    SetAlpha(A);
    SetScale(size, size);
    SetRotation(body.angle);
    R += Rchange * f;
    G += Gchange * f;
    B += Bchange * f;
    A += Achange * f;
    size += SizeChange * f;
    DrawImage(ObjectIMG[image], body.x - CameraX, body.y - CameraY);
    // Removal comes after drawing, so the last frame is still shown; the rotation below is reset
    // either way.
    if (LifeTime <= 0 || size < 0.05f || OutsideMap(body)) Remove();
    SetRotation(0);
}

void Particles::Remove() {
    if (CollisionObject) CollisionObject->Remove();
    ParticleList.Remove(this);
}

} // namespace trundell
