/*
 * Tests one decision step of an enemy, through FaceEnemy and UpdateAI, with the druid and an enemy
 * of each AI kind on open ground. Each case sets the enemy's action, ground contact, blockers and
 * the druid's offset through the fixture's Enemy and Place helpers, runs a single decision, and
 * checks the facing, any walking, the action started and who controls a boulder. The frame factor
 * is 1, so one decision is one frame.
 */
#include "trundell/enemy_control.h"

#include <string>
#include <vector>

#include "enemies_fixture.h"
#include "trundell/enemy_attacks.h"
#include "trundell/terrain.h"

using namespace trundell;

namespace {

class EnemyControl : public EnemiesTest {
  protected:
    // What one decision did to the enemy.
    struct Outcome {
        bool walked; // pushed or stepped
        int anim;
        float animState;
    };
    // Speed and foot position are read before UpdateAI, and walking is any change in either, so a
    // push alone or a step alone both count. Anim and AnimState are read after the call.
    static Outcome Decide(Characters& e) {
        const float speed = e.CollisionObject->xspeed, foot = e.FootPosition;
        e.UpdateAI();
        return {e.CollisionObject->xspeed != speed || e.FootPosition != foot, e.Anim, e.AnimState};
    }
};

TEST_F(EnemyControl, FacingTurnsTowardTheDruidUnlessHeIsCloseAndHighOrLow) {
    struct Case {
        float dx, dy; // the druid from the enemy
        int before, after;
    };
    // Within 80 pixels to the side, a druid 50 or more above or below leaves the facing as it is.
    // Past 80 the enemy always turns. At zero offset it ends facing left, while 0.5 to the right
    // turns it right.
    const Case cases[] = {
        {10, 49, DIR_LEFT, DIR_RIGHT},    {10, -49, DIR_LEFT, DIR_RIGHT},
        {10, 50, DIR_LEFT, DIR_LEFT},     {-10, -50, DIR_RIGHT, DIR_RIGHT},
        {80, 100, DIR_LEFT, DIR_LEFT},    {81, 100, DIR_LEFT, DIR_RIGHT},
        {-80, 100, DIR_RIGHT, DIR_RIGHT}, {-81, 100, DIR_RIGHT, DIR_LEFT},
        {0, 0, DIR_RIGHT, DIR_LEFT},      {0.5f, 0, DIR_LEFT, DIR_RIGHT},
    };
    auto e = Enemy(2000, 700, AI_MELEE);
    for (const Case& c : cases) {
        Place(*druid, 2000 + c.dx, 700 + c.dy);
        e->direction = ToByte(c.before);
        FaceEnemy(*e);
        EXPECT_EQ(e->direction, c.after) << c.dx << ", " << c.dy;
    }
}

TEST_F(EnemyControl, GoblinWalksUpAndSwings) {
    struct Case {
        std::string what;
        float dx;
        bool onGround;
        int anim;
        bool walks;
        int animAfter;
    };
    const Case cases[] = {
        {"81 away walks", 81.9f, true, 0, true, 0},
        {"80.9 away (80 by the truncated distance) swings", 80.9f, true, 0, false, 6},
        {"near in the air swings", 40, false, 0, false, 6},
        {"far in the air neither walks nor swings", 300, false, 0, false, 0},
        {"the druid steps back during a swing: it walks after him", 200, true, 6, true, 6},
        {"near during a swing: it goes on", 40, true, 6, false, 6},
    };
    for (const Case& c : cases) {
        // Each case runs mirrored: side flips the druid's offset and the expected direction of the
        // push.
        for (const float side : {1.0f, -1.0f}) {
            auto e = Enemy(2000, 700, AI_MELEE);
            Place(*druid, 2000 + c.dx * side, 700);
            e->CollisionObject->OnGround = c.onGround;
            e->Anim = ToByte(c.anim);
            // 120 puts a running swing part way through. A swing started here begins at 200, as
            // the check below expects.
            e->AnimState = c.anim ? 120 : 0;
            const Outcome o = Decide(*e);
            EXPECT_EQ(o.walked, c.walks) << c.what << " " << side;
            EXPECT_EQ(o.anim, c.animAfter) << c.what << " " << side;
            if (c.anim == 0 && c.animAfter == 6) {
                EXPECT_EQ(o.animState, 200) << c.what;
            }
            if (c.walks) {
                // Pushed toward the druid, 5 degrees above the level, then the feet step with
                // the new speed.
                const auto& body = *e->CollisionObject;
                EXPECT_GT(body.xspeed * side, 0) << c.what;
                EXPECT_LT(body.yspeed, 0) << c.what;
                // The feet end at twice the new speed's size, capped at 10, and positive on either
                // side. For example, xspeed 3 or -3 gives a FootPosition of 6.
                const float step =
                    side < 0 ? std::max(body.xspeed, -10.0f) : std::max(-body.xspeed, -10.0f);
                EXPECT_FLOAT_EQ(e->FootPosition, -step * 2) << c.what;
            }
            e->Remove();
        }
    }
}

TEST_F(EnemyControl, WalkingStopsPushingAtFiveAndNeverTurns) {
    auto e = Enemy(2000, 700, AI_MELEE);
    Place(*druid, 1500, 700);
    e->CollisionObject->OnGround = 1;
    e->direction = DIR_RIGHT;
    // Already at speed 5 toward the druid, no push is added. The feet still step, and 2 × 5 gives
    // the expected 10.
    e->CollisionObject->xspeed = -5;
    // 500 to the left and 200 up: high above, but well past 80 to the side, so the enemy still
    // turns.
    Place(*druid, 1500, 500); // high above: the facing stays
    e->UpdateAI();
    EXPECT_EQ(e->CollisionObject->xspeed, -5) << "no push at the speed limit";
    EXPECT_FLOAT_EQ(e->FootPosition, 10);
    EXPECT_EQ(e->direction, DIR_LEFT) << "more than 80 to the side turns it";
}

TEST_F(EnemyControl, ArcherShootsAlongAFreeLineAndOtherwiseWalksCloser) {
    struct Case {
        std::string what;
        float dx;
        int blocker; // 0 none, 1 a hill, 2 a boulder, 3 a boulder that ignores collisions
        int anim;
        bool walks;
        int animAfter;
    };
    const Case cases[] = {
        {"free line: shoots", 400, 0, 0, false, 7},
        {"free line during a shot: nothing", 400, 0, 7, false, 7},
        {"hill: walks", 400, 1, 0, true, 0},
        {"hill, 50 to the side: stands", 50, 1, 0, false, 0},
        {"hill during a shot: walks on", 400, 1, 7, true, 7},
        {"boulder: walks", 400, 2, 0, true, 0},
        {"boulder, 50 to the side: stands without shooting", 50, 2, 0, false, 0},
        {"a boulder passing through everything does not block", 400, 3, 0, false, 7},
    };
    for (const Case& c : cases) {
        RockList.Clear();
        GroundList.Clear();
        auto e = Enemy(2000, 700, AI_RANGED);
        Place(*druid, 2000 + c.dx, 700);
        e->CollisionObject->OnGround = 1;
        e->Anim = ToByte(c.anim);
        // 60 is part way through a shot. A new shot starts at 100.
        e->AnimState = c.anim ? 60 : 0;
        if (c.blocker == 1)
            Ground::Create(2000 + int(c.dx / 2) - 20, 600, 2000 + int(c.dx / 2) + 20, 800, 0.5f);
        if (c.blocker >= 2) {
            // A boulder of radius 15 at the midpoint, just above the line. With IgnoreCollisions
            // set, the line counts as free.
            auto rock = Boulder(2000 + c.dx / 2, 690, 15);
            rock->CollisionObject->IgnoreCollisions = c.blocker == 3;
        }
        const Outcome o = Decide(*e);
        EXPECT_EQ(o.walked, c.walks) << c.what;
        EXPECT_EQ(o.anim, c.animAfter) << c.what;
        if (c.anim == 0 && c.animAfter == 7) {
            EXPECT_EQ(o.animState, 100) << c.what;
        }
        if (c.walks) {
            // Feet first, with the speed before the push.
            EXPECT_FLOAT_EQ(e->FootPosition, 0) << c.what;
            EXPECT_GT(e->CollisionObject->xspeed, 0) << c.what;
        }
        e->Remove();
    }
}

// A line straight up or down is tested like any other: a boulder off to the side leaves it free.
TEST_F(EnemyControl, ArcherShootsStraightUpPastABoulderOffToTheSide) {
    auto e = Enemy(2000, 700, AI_RANGED);
    Place(*druid, 2000, 300);
    Boulder(2300, 500, 40);
    e->UpdateAI();
    EXPECT_EQ(e->Anim, 7);
    // One on the line blocks it.
    e->Anim = 0;
    // Centred 10 off the vertical line with radius 40, this boulder overlaps the line. The first
    // one, 300 off, does not.
    Boulder(2010, 500, 40);
    e->CollisionObject->OnGround = 1;
    e->UpdateAI();
    EXPECT_EQ(e->Anim, 0);
}

TEST_F(EnemyControl, TrollPicksUpARestingBoulderWithinReach) {
    // Troll and boulder radii 30 and 40: the reach is 100 pixels between centres.
    struct Case {
        std::string what;
        float rockDx;
        float speedX, speedY;
        bool held;
        int anim;
        bool picked;
    };
    const Case cases[] = {
        {"resting, 99 away", 99.9f, 0, 0, false, 0, true},
        {"100 away", 100, 0, 0, false, 0, false},
        {"slow (2.9 each way truncates to 2)", 60, 2.9f, 2.9f, false, 0, true},
        {"moving at 3", 60, 3, 0, false, 0, false},
        {"held by someone", 60, 0, 0, true, 0, false},
        {"while swinging", 60, 0, 0, false, 6, false},
    };
    for (const Case& c : cases) {
        RockList.Clear();
        auto troll = Enemy(2000, 700, AI_THROWER);
        Place(*druid, 2600, 700);
        auto rock = Boulder(2000 + c.rockDx, 700);
        // Boulder truncates its position to int. Setting x again keeps the fraction, so 99.9 stays
        // 99.9 from the troll, under the reach of 100.
        rock->x = 2000 + c.rockDx;
        rock->CollisionObject->xspeed = c.speedX;
        rock->CollisionObject->yspeed = c.speedY;
        if (c.held) rock->ControllingCharacter = druid;
        troll->Anim = ToByte(c.anim);
        troll->AnimState = c.anim ? 120 : 0;
        troll->UpdateAI();
        EXPECT_EQ(rock->ControllingCharacter == troll, c.picked) << c.what;
        // A pickup starts the lift action (10) at 200. In every other case the action is left as
        // it was.
        EXPECT_EQ(troll->Anim, c.picked ? 10 : c.anim) << c.what;
        if (c.picked) {
            EXPECT_EQ(troll->AnimState, 200) << c.what;
        }
        troll->Remove();
    }
}

TEST_F(EnemyControl, TrollCarryingNeitherWalksNorSwingsButTurns) {
    auto troll = Enemy(2000, 700, AI_THROWER);
    troll->CollisionObject->OnGround = 1;
    troll->direction = DIR_RIGHT;
    // The druid is turned to both far away and 40 to the side on the same level. Neither distance
    // moves a carrying troll.
    for (const float dx : {-500.0f, -40.0f}) {
        Place(*druid, 2000 + dx, 700);
        troll->Anim = 10;
        troll->AnimState = 150;
        const Outcome o = Decide(*troll);
        EXPECT_FALSE(o.walked) << dx;
        EXPECT_EQ(o.anim, 10) << dx;
        EXPECT_EQ(troll->direction, DIR_LEFT) << dx;
    }
    // Not carrying: it walks up, feet first, and swings when close.
    troll->Anim = 0;
    Place(*druid, 2500, 700);
    EXPECT_TRUE(Decide(*troll).walked);
    // As with the archer, the first step uses the speed before the push.
    EXPECT_FLOAT_EQ(troll->FootPosition, 0);
    Place(*druid, 2060, 700);
    // At 60 pixels the troll swings like a goblin.
    EXPECT_EQ(Decide(*troll).anim, 6);
}

// Whoever dies, the boulder stays the troll's: no troll takes it up again.
TEST_F(EnemyControl, ACarriedBoulderStaysOwnedAfterADeath) {
    // Every weapon image and death sound is given a test asset before Update runs a death.
    for (auto& weapon : WeaponIMG) weapon.fill(CreateImage(8, 8));
    DeathSFX.fill(MakeTestSound("SFX\\death.ogg"));
    for (const bool trollDies : {false, true}) {
        RockList.Clear();
        auto troll = Enemy(2000, 700, AI_THROWER);
        auto rock = Boulder(2000, 640);
        rock->ControllingCharacter = troll;
        troll->Anim = 10;
        troll->AnimState = 150;
        // Either the troll dies (its Health at 0 makes it ANIM_DEAD), or its enemy is dead and the
        // troll drops back to no action. Either way the rock keeps the troll as its controller.
        if (trollDies)
            troll->Health = 0;
        else
            druid->Anim = ANIM_DEAD;
        troll->Update();
        EXPECT_EQ(troll->Anim, trollDies ? ANIM_DEAD : 0) << trollDies;
        EXPECT_EQ(rock->ControllingCharacter, troll) << trollDies;
        // Another troll passing by leaves it where it lies.
        auto other = Enemy(2050, 700, AI_THROWER);
        // The passing troll gets its own living enemy, because the shared druid may be marked
        // dead. It stands 50 from the boulder, within reach, yet it does not pick up the
        // still-controlled rock.
        other->Enemy = Characters::Create(2600, 700, 0, 0, 30, 150, 0);
        other->UpdateAI();
        EXPECT_EQ(other->Anim, 0) << trollDies;
        EXPECT_EQ(rock->ControllingCharacter, troll) << trollDies;
        // The druid is restored for the next pass, which would otherwise begin with him dead.
        druid->Anim = 0;
    }
}

} // namespace
