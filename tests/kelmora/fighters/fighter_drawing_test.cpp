// Fighter drawing on the recording backend: the health bar, limbs along their bones for both
// facings, the weapon in hand, the aim and head turn, and the elbow.
#include <cmath>

#include "common/geometry.h"
#include "fighter_fixture.h"
#include "kelmora/fighters/camera.h"

namespace {

// Weapon slots of the drawing kind: 1 a melee weapon, 2 a ranged one, 3 empty.
constexpr int KATANA = 1, RIFLE = 2;

// Draws with the camera at (100,50), so a fighter's screen point is its world point less (100,50).
class DrawingTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        CameraX = 100;
        CameraY = 50;
    }
    // Builds a fresh kind on every call, so a test that changes the template's Health touches only
    // that fighter. The slot picks the held weapon, and the team colour (200,40,10) shows in the
    // bar fill and the name.
    std::shared_ptr<TCharacters> Fighter(int slot, int dir) {
        auto kind = MakeKind();
        GiveWeapon(*kind, KATANA, "melee");
        GiveWeapon(*kind, RIFLE, "range", 10);
        auto f = Place(MakeMember(kind, MakeTeam(200, 40, 10), slot), 700, 0, dir);
        f->y = StandingY(*f);
        return f;
    }
};

TEST_F(DrawingTest, HealthBarFillStaysWithinTheBar) {
    // The fill is 38 pixels at full health and scales with Health over the template's Health, held
    // between 0 and 38: 50 of 100 gives 19, −20 gives 0 and 150 gives 38. With a template Health
    // of 0, a Health of 100 gives a full bar and 0 an empty one.
    const struct {
        float health, full, fill;
    } cases[] = {{100, 100, 38}, {50, 100, 19}, {0, 100, 0}, {-20, 100, 0},
                 {150, 100, 38}, {100, 0, 38},  {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.full);
        CharacterList.Clear();
        auto f = Fighter(0, DIRRIGHT);
        f->CharacterTemplate->Health = c.full;
        f->Health = c.health;
        ClearRecorded();
        f->Draw(1);
        auto rects = RecordedOfKind(DrawKind::Rect);
        ASSERT_EQ(rects.size(), 2u);
        float sx = f->x - CameraX, sy = f->y - CameraY;
        // The box is 40×6, centred on the fighter's x and 10 pixels above y − h. The fill starts
        // one pixel in from the box's left edge and is 4 high.
        EXPECT_EQ(rects[0].x, sx - 20);
        EXPECT_EQ(rects[0].y, sy - f->h - 10);
        EXPECT_EQ(rects[0].w, 40);
        EXPECT_EQ(rects[0].h, 6);
        EXPECT_EQ(rects[0].state.r, 100);
        EXPECT_EQ(rects[1].x, sx - 19);
        EXPECT_FLOAT_EQ(rects[1].w, c.fill);
        EXPECT_EQ(rects[1].h, 4);
        EXPECT_EQ((std::array{rects[1].state.r, rects[1].state.g, rects[1].state.b}),
                  (std::array{200, 40, 10}));
        auto texts = RecordedOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Ada");
        EXPECT_EQ(texts[0].state.r, 200);
        EXPECT_EQ(texts[0].y, static_cast<int>(sy - f->h - 30)); // 30 pixels over the box
        // The limbs after it are drawn in white, not in the team's colour.
        for (const auto& image : RecordedOfKind(DrawKind::Image))
            EXPECT_EQ(image.state.r + image.state.g + image.state.b, 3 * 255);
    }
    // Without the bar: neither rectangles nor the name.
    auto f = Fighter(0, DIRRIGHT);
    ClearRecorded();
    f->Draw(0);
    EXPECT_TRUE(RecordedOfKind(DrawKind::Rect).empty());
    EXPECT_TRUE(RecordedOfKind(DrawKind::Text).empty());
}

