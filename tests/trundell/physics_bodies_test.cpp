/*
 * Tests the physics helpers on their own: Distance, XMirrorAngle, CircleToLineSegIsect and
 * SubStepCount. It then tests bodies on CollisionObjectList through AddForce, CircleContact,
 * LineContact and Update. Circle makes circles with no gravity so each contact is measured alone,
 * and Line makes a segment from (x, y) to (x2, y2). Where a sound is checked, the camera is placed
 * so the contact sits at or near the screen centre (640, 480), and the volume checks rely on that
 * position.
 */
#include <cmath>
#include <limits>

#include "platform/sound_recording.h"
#include "trundell/physics_bodies.h"
#include "world_bodies_fixture.h"

using namespace trundell;

namespace {

class BodiesTest : public TrundellWorldTest {};

std::shared_ptr<CollisionObjects> Circle(float x, float y, float size, float mass, float bounce) {
    auto body = CollisionObjects::Create(x, y, CIRCLE, size, mass, bounce);
    body->Gravity = 0;
    return body;
}

std::shared_ptr<CollisionObjects> Line(float x1, float y1, float x2, float y2, float bounce) {
    auto line = CollisionObjects::Create(x1, y1, LINE, 1, 1, bounce);
    line->x2 = x2;
    line->y2 = y2;
    return line;
}

TEST(TrundellDistance, TruncatesTheDifferencesAndStaysDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x1, y1, x2, y2, expected;
    } cases[] = {
        {0, 0, 0.9f, 0.9f, 0},    {0, 0, 3.7f, 4.2f, 5},
        {0, 0, -3.9f, 4.9f, 5},   {10.5f, 20.5f, 10, 20, 0},
        {-100, 0, 200, 400, 500}, {0, 0, 100000, 100000, 141421.36f}, // squares beyond 32 bits
        {0, 0, nan, 7.5f, 7},     {0, 0, 1e30f, 0, 2147483647.0f},
    };
    // Differences are truncated before squaring, so (3.7, 4.2) becomes (3, 4) and gives 5. A NaN
    // difference counts as 0, and a huge one saturates at 2147483647.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(TrundellXMirrorAngle, MirrorsLeftRightWithin0To360) {
    const float cases[][2] = {{30, 150},  {200, 340}, {90, 90},   {180, 0},
                              {270, 270}, {0, 180},   {360, 180}, {-30, 210}};
    // The mirror is 180 minus the angle, wrapped into 0 to 360: 200 gives -20, which becomes 340,
    // and -30 gives 210.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(XMirrorAngle(c[0]), c[1]) << c[0];
}

TEST(TrundellCircleToLineSeg, ContactsIncludingVerticalAndZeroLengthLines) {
    struct Case {
        const char* what;
        float cx, cy, r, l1x, l1y, l2x, l2y;
        bool touches;
        float px, py;
    } cases[] = {
        {"over a level line", 100, 92, 10, 0, 100, 200, 100, true, 100, 100},
        {"too far above", 100, 80, 10, 0, 100, 200, 100, false, 0, 0},
        {"first end", -5, 100, 10, 0, 100, 200, 100, true, 0, 100},
        {"second end", 205, 95, 10, 0, 100, 200, 100, true, 200, 100},
        {"second end, truncated diagonal", 207.9f, 107.9f, 10, 0, 100, 200, 100, true, 200, 100},
        {"beyond the span", 230, 100, 10, 0, 100, 200, 100, false, 0, 0},
        {"sloped line", 60, 40, 15, 0, 0, 100, 100, true, 50, 50},
        {"sloped line, just clear", 60, 40, 14, 0, 0, 100, 100, false, 0, 0},
        {"vertical line, near", 56, 100, 10, 50, 0, 50, 200, true, 50, 100},
        {"vertical line, far to the side", 500, 100, 10, 50, 0, 50, 200, false, 0, 0},
        {"vertical line, below its span", 50, 230, 10, 50, 0, 50, 200, false, 0, 0},
        {"zero length, within reach", 55, 50, 10, 50, 50, 50, 50, true, 50, 50},
        {"zero length, out of reach", 80, 50, 10, 50, 50, 50, 50, false, 0, 0},
    };
    // hit[0] is 1 on contact, and hit[1] and hit[2] give the contact point, or 0 otherwise. The
    // truncated-diagonal case touches because (7.9, 7.9) truncates to (7, 7), about 9.9 from the
    // end point. The sloped cases sit 20 / sqrt 2, about 14.1, from y = x.
    for (const auto& c : cases) {
        const auto hit = CircleToLineSegIsect(c.cx, c.cy, c.r, c.l1x, c.l1y, c.l2x, c.l2y);
        EXPECT_EQ(hit[0], c.touches ? 1 : 0) << c.what;
        EXPECT_NEAR(hit[1], c.px, 0.01) << c.what;
        EXPECT_NEAR(hit[2], c.py, 0.01) << c.what;
    }
}

