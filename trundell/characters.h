#pragma once
// Characters: the druid and his enemies, each a main circle body that walks, falls and takes
// impact damage, with seven body-part bodies pulled by springs toward points around it and
// drawn as sprites.
#include <array>
#include <memory>

#include "platform/numbers.h"
#include "trundell/globals.h"

namespace trundell {

class Characters : public std::enable_shared_from_this<Characters> {
  public:
    float x = 0, y = 0;
    std::shared_ptr<CollisionObjects> CollisionObject; // main body; none for a corpse at rest
    float Health = 0;
    Byte direction = 0; // DIR_RIGHT or DIR_LEFT
    float FootPosition = 0;
    std::array<std::shared_ptr<CollisionObjects>, 10> BodyParts;
    std::array<std::array<int, 2>, 10> BodyPartCoordinates{};
    std::array<int, 10> BodyPartMaxDistance{};
    std::array<float, 10> BodyPartAngle{};
    Byte WeaponImage = 0;
    Byte HasWeapon = 0;
    int WeaponLength = 0;
    int WeaponAngle = 0;
    Byte image = 0;
    Byte HeadImage = 0;
    Byte Anim = 0; // ANIM_DEAD (66): dead
    float AnimState = 0;
    Byte AItype = 0;
    std::shared_ptr<Characters> Enemy;
    Byte PlayerControlled = 0;
    float Mana = 0;

    static std::shared_ptr<Characters> Create(float x, float y, int image, int ai, float size,
                                              int health, int player);
    // The whole frame of the character, drawing included; gives 0.
    int Update();
    // The enemies' decisions; gives 0.
    int UpdateAI();
    // Takes the character out of CharacterList and removes its main body; gives 0. The part
    // bodies stay listed until the level's teardown.
    int Remove();

    // The facing sign: -1 facing left, else 1.
    int FacingSign() const { return direction == DIR_LEFT ? -1 : 1; }
    // The point body part k is pulled toward.
    float TargetX(int k) const;
    float TargetY(int k) const;
    // The shoulder's offset from the character's position (x for facing right).
    int ShoulderX() const { return BodyPartCoordinates[TORSOFRONT][0] - 4; }
    int ShoulderY() const { return BodyPartCoordinates[TORSOFRONT][1] - 10; }

  private:
    void DrawHealthBar() const;
    void Die();
    void WalkFeet();
    void RunPose();
    void CorpsePose();
    void MoveAndDrawBodyParts();
    void DrawLeftArm() const;
    void StepMainBody();
};

} // namespace trundell
