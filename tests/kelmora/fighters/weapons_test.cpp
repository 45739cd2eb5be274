/*
 * Tests the weapon catalogue and the firing of weapons, with the working folder set to the game's
 * data. Init must load seven templates in a fixed order with fixed stats, Create must lowercase
 * the type and fill defaults, and a missing image must stop with the file's name. Use, on a
 * fighter standing at (500, 400), spends ammo, sets the reload, adds a projectile, a flash and a
 * shell in that order, and kicks the upper body back. Melee weapons, an empty weapon and a
 * ragdolled fighter add nothing.
 */
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/weapons.h"

#include "kelmora/world/recording_fixture.h"
#include "platform/fatal.h"
#include "test_folders.h"

namespace {

class WeaponsTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        // Stops the test at once with the build target that makes the data, rather than failing on
        // every image later.
        ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "GFX"))
            << "build the target kelmora_data";
        // The folder is held in an optional so it is entered only after the base SetUp and left
        // before the base TearDown, in the reverse order.
        inData_.emplace(GameData("kelmora"));
    }
    void TearDown() override {
        inData_.reset();
        RecordingTest::TearDown();
    }
    std::optional<WorkingFolder> inData_;
};

TEST_F(WeaponsTest, CatalogueHoldsTheSevenKindsInOrder) {
    // Init reports 0, and the rows below are then matched one by one against the list in its
    // order.
    EXPECT_EQ(WeaponTemplates::Init(), 0);
    struct Row {
        const char* name;
        const char* type;
        int ammo;
        float reload;
        int explosion;
        float recoil, power, spread;
        int projectile, price;
        bool sound;
    } rows[] = {
        {"Sniper Rifle", "range", 1, 0, 0, 10, 80, 2, 100, 300, true},
        {"Assault Rifle", "range", 10, 8, 0, 5, 6, 5, 100, 300, true},
        {"Lancer", "range", 18, 4, 0, 5, 6, 5, 100, 300, true},
        {"Grenade Launcher", "range", 10, 15, 50, 0, 1, 8, 100, 300, true},
        {"Katana", "melee", 1, 0, 0, 0, 80, 0, 100, 800, false},
        {"Fire Staff", "range", 1, 0, 50, 0, 30, 0, 101, 500, true},
        {"Melee Staff", "melee", 1, 0, 0, 0, 50, 0, 100, 300, false},
    };
    ASSERT_EQ(WeaponTemplateList.Count(), 7);
    int i = 0;
    for (auto w : WeaponTemplateList.Each()) {
        const Row& r = rows[i++];
        EXPECT_EQ(w->Name, r.name);
        EXPECT_EQ(w->WeaponType, r.type) << r.name;
        EXPECT_EQ(w->Ammo, r.ammo) << r.name;
        EXPECT_EQ(w->Reload, r.reload) << r.name;
        EXPECT_EQ(w->ProjectileAmount, 1) << r.name;
        EXPECT_EQ(w->Explosion, r.explosion) << r.name;
        EXPECT_EQ(w->Recoil, r.recoil) << r.name;
        EXPECT_EQ(w->Power, r.power) << r.name;
        EXPECT_EQ(w->Spread, r.spread) << r.name;
        EXPECT_EQ(w->ProjectileImage, r.projectile) << r.name;
        EXPECT_EQ(w->Price, r.price) << r.name;
        // Only the two melee kinds come without a sound.
        EXPECT_EQ(static_cast<bool>(w->Sound), r.sound) << r.name;
        EXPECT_TRUE(w->Image) << r.name;
    }
}

TEST_F(WeaponsTest, CreateStoresTheTypeInLowerCase) {
    // The mixed-case "RANGE" must be stored as "range".
    auto w = WeaponTemplates::Create("Test Gun", "GFX\\rifle.png", "RANGE");
    EXPECT_EQ(w->WeaponType, "range");
    EXPECT_EQ(w->ProjectileAmount, 1);
    EXPECT_EQ(w->ProjectileImage, BULLETPARTICLE);
    EXPECT_EQ(w->Ammo, 0);
    EXPECT_EQ(WeaponTemplateList.Last(), w);
}

TEST_F(WeaponsTest, MissingImageStopsWithItsName) {
    // The inner try checks the message and rethrows, so both the text and the exception type are
    // tested.
    EXPECT_THROW(
        {
            try {
                WeaponTemplates::Create("Nothing", "GFX\\nosuchgun.png", "range");
            } catch (const FatalError& e) {
                EXPECT_NE(std::string(e.what()).find("nosuchgun.png"), std::string::npos);
                throw;
            }
        },
        FatalError);
}

} // namespace

#include "combat_fixture.h"
#include "common/geometry.h"
#include "kelmora/fighters/ragdoll.h"

