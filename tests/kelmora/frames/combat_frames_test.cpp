// Combat on real match frames of the generated map, by night so fire and smoke stand out: a
// burst of rifle fire, a grenade's blast, a fighter thrown onto a stair and a fighter cut down
// by the katana. Pictures go to kelmora_frames/combat_*.png.
#include <cmath>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

class CombatFramesTest : public KelmoraDataTest {
  protected:
    void SetUp() override {
        KelmoraDataTest::SetUp();
        KelmoraStartup();
        MenuOpen = 0;
        CharacterList.Clear();
        ParticleList.Clear();
        ResetInput();
        PlayerTeam = ours;
        EnemyTeam = theirs;
    }
    void TearDown() override {
        ResetInput();
        KelmoraDataTest::TearDown();
    }

    // Match frames of 14 milliseconds (a frame factor of 0.98) by night; the last one stays in
    // the back buffer.
    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            if (i > 0) Flip(0);
            clock_.Advance(14);
            Time = 1;
            HoldMatchOpen(*ours, *theirs);
            DrawKelmoraFrame();
        }
    }
    // The first weapon slot of the kind that holds the named weapon; the kind comes back too.
    static std::pair<std::shared_ptr<CharacterTemplates>, int> KindWith(const std::string& name) {
        for (auto kind : CharacterTemplateList.Each())
            for (int slot = 1; slot < MAXWEAPONS; slot++)
                if (kind->Weapon[slot] && kind->Weapon[slot]->Name == name) return {kind, slot};
        return {nullptr, 0};
    }
    // A fighter of the kind holding the named weapon, standing on the floor with its centre over
    // hit column cx, its feet on top of row floorRow.
    std::shared_ptr<TCharacters> Fighter(const std::string& weapon, std::shared_ptr<TTeams> team,
                                         int cx, int floorRow, int dir) {
        auto [kind, slot] = KindWith(weapon);
        EXPECT_TRUE(kind) << "no kind carries " << weapon;
        auto member = std::make_shared<TempCharacters>();
        member->CharacterTemplate = kind;
        member->Team = std::move(team);
        member->Weapon = static_cast<Byte>(slot);
        TempCharacterList.AddLast(member); // the list owns the member, the fighter only names it
        auto c = TCharacters::Create(0, member);
        c->x = cx * TILE_SIZE + 16.0f;
        c->y = floorRow * float{TILE_SIZE} - c->h2;
        c->Dir = dir;
        return c;
    }
    // A floor of at least `cells` open cells, three rows high, over solid ground, near the
    // middle of the map: its left column and the row of its ground.
    static std::pair<int, int> FindFloor(int cells) {
        for (int y = MapHeight / 2; y < MapHeight - 2; y++)
            for (int x = 4; x < MapWidth - cells - 4; x++) {
                bool fits = true;
                for (int i = 0; i < cells && fits; i++)
                    fits = HitCode(x + i, y) == 0 && HitCode(x + i, y - 1) == 0 &&
                           HitCode(x + i, y - 2) == 0 && HitBlocking(x + i, y + 1, 1) == 1;
                if (fits) return {x, y + 1};
            }
        return {-1, -1};
    }
    using Pair = std::pair<std::shared_ptr<TCharacters>, std::shared_ptr<TCharacters>>;
    // On a floor of `cells` cells: our fighter with the weapon at column a, acting and facing
    // right, and theirs with targetWeapon at column b facing it; the camera on ours, and both
    // standing after a few frames.
    Pair FaceOff(int cells, const std::string& weapon, int a, const std::string& targetWeapon,
                 int b) {
        auto [left, ground] = FindFloor(cells);
        EXPECT_GE(left, 0) << "no open floor on the map";
        auto ourFighter = Fighter(weapon, ours, left + a, ground, DIRRIGHT);
        auto theirFighter = Fighter(targetWeapon, theirs, left + b, ground, DIRLEFT);
        SelectedCharacter = ourFighter;
        LookAt(ourFighter->x, ourFighter->y);
        Frames(3);
        return {ourFighter, theirFighter};
    }
    // The pointer on a world point.
    static void PointAt(float x, float y) {
        InjectMouseMove(static_cast<int>(x - CameraX), static_cast<int>(y - CameraY));
    }
    void LookAt(float x, float y) {
        CameraX = x - ScreenWidth / 2;
        CameraY = y - ScreenHeight / 2 - 200;
    }
    // Pixels of the screen box that are bright and warm, as tracers, flashes and fresh smoke.
    static int FirePixels(int x0, int y0, int x1, int y1) {
        Pixmap p = GrabPixmap(x0, y0, x1 - x0, y1 - y0);
        int n = 0;
        for (int i = 0; i < p->width * p->height; i++) {
            const uint8_t* px = &p->pixels[i * 4];
            if (px[0] > 180 && px[1] > 110 && px[0] > px[2] + 60) n++;
        }
        return n;
    }
    // The screen box around a world point, enlarged four times, for a closer look.
    static void SaveCloseUp(const std::string& name, float wx, float wy) {
        const int w = 200, h = 120, zoom = 4;
        const int x0 = static_cast<int>(wx - CameraX) - w / 2;
        const int y0 = static_cast<int>(wy - CameraY) - h / 2;
        Pixmap src = GrabPixmap(x0, y0, w, h);
        Pixmap big = CreatePixmap(w * zoom, h * zoom);
        for (int y = 0; y < h * zoom; y++)
            for (int x = 0; x < w * zoom; x++)
                for (int c = 0; c < 4; c++)
                    big->pixels[(y * w * zoom + x) * 4 + c] =
                        src->pixels[((y / zoom) * w + x / zoom) * 4 + c];
        EXPECT_TRUE(SavePixmapPNG(big, (FramesOutputDir() / (name + ".png")).string()));
    }
    // Every body point in an open cell, every bone near its length.
    static void ExpectWholeBodyInTheOpen(const TCharacters& c) {
        for (int i = 0; i < BODYPARTAMOUNT; i++) {
            float px = c.BodyPartX[i], py = c.BodyPartY[i];
            if (!c.RagdollPhysics) px += c.x, py += c.y;
            EXPECT_EQ(TObjects::GetTile(px, py, 0), 0) << "body point " << i << " in a wall";
        }
        for (int i = 0; i < BONEAMOUNT; i++) {
            const int p = BodyPartAttachment[i];
            const float len =
                std::hypot(c.BodyPartX[i] - c.BodyPartX[p], c.BodyPartY[i] - c.BodyPartY[p]);
            const float want = c.CharacterTemplate->BodyPartLength[i];
            EXPECT_NEAR(len, want, want * 0.25f + 0.5f) << "bone " << i;
        }
    }

    std::shared_ptr<TTeams> ours = std::make_shared<TTeams>();
    std::shared_ptr<TTeams> theirs = std::make_shared<TTeams>();
};

