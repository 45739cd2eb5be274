// Fighter creation at the spawn points, the frame road (idling, impacts) and removal.
#include <set>

#include "fighter_fixture.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/ragdoll.h"
#include "kelmora/world/map_layers.h"
#include "platform/random.h"

namespace {

class CharactersTest : public FighterTest {
  protected:
    void AddSpawn(int x, int y) {
        auto point = std::make_shared<tSpawnPoints>();
        point->x = x;
        point->y = y;
        SpawnPointList.AddLast(point);
    }
};

TEST_F(CharactersTest, CreateTakesTheSmallestFreeID) {
    auto member = MakeMember(MakeKind(), MakeTeam(1, 2, 3));
    auto a = TCharacters::Create(0, member);
    auto b = TCharacters::Create(0, member);
    auto c = TCharacters::Create(1, member);
    EXPECT_EQ(a->ID, 1);
    EXPECT_EQ(b->ID, 2);
    EXPECT_EQ(c->ID, 3);
    b->Remove();
    EXPECT_EQ(TCharacters::Create(0, member)->ID, 2);
    EXPECT_EQ(TCharacters::Create(0, member)->ID, 4);
    EXPECT_EQ(CharacterList.Count(), 4);
}

TEST_F(CharactersTest, CreateStartsAtAHalfsSpawnPointInTheStartPose) {
    MapWidth = 300; // the sides split at x 4800
    AddSpawn(4799, 500);
    AddSpawn(1000, 700);
    AddSpawn(4800, 900);
    auto member = MakeMember(MakeKind(), MakeTeam(1, 2, 3));
    std::set<int> leftYs, rightYs;
    for (int i = 0; i < 60; i++) {
        auto left = TCharacters::Create(0, member);
        auto right = TCharacters::Create(1, member);
        leftYs.insert(static_cast<int>(left->y));
        rightYs.insert(static_cast<int>(right->y));
        float leftX = left->y == 500 ? 4799 : 1000;
        EXPECT_LE(std::abs(left->x - leftX), 50);
        EXPECT_LE(std::abs(right->x - 4800), 50);
        EXPECT_EQ(right->y, 900);
        // Body points are offsets from the box centre, whatever the spawn point.
        const auto& pose = member->CharacterTemplate->Animation[ANIMRUN][0];
        for (int p = 0; p < BODYPARTAMOUNT; p++) {
            EXPECT_EQ(left->BodyPartX[p], pose[p][0]) << p;
            EXPECT_EQ(left->BodyPartY[p], pose[p][1]) << p;
            EXPECT_EQ(left->BodyPartOldX[p], left->BodyPartX[p]);
            EXPECT_EQ(left->BodyPartOldY[p], left->BodyPartY[p]);
        }
        left->Remove();
        right->Remove();
    }
    EXPECT_EQ(leftYs, (std::set<int>{500, 700}));
    EXPECT_EQ(rightYs, (std::set<int>{900}));
}

TEST_F(CharactersTest, CreateDrawsSpawnOffsetAndFacingInOrder) {
    MapWidth = 300;
    AddSpawn(100, 300);
    AddSpawn(200, 400);
    auto member = MakeMember(MakeKind(), MakeTeam(1, 2, 3));
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SeedRnd(seed);
        int n = Rand(1, 2);
        int dx = Rand(-50, 50);
        int dir = Rand(1, 2) == 1 ? DIRLEFT : DIRRIGHT;
        SeedRnd(seed);
        auto f = TCharacters::Create(0, member);
        EXPECT_EQ(f->x, (n == 1 ? 100 : 200) + dx) << seed;
        EXPECT_EQ(f->y, n == 1 ? 300 : 400) << seed;
        EXPECT_EQ(f->Dir, dir) << seed;
    }
    // A side with no spawn point still draws its number, then only the facing.
    SeedRnd(9);
    Rand(1, 0);
    int dir = Rand(1, 2) == 1 ? DIRLEFT : DIRRIGHT;
    SeedRnd(9);
    auto lost = TCharacters::Create(1, member);
    EXPECT_EQ(lost->x, 0);
    EXPECT_EQ(lost->y, 0);
    EXPECT_EQ(lost->Dir, dir);
}