namespace {

class FiringTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        inData_.emplace(GameData("kelmora"));
        WeaponTemplates::Init();
        shooter = Fighter(500, 400);
    }
    void TearDown() override {
        inData_.reset();
        CombatTest::TearDown();
    }
    // Finds a catalogue weapon by exact name by walking the list, and gives null when none
    // matches.
    std::shared_ptr<WeaponTemplates> Weapon(const std::string& name) {
        for (auto w : WeaponTemplateList.Each())
            if (w->Name == name) return w;
        return nullptr;
    }
    std::shared_ptr<TCharacters> shooter;
    std::optional<WorkingFolder> inData_;
};

TEST_F(FiringTest, AmmoAndReloadSequencesPerWeapon) {
    struct Case {
        const char* name;
        int shots;    // shots before the weapon is empty
        float reload; // after each shot
    } cases[] = {{"Sniper Rifle", 1, 0},
                 {"Assault Rifle", 10, 8},
                 {"Lancer", 18, 4},
                 {"Grenade Launcher", 10, 15},
                 {"Fire Staff", 1, 0}};
    // Assault Rifle as an example: ammo starts at 10; after shot 1 it is 9 and reload is 8, and a
    // second Use while reloading changes nothing. Reload is then zeroed by hand so the next shot
    // fires. After shot 10 the ammo is 0, and one more Use only sets reload to 5. The Sniper Rifle
    // and Fire Staff reload 0, so they skip the reloading check.
    for (const Case& k : cases) {
        auto w = Weapon(k.name);
        shooter->Ammo = w->Ammo;
        shooter->Reload = 0;
        for (int shot = 1; shot <= k.shots; shot++) {
            ParticleList.Clear();
            w->Use(*shooter);
            EXPECT_EQ(shooter->Ammo, k.shots - shot) << k.name << " shot " << shot;
            EXPECT_EQ(shooter->Reload, k.reload) << k.name << " shot " << shot;
            EXPECT_EQ(ParticleList.Count(), 3) << k.name; // projectile, flash, shell
            if (shooter->Reload > 0) {
                w->Use(*shooter); // still reloading: nothing at all
                EXPECT_EQ(shooter->Ammo, k.shots - shot) << k.name;
                EXPECT_EQ(ParticleList.Count(), 3) << k.name;
                shooter->Reload = 0;
            }
        }
        ParticleList.Clear();
        w->Use(*shooter); // empty: a short wait and no shot
        EXPECT_EQ(shooter->Reload, 5) << k.name;
        EXPECT_EQ(shooter->Ammo, 0) << k.name;
        EXPECT_TRUE(ParticleList.Empty()) << k.name;
    }
}

// A melee Use leaves ammo and reload alone and adds no particles or sound.
TEST_F(FiringTest, MeleeWeaponsFireNothing) {
    for (const char* name : {"Katana", "Melee Staff"}) {
        shooter->Ammo = 1;
        Weapon(name)->Use(*shooter);
        EXPECT_EQ(shooter->Ammo, 1) << name;
        EXPECT_EQ(shooter->Reload, 0) << name;
        EXPECT_TRUE(ParticleList.Empty()) << name;
        EXPECT_TRUE(RecordedPlays().empty()) << name;
    }
}

TEST_F(FiringTest, ProjectileKindsFlyAsTheirWeaponSays) {
    struct Case {
        const char* name;
        Byte kind;
        float speed, gravity;
        Byte explosion;
        float power;
    } cases[] = {{"Fire Staff", FIREPARTICLE, 20, 0, 50, 30},
                 {"Grenade Launcher", BULLETPARTICLE, 65, 0.5f, 50, 1},
                 {"Sniper Rifle", BULLETPARTICLE, 65, 0.5f, 0, 80}};
    // A bare team that is not in any list, so the projectile's Team can only have come from the
    // shooter's member.
    auto team = std::make_shared<TTeams>();
    shooter->TempCharacter->Team = team;
    for (const Case& k : cases) {
        ParticleList.Clear();
        shooter->Ammo = 1;
        shooter->Reload = 0;
        Weapon(k.name)->Use(*shooter);
        auto p = ParticleList.First();
        EXPECT_EQ(p->Image, k.kind) << k.name;
        EXPECT_NEAR(std::hypot(p->Xspeed, p->Yspeed), k.speed, 1e-3) << k.name;
        EXPECT_EQ(p->GravityEffect, k.gravity) << k.name;
        EXPECT_EQ(p->Explosion, k.explosion) << k.name;
        EXPECT_EQ(p->Power, k.power) << k.name;
        EXPECT_EQ(p->Team, team) << k.name;
    }
}

