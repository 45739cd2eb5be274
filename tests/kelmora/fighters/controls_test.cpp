// The player's controls: running, climbing, jumping, bridges, facing, attacks by weapon type
// and the doors next to the fighter.
#include "common/program_globals.h"
#include "fighter_fixture.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/particles.h"
#include "platform/input.h"

namespace {

class ControlsTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        CameraX = 0;
        CameraY = 0;
        kind_ = MakeKind();
        GiveWeapon(*kind_, 1, "melee");
        GiveWeapon(*kind_, 2, "range", 10);
    }
    // The player's acting fighter standing on the floor in column cx.
    std::shared_ptr<TCharacters> Player(int slot = 0, int cx = 10) {
        auto team = MakeTeam(0, 255, 0);
        PlayerTeam = team;
        auto f = Place(MakeMember(kind_, team, slot), cx * float{TILE_SIZE} + 16, 0);
        f->y = StandingY(*f);
        SelectedCharacter = f;
        return f;
    }
    static void Hold(int key, bool down) { InjectKey(key, down); }
    std::shared_ptr<CharacterTemplates> kind_;
};

TEST_F(ControlsTest, ArrowsEaseTheRunSpeed) {
    const struct {
        bool right, left;
        float before, after;
    } cases[] = {{true, false, 0, 0.3f},  {false, true, 0, -0.3f}, {true, true, 2, 1.8f},
                 {false, false, 2, 1.8f}, {true, false, 3, 3},     {false, true, 1, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << c.left << " from " << c.before);
        ResetInput();
        auto f = Player();
        Hold(KEY_RIGHT, c.right);
        Hold(KEY_LEFT, c.left);
        f->xspeed = c.before;
        f->UpdateControls();
        EXPECT_FLOAT_EQ(f->xspeed, c.after);
    }
}

TEST_F(ControlsTest, OnALadderTheArrowsSetTheClimbEveryFrame) {
    // A ladder column at 10 above the floor.
    for (int y = 10; y < 20; y++) MapHit(10, y) = LADDERS;
    const struct {
        bool up, down;
        int column;
        float after;
    } cases[] = {{false, false, 10, 0},
                 {true, false, 10, -1.5f},
                 {false, true, 10, 1},
                 {true, true, 10, -0.5f},
                 {true, false, 12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.up << c.down << " column " << c.column);
        ResetInput();
        auto f = Player(0, c.column);
        f->Jumping = 1; // climbing: no jump
        f->yspeed = 3;
        Hold(KEY_UP, c.up);
        Hold(KEY_DOWN, c.down);
        f->UpdateControls();
        EXPECT_FLOAT_EQ(f->yspeed, c.after);
        EXPECT_EQ(f->BridgeCollisions, c.down ? 0 : 1); // Down drops through bridges
    }
}

TEST_F(ControlsTest, UpJumpsOncePerPressWhileOnTheGround) {
    auto f = Player();
    f->Anim = ANIMRUN;
    f->Frame = 3;
    Hold(KEY_UP, true);
    f->UpdateControls();
    EXPECT_EQ(f->Jumping, 1);
    EXPECT_EQ(f->Anim, ANIMJUMP);
    EXPECT_EQ(f->Frame, 0);
    EXPECT_EQ(f->yspeed, -5);
    // Pressed again in the air: nothing.
    f->yspeed = 1;
    Hold(KEY_UP, false);
    Hold(KEY_UP, true);
    f->UpdateControls();
    EXPECT_EQ(f->yspeed, 1);
    // Landed but still in the jump animation: nothing either.
    f->Jumping = 0;
    Hold(KEY_UP, false);
    Hold(KEY_UP, true);
    f->UpdateControls();
    EXPECT_EQ(f->yspeed, 1);
    EXPECT_EQ(f->Jumping, 0);
    // Held, with no new press: nothing.
    f->Anim = ANIMRUN;
    f->UpdateControls();
    EXPECT_EQ(f->Jumping, 0);
    // A press made while the controls did not run (the other side's turn) still counts.
    Hold(KEY_UP, false);
    Hold(KEY_UP, true);
    Hold(KEY_UP, false);
    f->UpdateControls();
    EXPECT_EQ(f->Jumping, 1);
}

TEST_F(ControlsTest, FacesThePointer) {
    const struct {
        float cameraX;
        int mouseX, dir;
    } cases[] = {{0, 337, DIRRIGHT}, {0, 336, DIRLEFT}, {0, 0, DIRLEFT}, {300, 37, DIRRIGHT}};
    for (const auto& c : cases) {
        auto f = Player(); // x 336
        CameraX = c.cameraX;
        InjectMouseMove(c.mouseX, 100);
        f->UpdateControls();
        EXPECT_EQ(f->Dir, c.dir) << c.mouseX;
    }
}

