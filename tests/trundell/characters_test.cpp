/*
 * Tests the Characters figure: building the seven part bodies and the main body, the spring that
 * pulls each part to its target point within a maximum distance, the drawn left arm, death and the
 * corpse, fall damage, mirrored drawing, the walk phase, losing a dead enemy and the health bar.
 * Every test drives characters by calling Update once per frame and reads the fixture's recorded
 * draws, sounds and body lists. Setting FPSfactor to 0 freezes motion, so a single Update shows
 * one rule without drift. Looped cases clear CharacterList, and sometimes CollisionObjectList, so
 * each case starts from an empty world.
 */
#include <cmath>

#include "characters_fixture.h"
#include "platform/random.h"
#include "trundell/particles.h"

using namespace trundell;

namespace {

class CharactersTest : public TrundellCharactersTest {
  protected:
    // Updates only this character; any others in CharacterList are left as they are.
    static void Frames(Characters& c, int n) {
        for (int i = 0; i < n; ++i) c.Update();
    }
    // A druid at (500, 500) in a frozen world (nothing moves by itself) with every body part
    // resting on its target point, but the left hand at (dx, dy) from its own position, mirrored
    // when facing left.
    std::shared_ptr<Characters> FrozenDruidWithLeftHandAt(int direction, float dx, float dy) {
        auto c = FloatingDruid(500, 500);
        c->direction = ToByte(direction);
        FPSfactor = 0;
        // The one frozen Update lays out the pose for the chosen direction before the parts are
        // put on TargetX and TargetY.
        c->Update();
        for (int k = 0; k < 7; ++k) {
            auto& part = *c->BodyParts[k];
            part.x = c->TargetX(k);
            part.y = c->TargetY(k);
            // Speeds are zeroed along with the positions so every part is truly at rest.
            part.xspeed = part.yspeed = 0;
        }
        // Only dx is mirrored by FacingSign, so a case such as (10, 0) puts the hand 10 ahead of
        // the druid whichever way it faces.
        c->BodyParts[LEFTHAND]->x = 500 + dx * static_cast<float>(c->FacingSign());
        c->BodyParts[LEFTHAND]->y = 500 + dy;
        return c;
    }
};

// Create inserts the seven part bodies into CollisionObjectList first, in BodyParts order, all at
// the creation point, and then the main body.
TEST_F(CharactersTest, CreateBuildsSevenPartsThenTheMainBodyWithOneIntegerDraw) {
    const uint64_t before = RndSteps();
    auto c = Characters::Create(300.5f, 200, 1, 2, 30, 150, 0);
    EXPECT_EQ(RndSteps() - before, 2u); // one Rand: two generator steps
    EXPECT_EQ(c->Health, 150.0f);
    // Mana starts at 100 whatever health is given, here 150.
    EXPECT_EQ(c->Mana, 100);
    EXPECT_EQ(c->AItype, AI_THROWER);
    EXPECT_EQ(c->image, 1);
    EXPECT_EQ(c->HeadImage, 1);
    EXPECT_EQ(c->PlayerControlled, 0);
    const auto bodies = CollisionObjectList.ToVector();
    ASSERT_EQ(bodies.size(), 8u);
    const float masses[7] = {5, 10, 7, 7, 10, 15, 5};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(bodies[k], c->BodyParts[k]) << k;
        EXPECT_EQ(bodies[k]->mass, masses[k]) << k;
        EXPECT_EQ(bodies[k]->size, 10);
        EXPECT_EQ(bodies[k]->bounce, 0.8f);
        EXPECT_EQ(bodies[k]->IgnoreCollisions, 1);
        EXPECT_EQ(bodies[k]->x, 300.5f);
        EXPECT_EQ(bodies[k]->y, 200);
    }
    const auto& main = *bodies[7];
    EXPECT_EQ(bodies[7], c->CollisionObject);
    EXPECT_GE(main.mass, 180);
    EXPECT_LE(main.mass, 220);
    // A whole-number mass shows the main body's mass comes from the single integer draw counted
    // above.
    EXPECT_EQ(main.mass, std::floor(main.mass));
    EXPECT_EQ(main.size, 30);
    EXPECT_EQ(main.bounce, 0.2f);
    EXPECT_EQ(main.Character, 1);
    EXPECT_EQ(main.PlayerCharacter, 0);