TEST_F(CharactersTest, CreateSizesTheBoxInSinglePrecision) {
    const struct {
        float size;
        int half, full;
    } cases[] = {{1, 20, 40}, {1.3f, 26, 52}, {0.8f, 16, 32}, {2, 40, 80}};
    for (const auto& c : cases) {
        auto kind = MakeKind(c.size);
        kind->Health = 75;
        auto f = TCharacters::Create(0, MakeMember(kind, nullptr));
        EXPECT_EQ(f->w2, c.half) << c.size;
        EXPECT_EQ(f->h2, c.half) << c.size;
        EXPECT_EQ(f->w, c.full) << c.size;
        EXPECT_EQ(f->h, c.full) << c.size;
        EXPECT_EQ(f->Health, 75);
        EXPECT_EQ(f->Anim, ANIMRUN);
        ASSERT_TRUE(f->PathBank);
        EXPECT_TRUE(f->PathBank->bytes.empty());
    }
}

TEST_F(CharactersTest, ImpactsSoundHurtShakeAndStun) {
    const struct {
        float impact;
        int walks, blunts;
        float walkVolume, health, shake, stun;
    } cases[] = {
        {4, 0, 0, 0, 100, 0, 0},  {4.5f, 1, 0, 0.45f, 100, 0, 0},
        {10, 1, 0, 1, 100, 0, 0}, {10.5f, 1, 1, 1, 89.5f, 10.5f, 0},
        {11, 1, 1, 1, 89, 11, 0}, {12, 1, 1, 1, 88, 12, 200},
    };
    auto member = MakeMember(MakeKind(), MakeTeam(1, 2, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impact);
        CharacterList.Clear();
        ClearRecordedPlays();
        CameraShake = 0;
        auto f = Place(member, 640, 0);
        f->y = StandingY(*f);
        CameraX = f->x - 640;
        CameraY = f->y - 400; // on the screen centre: heard at 0.6 of its volume
        f->CollisionspeedY = c.impact;
        f->Update();
        EXPECT_EQ(Plays("walk"), c.walks);
        EXPECT_EQ(Plays("blunt"), c.blunts);
        for (const auto& p : RecordedPlays())
            EXPECT_FLOAT_EQ(p.volume, 0.6f * (p.path.rfind("walk", 0) == 0 ? c.walkVolume : 1));
        EXPECT_FLOAT_EQ(f->Health, c.health);
        EXPECT_FLOAT_EQ(CameraShake, c.shake);
        EXPECT_FLOAT_EQ(f->Stun, c.stun);
        EXPECT_EQ(f->CollisionspeedY, 0); // the move of this frame stood on the floor
    }
    // Impact damage can take a fighter below 0.
    CharacterList.Clear();
    auto f = Place(member, 640, 0);
    f->Health = 5;
    f->CollisionspeedY = 30;
    f->Update();
    EXPECT_FLOAT_EQ(f->Health, -25);
}

TEST_F(CharactersTest, IdleFightersRefillAmmoAndForgetTheirTurn) {
    auto kind = MakeKind();
    GiveWeapon(*kind, 1, "range", 10);
    GiveWeapon(*kind, 2, "melee", 1);
    const struct {
        int slot;
        int ammo;
    } cases[] = {{0, 1}, {1, 10}, {2, 1}, {3, 1}}; // slot 3 is empty: bare hands
    for (const auto& c : cases) {
        auto f = Place(MakeMember(kind, MakeTeam(1, 2, 3), c.slot), 300, 0);
        f->y = StandingY(*f);
        f->Reload = 50;
        f->Ammo = 0;
        f->xspeed = 5;
        f->PathStatus = f->PathLength = 3;
        f->AIMode = 2;
        f->Enemy = f;
        f->Update();
        EXPECT_EQ(f->Ammo, c.ammo) << c.slot;
        EXPECT_EQ(f->Reload, 0);
        EXPECT_EQ(f->PathStatus, 0);
        EXPECT_EQ(f->PathLength, 0);
        EXPECT_EQ(f->AIMode, 0);
        EXPECT_FALSE(f->Enemy);
        EXPECT_FLOAT_EQ(f->xspeed, 4); // coasting: a fifth of the gap per frame unit
    }
}

TEST_F(CharactersTest, TheActingFightersTimersRunDownToZero) {
    auto f = Place(MakeMember(MakeKind(), MakeTeam(1, 2, 3)), 300, 0);
    f->y = StandingY(*f);
    SelectedCharacter = f; // the computer's: its control is someone else's
    f->Reload = 2.5f;
    f->Ammo = 0;
    f->ModeTimer = 3;
    f->Stun = 1;
    FPSfactor = 2;
    f->Update();
    EXPECT_FLOAT_EQ(f->Reload, 0.5f);
    EXPECT_EQ(f->Ammo, 0); // only idle fighters refill
    EXPECT_FLOAT_EQ(f->ModeTimer, 1);
    EXPECT_FLOAT_EQ(f->Stun, 0);
    f->Update();
    EXPECT_FLOAT_EQ(f->Reload, 0);
    EXPECT_FLOAT_EQ(f->ModeTimer, 0);
}

