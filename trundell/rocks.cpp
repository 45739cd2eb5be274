#include "trundell/rocks.h"

#include "platform/graphics.h"
#include "trundell/physics_bodies.h"

namespace trundell {

std::shared_ptr<Rocks> Rocks::Create(int x, int y, float size, float hardness, float ImageSize,
                                     int image) {
    auto rock = std::make_shared<Rocks>();
    RockList.AddLast(rock);
    rock->x = static_cast<float>(x);
    rock->y = static_cast<float>(y);
    rock->image = ToByte(image);
    rock->image2 = ToByte(image + 1);
    rock->ImageSize = ImageSize;
    rock->hardness = hardness;
    rock->health = 1;
    rock->CollisionObject =
        CollisionObjects::Create(rock->x, rock->y, CIRCLE, size, size * 10, 0.8f);
    return rock;
}

void Rocks::Remove() {
    if (CollisionObject) CollisionObject->Remove();
    RockList.Remove(this);
}

void Rocks::Update() {
    // Stand-in: drawn where its body is.
    x = CollisionObject->x;
    y = CollisionObject->y;
    SetScale(ImageSize, ImageSize);
    SetRotation(CollisionObject->angle);
    DrawImage(ObjectIMG[image], x - CameraX, y - CameraY);
    SetRotation(0);
    SetScale(1, 1);
    CollisionObject->Update();
}

} // namespace trundell
