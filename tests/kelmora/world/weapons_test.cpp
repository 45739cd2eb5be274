/*
 * Checks the weapon templates: Init fills the list with seven weapons in a fixed order, each with
 * its stats and images, Create stores a lower-cased type and appends to the list, and a missing
 * image stops with its path. The fixture moves into the built game data folder so that "GFX\..."
 * names resolve, and it empties the shared template list before and after each test so that no
 * test sees another's weapons.
 */
#include "kelmora/world/weapons.h"

#include "platform/fatal.h"
#include "recording_fixture.h"

namespace {

class WeaponsTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        const auto data = std::filesystem::path(GAMES_DIR) / "kelmora";
        ASSERT_TRUE(std::filesystem::exists(data / "GFX")) << "build the target kelmora_data";
        std::filesystem::current_path(data);
        // The list is emptied here so that the count of 7 comes from Init alone.
        WeaponTemplateList.Clear();
    }
    void TearDown() override {
        WeaponTemplateList.Clear();
        // previous_ was captured when the fixture was built, before SetUp changed folder, so this
        // returns to where the run started.
        std::filesystem::current_path(previous_);
        RecordingTest::TearDown();
    }
    std::filesystem::path previous_ = std::filesystem::current_path();
};

TEST_F(WeaponsTest, CatalogueHoldsTheSevenKindsInOrder) {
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
    // Each() yields the templates in the order Init created them, and the table rows follow that
    // same order.
    for (auto w : WeaponTemplateList.Each()) {
        const Row& r = rows[i++];
        EXPECT_EQ(w->Name, r.name);
        EXPECT_EQ(w->WeaponType, r.type) << r.name;
        EXPECT_EQ(w->Ammo, r.ammo) << r.name;
        EXPECT_EQ(w->Reload, r.reload) << r.name;
        // Every catalogued weapon fires a single projectile, so this value is left out of the
        // table.
        EXPECT_EQ(w->ProjectileAmount, 1) << r.name;
        EXPECT_EQ(w->Explosion, r.explosion) << r.name;
        EXPECT_EQ(w->Recoil, r.recoil) << r.name;
        EXPECT_EQ(w->Power, r.power) << r.name;
        EXPECT_EQ(w->Spread, r.spread) << r.name;
        EXPECT_EQ(w->ProjectileImage, r.projectile) << r.name;
        EXPECT_EQ(w->Price, r.price) << r.name;
        // Sound is compared by presence only; in the table the two melee weapons have none.
        EXPECT_EQ(static_cast<bool>(w->Sound), r.sound) << r.name;
        EXPECT_TRUE(w->Image) << r.name;
    }
}

TEST_F(WeaponsTest, CreateStoresTheTypeInLowerCase) {
    auto w = WeaponTemplates::Create("Test Gun", "GFX\\rifle.png", "RANGE");
    EXPECT_EQ(w->WeaponType, "range");
    EXPECT_EQ(w->ProjectileAmount, 1);
    // A template made by Create with no stats given gets one projectile, the bullet image and no
    // ammo.
    EXPECT_EQ(w->ProjectileImage, BULLETPARTICLE);
    EXPECT_EQ(w->Ammo, 0);
    // Create appends the new template to the shared list as its last entry.
    EXPECT_EQ(WeaponTemplateList.Last(), w);
}

TEST_F(WeaponsTest, MissingImageStopsWithItsName) {
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // FatalError.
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
