/*
 * Moves a fighter's body points by Verlet integration: each point keeps its previous position, and
 * the difference serves as its velocity. UpdateRagDoll advances the animation, steps the points
 * and restores the template's bone lengths in both modes. Only in ragdoll mode does it add
 * gravity, bounce bones off nearby shadow lines and push apart the point pairs listed in
 * Constraints. SetRagDollPhysics converts the points between offsets from the fighter and world
 * positions.
 */
#include "kelmora/fighters/ragdoll.h"

#include <cmath>
#include <cstdlib>

#include "common/geometry.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/shadow_lines.h"

namespace {

// The share of the last step's motion kept: a point that moved 10 pixels moves 9.95 on the next
// step.
constexpr float KEPT_VELOCITY = 0.995f;
// Body points are turned into blocks of this size to compare with each shadow line's xblock and
// yblock.
constexpr float BUCKET_WIDTH = 512, BUCKET_HEIGHT = 384;
constexpr float STAND_UP_LIFT = 25;
// Closer than this a pair of points has no direction to be pushed along: dividing by the
// distance would spread NaN into the body and from there into the fighter's position.
constexpr float MIN_SEPARATION = 1e-6f;

void VerletStep(TCharacters& c) {
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        const float px = c.BodyPartX[i], py = c.BodyPartY[i];
        c.BodyPartX[i] = px + (px - c.BodyPartOldX[i]) * KEPT_VELOCITY;
        c.BodyPartY[i] = py + (py - c.BodyPartOldY[i]) * KEPT_VELOCITY;
        // A quarter of GRAVITY per step, not scaled by the frame factor, and only in ragdoll mode.
        if (c.RagdollPhysics) c.BodyPartY[i] += GRAVITY / 4;
        c.BodyPartOldX[i] = px;
        c.BodyPartOldY[i] = py;
    }
}

// Back past its previous position by its last displacement, and at rest.
void Rebound(TCharacters& c, int i) {
    // Example: old 100 and now 104 give 96 with old set to 96, so the point bounces back and
    // stops.
    c.BodyPartX[i] -= 2 * (c.BodyPartX[i] - c.BodyPartOldX[i]);
    c.BodyPartY[i] -= 2 * (c.BodyPartY[i] - c.BodyPartOldY[i]);
    c.BodyPartOldX[i] = c.BodyPartX[i];
    c.BodyPartOldY[i] = c.BodyPartY[i];
}

void CollideWithShadowLines(TCharacters& c) {
    for (int i = 0; i < BONEAMOUNT; i++) {
        const int p = BodyPartAttachment[i];
        const int bx = FloatToInt(std::floor(c.BodyPartX[i] / BUCKET_WIDTH));
        const int by = FloatToInt(std::floor(c.BodyPartY[i] / BUCKET_HEIGHT));
        for (auto s : shadowlineList.Each()) {
            // Only lines within 2 blocks across and 1 block up or down are tested: a point at x
            // 1100 is in block 2, so lines in blocks 0 to 4 are tested.
            if (std::abs(bx - s->xblock) > 2 || std::abs(by - s->yblock) > 1) continue;
            if (LineSegIsect(c.BodyPartX[i], c.BodyPartY[i], c.BodyPartX[p], c.BodyPartY[p],
                             static_cast<float>(s->x), static_cast<float>(s->y),
                             static_cast<float>(s->x2), static_cast<float>(s->y2))) {
                // Both ends of the crossing bone rebound; a point shared by several bones, or
                // crossing several lines, can rebound more than once in a step.
                Rebound(c, i);
                Rebound(c, p);
            }
        }
    }
}

// Moves points i and q apart or together along their line so that their distance becomes
// target, each by half the error.
void SetDistance(TCharacters& c, int i, int q, float target) {
    const float dx = c.BodyPartX[i] - c.BodyPartX[q], dy = c.BodyPartY[i] - c.BodyPartY[q];
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (dist < MIN_SEPARATION) return;
    const float diff = target - dist;
    // Example: distance 12 and target 10 give diff -2, so each point moves 1 pixel toward the
    // other.
    const float offX = dx * diff / dist / 2, offY = dy * diff / dist / 2;
    c.BodyPartX[q] -= offX;
    c.BodyPartY[q] -= offY;
    c.BodyPartX[i] += offX;
    c.BodyPartY[i] += offY;
}

// One pass in bone order: a later bone can disturb an earlier one, so the lengths hold only
// approximately after a step.
void KeepBoneLengths(TCharacters& c) {
    for (int i = 0; i < BONEAMOUNT; i++)
        SetDistance(c, i, BodyPartAttachment[i], c.CharacterTemplate->BodyPartLength[i]);
}

void KeepMinimumDistances(TCharacters& c) {
    for (int i = 0; i < BONEAMOUNT; i++) {
        // Each entry pairs point i with a partner and a minimum distance; a minimum of 0 or less
        // skips the pair. Pairs are only pushed apart, never pulled together.
        const int q = Constraints[i][0];
        const float m = static_cast<float>(Constraints[i][1]);
        if (m <= 0) continue;
        const float dx = c.BodyPartX[i] - c.BodyPartX[q], dy = c.BodyPartY[i] - c.BodyPartY[q];
        if (std::sqrt(dx * dx + dy * dy) < m) SetDistance(c, i, q, m);
    }
}

} // namespace

void SetRagDollPhysics(TCharacters& c, Byte on) {
    if (on != 0 && c.RagdollPhysics == 0) {
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            c.BodyPartX[i] += c.x;
            c.BodyPartY[i] += c.y;
            // The old positions are set before the fighter's speed is added, so that speed becomes
            // the points' first Verlet velocity: an xspeed of 3 moves each point 3 pixels on the
            // first step.
            c.BodyPartOldX[i] = c.BodyPartX[i];
            c.BodyPartOldY[i] = c.BodyPartY[i];
            c.BodyPartX[i] += c.xspeed;
            c.BodyPartY[i] += c.yspeed;
        }
        c.RagdollPhysics = 1;
    } else if (on == 0 && c.RagdollPhysics == 1) {
        // The fighter's x and y are not moved to where the body lies, so the offsets keep wherever
        // the body drifted relative to them, and all velocity is dropped.
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            c.BodyPartX[i] -= c.x;
            c.BodyPartY[i] -= c.y;
            c.BodyPartOldX[i] = c.BodyPartX[i];
            c.BodyPartOldY[i] = c.BodyPartY[i];
        }
        c.xspeed = 0;
        c.yspeed = 0;
        // The fighter is lifted by STAND_UP_LIFT pixels as it leaves ragdoll mode.
        c.y -= STAND_UP_LIFT;
        c.RagdollPhysics = 0;
    }
}

void UpdateRagDoll(TCharacters& c) {
    // The animation runs first, so the Verlet step and the bone lengths act on the new pose.
    c.UpdateAnimation();
    VerletStep(c);
    if (c.RagdollPhysics) CollideWithShadowLines(c);
    KeepBoneLengths(c);
    if (c.RagdollPhysics) KeepMinimumDistances(c);
}