    auto druid = Characters::Create(0, 0, 0, 0, 30, 150, 1);
    EXPECT_EQ(druid->CollisionObject->PlayerCharacter, 1);
    // The first character created stays first, so later ones go after it.
    EXPECT_EQ(CharacterList.First(), c);
    // An image of 258 is stored in a byte and reads back as 258 - 256 = 2.
    EXPECT_EQ(Characters::Create(0, 0, 258, 0, 30, 1, 0)->image, 2); // byte fields wrap
}

// Remove takes the character out of CharacterList and removes only its main body, so 8 bodies
// become the 7 parts. A character whose main body is already removed and reset makes Remove return
// 0.
TEST_F(CharactersTest, RemoveLeavesThePartBodiesAndTakesACorpseAtRest) {
    auto c = FloatingDruid(500, 500);
    auto main = c->CollisionObject;
    c->Remove();
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_EQ(CollisionObjectList.Count(), 7);
    c = FloatingDruid(500, 500);
    c->CollisionObject->Remove();
    c->CollisionObject.reset();
    EXPECT_EQ(c->Remove(), 0);
}

TEST_F(CharactersTest, PartsSpringFromThePositionToTheirTargets) {
    auto c = FloatingDruid(500, 500);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(c->BodyParts[k]->x, 500);
        EXPECT_EQ(c->BodyParts[k]->y, 500);
    }
    // After 10 frames each part hangs within 4.5 pixels of its target.
    Frames(*c, 10);
    // They hang a little off their targets, where the spring holds their weight.
    for (int k = 0; k < 7; ++k) {
        const auto& part = *c->BodyParts[k];
        EXPECT_LT(std::hypot(part.x - c->TargetX(k), part.y - c->TargetY(k)), 4.5) << k;
    }
}

TEST_F(CharactersTest, APartBeyondItsMaximumDistanceEndsOnThatCircle) {
    auto c = FloatingDruid(500, 500);
    // The parts settle for 30 frames first, so the pull after the push is the only large motion.
    Frames(*c, 30);
    for (int k : {RIGHTHAND, HEAD, LEFTFOOT}) {
        // An offset of 80 right and 60 up is 100 pixels, a 3-4-5 triangle.
        c->BodyParts[k]->x += 80;
        c->BodyParts[k]->y -= 60;
    }
    c->Update();
    for (int k : {RIGHTHAND, HEAD, LEFTFOOT}) {
        const auto& part = *c->BodyParts[k];
        EXPECT_NEAR(std::hypot(part.x - c->TargetX(k), part.y - c->TargetY(k)),
                    c->BodyPartMaxDistance[k], 1.5)
            << k;
    }
}

// The limit is tested on the truncated distance: a hand 21 pixels out by it goes back onto the
// circle of 20, one whose distance truncates to 20 or less stays where it is, even when further.
TEST_F(CharactersTest, TheMaximumDistanceIsTestedOnTheTruncatedDistance) {
    // The cases match truncating each offset before measuring. (14.9, 14.9) is 21.07 out but
    // truncates to (14, 14), 19.8, so it stays. (12.5, 16.5) truncates to (12, 16), exactly 20, so
    // it stays at 20.7. (15, 15) stays 21.2 and is pulled back to 20.
    struct Case {
        float dx, dy; // the right hand from its target point
        float after;  // its distance from the target after a frozen frame
    } cases[] = {{20, 0, 20},
                 {21, 0, 20},
                 {15, 15, 20},
                 {14.9f, 14.9f, std::hypot(14.9f, 14.9f)},
                 {12.5f, 16.5f, std::hypot(12.5f, 16.5f)}};
    for (const auto& c : cases) {
        CharacterList.Clear();
        // The left hand takes the far case of the arm test; only the right hand is checked here.
        auto druid = FrozenDruidWithLeftHandAt(DIR_RIGHT, 24, 5);
        auto& hand = *druid->BodyParts[RIGHTHAND];
        hand.x = druid->TargetX(RIGHTHAND) + c.dx;
        hand.y = druid->TargetY(RIGHTHAND) + c.dy;
        druid->Update();
        EXPECT_NEAR(
            std::hypot(hand.x - druid->TargetX(RIGHTHAND), hand.y - druid->TargetY(RIGHTHAND)),
            c.after, 1e-3)
            << c.dx << ", " << c.dy;
    }
}