TEST(TrundellSubSteps, OnePerFourPixelsOfTruncatedTravel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float xspeed, yspeed, f;
        int expected;
    } cases[] = {
        {36, 0, 1, 8}, {0.9f, 0.9f, 1, 1}, {3, 4, 1, 1},  {16, 0, 1, 4},    {20, 15, 1, 6},
        {10, 0, 0, 1}, {1000, 0, 1, 8},    {18, 0, 2, 8}, {nan, nan, 1, 1},
    };
    // The travel of speed times factor is truncated, divided by 4 and kept between 1 and 8. For
    // example, (20, 15) is 25 pixels, giving 6, and 36 pixels would give 9, capped at 8. A factor
    // of 0, a sub-pixel speed or a NaN speed still gives 1.
    for (const auto& c : cases)
        EXPECT_EQ(SubStepCount(c.xspeed, c.yspeed, c.f), c.expected)
            << c.xspeed << "," << c.yspeed << " x " << c.f;
}

TEST_F(BodiesTest, CreateAppendsWithGravityOneAndRemoveTakesOutThatBody) {
    auto a = CollisionObjects::Create(1, 2, CIRCLE, 3, 4, 0.5f);
    auto b = CollisionObjects::Create(5, 6, LINE, 1, 1, 0.8f);
    EXPECT_EQ(a->Gravity, 1.0f);
    EXPECT_EQ(a->shape, CIRCLE);
    EXPECT_EQ(CollisionObjectList.Count(), 2);
    // Remove takes out only its own body, and the remaining body becomes the first.
    a->Remove();
    EXPECT_EQ(CollisionObjectList.First(), b);
    EXPECT_EQ(CollisionObjectList.Count(), 1);
}

TEST_F(BodiesTest, AddForceDividesByMassAndMassZeroIgnoresIt) {
    auto body = Circle(0, 0, 10, 5, 0.5f);
    // A force of 10 on mass 5 adds a speed of 2 along the angle, where 90 degrees is +y and 180 is
    // -x.
    body->AddForce(10, 90);
    EXPECT_NEAR(body->xspeed, 0, 1e-6);
    EXPECT_FLOAT_EQ(body->yspeed, 2);
    body->AddForce(10, 180);
    EXPECT_FLOAT_EQ(body->xspeed, -2);
    auto still = Circle(0, 0, 10, 0, 0.5f);
    still->Gravity = 1;
    // A body with mass 0 ignores forces, and even with gravity 1 its speed stays 0 through Update.
    still->AddForce(100, 45);
    still->Update();
    EXPECT_EQ(still->xspeed, 0);
    EXPECT_EQ(still->yspeed, 0);
}

