// Fighters of every kind on the generated map in real GL frames: standing, running, jumping and
// climbing a ladder, facing both ways with their weapons, written as pictures and checked by a
// few pixel facts against the same frame without them.
#include <algorithm>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/listed_team.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

// Where on screen a fighter's pixels were found: their bounding box.
struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

class FighterFramesTest : public KelmoraMatchTest {
  protected:
    void SetUp() override {
        KelmoraMatchTest::SetUp();
        TeamList.Clear();
        red_ = MakeTeam(230, 50, 40);
        blue_ = MakeTeam(50, 110, 240);
        PlayerTeam = red_;
        EnemyTeam = blue_;
    }

    std::shared_ptr<TTeams> MakeTeam(int r, int g, int b) { return ListedTeam(r, g, b); }

    // A fighter of the kind with the weapon of the given slot, at (x, y) facing dir.
    std::shared_ptr<TCharacters> AddFighter(const std::string& kind, int slot, float x, float y,
                                            int dir, std::shared_ptr<TTeams> team) {
        auto member = std::make_shared<TempCharacters>();
        for (auto k : CharacterTemplateList.Each())
            if (k->Name == kind && !member->CharacterTemplate) member->CharacterTemplate = k;
        EXPECT_TRUE(member->CharacterTemplate) << kind;
        member->Name = kind;
        member->Team = team;
        member->Weapon = static_cast<Byte>(slot);
        TempCharacterList.AddLast(member); // the list owns the member, the fighter only names it
        auto f = TCharacters::Create(0, member);
        f->x = x;
        f->y = y;
        f->Dir = dir;
        return f;
    }

    // One frame with the camera and time of day held, the world moved by one frame unit.
    void Frame(float cameraX, float cameraY, bool follow = false) {
        clock_.Advance(14);
        if (!follow) {
            CameraX = cameraX;
            CameraY = cameraY;
        }
        Time = 13;
        FogMovement = 0;
        HoldMatchOpen(*red_, *blue_);
        DrawKelmoraFrame();
    }

    // The back buffer as RGB rows.
    static std::vector<Rgb> Screen() {
        Pixmap p = GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
        std::vector<Rgb> out(static_cast<size_t>(ScreenWidth) * ScreenHeight);
        for (int y = 0; y < ScreenHeight; y++)
            for (int x = 0; x < ScreenWidth; x++) {
                const uint8_t* px = &p->pixels[(static_cast<size_t>(y) * p->width + x) * 4];
                out[static_cast<size_t>(y) * ScreenWidth + x] = {px[0], px[1], px[2]};
            }
        return out;
    }

    // The frame drawn again without the fighters, for comparison.
    std::vector<Rgb> Backdrop(float cameraX, float cameraY) {
        auto fighters = CharacterList.ToVector();
        CharacterList.Clear();
        CameraX = cameraX;
        CameraY = cameraY;
        Time = 13;
        FogMovement = 0;
        auto selected = SelectedCharacter;
        SelectedCharacter.reset();
        float factor = FPSfactor;
        DrawKelmoraFrame();
        FPSfactor = factor;
        SelectedCharacter = selected;
        for (auto& f : fighters) CharacterList.AddLast(f);
        return Screen();
    }

    // The pixels that differ from the backdrop inside the fighter's neighbourhood.
    static Extent Changed(const std::vector<Rgb>& with, const std::vector<Rgb>& without,
                          const TCharacters& f) {
        Extent e;
        int cx = static_cast<int>(f.x - CameraX), cy = static_cast<int>(f.y - CameraY);
        for (int y = std::max(0, cy - 3 * f.h2); y < std::min(ScreenHeight, cy + 2 * f.h2); y++)
            for (int x = std::max(0, cx - 2 * f.w2); x < std::min(ScreenWidth, cx + 2 * f.w2);
                 x++) {
                size_t i = static_cast<size_t>(y) * ScreenWidth + x;
                int d = 0;
                for (int c = 0; c < 3; c++) d += std::abs(with[i][c] - without[i][c]);
                if (d < 40) continue;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.count++;
            }
        return e;
    }

    // The first run of at least width cells of open floor: a row of solid cells under three
    // empty rows; the row of the floor and its first column, or -1.
    static std::pair<int, int> FindFloor(int width) {
        for (int y = 4; y < MapHeight - 3; y++) {
            int run = 0;
            for (int x = 4; x < MapWidth - 4; x++) {
                bool open = TObjects::GetTile2(x, y, 0) == 1;
                for (int up = 1; up <= 3 && open; up++) open = HitCode(x, y - up) == 0;
                run = open ? run + 1 : 0;
                if (run == width) return {y, x - width + 1};
            }
        }
        return {-1, -1};
    }

    // A ladder column with at least length ladder cells one above another: its column and the
    // row of its lowest cell, or -1.
    static std::pair<int, int> FindLadder(int length) {
        for (int x = 4; x < MapWidth - 4; x++) {
            int run = 0;
            for (int y = 2; y < MapHeight - 2; y++) {
                run = HitCode(x, y) == LADDERS ? run + 1 : 0;
                if (run >= length && HitCode(x, y + 1) != LADDERS) return {x, y};
            }
        }
        return {-1, -1};
    }

    std::shared_ptr<TTeams> red_, blue_;
};