TEST_F(CombatFramesTest, RifleBurstWithMuzzleFlashAndShells) {
    auto [shooter, target] = FaceOff(16, "Assault Rifle", 2, "Katana", 12);
    const float sx = shooter->x - CameraX, sy = shooter->y - CameraY;
    const float tx = target->x - CameraX;
    PointAt(target->x, target->y - 12);
    InjectMouseButton(MOUSE_LEFT, true);
    shooter->Ammo = 10;
    int shots = 0;
    for (int frame = 0; frame < 200 && shots < 4; frame++) {
        const Byte before = shooter->Ammo;
        Frames(1);
        if (shooter->Ammo < before) shots++;
    }
    EXPECT_EQ(shots, 4);
    // Right after the fourth shot: its flash and tracer between the two fighters.
    EXPECT_GT(FirePixels(static_cast<int>(sx), static_cast<int>(sy - 60), static_cast<int>(tx),
                         static_cast<int>(sy + 20)),
              20);
    int shells = 0;
    for (auto p : ParticleList.Each()) shells += p->Image == 4;
    EXPECT_GE(shells, 2);
    EXPECT_LT(target->Health, target->CharacterTemplate->Health);
    SaveScreen("combat_rifle_burst");
    SaveCloseUp("combat_rifle_burst_closeup", shooter->x + 80, shooter->y);
    InjectMouseButton(MOUSE_LEFT, false);
}

