#include "trundell/physics_bodies.h"

#include <cmath>
#include <numbers>

namespace trundell {

std::shared_ptr<CollisionObjects> CollisionObjects::Create(float x, float y, int shape, float size,
                                                           float mass, float bounce) {
    auto body = std::make_shared<CollisionObjects>();
    body->x = x;
    body->y = y;
    body->shape = ToByte(shape);
    body->size = size;
    body->mass = mass;
    body->bounce = bounce;
    body->Gravity = 1.0f;
    CollisionObjectList.AddLast(body);
    return body;
}

void CollisionObjects::Update() {
    // Stand-in: the physics step comes with the bodies' own work.
}

void CollisionObjects::AddForce(float amount, float a) {
    if (mass == 0) return;
    const float rad = a * std::numbers::pi_v<float> / 180.0f;
    xspeed += std::cos(rad) * amount / mass;
    yspeed += std::sin(rad) * amount / mass;
}

void CollisionObjects::Remove() {
    CollisionObjectList.Remove(this);
}

float Distance(float x1, float y1, float x2, float y2) {
    const int32_t dx = FloatToInt(std::fabs(x1 - x2));
    const int32_t dy = FloatToInt(std::fabs(y1 - y2));
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

} // namespace trundell