TEST_F(BodiesTest, EqualMassesBounceWithBothFactors) {
    auto mover = Circle(100, 100, 10, 10, 0.8f);
    auto still = Circle(115, 100, 10, 10, 0.8f);
    mover->xspeed = 10;
    CameraX = 100 - 640;
    CameraY = 100 - 480;
    // The two bounce factors multiply to 0.64, so equal masses split a speed of 10 into (1 - 0.64)
    // / 2 x 10 = 1.8 and (1 + 0.64) / 2 x 10 = 8.2.
    mover->CircleContact(*still);
    EXPECT_NEAR(mover->xspeed, 1.8, 1e-5);
    EXPECT_NEAR(still->xspeed, 8.2, 1e-5);
    EXPECT_NEAR(mover->yspeed, 0, 1e-6);
    EXPECT_EQ(mover->LastCollisionEnergy, 8);
    EXPECT_EQ(still->LastCollisionEnergy, 8);
    // Moved back to just touch; the other body stays.
    EXPECT_FLOAT_EQ(mover->x, 95);
    EXPECT_FLOAT_EQ(still->x, 115);
    ASSERT_EQ(PlayedSounds(), std::vector<std::string>{"hitrock"});
    EXPECT_NEAR(RecordedPlays()[0].volume, 0.8 * 0.6, 1e-3);
}

TEST_F(BodiesTest, CircleContactSoundsAndSkips) {
    struct Case {
        const char* what;
        int moverCharacter, otherCharacter;
        float otherX, speed;
        std::vector<std::string> sounds;
    } cases[] = {
        {"rock on a character", 0, 1, 115, 10, {"blunthit"}},
        {"a character makes no sound", 1, 0, 115, 10, {}},
        {"soft touch", 0, 0, 115, 4, {}},
        {"moving apart", 0, 0, 85, 10, {}},
        {"same centre", 0, 0, 100, 10, {}},
    };
    for (const auto& c : cases) {
        ClearRecordedPlays();
        CollisionObjectList.Clear();
        auto mover = Circle(100, 100, 10, 10, 0.8f);
        auto other = Circle(c.otherX, 100, 10, 10, 0.8f);
        mover->Character = ToByte(c.moverCharacter);
        other->Character = ToByte(c.otherCharacter);
        mover->xspeed = c.speed;
        CameraX = 100 - 640;
        CameraY = 100 - 480;
        // Only a mover that is not a character makes a sound, and the sound depends on whether the
        // other body is a character; a speed of 4 is too soft. A body moving away, or one at the
        // same centre, is left unchanged.
        mover->CircleContact(*other);
        EXPECT_EQ(PlayedSounds(), c.sounds) << c.what;
        if (c.speed == 10 && c.otherX <= 100) {
            // Not approaching: nothing changes.
            EXPECT_EQ(mover->xspeed, 10) << c.what;
            EXPECT_EQ(mover->x, 100) << c.what;
        }
    }
}

TEST_F(BodiesTest, DropOntoALevelLineLeavesStraightUpWithAThud) {
    auto body = Circle(640, 491, 10, 100, 0.8f);
    auto line = Line(0, 500, 2000, 500, 0.45f);
    body->yspeed = 10;
    CameraY = 10;
    // The bounce is 10 x 0.8 x 0.45 = 3.6 upward, and the body is set at 500 - 10 - 0.2, which is
    // 0.2 past touching. A CameraY of 10 puts the body one pixel below the screen centre.
    body->LineContact(*line);
    EXPECT_EQ(body->OnGround, 1);
    EXPECT_NEAR(body->xspeed, 0, 1e-5);
    EXPECT_FLOAT_EQ(body->yspeed, -3.6f);
    EXPECT_NEAR(body->rotation, 0, 1e-5);
    EXPECT_FLOAT_EQ(body->y, 500 - 10.2f);
    EXPECT_EQ(body->LastCollisionEnergy, 13);
    ASSERT_EQ(PlayedSounds(), std::vector<std::string>{"thud"});
    EXPECT_NEAR(RecordedPlays()[0].volume, 0.6, 2e-3); // volume 1, one pixel from the centre
}

TEST_F(BodiesTest, AFallingBodyStepsOntoTheGround) {
    auto body = Circle(640, 480, 10, 100, 0.8f);
    body->Gravity = 1;
    body->yspeed = 10;
    Line(0, 500, 2000, 500, 0.45f);
    // Update moves the body in sub-steps and applies the same line contact when it reaches the
    // ground.
    body->Update();
    EXPECT_EQ(body->OnGround, 1);
    EXPECT_NEAR(body->yspeed, -3.6, 0.01);
    EXPECT_NEAR(body->xspeed, 0, 0.1);
    EXPECT_LT(body->y, 490);
    EXPECT_EQ(body->LastCollisionEnergy, 13);
}

