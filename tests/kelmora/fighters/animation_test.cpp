// The pose animation: the keyframe state machine, footsteps, easing, lean and sway, and the
// melee swing and punch that land inside it.
#include <vector>

#include "fighter_fixture.h"

namespace {

// Fighters made by Still share kind_ until a test replaces it, as tests do when a case needs
// another size.
class AnimationTest : public FighterTest {
  protected:
    // A fighter standing on the floor whose sway is 0 (ID 0 at clock 0).
    std::shared_ptr<TCharacters> Still(int slot = 0, int dir = DIRRIGHT) {
        if (!kind_) kind_ = MakeKind();
        auto f = Place(MakeMember(kind_, MakeTeam(1, 2, 3), slot), 320, 0, dir);
        f->y = StandingY(*f);
        f->ID = 0;
        return f;
    }
    std::shared_ptr<CharacterTemplates> kind_;
};

TEST_F(AnimationTest, StateMachineAtItsThresholds) {
    const struct {
        int anim;
        float frame, xspeed;
        int dir, jumping;
        float size;
        int anim2;
        float frame2;
    } cases[] = {
        {ANIMRUN, 2, 3, 1, 0, 1, ANIMRUN, 2.25f},
        {ANIMRUN, 2, -3, -1, 0, 1, ANIMRUN, 2.25f},           // forward when facing left
        {ANIMRUN, 2, 3, 1, 0, 2, ANIMRUN, 2.125f},            // a big kind strides slower
        {ANIMRUN, 0.1f, -3, 1, 0, 1, ANIMRUN, RUNFRAMES - 1}, // backing away wraps
        {ANIMRUN, 7.9f, 3, 1, 0, 1, ANIMRUN, 0},              // past the last frame
        {ANIMRUN, 2, 1.01f, 1, 0, 1, ANIMRUN, 2 + 1.01f / 12},
        {ANIMRUN, 2, 1, 1, 0, 1, ANIMWALK, 2},
        {ANIMRUN, 2, 0.11f, 1, 0, 1, ANIMWALK, 2},
        {ANIMRUN, 2, 0.1f, 1, 0, 1, ANIMSTAND, 0}, // frame 2 is beyond the stand's one frame
        {ANIMWALK, 2, 0.6f, 1, 0, 1, ANIMWALK, 2.02f},
        {ANIMWALK, 2, -0.6f, 1, 0, 1, ANIMWALK, 1.98f},
        {ANIMWALK, 2, 1.01f, 1, 0, 1, ANIMRUN, 2},
        {ANIMWALK, 2, 0.1f, 1, 0, 1, ANIMSTAND, 0},
        {ANIMSTAND, 0, 0.2f, 1, 0, 1, ANIMSTAND, 0},
        {ANIMSTAND, 0, -0.21f, 1, 0, 1, ANIMWALK, 0},
        {ANIMJUMP, 2.5f, 0, 1, 1, 1, ANIMJUMP, 0.99f}, // held in the air
        {ANIMJUMP, 0.99f, 0, 1, 0, 1, ANIMJUMP, 1.09f},
        {ANIMJUMP, 3.85f, 0, 1, 0, 1, ANIMJUMP, 3.95f},
        {ANIMJUMP, 3.95f, 0, 1, 0, 1, ANIMRUN, 0}, // landed: back to the run
    };
    // Jumps: while Jumping is set the frame is held at 0.99; once down it climbs 0.1 a call, 0.99
    // to 1.09 and 3.85 to 3.95, and from 3.95 the fighter returns to a run at frame 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " frame " << c.frame << " speed "
                                        << c.xspeed << " size " << c.size);
        // Each case clears the fighter list and builds a kind of its own size, so no earlier
        // fighter is around.
        CharacterList.Clear();
        kind_ = MakeKind(c.size);
        auto f = Still(0, c.dir);
        f->Anim = c.anim;
        f->Frame = c.frame;
        f->xspeed = c.xspeed;
        f->Jumping = static_cast<Byte>(c.jumping);
        f->UpdateAnimation();
        EXPECT_EQ(f->Anim, c.anim2);
        EXPECT_NEAR(f->Frame, c.frame2, 1e-5);
    }
    // Strides follow the frame factor.
    const struct {
        int anim;
        float xspeed, factor, frame2;
    } scaled[] = {{ANIMRUN, 3, 2, 2.5f}, {ANIMWALK, 0.6f, 0.5f, 2.01f}};
    // The stride is multiplied by FPSfactor: a run at 3 with factor 2 moves 2 * 0.25 = 0.5, a walk
    // at 0.6 with factor 0.5 moves 0.01.
    for (const auto& c : scaled) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " factor " << c.factor);
        CharacterList.Clear();
        kind_ = MakeKind();
        auto f = Still();
        f->Anim = c.anim;
        f->Frame = 2;
        f->xspeed = c.xspeed;
        FPSfactor = c.factor;
        f->UpdateAnimation();
        EXPECT_NEAR(f->Frame, c.frame2, 1e-5);
    }
}