TEST_F(ControlsTest, AttacksByWeaponTypeOnlyWhenReloaded) {
    const struct {
        int slot;
        float reload;
        int ammo, down, hit;
        float reloadAfter, xspeedAfter;
    } cases[] = {
        {1, 0, 1, 1, 0, 130, 2},     // a melee swing lunges
        {1, 0, 0, 1, 1, 0, 0},       // no strike left this turn
        {1, 0.5f, 1, 1, 1, 0.5f, 0}, // still reloading
        {1, 0, 1, 0, 1, 0, 0},       // the swing wants the button held
        {0, 0, 1, 0, 1, 30, 2},      // a punch wants a fresh click
        {0, 0, 1, 1, 0, 0, 0},       // holding the button punches no more
        {0, 0, 0, 1, 1, 0, 0},       // no punch left
        {0, -1, 1, 0, 1, 30, 2},     // a reload below 0 does not hold it back
        {2, 0, 1, 1, 1, 0, 0},       // a ranged weapon fires through the weapon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " reload " << c.reload << " ammo "
                                        << c.ammo << " down " << c.down << " hit " << c.hit);
        auto f = Player(c.slot);
        InjectMouseMove(1000, 100); // facing right
        f->Reload = c.reload;
        f->Ammo = static_cast<Byte>(c.ammo);
        MouseDown1 = c.down;
        MouseHit1 = c.hit;
        f->UpdateControls();
        EXPECT_FLOAT_EQ(f->Reload, c.reloadAfter);
        EXPECT_FLOAT_EQ(f->xspeed, c.xspeedAfter);
    }
    // A kind that does not punch has no bare-handed attack; facing left lunges left.
    kind_->AttackType = "kick";
    auto f = Player(0);
    f->Ammo = 1;
    MouseHit1 = 1;
    f->UpdateControls();
    EXPECT_EQ(f->Reload, 0);
    kind_->AttackType = "punch";
    InjectMouseMove(0, 100);
    f->UpdateControls();
    EXPECT_EQ(f->Reload, 30);
    EXPECT_FLOAT_EQ(f->xspeed, -2);
}

class DoorControlsTest : public ControlsTest {
  protected:
    // A door of the given code two cells high (rows 18 and 19) in column x.
    void PutDoor(int x, int code) {
        MapHit(x, 18) = static_cast<Byte>(code);
        MapHit(x, 19) = static_cast<Byte>(code);
    }
    // Points at the door's lower cell and right-clicks when asked.
    void PointAt(int x, bool click) {
        InjectMouseMove(x * TILE_SIZE + 16, 19 * TILE_SIZE + 16);
        MouseHit2 = click ? 1 : 0;
    }
    static bool Highlighted(int x) {
        for (const auto& r : RecordedOfKind(DrawKind::Rect))
            if (r.x == x * TILE_SIZE && r.y == 18 * TILE_SIZE && r.state.r == 255 && r.state.g == 0)
                return true;
        return false;
    }
};

TEST_F(DoorControlsTest, LockedDoorsOpenOnlyFromTheirInnerSide) {
    const struct {
        int code, offset; // door column from the fighter's
        bool pointed, click;
        int after;
        bool lit;
    } cases[] = {
        {DOORLEFTLOCKED, -1, true, true, DOORLEFTUNLOCKED, true},
        {DOORLEFTLOCKED, 1, true, true, DOORLEFTLOCKED, true},
        {DOORRIGHTLOCKED, 1, true, true, DOORRIGHTUNLOCKED, true},
        {DOORRIGHTLOCKED, -1, true, true, DOORRIGHTLOCKED, true},
        {DOORLEFTCLOSED, 1, true, true, DOORLEFTOPEN, true},
        {DOORRIGHTCLOSED, -1, true, true, DOORRIGHTOPEN, true},
        {DOORLEFTOPEN, -1, true, true, DOORLEFTCLOSED, true},
        {DOORLEFTCLOSED, 1, true, false, DOORLEFTCLOSED, true},
        {DOORLEFTCLOSED, 1, false, true, DOORLEFTCLOSED, false},
        {DOORLEFTCLOSED, 2, true, true, DOORLEFTCLOSED, false}, // out of reach
        {DOORLEFTCLOSED, 0, true, true, DOORLEFTOPEN, true},    // standing in the doorway
        {DOORLEFTLOCKED, 0, true, true, DOORLEFTLOCKED, true},  // in a locked doorway
        {DOORRIGHTLOCKED, 0, true, true, DOORRIGHTLOCKED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.offset);
        for (int y = 18; y < 20; y++)
            for (int x = 5; x < 16; x++) MapHit(x, y) = 0;
        int door = 10 + c.offset;
        PutDoor(door, c.code);
        auto f = Player();
        PointAt(c.pointed ? door : door + 3, c.click);
        ClearRecorded();
        f->UpdateControls();
        EXPECT_EQ(HitCode(door, 18), c.after);
        EXPECT_EQ(HitCode(door, 19), c.after);
        EXPECT_EQ(Highlighted(door), c.lit);
    }
}

