#pragma once
// Trundell's physics bodies: circles that fall, bounce, spin and push each other, and static
// line segments they roll on. A body knows nothing of its owner; owners read it back after its
// Update. Also Trundell's own geometry: a distance on truncated differences, the circle and
// segment contact, the sub-steps of a body's frame and the left-right mirror of a direction.
// Sines and cosines are the shared single-precision ones in degrees (common/geometry.h).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class CollisionObjects {
  public:
    float x = 0, y = 0;   // circle: centre; line: first end point
    float x2 = 0, y2 = 0; // line: second end point
    Byte shape = 0;       // CIRCLE or LINE
    float size = 0;       // circle radius
    float mass = 0;       // 0: ignores every force
    float xspeed = 0, yspeed = 0;
    float bounce = 0; // restitution; a contact multiplies both bodies' factors
    Byte IgnoreCollisions = 0;
    float Gravity = 0;
    Byte Character = 0;       // a character's main body
    Byte PlayerCharacter = 0; // the druid's main body
    int32_t IgnoreEnemyCollisions = 0;
    float angle = 0;    // drawing angle, turned by rotation every frame
    float rotation = 0; // spin in degrees per frame
    Byte OnGround = 0;  // touched a line during the last Update
    float LastCollisionEnergy = 0;

    // A body with these fields, Gravity 1 and the rest 0, appended to CollisionObjectList.
    static std::shared_ptr<CollisionObjects> Create(float x, float y, int shape, float size,
                                                    float mass, float bounce);
    // One frame of physics for a circle: clamp, gravity, drag, sub-stepped motion and contacts.
    void Update();
    void AddForce(float amount, float direction);
    void Remove();

    // The contacts of one sub-step with one other body (Update calls them for every listed body
    // that may touch this one).
    void CircleContact(CollisionObjects& c);
    void LineContact(const CollisionObjects& c);
};

// Sub-steps of a body's frame: one per 4 pixels of (truncated) travel, 1 to 8.
int SubStepCount(float xspeed, float yspeed, float f);

// The distance between two points after truncating both coordinate differences to whole pixels:
// Distance(0, 0, 3.7, 4.2) is 5, Distance(0, 0, 0.9, 0.9) is 0.
float Distance(float x1, float y1, float x2, float y2);

// [1, contact x, contact y] when the circle touches the segment l1-l2, else [0, 0, 0]. End
// points are tested first, with the truncated distance.
std::array<float, 3> CircleToLineSegIsect(float cx, float cy, float r, float l1x, float l1y,
                                          float l2x, float l2y);

// The direction mirrored left-right, within 0..360: 30 gives 150, 200 gives 340.
float XMirrorAngle(float angle);

} // namespace trundell