TEST_F(CombatFramesTest, GrenadeBlastShakesTheCameraAndThrowsSmoke) {
    auto [shooter, target] = FaceOff(16, "Grenade Launcher", 2, "Katana", 9);
    target->Health = 1000;
    // Aimed at the target's knees: the grenade flies flat and bursts on it.
    PointAt(target->x, target->y);
    Frames(20); // the arm turns to the aim
    InjectMouseButton(MOUSE_LEFT, true);
    shooter->Ammo = 10;
    Frames(1);
    InjectMouseButton(MOUSE_LEFT, false);
    ASSERT_EQ(shooter->Ammo, 9);
    float shake = 0;
    int frames = 0;
    for (; frames < 60 && shake == 0; frames++) {
        Frames(1);
        shake = CameraShake;
    }
    EXPECT_GT(shake, 10) << "no blast within a second";
    EXPECT_EQ(target->RagdollPhysics, 1);
    Frames(3); // the smoke swells
    int smoke = 0;
    for (auto p : ParticleList.Each()) smoke += p->Image == 2;
    EXPECT_GE(smoke, 20);
    SaveScreen("combat_grenade_blast");
    SaveCloseUp("combat_grenade_blast_closeup", target->x, target->y);
    Frames(25); // the smoke rises and darkens over the thrown fighter
    SaveScreen("combat_grenade_smoke");
    SaveCloseUp("combat_grenade_smoke_closeup", target->x, target->y - 20);
}

TEST_F(CombatFramesTest, FighterThrownOntoAStairRestsOnTheFloor) {
    // The lowest step of a staircase rising to the right, with open air above it.
    int stairX = -1, stairY = -1;
    for (int y = MapHeight - 2; y > 2 && stairX < 0; y--)
        for (int x = 6; x < MapWidth - 6 && stairX < 0; x++)
            if (HitCode(x, y) == STAIRSRIGHT && HitBlocking(x, y + 1, 0) == 1 &&
                HitCode(x - 1, y) == 0 && HitCode(x - 2, y) == 0 && HitCode(x - 1, y - 1) == 0)
                stairX = x, stairY = y;
    ASSERT_GE(stairX, 0) << "the map has no staircase with a floor before it";
    auto victim = Fighter("Katana", theirs, stairX - 1, stairY + 1, DIRRIGHT);
    victim->Health = 30;
    SelectedCharacter.reset();
    LookAt(victim->x, victim->y);
    Frames(2);
    // A blast at the floor behind it throws it up and onto the stair.
    TParticles::Explode(static_cast<int>(victim->x - 40), static_cast<int>(victim->y + 10), 60);
    EXPECT_EQ(victim->RagdollPhysics, 1);
    EXPECT_EQ(victim->Health, 0);
    Frames(240);
    EXPECT_EQ(victim->RagdollPhysics, 1);
    ExpectWholeBodyInTheOpen(*victim);
    // At rest: the lowest point lies within a few pixels above a solid cell's top.
    float lowest = -1e9f, lowestX = 0;
    for (int i = 0; i < BODYPARTAMOUNT; i++)
        if (victim->BodyPartY[i] > lowest)
            lowest = victim->BodyPartY[i], lowestX = victim->BodyPartX[i];
    const float groundTop = std::floor(lowest / TILE_SIZE + 1) * TILE_SIZE;
    EXPECT_EQ(TObjects::GetTile(lowestX, groundTop + 1, 0), 1) << "nothing under the body";
    EXPECT_LT(groundTop - lowest, 12) << "the body hangs in the air";
    SaveScreen("combat_ragdoll_on_stair");
    SaveCloseUp("combat_ragdoll_on_stair_closeup", victim->x, victim->y);
}

TEST_F(CombatFramesTest, KatanaCutsDownTheFighterInReach) {
    auto [swordsman, victim] = FaceOff(12, "Katana", 4, "Assault Rifle", 5);
    victim->Health = 50;
    PointAt(victim->x, victim->y);
    swordsman->Ammo = 1; // the acting fighter's strike of this turn
    InjectMouseButton(MOUSE_LEFT, true);
    Frames(1);
    InjectMouseButton(MOUSE_LEFT, false);
    for (int frame = 0; frame < 100 && victim->Health > 0; frame++) Frames(1);
    EXPECT_EQ(victim->Health, 0);
    // The swordsman steps back from the body as it falls and bleeds.
    InjectKey(KEY_LEFT, true);
    Frames(30);
    InjectKey(KEY_LEFT, false);
    Frames(30);
    EXPECT_EQ(victim->RagdollPhysics, 1);
    int blood = 0;
    for (auto p : ParticleList.Each()) blood += p->Image == 1;
    EXPECT_GT(blood, 0);
    ExpectWholeBodyInTheOpen(*victim);
    SaveScreen("combat_katana");
    SaveCloseUp("combat_katana_closeup", victim->x, victim->y);
}

} // namespace