TEST_F(CharactersTest, RemoveLeavesTheListAndEveryTeamSlot) {
    auto team = MakeTeam(1, 2, 3), other = MakeTeam(4, 5, 6);
    auto kind = MakeKind();
    auto f = TCharacters::Create(0, MakeMember(kind, team));
    auto keep = TCharacters::Create(0, MakeMember(kind, team));
    team->Characters[0] = f;
    team->Characters[7] = f;
    team->Characters[1] = keep;
    other->Characters[3] = f;
    f->Remove();
    EXPECT_EQ(CharacterList.Count(), 1);
    EXPECT_EQ(CharacterList.First(), keep);
    EXPECT_FALSE(team->Characters[0]);
    EXPECT_FALSE(team->Characters[7]);
    EXPECT_FALSE(other->Characters[3]);
    EXPECT_EQ(team->Characters[1], keep);
    // One that no team holds only leaves the list, even while the list is walked.
    for (auto g : CharacterList.Each()) g->Remove();
    EXPECT_TRUE(CharacterList.Empty());
}

TEST_F(CharactersTest, UpdateAllMovesAndDrawsEveryFighter) {
    auto kind = MakeKind();
    auto team = MakeTeam(10, 20, 30);
    auto a = Place(MakeMember(kind, team, 0, "Ada"), 300, 100);
    auto b = Place(MakeMember(kind, team, 0, "Bo"), 600, 100);
    TCharacters::UpdateAll(); // nothing underfoot: the fall starts
    ClearRecorded();
    TCharacters::UpdateAll();
    EXPECT_GT(a->y, 100);
    EXPECT_GT(b->y, 100);
    auto texts = RecordedOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Ada");
    EXPECT_EQ(texts[1].text, "Bo");
}

} // namespace

namespace {

TEST_F(CharactersTest, AFighterStandingUpInsideTheFloorIsPutOnIt) {
    // The waist sank into the floor row (y 640 to 671); the lift of 25 leaves the box in it.
    auto member = MakeMember(MakeKind(), MakeTeam(1, 2, 3));
    auto f = Place(member, 300, 660);
    SetRagDollPhysics(*f, 1);
    f->Update();
    EXPECT_EQ(f->RagdollPhysics, 0);
    EXPECT_EQ(f->y, 620);
    EXPECT_FALSE(f->InSolidCell());
    // A body that still lies as a ragdoll stays where its waist is.
    auto dead = Place(member, 400, 660);
    SetRagDollPhysics(*dead, 1);
    dead->Health = 0;
    dead->Update();
    EXPECT_EQ(dead->x, 400);
    EXPECT_EQ(dead->y, 660);
}

TEST_F(CharactersTest, AFighterKilledByAnImpactLiesStillAsARagdoll) {
    auto f = Place(MakeMember(MakeKind(), MakeTeam(1, 2, 3)), 640, 0);
    f->y = StandingY(*f);
    CameraX = f->x - 640;
    CameraY = f->y - 400;
    f->Health = 5;
    f->CollisionspeedY = 10.5f; // hurts without stunning
    f->Update();
    EXPECT_FLOAT_EQ(f->Health, -5.5f);
    EXPECT_EQ(f->Stun, 0);
    EXPECT_EQ(f->ModeTimer, 0);
    f->Update(); // turns into a ragdoll, whose step does not run
    ASSERT_EQ(f->RagdollPhysics, 1);
    auto x = f->BodyPartX, y = f->BodyPartY;
    ASSERT_EQ(f->ID, 1); // its sway would move neck and head by 0.1 a call
    for (int i = 0; i < 50; i++) f->Update();
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        // An idle ragdoll is not animated at all: not even neck and head sway.
        EXPECT_EQ(f->BodyPartX[i], x[i]) << i;
        EXPECT_EQ(f->BodyPartY[i], y[i]) << i;
    }
    EXPECT_EQ(f->x, f->BodyPartX[WAIST]);
    // A later killing blow's fall time alone runs the ragdoll step: the body sinks.
    f->ModeTimer = 5;
    f->Update();
    EXPECT_GT(f->BodyPartY[HEAD], y[HEAD]);
}

} // namespace