TEST_F(BodiesTest, SecondEndPointReversesTheVelocityFirstEndTakesTheGeneralRule) {
    auto line = Line(0, 500, 200, 500, 0.5f);
    auto atEnd = Circle(195, 492, 10, 10, 0.8f);
    atEnd->xspeed = 5;
    // At the second end point the velocity is reversed and scaled by 0.8 x 0.5, so 5 becomes -2,
    // with no spin, no sound and no energy recorded.
    atEnd->LineContact(*line);
    EXPECT_FLOAT_EQ(atEnd->xspeed, -2);
    EXPECT_FLOAT_EQ(-atEnd->yspeed, 0);
    EXPECT_EQ(atEnd->LastCollisionEnergy, 0);
    EXPECT_EQ(atEnd->rotation, 0);
    EXPECT_EQ(atEnd->OnGround, 1);
    EXPECT_NEAR(Distance(atEnd->x, atEnd->y, 200, 500), 10, 1);
    EXPECT_TRUE(PlayedSounds().empty());

    auto atStart = Circle(5, 492, 10, 10, 0.8f);
    atStart->xspeed = -5;
    CameraX = 5 - 640;
    CameraY = 492 - 480;
    // The first end point is treated like the rest of the line, giving an upward, spinning bounce
    // and a thud.
    atStart->LineContact(*line);
    EXPECT_NEAR(atStart->xspeed, -0.9, 0.05);
    EXPECT_NEAR(atStart->yspeed, -1.85, 0.05);
    EXPECT_LT(atStart->rotation, -1);
    EXPECT_FLOAT_EQ(atStart->LastCollisionEnergy, std::sqrt(17.0f));
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"thud"});
}

TEST_F(BodiesTest, CharacterFootstepsAndRestingBodies) {
    auto line = Line(0, 500, 2000, 500, 0.5f);
    auto walker = Circle(640, 485, 20, 50, 0.5f);
    walker->Character = 1;
    walker->xspeed = 10;
    walker->yspeed = 5;
    CameraY = 5;
    // A character's contact plays a footstep rather than a thud.
    walker->LineContact(*line);
    EXPECT_GT(walker->LastCollisionEnergy, 0.5f);
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"walk1"});

    // Truncated speed 0: everything but the rolling push is lost.
    auto resting = Circle(100, 491, 10, 10, 0.8f);
    resting->xspeed = 0.5f;
    resting->yspeed = 0.5f;
    resting->LineContact(*line);
    EXPECT_NEAR(resting->xspeed, 0, 1e-6);
    EXPECT_NEAR(resting->yspeed, 0, 1e-6);
}