// The left arm is two lines of 15 pixels from the hand to the elbow and from the shoulder (4 behind
// and 10 above the front torso part) to the elbow; the elbow hangs below the straight line, facing
// either way, and is the midpoint once hand and shoulder are more than 30 apart.
TEST_F(CharactersTest, TheLeftArmBendsItsElbowDownward) {
    // Near (10, 0): hand and shoulder are within 30, so each segment is 15 and the elbow hangs at
    // least 5 below their midpoint. Far (24, 5): the elbow is exactly the midpoint.
    struct Case {
        const char* what;
        int direction;
        float dx, dy; // the hand from the druid's position, for facing right
        bool bent;
    } cases[] = {
        {"near, facing right", DIR_RIGHT, 10, 0, true},
        {"near, facing left", DIR_LEFT, 10, 0, true},
        {"far, facing right", DIR_RIGHT, 24, 5, false},
        {"far, facing left", DIR_LEFT, 24, 5, false},
    };
    for (const auto& c : cases) {
        CharacterList.Clear();
        auto druid = FrozenDruidWithLeftHandAt(c.direction, c.dx, c.dy);
        const float s = static_cast<float>(druid->FacingSign());
        const float hx = 500 + c.dx * s, hy = 500 + c.dy;
        // Subtracting 4 times the facing sign puts the shoulder behind the front torso part for
        // either facing.
        const float sx = druid->BodyParts[TORSOFRONT]->x - 4 * s;
        const float sy = druid->BodyParts[TORSOFRONT]->y - 10;
        // Clearing just before the Update leaves only this frame's two lines. The first runs from
        // the hand to the elbow and the second from the shoulder to the elbow.
        ClearRecorded();
        druid->Update();
        const auto lines = RecordedOfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(lines[0].x, hx) << c.what;
        EXPECT_FLOAT_EQ(lines[0].y, hy) << c.what;
        EXPECT_FLOAT_EQ(lines[1].x, sx) << c.what;
        EXPECT_FLOAT_EQ(lines[1].y, sy) << c.what;
        const float ex = lines[0].x2, ey = lines[0].y2;
        EXPECT_EQ(lines[1].x2, ex) << c.what;
        EXPECT_EQ(lines[1].y2, ey) << c.what;
        if (c.bent) {
            EXPECT_NEAR(std::hypot(ex - hx, ey - hy), 15, 1) << c.what;
            EXPECT_NEAR(std::hypot(ex - sx, ey - sy), 15, 1) << c.what;
            // Screen y grows downward, so hanging below means a larger y.
            EXPECT_GT(ey, (hy + sy) / 2 + 5) << c.what << ": the elbow hangs below";
        } else {
            EXPECT_FLOAT_EQ(ex, (hx + sx) / 2) << c.what;
            EXPECT_FLOAT_EQ(ey, (hy + sy) / 2) << c.what;
        }
    }
}

TEST_F(CharactersTest, FrozenWorldHoldsTheFigureStillAndDrawn) {
    auto c = FloatingDruid(500, 500);
    Frames(*c, 30);
    FPSfactor = 0;
    for (auto& part : c->BodyParts)
        if (part) part->xspeed = part->yspeed = 0;
    std::vector<std::pair<float, float>> before;
    for (int k = 0; k < 7; ++k) before.emplace_back(c->BodyParts[k]->x, c->BodyParts[k]->y);
    ClearRecorded();
    Frames(*c, 5);
    // 35 is seven part images in each of the 5 frames.
    EXPECT_EQ(RecordedOfKind(DrawKind::Image).size(), 35u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(c->BodyParts[k]->x, before[k].first) << k;
        EXPECT_EQ(c->BodyParts[k]->y, before[k].second) << k;
    }
}

