#include "trundell/particles.h"

#include "platform/graphics.h"
#include "trundell/physics_bodies.h"

#include "common/program_globals.h"

namespace trundell {

std::shared_ptr<Particles> Particles::Create(int x, int y, int image, float size, float gravity,
                                             int lifetime) {
    auto p = std::make_shared<Particles>();
    ParticleList.AddLast(p);
    p->CollisionObject = CollisionObjects::Create(static_cast<float>(x), static_cast<float>(y),
                                                  CIRCLE, size, 10, 0.5f);
    p->CollisionObject->IgnoreCollisions = 1;
    p->CollisionObject->Gravity = gravity;
    p->LifeTime = static_cast<float>(lifetime);
    p->image = ToByte(image);
    p->R = p->G = p->B = 255;
    p->A = 1;
    p->size = size;
    return p;
}

void Particles::Update() {
    // Stand-in: drawn where its body is, aged by the frame factor.
    CollisionObject->Update();
    LifeTime -= FPSfactor;
    SetScale(size, size);
    DrawImage(ObjectIMG[image], CollisionObject->x - CameraX, CollisionObject->y - CameraY);
    SetScale(1, 1);
    if (LifeTime <= 0) Remove();
}

void Particles::Remove() {
    if (CollisionObject) CollisionObject->Remove();
    ParticleList.Remove(this);
}

} // namespace trundell