TEST_F(DrawingTest, LimbsLieAlongTheirBonesFacingEitherWay) {
    // Each pass covers both facings and both ways body points are held: relative to the fighter's
    // x,y while standing, and in world coordinates as a ragdoll.
    for (int dir : {DIRRIGHT, DIRLEFT}) {
        for (int ragdoll : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "dir " << dir << " ragdoll " << ragdoll);
            CharacterList.Clear();
            auto f = Fighter(0, dir);
            f->Anim = ANIMRUN;
            f->Frame = 3;
            OnPose(*f);
            if (ragdoll) {
                f->RagdollPhysics = 1;
                // A ragdoll's points are drawn where they stand, so here they are moved into world
                // coordinates to land on the same spots as the standing pose.
                for (int i = 0; i < BODYPARTAMOUNT; i++) {
                    f->BodyPartX[i] += f->x;
                    f->BodyPartY[i] += f->y;
                }
            }
            ClearRecorded();
            f->Draw(0);
            auto images = RecordedOfKind(DrawKind::Image);
            ASSERT_EQ(images.size(), 12u);
            // Left arm, legs, head and waist first; the right arm last, over the weapon.
            const int order[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
            for (int n = 0; n < 12; n++) {
                int part = order[n];
                SCOPED_TRACE(part);
                const auto& r = images[n];
                EXPECT_EQ(r.image, f->CharacterTemplate->Images[part]);
                float px = (ragdoll ? 0 : f->x) + f->BodyPartX[part] - CameraX;
                float py = (ragdoll ? 0 : f->y) + f->BodyPartY[part] - CameraY;
                EXPECT_NEAR(r.x, px, 1e-3);
                EXPECT_NEAR(r.y, py, 1e-3);
                EXPECT_EQ(r.state.scaleX, dir == DIRRIGHT ? 1 : -1);
                EXPECT_EQ(r.state.scaleY, 1);
                // The image's +x runs from the parent's point to the part's.
                int parent = BodyPartAttachment[part];
                float bx = f->BodyPartX[part] - f->BodyPartX[parent];
                float by = f->BodyPartY[part] - f->BodyPartY[parent];
                float len = std::hypot(bx, by);
                ASSERT_GT(len, 1);
                // Multiplying by scaleX undoes the mirror: with scaleX −1 the image's +x runs
                // along rotation + 180°, and that direction must match the unit vector from the
                // parent's point to the part's.
                float rad = r.state.rotation * static_cast<float>(M_PI) / 180;
                float ix = std::cos(rad) * r.state.scaleX, iy = std::sin(rad) * r.state.scaleX;
                EXPECT_NEAR(ix, bx / len, 1e-4);
                EXPECT_NEAR(iy, by / len, 1e-4);
            }
            // After Draw the shared drawing state is back to no rotation, unit scale and white, so
            // whatever is drawn next is not turned, mirrored or tinted.
            EXPECT_EQ(GetRotation(), 0);
            float sx, sy;
            GetScale(sx, sy);
            EXPECT_EQ(sx, 1);
            int r, g, b;
            GetColor(r, g, b);
            EXPECT_EQ(r + g + b, 3 * 255);
        }
    }
}

TEST_F(DrawingTest, AWeaponIsDrawnOnlyFromAFilledChosenSlot) {
    const struct {
        int slot;
        bool drawn;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {200, false}}; // 3 is empty
    // Slots 0 and 200 give no weapon image either; only slots 1 and 2 add a thirteenth image.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        CharacterList.Clear();
        auto f = Fighter(c.slot, DIRRIGHT);
        ClearRecorded();
        f->Draw(0);
        auto images = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(images.size(), c.drawn ? 13u : 12u);
        if (c.drawn) {
            // The weapon is the eleventh image, right before the right upper arm, so the right arm
            // is drawn over it.
            EXPECT_EQ(images[10].image, f->CharacterTemplate->Weapon[c.slot]->Image);
            EXPECT_EQ(images[11].image, f->CharacterTemplate->Images[RIGHTUPPERARM]);
        }
    }
}