// Read each case as old frame to new. A forward run steps reaching 5 from below (4.9 to 5.15) and
// leaving 0 (0 to 0.25), but not from 5 to 5.25, from 0.1 to 0.35 or on a wrap from 7.9 to 0;
// running backward steps from 1.1 to 0.85. A walk steps crossing 3 (2.99 to 3.02) and leaving 0,
// not crossing 5.
TEST_F(AnimationTest, FootstepsOnTheFootfallFrames) {
    const struct {
        int anim;
        float frame, xspeed;
        int steps;
    } cases[] = {
        {ANIMRUN, 4.9f, 3, 1},  {ANIMRUN, 5, 3, 0},         {ANIMRUN, 0, 3, 1},
        {ANIMRUN, 0.1f, 3, 0},  {ANIMRUN, 7.9f, 3, 0},      {ANIMRUN, 0.2f, -3, 0},
        {ANIMRUN, 1.1f, -3, 1}, {ANIMWALK, 2.99f, 0.9f, 1}, {ANIMWALK, 4.99f, 0.9f, 0},
        {ANIMWALK, 0, 0.5f, 1}, {ANIMSTAND, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " frame " << c.frame);
        auto f = Still();
        f->Anim = c.anim;
        f->Frame = c.frame;
        f->xspeed = c.xspeed;
        ClearRecordedPlays();
        f->UpdateAnimation();
        EXPECT_EQ(Plays("walk"), c.steps);
        // The footstep is the only sound played, and at most once a call.
        EXPECT_EQ(static_cast<int>(RecordedPlays().size()), c.steps);
    }
    // A run wrapping from its last frame steps in the following frame and once more at frame 5.
    auto f = Still();
    f->Frame = 7.5f;
    f->xspeed = 3;
    std::vector<int> stepped;
    // From 7.5 at 0.25 a call: call 2 wraps to 0, call 3 leaves 0 and steps, and call 22 goes from
    // 4.75 to 5 and steps; calls up to 26 reach 6 without another.
    for (int call = 1; call <= 26; call++) {
        ClearRecordedPlays();
        f->xspeed = 3; // held, whatever the easing of anything else
        f->UpdateAnimation();
        if (Plays("walk") > 0) stepped.push_back(call);
    }
    EXPECT_EQ(stepped, (std::vector<int>{3, 22}));
}