// Each kind in its weapon: slot 1 for the human and the stalker (a rifle, a katana), slot 2 for
// the cyborg and the mystic (a grenade launcher, a melee staff).
const struct {
    const char* kind;
    int slot;
} Kinds[] = {{"human", 1}, {"cyborg", 2}, {"mystic", 2}, {"stalker", 1}};

TEST_F(FighterFramesTest, EveryKindStandsRunsAndJumpsFacingBothWays) {
    auto [floorY, floorX] = FindFloor(22);
    ASSERT_GE(floorY, 0) << "the map has no long open floor";
    const float floorTop = floorY * float{TILE_SIZE};
    const float camX = floorX * float{TILE_SIZE} + 22 * 16 - 640, camY = floorTop - 450;
    // A row: each kind facing left (blue) then each facing right (red), 80 pixels apart, so
    // the two halves run apart.
    std::vector<std::shared_ptr<TCharacters>> row;
    for (int side = 0; side < 2; side++)
        for (const auto& k : Kinds) {
            float x = floorX * float{TILE_SIZE} + 60 + 80 * static_cast<float>(row.size());
            row.push_back(AddFighter(k.kind, k.slot, x, floorTop - 60, side ? DIRRIGHT : DIRLEFT,
                                     side ? red_ : blue_));
        }
    // They drop onto the floor and settle into the stand pose.
    for (int i = 0; i < 120; i++) Frame(camX, camY);
    auto with = Screen();
    SaveScreen("fighters_standing");
    auto without = Backdrop(camX, camY);
    for (auto& f : row) {
        SCOPED_TRACE(f->TempCharacter->Name + (f->Dir == DIRRIGHT ? " right" : " left"));
        EXPECT_EQ(f->y + f->h2, floorTop); // the box stands on the floor
        EXPECT_EQ(f->Anim, ANIMSTAND);
        Extent e = Changed(with, without, *f);
        EXPECT_GT(e.count, 150);
        // Feet on the floor: the lowest drawn pixel within a few of its top.
        EXPECT_NEAR(e.bottom, floorTop - CameraY, 6);
        // As tall as the kind's body: legs, torso, neck and head stacked.
        float height = (10 + 10 + 14 + 9) * f->CharacterTemplate->Size;
        EXPECT_GE(e.bottom - e.top, height - 4);
    }

    // Running forward, each toward its facing.
    for (int i = 0; i < 15; i++) {
        for (auto& f : row) f->xspeed = 3.0f * f->Dir;
        Frame(camX, camY);
    }
    with = Screen();
    SaveScreen("fighters_running");
    without = Backdrop(camX, camY);
    for (auto& f : row) {
        SCOPED_TRACE(f->TempCharacter->Name + (f->Dir == DIRRIGHT ? " right" : " left"));
        EXPECT_EQ(f->Anim, ANIMRUN);
        EXPECT_EQ(f->y + f->h2, floorTop);
        Extent e = Changed(with, without, *f);
        EXPECT_GT(e.count, 150);
        EXPECT_NEAR(e.bottom, floorTop - CameraY, 8);
    }

    // Jumping, as the controls start a jump: in the air a few frames later.
    for (auto& f : row) {
        f->xspeed = 0;
        f->Frame = 0;
        f->Jumping = 1;
        f->yspeed = -5;
        f->Anim = ANIMJUMP;
    }
    for (int i = 0; i < 8; i++) Frame(camX, camY);
    with = Screen();
    SaveScreen("fighters_jumping");
    without = Backdrop(camX, camY);
    for (auto& f : row) {
        SCOPED_TRACE(f->TempCharacter->Name);
        EXPECT_EQ(f->Anim, ANIMJUMP);
        EXPECT_EQ(f->Jumping, 1);
        Extent e = Changed(with, without, *f);
        EXPECT_GT(e.count, 150);
        EXPECT_LT(e.bottom, floorTop - CameraY - 15); // clear of the floor
    }
}

TEST_F(FighterFramesTest, EveryKindClimbsALadder) {
    auto [ladderX, ladderBottom] = FindLadder(6);
    ASSERT_GE(ladderX, 0) << "the map has no ladder of six cells";
    for (const auto& k : Kinds) {
        SCOPED_TRACE(k.kind);
        CharacterList.Clear();
        auto f = AddFighter(k.kind, k.slot, ladderX * float{TILE_SIZE} + 16,
                            ladderBottom * float{TILE_SIZE}, DIRRIGHT, red_);
        f->Jumping = 1;
        SelectedCharacter = f;
        CameraX = f->x - 640;
        CameraY = f->y - 600;
        InjectMouseMove(900, 300); // aiming up and to the right
        InjectKey(KEY_UP, true);
        float startY = f->y;
        for (int i = 0; i < 40; i++) Frame(0, 0, true);
        EXPECT_LT(f->y, startY - 30); // climbed
        EXPECT_EQ(HitCode(static_cast<int>(f->x) / TILE_SIZE, static_cast<int>(f->y) / TILE_SIZE),
                  LADDERS);
        EXPECT_EQ(f->Dir, DIRRIGHT);
        auto with = Screen();
        SaveScreen(std::string("fighter_ladder_") + k.kind);
        auto without = Backdrop(CameraX, CameraY);
        EXPECT_GT(Changed(with, without, *f).count, 150);
        InjectKey(KEY_UP, false);
    }
}

} // namespace