TEST_F(DoorControlsTest, OnlyTheFirstDoorAroundTheFighterAnswers) {
    PutDoor(9, DOORRIGHTCLOSED);
    PutDoor(11, DOORLEFTCLOSED);
    auto f = Player();
    PointAt(11, true); // the right-hand door: the search already ended at the left one
    f->UpdateControls();
    EXPECT_EQ(HitCode(11, 18), DOORLEFTCLOSED);
    EXPECT_EQ(HitCode(9, 18), DOORRIGHTCLOSED);
    PointAt(9, true);
    ClearRecorded();
    f->UpdateControls();
    EXPECT_EQ(HitCode(9, 18), DOORRIGHTOPEN);
    EXPECT_TRUE(Highlighted(9));
    // The highlight: red over the upper cell, white over the lower one; white is left set.
    auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].y, 19 * TILE_SIZE);
    EXPECT_EQ(rects[1].state.g, 255);
    EXPECT_EQ(rects[1].w, TILE_SIZE);
}

TEST_F(DoorControlsTest, ADoorReachedAtItsLowerCellAnswersOverBothItsCells) {
    // The door stands on rows 17 and 18: only its lower cell is among the rows around the
    // fighter (18 to 20), and the door is worked from its upper cell.
    for (int y : {17, 18}) MapHit(11, y) = DOORLEFTCLOSED;
    auto f = Player();
    InjectMouseMove(11 * TILE_SIZE + 16, 17 * TILE_SIZE + 16);
    MouseHit2 = 1;
    ClearRecorded();
    f->UpdateControls();
    auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].y, 17 * TILE_SIZE);
    EXPECT_EQ(rects[1].y, 18 * TILE_SIZE);
    EXPECT_EQ(HitCode(11, 17), DOORLEFTOPEN);
}

} // namespace

namespace {

class TriggerTest : public ControlsTest {
  protected:
    // Frames of the acting player's fighter with the left button held; the frames in which an
    // attack started (its Reload jumped up).
    std::vector<int> HoldTrigger(TCharacters& f, int frames) {
        std::vector<int> started;
        MouseDown1 = 1;
        InjectMouseMove(1000, static_cast<int>(f.y + f.BodyPartY[NECK]));
        for (int i = 1; i <= frames; i++) {
            float before = f.Reload;
            f.Update();
            if (f.Reload > before) started.push_back(i);
        }
        return started;
    }
};

TEST_F(TriggerTest, HoldingTheTriggerFiresAtTheWeaponsPaceUntilTheTurnsAmmoIsSpent) {
    auto rifle = kind_->Weapon[2];
    rifle->Reload = 8;
    rifle->ProjectileAmount = 1;
    rifle->ProjectileImage = BULLETPARTICLE;
    auto f = Player(2);
    f->Ammo = 3;
    auto started = HoldTrigger(*f, 40);
    // A shot every 8 frame units while ammunition lasts, then only the empty click's wait of 5.
    EXPECT_EQ(started, (std::vector<int>{1, 9, 17, 25, 30, 35, 40}));
    EXPECT_EQ(f->Ammo, 0);
}

TEST_F(TriggerTest, AMeleeSwingStartsOncePerCoolDownUntilItStrikes) {
    auto f = Player(1);
    f->Ammo = 1;
    auto started = HoldTrigger(*f, 300);
    EXPECT_EQ(started, (std::vector<int>{1, 131, 261})); // nobody in reach: the strike stays
    EXPECT_EQ(f->Ammo, 1);
    // Someone in reach: struck once, and no further swing this turn.
    CharacterList.Clear();
    f = Player(1);
    f->Ammo = 1;
    auto victim = Place(MakeMember(kind_, MakeTeam(1, 1, 1)), f->x + 30, f->y);
    victim->y = StandingY(*victim);
    started = HoldTrigger(*f, 300);
    EXPECT_EQ(started, (std::vector<int>{1}));
    EXPECT_EQ(f->Ammo, 0);
    EXPECT_LT(victim->Health, 100);
}

} // namespace