// From all parts at 0, one call moves each part an eighth of the way to the stand keyframe, X
// mirrored by dir. The right upper arm and forearm are eased only with argument 0 to Still and no
// reload; otherwise they stay at 0.
TEST_F(AnimationTest, EasesTowardTheKeyframeMirroredWhenFacingLeft) {
    for (int dir : {DIRRIGHT, DIRLEFT}) {
        for (int slot : {0, 1}) {
            for (float reload : {0.0f, 5.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "dir " << dir << " slot " << slot << " reload " << reload);
                CharacterList.Clear();
                kind_ = MakeKind();
                GiveWeapon(*kind_, 1, "range", 5);
                auto f = Still(slot, dir);
                f->Anim = ANIMSTAND;
                f->Frame = 0;
                f->Reload = reload;
                f->Ammo = 0; // no punch
                f->BodyPartX.fill(0);
                f->BodyPartY.fill(0);
                f->UpdateAnimation();
                const auto& pose = kind_->Animation[ANIMSTAND][0];
                bool armEased = slot == 0 && reload == 0;
                for (int i = 0; i < BODYPARTAMOUNT; i++) {
                    bool eased = armEased || (i != RIGHTUPPERARM && i != RIGHTFOREARM);
                    EXPECT_FLOAT_EQ(f->BodyPartX[i], eased ? pose[i][0] * dir / 8 : 0) << i;
                    EXPECT_FLOAT_EQ(f->BodyPartY[i], eased ? pose[i][1] / 8 : 0) << i;
                }
            }
        }
    }
}

// The upper body shifts by a tenth of the collision speed, capped at 4 in the positive direction:
// 20 gives 2, 50 and 100 give 4, while -50 gives -5 and -100 gives -10. Legs and feet do not move.
TEST_F(AnimationTest, LeansTheUpperBodyAfterACollision) {
    const struct {
        float cx, cy, dx, dy;
    } cases[] = {{0, 20, 0, 2}, {0, 50, 0, 4},  {0, 100, 0, 4},   {0, -50, 0, -5},
                 {30, 0, 3, 0}, {100, 0, 4, 0}, {-100, 0, -10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << ", " << c.cy);
        auto f = Still();
        f->Anim = ANIMSTAND;
        // Starting on the pose leaves the lean as the only change between before and after.
        OnPose(*f);
        auto beforeX = f->BodyPartX, beforeY = f->BodyPartY;
        f->CollisionspeedX = c.cx;
        f->CollisionspeedY = c.cy;
        f->UpdateAnimation();
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            bool leg = i == LEFTUPPERLEG || i == LEFTLOWERLEG || i == LEFTFOOT ||
                       i == RIGHTUPPERLEG || i == RIGHTLOWERLEG || i == RIGHTFOOT;
            EXPECT_NEAR(f->BodyPartX[i] - beforeX[i], leg ? 0 : c.dx, 1e-4) << i;
            EXPECT_NEAR(f->BodyPartY[i] - beforeY[i], leg ? 0 : c.dy, 1e-4) << i;
        }
    }
}

// Neck and head move by the sway, times dir in X, while the left foot stays. The sway depends on
// ID and clock: ID 1 at 0 ms gives 0.1, ID 6 gives 0, ID 9 gives -0.2, ID 0 at 720 ms gives 0.2,
// size 2 doubles it, and 2880 ms repeats the 0 ms value.
TEST_F(AnimationTest, SwaysNeckAndHeadOncePerCallAndRagdollsFollowTheirWaist) {
    const struct {
        int id, now, dir;
        float size, sway;
    } cases[] = {{1, 0, DIRRIGHT, 1, 0.1f},   {1, 0, DIRLEFT, 1, 0.1f}, {1, 0, DIRRIGHT, 2, 0.2f},
                 {0, 720, DIRRIGHT, 1, 0.2f}, {6, 0, DIRRIGHT, 1, 0},   {9, 0, DIRRIGHT, 1, -0.2f},
                 {1, 2880, DIRRIGHT, 1, 0.1f}}; // one cycle takes 2880 ms
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " clock " << c.now);
        CharacterList.Clear();
        kind_ = MakeKind(c.size);
        auto f = Still(0, c.dir);
        f->ID = c.id;
        clock.now = c.now;
        // With ragdoll physics on, x and y follow the waist point, 106 and 56 here, since part i
        // is set to 100 + i and 50 + i.
        f->RagdollPhysics = 1;
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            f->BodyPartX[i] = 100.0f + i;
            f->BodyPartY[i] = 50.0f + i;
        }
        FPSfactor = 3; // the sway is not scaled
        f->UpdateAnimation();
        EXPECT_NEAR(f->BodyPartX[NECK], 112 + c.sway * c.dir, 1e-5);
        EXPECT_NEAR(f->BodyPartY[NECK], 62 + c.sway, 1e-5);
        EXPECT_NEAR(f->BodyPartX[HEAD], 105 + c.sway * c.dir, 1e-5);
        EXPECT_NEAR(f->BodyPartY[HEAD], 55 + c.sway, 1e-5);
        EXPECT_EQ(f->BodyPartX[LEFTFOOT], 104);
        EXPECT_EQ(f->x, 106); // the waist point
        EXPECT_EQ(f->y, 56);
    }
}