TEST_F(BodiesTest, WhoCollidesWithWhom) {
    struct Flags {
        int character, player, ignoreEnemies, ignoreAll;
    };
    struct Case {
        const char* what;
        Flags mover, other;
        bool contact;
    } cases[] = {
        {"two rocks", {0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {"two characters", {1, 0, 0, 0}, {1, 1, 0, 0}, false},
        {"arrow and goblin", {0, 0, 1, 0}, {1, 0, 0, 0}, false},
        {"arrow and druid", {0, 0, 1, 0}, {1, 1, 0, 0}, true},
        {"goblin and arrow", {1, 0, 0, 0}, {0, 0, 1, 0}, false},
        {"druid and arrow", {1, 1, 0, 0}, {0, 0, 1, 0}, true},
        {"other ignores all", {0, 0, 0, 0}, {0, 0, 0, 1}, false},
        {"mover ignores all", {0, 0, 0, 1}, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        CollisionObjectList.Clear();
        auto mover = Circle(100, 100, 10, 10, 0.8f);
        auto other = Circle(118, 100, 10, 10, 0.8f);
        for (auto [body, flags] : {std::pair{mover, c.mover}, std::pair{other, c.other}}) {
            body->Character = ToByte(flags.character);
            body->PlayerCharacter = ToByte(flags.player);
            body->IgnoreEnemyCollisions = flags.ignoreEnemies;
            body->IgnoreCollisions = ToByte(flags.ignoreAll);
        }
        mover->xspeed = 5;
        // The bodies overlap (18 apart with radii 10), so other gains positive speed only if the
        // mover's Update counts them as touching. Two characters never touch, and a body that
        // ignores enemies skips non-player characters from either side. IgnoreCollisions on either
        // body skips everything.
        mover->Update();
        EXPECT_EQ(other->xspeed > 0, c.contact) << c.what;
    }
}

TEST_F(BodiesTest, SlowBodiesFeelNoDragAndFastOnesDoNotPassThroughLines) {
    auto slow = Circle(100, 100, 10, 10, 0.8f);
    slow->xspeed = 0.9f;
    slow->yspeed = 0.9f;
    // Speeds below 1 keep their value through Update, and the position still moves by the full
    // 0.9.
    slow->Update();
    EXPECT_FLOAT_EQ(slow->xspeed, 0.9f);
    EXPECT_FLOAT_EQ(slow->yspeed, 0.9f);
    EXPECT_FLOAT_EQ(slow->x, 100.9f);

    CollisionObjectList.Clear();
    auto fast = Circle(100, 460, 5, 5, 0.8f);
    fast->yspeed = 36;
    Line(0, 480, 200, 480, 0.5f);
    // The 36 pixels are split into 8 steps of 4.5, so the 15-pixel gap from the circle's edge to
    // the line is not jumped over.
    fast->Update();
    EXPECT_LT(fast->y, 480);
    EXPECT_LT(fast->yspeed, 0);
    EXPECT_EQ(fast->OnGround, 1);
}

TEST_F(BodiesTest, FrameFactorZeroFreezesMotionButNotDragOrContacts) {
    FPSfactor = 0;
    auto body = Circle(100, 100, 10, 10, 0.8f);
    body->Gravity = 1;
    body->xspeed = 10;
    body->rotation = 5;
    // Factor 0 stops movement, gravity and spin, but drag still takes 10 x 10 / 100 / 10 = 0.1
    // from xspeed.
    body->Update();
    EXPECT_EQ(body->x, 100);
    EXPECT_EQ(body->y, 100);
    EXPECT_EQ(body->angle, 0);
    EXPECT_FLOAT_EQ(body->xspeed, 9.9f); // drag: 10 x radius 10 / 100, over mass 10
    EXPECT_NEAR(body->yspeed, 0, 1e-6);

    // Overlapping a line: pushed clear in the one sub-step.
    auto sunk = Circle(300, 495, 10, 10, 0.8f);
    Line(0, 500, 2000, 500, 0.5f);
    // Even with no motion, one sub-step still runs contacts, which lifts the circle to 489.8, 0.2
    // clear of touching.
    sunk->Update();
    EXPECT_EQ(sunk->OnGround, 1);
    EXPECT_NEAR(sunk->y, 500 - 10.2, 0.01);
}

TEST_F(BodiesTest, PositionsOutsideTheMapArePulledBack) {
    FPSfactor = 0;
    struct Case {
        float x, y, ex, ey;
    } cases[] = {
        {-50, 100, 10, 100},      {9000, 100, 7990, 100}, {100, 2000, 100, 1000},
        {100, -6000, 100, -4990}, {500, 500, 500, 500},
    };
    // Bodies from earlier cases stay in the list, so each one ignores collisions, and factor 0
    // keeps motion out of the check. For these radius-10 bodies, x is held within 10 to 7990 and y
    // within -4990 to 1000.
    for (const auto& c : cases) {
        auto body = Circle(c.x, c.y, 10, 10, 0.8f);
        body->IgnoreCollisions = 1;
        body->Update();
        EXPECT_EQ(body->x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(body->y, c.ey) << c.x << "," << c.y;
    }
}

} // namespace
