#include "combat_fixture.h"
#include "kelmora/fighters/teams.h"

namespace {

class ProjectileHitsTest : public CombatTest {
  protected:
    // A bullet flying right at head height (y offset -20 from a fighter at y 400) from x.
    std::shared_ptr<TParticles> Bullet(float x, float y, std::shared_ptr<TTeams> team,
                                       float power = 6, Byte explosion = 0) {
        auto p = TParticles::Create(x, y, 15, 0, BULLETPARTICLE, power);
        p->GravityEffect = 0;
        p->Team = std::move(team);
        p->Explosion = explosion;
        return p;
    }
    std::shared_ptr<TTeams> red = std::make_shared<TTeams>(), blue = std::make_shared<TTeams>();
};

TEST_F(ProjectileHitsTest, TeamsDecideWhoIsHit) {
    struct Case {
        const char* what;
        int shooterTeam; // 0 none, 1 red, 2 blue
        int firstTeam, secondTeam;
        int hit; // 0 none, 1 first fighter, 2 second
    } cases[] = {
        {"red passes red and hits blue", 1, 1, 2, 2},
        {"red hits the first blue", 1, 2, 2, 1},
        {"blue passes both blues", 2, 2, 2, 0},
        {"no team hits the first", 0, 1, 1, 1},
    };
    for (const Case& k : cases) {
        CharacterList.Clear();
        ParticleList.Clear();
        auto team = [&](int t) { return t == 1 ? red : t == 2 ? blue : nullptr; };
        auto first = Fighter(500, 400, team(k.firstTeam));
        auto second = Fighter(605, 400, team(k.secondTeam));
        auto p = Bullet(480, 380, team(k.shooterTeam));
        for (int i = 0; i < 12; i++) TParticles::UpdateAll();
        EXPECT_EQ(first->Health < 100, k.hit == 1) << k.what;
        EXPECT_EQ(second->Health < 100, k.hit == 2) << k.what;
        bool listed = false;
        for (auto q : ParticleList.Each()) listed |= q == p;
        EXPECT_EQ(listed, k.hit == 0) << k.what;
    }
}

TEST_F(ProjectileHitsTest, HitPushesDamagesAndStunsByPart) {
    struct Case {
        const char* what;
        float y;  // bullet height as an offset from the fighter
        int part; // the bone crossed
        float stun;
    } cases[] = {
        {"head", -20, HEAD, 60},
        {"arms", -10, LEFTUPPERARM, 0},
        {"waist", -3, WAIST, 0},
        {"shins", 14, LEFTLOWERLEG, 60},
    };
    for (const Case& k : cases) {
        CharacterList.Clear();
        ParticleList.Clear();
        ClearRecordedPlays();
        auto c = Fighter(500, 400);
        auto p = Bullet(475, 400 + k.y, nullptr, 50);
        const float before = c->BodyPartX[k.part];
        TParticles::UpdateAll();
        TParticles::UpdateAll();
        EXPECT_EQ(c->Health, 50) << k.what;
        EXPECT_EQ(c->Stun, k.stun) << k.what;
        // The whole speed times power / 50 pushes the crossed point.
        EXPECT_FLOAT_EQ(c->BodyPartX[k.part], before + 15) << k.what;
        EXPECT_EQ(CountOfKind(BULLETPARTICLE), 0) << k.what;
        ASSERT_GE(RecordedPlays().size(), 2u);
        EXPECT_EQ(RecordedPlays()[0].path.substr(0, 3), "hit") << k.what;
    }
}

TEST_F(ProjectileHitsTest, ExplodingProjectileBlowsUpAtTheHitPoint) {
    auto c = Fighter(500, 400);
    Bullet(475, 380, nullptr, 1, 50);
    TParticles::UpdateAll();
    TParticles::UpdateAll();
    int smoke = 0;
    for (auto p : ParticleList.Each())
        if (p->Image == 2) {
            ++smoke;
            EXPECT_EQ(p->x - p->Xspeed, 505); // where the crossing sub-step ended
        }
    EXPECT_EQ(smoke, 27);
    EXPECT_LT(c->Health, 100 - 1 - 40); // the bullet, then the blast
}

TEST_F(ProjectileHitsTest, FarFightersAreNotTestedAndTheFirstListedWins) {
    // Two fighters on the same spot: the first listed takes the bullet.
    auto first = Fighter(500, 400);
    auto second = Fighter(500, 400);
    Bullet(475, 380, nullptr);
    TParticles::UpdateAll();
    TParticles::UpdateAll();
    EXPECT_EQ(first->Health, 94);
    EXPECT_EQ(second->Health, 100);
    // A bone far out of the box (more than 1.2 box widths from the centre) is not hit.
    CharacterList.Clear();
    auto stretched = Fighter(500, 400);
    stretched->BodyPartY[HEAD] = -100;
    stretched->BodyPartY[NECK] = -60; // the head bone spans 60..100 pixels above the centre
    Bullet(475, 320, nullptr);
    TParticles::UpdateAll();
    TParticles::UpdateAll();
    EXPECT_EQ(stretched->Health, 100);
}

} // namespace