// Swordsman gives the kind a melee weapon of power 80 as weapon 1 and a ranged one as weapon 2;
// with the hand at (10, -14) beside the neck, the blade tip lies at x + 10, y - 34.
class StrikeTest : public AnimationTest {
  protected:
    // The attacker's hand straight in front of its neck: the blade's tip 20 pixels above it.
    std::shared_ptr<TCharacters> Swordsman(float reload) {
        kind_ = MakeKind();
        GiveWeapon(*kind_, 1, "melee", 1, 80);
        GiveWeapon(*kind_, 2, "range", 10, 6);
        auto f = Still(1);
        f->BodyPartX[NECK] = 0;
        f->BodyPartY[NECK] = -14;
        f->BodyPartX[RIGHTFOREARM] = 10;
        f->BodyPartY[RIGHTFOREARM] = -14;
        f->Reload = reload;
        f->Ammo = 1;
        return f;
    }
    std::shared_ptr<TCharacters> Target(float x, float y, std::shared_ptr<TTeams> team = nullptr) {
        // Targets go to another team unless one is passed, and have every part zeroed, so any
        // knockback reads directly as a part's position.
        auto c = Place(MakeMember(kind_, team ? team : MakeTeam(9, 9, 9)), x, y);
        for (int i = 0; i < BODYPARTAMOUNT; i++) c->BodyPartX[i] = c->BodyPartY[i] = 0;
        return c;
    }
};