TEST_F(FiringTest, ShotDrawsItsRandomValuesInTheDocumentedOrder) {
    auto w = Weapon("Assault Rifle");
    shooter->Ammo = 10;
    // The generator is reset before and after the shot, so the draws below replay Use's draws
    // exactly. They must come in Use's order: spread, flash size, shell y, shell x, spin.
    ResetRnd();
    w->Use(*shooter);
    ResetRnd();
    // Neck (500, 386), hand (516, 394); the muzzle is 20 x size 1 from the neck.
    const float angle = GetAngle(500, 386, 516, 394);
    // The Assault Rifle's catalogue spread of 5 gives a draw between -5 and 5 degrees, added to
    // the aim.
    const float spread = angle + static_cast<float>(Rnd(-5, 5));
    const float flashSize = static_cast<float>(Rnd(0.4, 0.6));
    const float shellY = static_cast<float>(Rnd(-8, -4));
    const float shellX = static_cast<float>(Rnd(-2, 2));
    const int spin = Rand(-15, 15);
    auto list = ParticleList.ToVector();
    ASSERT_EQ(list.size(), 3u);
    auto& bullet = list[0];
    auto& flash = list[1];
    auto& shell = list[2];
    // The bullet starts 21 pixels from the neck along the aim, and the flash starts 30 pixels from
    // it.
    EXPECT_FLOAT_EQ(bullet->x, 500 + CosDeg(angle) * 21);
    EXPECT_FLOAT_EQ(bullet->y, 386 + SinDeg(angle) * 21);
    EXPECT_FLOAT_EQ(bullet->Xspeed, CosDeg(spread) * 65);
    EXPECT_FLOAT_EQ(bullet->Yspeed, SinDeg(spread) * 65);
    EXPECT_FLOAT_EQ(flash->x, 500 + CosDeg(angle) * 30);
    EXPECT_EQ(flash->Image, 3);
    EXPECT_FLOAT_EQ(flash->size, flashSize);
    EXPECT_EQ(flash->BlendMode, LIGHTBLEND);
    EXPECT_FLOAT_EQ(flash->Achange, -0.15f);
    EXPECT_EQ(flash->LifeTime, 100);
    EXPECT_EQ(shell->Image, 4);
    EXPECT_EQ(shell->x, 516);
    EXPECT_EQ(shell->y, 394);
    EXPECT_FLOAT_EQ(shell->Xspeed, shellX);
    EXPECT_FLOAT_EQ(shell->Yspeed, shellY);
    EXPECT_EQ(shell->rotation, spin);
    EXPECT_EQ(RndSteps(), 10u); // five draws of two generator steps
    // The shot is heard at the listener itself: 0.6 of full volume, panned fully right.
    ASSERT_EQ(RecordedPlays().size(), 1u);
    EXPECT_NEAR(RecordedPlays()[0].volume, 0.6f, 1e-5);
    EXPECT_NEAR(RecordedPlays()[0].pan, 1, 1e-5);
    // The kick: back along the aim, turned 20 degrees toward the facing.
    const float rx = -CosDeg(angle + 20) * 5, ry = -SinDeg(angle + 20) * 5;
    EXPECT_FLOAT_EQ(shooter->BodyPartX[NECK], 0 + rx);
    EXPECT_FLOAT_EQ(shooter->BodyPartY[HEAD], -23 + ry);
    EXPECT_FLOAT_EQ(shooter->BodyPartX[RIGHTUPPERARM], 6 + rx);
    EXPECT_FLOAT_EQ(shooter->BodyPartX[RIGHTFOREARM], 16);
}

TEST_F(FiringTest, SpreadIsDrawnEvenWhenZero) {
    shooter->Ammo = 1;
    ResetRnd();
    // The Fire Staff's spread is 0, yet Use still spends the same 10 steps, so the draws after the
    // spread do not shift.
    Weapon("Fire Staff")->Use(*shooter);
    EXPECT_EQ(RndSteps(), 10u); // spread, flash, shell y, shell x, spin: two steps each
}

TEST_F(FiringTest, RagdollFiresNothing) {
    shooter->Ammo = 10;
    // While ragdolled, Use spends no ammo, sets no reload and adds no particles.
    SetRagDollPhysics(*shooter, 1);
    Weapon("Assault Rifle")->Use(*shooter);
    EXPECT_EQ(shooter->Ammo, 10);
    EXPECT_EQ(shooter->Reload, 0);
    EXPECT_TRUE(ParticleList.Empty());
}

TEST_F(FiringTest, UnlimitedWeaponWrapsTheAmmoByte) {
    auto w = Weapon("Sniper Rifle");
    // With the template's ammo at 0, Use still fires all three particles, and the shooter's ammo
    // byte goes down from 0 and wraps to 255.
    w->Ammo = 0;
    shooter->Ammo = 0;
    w->Use(*shooter);
    EXPECT_EQ(shooter->Ammo, 255);
    EXPECT_EQ(ParticleList.Count(), 3);
}

} // namespace
