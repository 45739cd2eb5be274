/*
 * Circle bodies get one Update per frame. It clamps them to the map, adds gravity and drag, and
 * moves them in sub-steps. Each sub-step tests every listed body for a circle or line contact. A
 * contact changes velocities, pushes this body clear and adds to LastCollisionEnergy, which is
 * reset once per frame; owners such as rocks read it after Update. Line bodies and non-colliding
 * bodies never test contacts themselves, but lines are tested against.
 */
#include "trundell/physics_bodies.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "trundell/globals.h"

namespace trundell {

static constexpr float PI = 3.14159265f;

float Distance(float x1, float y1, float x2, float y2) {
    // Squares in 64 bits: differences up to the int range must not overflow.
    const int64_t dx = FloatToInt(std::fabs(x1 - x2));
    const int64_t dy = FloatToInt(std::fabs(y1 - y2));
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// For 0..360: 0 and 360 both give 180, 90 stays 90, 270 stays 270.
float XMirrorAngle(float angle) {
    if (angle <= 180) return 180 - angle;
    return 540 - angle;
}

// The perpendicular distance from the centre to the line through both ends. A vertical line has
// no slope: its distance is the horizontal one.
static float LineDistance(float cx, float cy, float l1x, float l1y, float l2x, float l2y) {
    if (l2x == l1x) return std::fabs(cx - l1x);
    const float a = (l2y - l1y) / (l2x - l1x);
    // Uses the line y = a x + b with b = l1y - a l1x. For the line (0,0)-(10,10) and centre
    // (10,0): a is 1, and the distance is 10 / sqrt 2, about 7.07.
    return std::fabs(a * cx - cy + l1y - a * l1x) / std::sqrt(a * a + 1);
}

std::array<float, 3> CircleToLineSegIsect(float cx, float cy, float r, float l1x, float l1y,
                                          float l2x, float l2y) {
    if (Distance(cx, cy, l1x, l1y) <= r) return {1, l1x, l1y};
    if (Distance(cx, cy, l2x, l2y) <= r) return {1, l2x, l2y};
    // A line of no length touches only at its end points.
    if (l1x == l2x && l1y == l2y) return {0, 0, 0};

    // dp1 is the centre's projection from l1 along the segment; dp2 is the negated projection from
    // l2. Both are positive when the foot of the perpendicular lies between the ends. Past l1, dp1
    // is negative; past l2, dp2 is negative. Either case means no contact, since the end points
    // were already tested.
    const float sx = l2x - l1x, sy = l2y - l1y;
    const float dp1 = sx * (cx - l1x) + sy * (cy - l1y);
    const float dp2 = -(sx * (cx - l2x) + sy * (cy - l2y));
    if (dp1 != 0 && dp2 != 0 && (dp1 < 0) != (dp2 < 0)) return {0, 0, 0};

    if (LineDistance(cx, cy, l1x, l1y, l2x, l2y) > r) return {0, 0, 0};

    // The contact is the foot of the perpendicular: h times the cosine of the angle between the
    // line and l1-to-centre, measured along the line from l1. The sign of the gap does not matter
    // to the cosine. Example: segment (0,0)-(10,0), centre (5,3), radius 4 gives about (5,0).
    const float lineAngle = GetAngle(l1x, l1y, l2x, l2y);
    const float h = Distance(l1x, l1y, cx, cy);
    const float gap = std::fabs(lineAngle - GetAngle(l1x, l1y, cx, cy));
    const float p = CosDeg(gap) * h;
    return {1, l1x + CosDeg(lineAngle) * p, l1y + SinDeg(lineAngle) * p};
}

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

// The velocity changes by amount / mass: a force of 50 on mass 10 adds 5 along the direction.
void CollisionObjects::AddForce(float amount, float direction) {
    if (mass == 0) return;
    xspeed = xspeed + CosDeg(direction) * amount / mass;
    yspeed = yspeed + SinDeg(direction) * amount / mass;
}

// Only the listing goes; holders of the pointer still keep the body.
void CollisionObjects::Remove() {
    CollisionObjectList.Remove(this);
}

// Sounds of a body are heard from the screen centre at its truncated screen position.
static void PlayBodySound(const Sound& sound, const CollisionObjects& body, float volume) {
    PlaySound2(sound, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(body.x - CameraX),
               FloatToInt(body.y - CameraY), volume);
}

static bool IsEnemyBody(const CollisionObjects& b) {
    return b.Character != 0 && b.PlayerCharacter == 0;
}

// Whether this body, moving, is tested against c.
static bool MayTouch(const CollisionObjects& self, const CollisionObjects& c) {
    if (&c == &self || c.IgnoreCollisions != 0) return false;
    if (self.IgnoreEnemyCollisions != 0 && IsEnemyBody(c)) return false;
    if (c.IgnoreEnemyCollisions != 0 && IsEnemyBody(self)) return false;
    // Two character bodies never collide. A body with IgnoreEnemyCollisions passes through enemies
    // (a character body that is not the player's), from either side of the pair.
    return !(self.Character != 0 && c.Character != 0);
}

int SubStepCount(float xspeed, float yspeed, float f) {
    // The travel is truncated by Distance. Speed (12,16) at factor 1 gives 20 / 4 = 5 steps; any
    // speed of 32 or more gives 8; a speed of 2 still gives 1.
    return FloatToInt(std::max(std::min(Distance(0, 0, xspeed * f, yspeed * f) / 4, 8.0f), 1.0f));
}

void CollisionObjects::Update() {
    const float f = FPSfactor;
    LastCollisionEnergy = 0;
    x = std::max(std::min(x, MapWidth - size), size);
    y = std::max(std::min(y, static_cast<float>(MapHeight)), -5000 + size);
    // AddForce divides by mass, so yspeed grows by Gravity * f / 3 per frame whatever the mass.
    AddForce(mass / 3 * Gravity * f, 90);
    // Drag opposite to the motion. For a rock (mass size * 10), the speed falls by about speed /
    // 1000 per frame. This step does not scale with the frame factor.
    AddForce(Distance(0, 0, xspeed, yspeed) * size / 100, GetAngle(xspeed, yspeed, 0, 0));
    OnGround = 0;
    // Counted after gravity and drag. The spin turns angle once per frame, not per sub-step.
    const int steps = SubStepCount(xspeed, yspeed, f);
    angle += rotation * f;
    for (int i = 1; i <= steps; ++i) {
        x += xspeed * f / steps;
        y += yspeed * f / steps;
        // Contacts run in every sub-step, so one pair may meet up to 8 times a frame, and the
        // energies add up.
        if (IgnoreCollisions != 0 || shape != CIRCLE) continue;
        for (auto c : CollisionObjectList.Each()) {
            if (!MayTouch(*this, *c)) continue;
            if (c->shape == CIRCLE)
                CircleContact(*c);
            else if (c->shape == LINE)
                LineContact(*c);
        }
    }
}

void CollisionObjects::CircleContact(CollisionObjects& c) {
    const float dx = c.x - x, dy = c.y - y;
    const float reach = size + c.size;
    if (!(dx * dx + dy * dy < reach * reach)) return;
    const float dist = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const float speed1 = (xspeed * dx + yspeed * dy) / dist;
    const float speed2 = (c.xspeed * dx + c.yspeed * dy) / dist;
    const float diff = speed1 - speed2;
    // Only approaching overlaps are resolved; a separating overlap is neither bounced nor
    // repositioned.
    if (!(diff > 0)) return;

    const float m1 = mass, m2 = c.mass;
    const float cr = bounce * c.bounce;
    // One-dimensional impact along the line of centres, with restitution cr. Equal masses 10, cr
    // 0.64, speed1 5, speed2 0: after1 = (50 - 32) / 20 = 0.9 and after2 = (50 + 32) / 20 = 4.1.
    const float after1 = (m1 * speed1 + m2 * speed2 - m2 * cr * diff) / (m1 + m2);
    const float after2 = (m1 * speed1 + m2 * speed2 + m1 * cr * diff) / (m1 + m2);
    const float ux = dx / dist, uy = dy / dist;
    const float change1x = (after1 - speed1) * ux, change1y = (after1 - speed1) * uy;
    const float change2x = (after2 - speed2) * ux, change2y = (after2 - speed2) * uy;
    xspeed += change1x;
    yspeed += change1y;
    // Measured with the truncated Distance, so a change of (0.9, 0.9) adds nothing.
    LastCollisionEnergy += Distance(0, 0, change1x, change1y);
    c.xspeed += change2x;
    c.yspeed += change2y;
    c.LastCollisionEnergy += Distance(0, 0, change2x, change2y);

    // Only non-character bodies sound, at energy / 10 capped at 1, and only from this body's side.
    if (Character == 0 && LastCollisionEnergy > 3)
        PlayBodySound(c.Character != 0 ? BluntHitSFX : HitRockSFX, *this,
                      std::min(LastCollisionEnergy / 10, 1.0f));

    // Only this body is moved, to exactly the summed radii from c along the line of centres.
    const float ang = GetAngle(0, 0, dx, dy);
    x = c.x - CosDeg(ang) * reach;
    y = c.y - SinDeg(ang) * reach;
}

void CollisionObjects::LineContact(const CollisionObjects& c) {
    const auto hit = CircleToLineSegIsect(x, y, size, c.x, c.y, c.x2, c.y2);
    if (hit[0] == 0) return;
    const float px = hit[1], py = hit[2];
    OnGround = 1;
    const float normal = GetAngle(px, py, x, y);
    const float prevX = xspeed, prevY = yspeed;
    // Set 2% beyond the radius from the contact point, along the normal.
    x = px + CosDeg(normal) * size * 1.02f;
    y = py + SinDeg(normal) * size * 1.02f;

    // At the second end point the body turns straight back.
    if (px == c.x2 && py == c.y2) {
        xspeed = -xspeed * bounce * c.bounce;
        yspeed = -yspeed * bounce * c.bounce;
        return;
    }

    const float move = GetAngle(0, 0, xspeed, yspeed);
    const float speed = Distance(0, 0, xspeed, yspeed);
    const int lineAngle = FloatToInt(normal + 90);
    const int collisionAngle = FloatToInt(90 - (move - lineAngle));
    // Equals 2 * normal + 180 - move: the direction mirrored across the line, in whole degrees.
    // With a normal of 270, straight downward motion (90) becomes 270.
    const int newAngle = FloatToInt(normal + collisionAngle);
    const float s = speed * bounce * c.bounce;
    xspeed = CosDeg(newAngle) * s;
    yspeed = SinDeg(newAngle) * s;

    // k is sin t, so the spin target depends on how sideways the motion meets the surface.
    const float t = WrapAngle(normal - 180 - move);
    const float k = -CosDeg(t + 90);
    rotation = CurveValue(speed * k * FPSfactor, rotation, 3);
    // Spin becomes speed along the line: rotation 10 on radius 35 gives 10 / 700 * 35 * pi, about
    // 1.57.
    const float w = rotation / 700 * size * PI;
    xspeed = xspeed + CosDeg(lineAngle) * w;
    yspeed = yspeed + SinDeg(lineAngle) * w;

    // The truncated change of velocity across the contact.
    const float e = Distance(xspeed, yspeed, prevX, prevY);
    if (Character != 0) {
        LastCollisionEnergy += e / 15;
        if (LastCollisionEnergy > 0.5f) PlayBodySound(Walk1SFX, *this, 1);
    } else {
        LastCollisionEnergy += e;
        // Volume is energy / 10, scaled down for masses under 50 and capped at 1. Energy 8 and
        // mass 25 give 0.8 * 0.5 = 0.4.
        if (LastCollisionEnergy > 3)
            PlayBodySound(ThudSFX, *this,
                          std::min(LastCollisionEnergy / 10 * std::min(mass / 50, 1.0f), 1.0f));
    }
}

} // namespace trundell