// Health 0 counts as dead. The first Update sets ANIM_DEAD, plays death2 once and throws 26
// particles upward; three more frames add neither sound nor particles.
TEST_F(CharactersTest, DeathComesOnceWithItsSoundAndBlood) {
    auto goblin = Characters::Create(500, 500, 1, 0, 30, 50, 0);
    goblin->CollisionObject->Gravity = 0;
    goblin->Health = 0; // 0 counts as dead
    goblin->Update();
    EXPECT_EQ(goblin->Anim, ANIM_DEAD);
    EXPECT_EQ(Plays("death2"), 1);
    EXPECT_EQ(ParticleList.Count(), 26);
    for (auto p : ParticleList.Each()) {
        EXPECT_EQ(p->image, 3);
        EXPECT_LE(p->CollisionObject->yspeed, 0.001f); // into the upper half
    }
    Frames(*goblin, 3);
    EXPECT_EQ(Plays("death2"), 1);
    EXPECT_EQ(ParticleList.Count(), 26);
    // The corpse pose, mirrored when facing left.
    EXPECT_EQ(goblin->BodyPartCoordinates[HEAD][0], 23);
    // The corpse pose's angles are negated when facing left: 70 becomes -70.
    EXPECT_EQ(goblin->BodyPartAngle[TORSOBACK], 70);
    goblin->direction = DIR_LEFT;
    goblin->Update();
    EXPECT_EQ(goblin->BodyPartAngle[TORSOBACK], -70);
    EXPECT_EQ(goblin->BodyPartAngle[RIGHTFOOT], -120);
}

// On the ground the main body is removed in the very frame of death. The corpse then stays put,
// draws no health bar and draws its 7 images each frame: 70 over 10 frames.
TEST_F(CharactersTest, CorpseOnTheGroundLosesItsBodyAndIsStillThereAfter) {
    Floor(600);
    auto goblin = Characters::Create(500, 560, 1, 0, 30, 50, 0);
    Frames(*goblin, 20); // standing on the ground
    ASSERT_EQ(goblin->CollisionObject->OnGround, 1);
    goblin->Health = -5;
    goblin->Update();
    EXPECT_EQ(goblin->CollisionObject, nullptr); // in the very frame of death
    // The floor, the seven parts and the blood's bodies.
    EXPECT_EQ(CollisionObjectList.Count(), 8 + ParticleList.Count());
    const float x = goblin->x, y = goblin->y;
    ClearRecorded();
    Frames(*goblin, 10);
    EXPECT_EQ(goblin->x, x);
    EXPECT_EQ(goblin->y, y);
    EXPECT_TRUE(RecordedOfKind(DrawKind::Rect).empty()); // no health bar
    EXPECT_EQ(RecordedOfKind(DrawKind::Image).size(), 70u);
}

// In the air the corpse keeps its main body and falls with it. It loses the body only on landing,
// here more than 20 frames later and below y 800 above a floor at 900. The loop is capped at 300
// frames.
TEST_F(CharactersTest, CorpseInTheAirFallsWithItsBodyUntilItLands) {
    Floor(900);
    auto goblin = Characters::Create(500, 300, 1, 0, 30, 50, 0);
    goblin->Health = 0;
    goblin->Update();
    ASSERT_NE(goblin->CollisionObject, nullptr);
    int frames = 1;
    while (goblin->CollisionObject && frames < 300) {
        goblin->Update();
        ++frames;
    }
    EXPECT_EQ(goblin->CollisionObject, nullptr);
    EXPECT_GT(goblin->y, 800);
    EXPECT_GT(frames, 20);
}

// A fall hurts by its collision energy only above 3: a character of radius 30 landing on a line
// of bounce 0.5 gains a fifteenth of its truncated change of speed.
TEST_F(CharactersTest, ImpactsAbove3Hurt) {
    struct Case {
        float yspeed, energy;
    } cases[] = {{40.75f, 3}, {48.25f, 53 / 15.0f}};
    for (const auto& c : cases) {
        CharacterList.Clear();
        CollisionObjectList.Clear();
        Floor(600);
        // At y 540 with radius 30, the body's bottom is 30 above the floor at 600, so either speed
        // reaches the floor in the one Update.
        auto goblin = Characters::Create(500, 540, 1, 0, 30, 50, 0);
        // The mass is fixed so the random mass from Create (180 to 220) cannot vary the cases.
        goblin->CollisionObject->mass = 200;
        goblin->CollisionObject->yspeed = c.yspeed;
        goblin->Update();
        EXPECT_FLOAT_EQ(goblin->CollisionObject->LastCollisionEnergy, c.energy) << c.yspeed;
        EXPECT_FLOAT_EQ(goblin->Health, c.energy > 3 ? 50 - c.energy : 50) << c.yspeed;
    }
}