TEST_F(DrawingTest, TheWeaponHandEasesToTheWeaponsAngleAndTheWeaponTurnsWithIt) {
    // An idle ranged weapon rests low in front and its hand eases a third of the way per frame
    // unit; a melee weapon swings from its strike back to rest, its hand easing half the way, and
    // the blade's image turns a quarter against the facing: it points up along the swing.
    const struct {
        int slot, dir;
        float reload, angle, firstStep, rotation, scale;
    } cases[] = {
        {RIFLE, DIRRIGHT, 0, 30, 5, 30, 1},        {RIFLE, DIRLEFT, 0, 150, 5, -30, -1},
        {KATANA, DIRRIGHT, 0, 340, 7.5f, 250, 1},  {KATANA, DIRRIGHT, 110, 340, 7.5f, 250, 1},
        {KATANA, DIRRIGHT, 130, 80, 7.5f, -10, 1}, {KATANA, DIRLEFT, 0, 200, 7.5f, 110, -1},
        {KATANA, DIRLEFT, 130, 100, 7.5f, 10, -1}, {KATANA, DIRRIGHT, 120, 30, 7.5f, -60, 1},
    };
    // The hand's target lies 15 pixels from the neck at the weapon's angle. The rifle rests at 30°
    // (150° facing left), and its first step covers 15/3 = 5 while the katana's covers 15/2 = 7.5.
    // The katana's angle follows Reload: 340° at 0 and at 110, 80° at 130, and at 120 halfway, (80
    // + (−20))/2 = 30°. Facing left mirrors it to 180° minus that angle.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "slot " << c.slot << " dir " << c.dir << " reload " << c.reload);
        CharacterList.Clear();
        auto f = Fighter(c.slot, c.dir);
        f->Reload = c.reload;
        const float rad = c.angle * static_cast<float>(M_PI) / 180;
        // Putting the hand on the neck makes the first eased step start from the neck, so its
        // length equals firstStep.
        f->BodyPartX[RIGHTFOREARM] = f->BodyPartX[NECK];
        f->BodyPartY[RIGHTFOREARM] = f->BodyPartY[NECK];
        f->Draw(0);
        EXPECT_NEAR(f->BodyPartX[RIGHTFOREARM], f->BodyPartX[NECK] + std::cos(rad) * c.firstStep,
                    1e-3);
        EXPECT_NEAR(f->BodyPartY[RIGHTFOREARM], f->BodyPartY[NECK] + std::sin(rad) * c.firstStep,
                    1e-3);
        // Each draw closes a fixed share of the gap, so after 200 draws the rifle's remaining
        // (2/3)^200·15 lies far below the 1e-3 tolerance.
        for (int i = 0; i < 200; i++) f->Draw(0); // the hand eases into place
        EXPECT_NEAR(f->BodyPartX[RIGHTFOREARM], f->BodyPartX[NECK] + std::cos(rad) * 15, 1e-3);
        EXPECT_NEAR(f->BodyPartY[RIGHTFOREARM], f->BodyPartY[NECK] + std::sin(rad) * 15, 1e-3);
        if (c.slot == RIFLE) {
            EXPECT_FLOAT_EQ(f->WeaponAngle, c.angle);
        }
        ClearRecorded();
        f->Draw(0);
        const auto weapon = RecordedOfKind(DrawKind::Image)[10];
        EXPECT_EQ(weapon.image, f->CharacterTemplate->Weapon[c.slot]->Image);
        // Facing right the rifle is drawn at its angle; facing left it is drawn at angle − 180
        // with scaleX −1, so 150 gives −30. The katana is drawn at angle − 90 in every row (340
        // gives 250).
        EXPECT_NEAR(weapon.state.rotation, c.rotation, 1e-2);
        EXPECT_EQ(weapon.state.scaleX, c.scale);
        EXPECT_NEAR(weapon.x, f->x + f->BodyPartX[RIGHTFOREARM] - CameraX, 1e-3);
    }
}

TEST_F(DrawingTest, ThePlayersAimTurnsTheHeadWithinItsRange) {
    const struct {
        int dir;
        float mouseDx, mouseDy; // pointer from the neck on screen
        float head;             // direction of the head from the neck
    } cases[] = {
        {DIRRIGHT, 0, -100, 220},   {DIRRIGHT, 0, 100, 330}, {DIRRIGHT, 100, 0, 270},
        {DIRRIGHT, 100, -100, 225}, {DIRLEFT, 0, -100, 330}, {DIRLEFT, 0, 100, 220},
        {DIRLEFT, -100, 0, 270},
    };
    // Facing right the head points 90° left of the aim, held between 220° and 330°. Pointing right
    // (0°) gives 270° and up-right (315°) gives 225°; straight up would give 180° and is held at
    // 220°, and straight down is held at 330°. Facing left mirrors this, with the head 90° right
    // of the aim.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir << " " << c.mouseDx << "," << c.mouseDy);
        CharacterList.Clear();
        auto f = Fighter(RIFLE, c.dir);
        PlayerTeam = f->TempCharacter->Team;
        SelectedCharacter = f;
        InjectMouseMove(static_cast<int>(f->x + f->BodyPartX[NECK] - CameraX + c.mouseDx),
                        static_cast<int>(f->y + f->BodyPartY[NECK] - CameraY + c.mouseDy));
        f->Draw(0);
        float dx = f->BodyPartX[HEAD] - f->BodyPartX[NECK];
        float dy = f->BodyPartY[HEAD] - f->BodyPartY[NECK];
        EXPECT_NEAR(WrapAngle(std::atan2(dy, dx) * 180 / static_cast<float>(M_PI)), c.head, 0.5);
        // The head is placed 9 pixels from the neck, and its old position is set to the new one,
        // so no movement is left between them.
        EXPECT_NEAR(std::hypot(dx, dy), 9, 1e-4);
        EXPECT_EQ(f->BodyPartOldX[HEAD], f->BodyPartX[HEAD]);
        EXPECT_EQ(f->BodyPartOldY[HEAD], f->BodyPartY[HEAD]);
    }
    // The computer's acting fighter keeps the aim its control set.
    auto f = Fighter(RIFLE, DIRRIGHT);
    // The acting fighter is not on PlayerTeam here, so Draw leaves WeaponAngle at 123 instead of
    // aiming it at the pointer.
    SelectedCharacter = f;
    PlayerTeam = MakeTeam(0, 0, 0);
    f->WeaponAngle = 123;
    f->Draw(0);
    EXPECT_EQ(f->WeaponAngle, 123);
    // So does the player's, once the test hook hands the player's side to the computer.
    PlayerTeam = f->TempCharacter->Team;
    ComputerPlaysBothSides = 1;
    f->Draw(0);
    EXPECT_EQ(f->WeaponAngle, 123);
    // ComputerPlaysBothSides is global, so it is cleared for the tests that follow.
    ComputerPlaysBothSides = 0;
}