// A 40-wide target is struck while the tip is less than 40 from its centre: 39.9 hits, 40 and -40
// miss. A hit stuns for 20, drops Reload from 100 to 35, spends the one ammo and takes 80 of 100
// health.
TEST_F(StrikeTest, MeleeReachEndsBelowTheTargetsWidth) {
    const struct {
        float dx;
        bool struck;
    } cases[] = {{0, true}, {39, true}, {39.9f, true}, {40, false}, {-40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        CharacterList.Clear();
        auto f = Swordsman(100);
        float tipX = f->x + 10, tipY = f->y - 34;
        auto t = Target(tipX + c.dx, tipY);
        ASSERT_EQ(t->w, 40);
        f->UpdateAnimation();
        EXPECT_EQ(t->Stun, c.struck ? 20 : 0);
        EXPECT_EQ(f->Reload, c.struck ? 35 : 100);
        EXPECT_EQ(f->Ammo, c.struck ? 0 : 1);
        EXPECT_EQ(t->Health, c.struck ? 20 : 100); // the blade's power of 80
        if (c.struck) {
            // Knocked a pixel forward and down (400 degrees), lower legs and feet stay.
            EXPECT_NEAR(t->BodyPartX[HEAD], std::cos(40 * M_PI / 180), 1e-5);
            EXPECT_NEAR(t->BodyPartY[HEAD], std::sin(40 * M_PI / 180), 1e-5);
            EXPECT_EQ(t->BodyPartX[LEFTFOOT], 0);
            EXPECT_EQ(t->BodyPartX[RIGHTLOWERLEG], 0);
            EXPECT_EQ(t->BodyPartX[NECK], 0); // the neck is not pushed
        }
    }
}

// The swing strikes while Reload is above 35 (130 and 36 hit, 35 does not), and a hit sets Reload
// to 35, so the next call no longer strikes. Within the window it hits everyone in reach: the
// other team's fighter, the teammate and the one at zero health.
TEST_F(StrikeTest, ASwingStrikesEveryoneInReachOnlyWhileItsWindowIsOpen) {
    const struct {
        float reload;
        int struck;
    } cases[] = {{130, 3}, {36, 3}, {35, 0}, {10, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reload);
        CharacterList.Clear();
        auto f = Swordsman(c.reload);
        auto mate = f->TempCharacter->Team;
        float tipX = f->x + 10, tipY = f->y - 34;
        auto a = Target(tipX + 5, tipY);
        auto b = Target(tipX - 5, tipY, mate); // a teammate
        auto dead = Target(tipX, tipY + 5);
        dead->Health = 0;
        f->UpdateAnimation();
        int struck = (a->Stun == 20) + (b->Stun == 20) + (dead->Stun == 20);
        EXPECT_EQ(struck, c.struck);
    }
    // A ranged weapon in hand never strikes.
    CharacterList.Clear();
    auto f = Swordsman(100);
    // Switching the held weapon to the ranged one turns the same swing into nothing.
    f->TempCharacter->Weapon = 2;
    auto t = Target(f->x + 10, f->y - 34);
    f->UpdateAnimation();
    EXPECT_EQ(t->Stun, 0);
}

// A punch needs ammo and Reload below 15 (14.9 lands, 15 does not). It lands only on the first
// fighter in reach, though the second, 2 pixels further, is also within its width; it stuns for
// 70, takes the kind's power of 10 from health, plays blunt once, sets Reload to 0 and spends one
// ammo.
TEST_F(StrikeTest, APunchLandsInItsLastFifteenUnitsOnTheFirstInReach) {
    const struct {
        float reload;
        int ammo;
        bool lands;
    } cases[] = {{20, 1, false}, {15, 1, false}, {14.9f, 1, true}, {1, 2, true}, {5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reload);
        CharacterList.Clear();
        ClearRecordedPlays();
        kind_ = MakeKind();
        auto f = Still(0);
        f->Anim = ANIMSTAND;
        OnPose(*f);
        f->Reload = c.reload;
        f->Ammo = static_cast<Byte>(c.ammo);
        float reach = 20 * 0.9f; // upper arm and forearm of a size-1 kind
        float fistY = f->BodyPartY[NECK];
        // Both targets sit at the fist's height, the first exactly at its reach.
        auto first = Target(f->x + reach, f->y + fistY);
        auto second = Target(f->x + reach + 2, f->y + fistY);
        float handX = f->BodyPartX[RIGHTFOREARM];
        f->UpdateAnimation();
        EXPECT_EQ(first->Stun, c.lands ? 70 : 0);
        EXPECT_EQ(first->Health, c.lands ? 90 : 100); // the kind's power of 10
        EXPECT_EQ(second->Stun, 0);
        EXPECT_EQ(Plays("blunt"), c.lands ? 1 : 0);
        EXPECT_EQ(f->Reload, c.lands ? 0 : c.reload);
        EXPECT_EQ(f->Ammo, c.lands ? c.ammo - 1 : c.ammo);
        if (c.lands) {
            EXPECT_NEAR(first->BodyPartX[HEAD], 1, 1e-5); // straight forward
        }
        // With ammo the fist moves forward even when the punch does not land.
        if (c.ammo > 0) {
            EXPECT_GT(f->BodyPartX[RIGHTFOREARM], handX); // the fist is thrust forward
        }
    }
    // The fist reaches nine tenths of the arm, 18 pixels: a fighter whose centre lies just
    // under its width beyond that is struck, one at its width is not.
    for (float dx : {39.5f, 40.0f}) {
        CharacterList.Clear();
        kind_ = MakeKind();
        auto f = Still(0);
        f->Anim = ANIMSTAND;
        OnPose(*f);
        f->Reload = 10;
        f->Ammo = 1;
        auto t = Target(f->x + 18 + dx, f->y + f->BodyPartY[NECK]);
        f->UpdateAnimation();
        EXPECT_EQ(t->Stun, dx < 40 ? 70 : 0) << dx;
    }
}

} // namespace
