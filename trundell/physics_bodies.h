#pragma once
// Physics bodies: circles that move, fall and collide, and static line segments.
// (Stand-in: bodies are made, pushed and removed; Update does not move them yet.)
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class CollisionObjects {
  public:
    float x = 0, y = 0;   // circle: centre; line: first end point
    float x2 = 0, y2 = 0; // line: second end point
    Byte shape = 0;       // CIRCLE or LINE
    float size = 0;       // circle: radius
    float mass = 0;       // 0: ignores every force
    float xspeed = 0, yspeed = 0;
    float bounce = 0;
    Byte IgnoreCollisions = 0;
    float Gravity = 0;
    Byte Character = 0;
    Byte PlayerCharacter = 0;
    int IgnoreEnemyCollisions = 0;
    float angle = 0;
    float rotation = 0;
    Byte OnGround = 0;
    float LastCollisionEnergy = 0;

    // A new body with these fields and Gravity 1, appended to CollisionObjectList.
    static std::shared_ptr<CollisionObjects> Create(float x, float y, int shape, float size,
                                                    float mass, float bounce);
    // One frame of physics. (Stand-in: the body stays where it is.)
    void Update();
    // Speed change of amount / mass along angle (degrees); nothing for mass 0.
    void AddForce(float amount, float angle);
    // Takes the body out of CollisionObjectList.
    void Remove();
};

// Trundell's distance: the coordinate differences truncated to whole numbers first.
float Distance(float x1, float y1, float x2, float y2);

} // namespace trundell