TEST_F(DrawingTest, TheElbowBendsBelowTheArmOrStretches) {
    const struct {
        int dir;
        float handDx, handDy; // hand from the shoulder, facing right
        float elbowDx, elbowDy;
    } cases[] = {
        {DIRRIGHT, 12, 0, 6, 8},     {DIRLEFT, -12, 0, -6, 8}, {DIRRIGHT, 0, 12, -8, 6},
        {DIRRIGHT, 25, 0, 12.5f, 0}, {DIRRIGHT, 20, 0, 10, 0}, {DIRLEFT, 0, -30, 0, -15},
    };
    // The shoulder is the animation's neck point mirrored by the facing, and both arm bones are 10
    // long. A hand 12 out puts the elbow 6 along and √(100 − 36) = 8 to the side, below the arm in
    // both facings, and a hand 12 straight down bends it to (−8,6). At 20 and beyond the arm
    // cannot bend, so the elbow sits at the midpoint (25 gives 12.5).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir << " " << c.handDx << "," << c.handDy);
        CharacterList.Clear();
        auto f = Fighter(0, c.dir);
        f->Anim = ANIMSTAND;
        f->Frame = 0;
        float sx = f->CharacterTemplate->Animation[ANIMSTAND][0][NECK][0] * c.dir;
        float sy = f->CharacterTemplate->Animation[ANIMSTAND][0][NECK][1];
        f->BodyPartX[RIGHTFOREARM] = sx + c.handDx;
        f->BodyPartY[RIGHTFOREARM] = sy + c.handDy;
        f->Draw(0);
        EXPECT_NEAR(f->BodyPartX[RIGHTUPPERARM], sx + c.elbowDx, 1e-3);
        EXPECT_NEAR(f->BodyPartY[RIGHTUPPERARM], sy + c.elbowDy, 1e-3);
        // The elbow's old position is set together with the new one, as for the head.
        EXPECT_EQ(f->BodyPartOldX[RIGHTUPPERARM], f->BodyPartX[RIGHTUPPERARM]);
        EXPECT_EQ(f->BodyPartOldY[RIGHTUPPERARM], f->BodyPartY[RIGHTUPPERARM]);
    }
}

TEST_F(DrawingTest, ARagdollsHandsHeadAndElbowAreLeftAloneAndItsWeaponLiesAtTheBox) {
    auto f = Fighter(RIFLE, DIRRIGHT);
    // With ragdoll physics Draw leaves every body point as it was, and the weapon is drawn at the
    // fighter's own x,y rather than at a hand.
    f->RagdollPhysics = 1;
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        f->BodyPartX[i] = 500.0f + 3 * i;
        f->BodyPartY[i] = 200.0f - 2 * i;
    }
    auto beforeX = f->BodyPartX, beforeY = f->BodyPartY;
    ClearRecorded();
    f->Draw(0);
    EXPECT_EQ(f->BodyPartX, beforeX);
    EXPECT_EQ(f->BodyPartY, beforeY);
    auto weapon = RecordedOfKind(DrawKind::Image)[10];
    EXPECT_EQ(weapon.x, f->x - CameraX);
    EXPECT_EQ(weapon.y, f->y - CameraY);
}

} // namespace