TEST_F(CharactersTest, FacingLeftDrawsMirroredSpritesAboutItsOwnX) {
    auto right = FloatingDruid(500, 500);
    auto left = FloatingDruid(1500, 500);
    left->direction = DIR_LEFT;
    for (int i = 0; i < 40; ++i) {
        // Clearing inside the loop keeps only the 40th frame's 14 draws: the right-facing druid's
        // seven, then the left-facing druid's seven.
        ClearRecorded();
        right->Update();
        left->Update();
    }
    const auto draws = RecordedOfKind(DrawKind::Image);
    ASSERT_EQ(draws.size(), 14u);
    for (int k = 0; k < 7; ++k) {
        const int set = k == HEAD ? right->HeadImage : 0;
        EXPECT_EQ(draws[k].image, CharacterIMG[set][k][DIR_RIGHT]) << k;
        EXPECT_EQ(draws[7 + k].image, CharacterIMG[set][k][DIR_LEFT]) << k;
        // Each offset from the druid's own x, 500 or 1500, is negated within a pixel.
        EXPECT_NEAR(draws[k].x - 500, -(draws[7 + k].x - 1500), 1) << k;
        EXPECT_NEAR(draws[k].y, draws[7 + k].y, 1) << k;
    }
    // The head sits 17 ahead of the figure's x: right of it facing right, left facing left.
    EXPECT_GT(draws[HEAD].x, 510);
    EXPECT_LT(draws[7 + HEAD].x, 1490);
}

// The phases 45 and -315 give identical coordinates, so the phase acts modulo 360.
TEST_F(CharactersTest, WalkingFeetAndSwingingHandsFollowTheFootPhase) {
    auto goblin = Characters::Create(500, 500, 1, 0, 30, 50, 0);
    struct Case {
        float phase;
        int rightFoot[2], leftFoot[2], rightHand[2], leftHand[2];
    } cases[] = {{0, {13, 13}, {-5, 16}, {5, 0}, {24, 5}},
                 {45, {10, 17}, {-2, 11}, {7, -1}, {21, 6}},
                 {-315, {10, 17}, {-2, 11}, {7, -1}, {21, 6}}};
    for (const auto& c : cases) {
        goblin->FootPosition = c.phase;
        goblin->Update();
        EXPECT_EQ(goblin->BodyPartCoordinates[RIGHTFOOT][0], c.rightFoot[0]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[RIGHTFOOT][1], c.rightFoot[1]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[LEFTFOOT][0], c.leftFoot[0]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[LEFTFOOT][1], c.leftFoot[1]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[RIGHTHAND][0], c.rightHand[0]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[RIGHTHAND][1], c.rightHand[1]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[LEFTHAND][0], c.leftHand[0]) << c.phase;
        EXPECT_EQ(goblin->BodyPartCoordinates[LEFTHAND][1], c.leftHand[1]) << c.phase;
    }
}

// Once its enemy is dead, the goblin clears Enemy and returns to Anim 0, but AnimState keeps its
// value of 12.
TEST_F(CharactersTest, EnemyOfADeadDruidDropsItsActionAndIdles) {
    auto druid = FloatingDruid(800, 500);
    auto goblin = Characters::Create(500, 500, 1, 0, 30, 50, 0);
    goblin->CollisionObject->Gravity = 0;
    goblin->Enemy = druid;
    goblin->Anim = 6;
    goblin->AnimState = 12;
    druid->Anim = ANIM_DEAD;
    goblin->Update();
    EXPECT_EQ(goblin->Enemy, nullptr);
    EXPECT_EQ(goblin->Anim, 0);
    EXPECT_EQ(goblin->AnimState, 12);
}

// With CameraX at 100, the 100-wide background bar starts at 500 - 100 - 50 = 350, centred on the
// goblin. The red bar's width of 50 equals the health of 50.
TEST_F(CharactersTest, HealthBarShowsTheHealthFromTheBarsCorner) {
    auto goblin = Characters::Create(500, 500, 1, 0, 30, 50, 0);
    goblin->CollisionObject->Gravity = 0;
    CameraX = 100;
    ClearRecorded();
    goblin->Update();
    const auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 350);
    EXPECT_EQ(rects[0].y, 400);
    EXPECT_EQ(rects[0].w, 100);
    EXPECT_EQ(rects[1].w, 50);
    EXPECT_EQ(rects[1].state.r, 255);
    EXPECT_EQ(rects[1].state.g, 0);
}

} // namespace
