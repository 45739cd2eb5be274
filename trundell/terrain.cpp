#include "trundell/terrain.h"

#include "platform/graphics.h"
#include "trundell/physics_bodies.h"

namespace trundell {

std::shared_ptr<Ground> Ground::Create(int x1, int y1, int x2, int y2, float bounce) {
    auto segment = std::make_shared<Ground>();
    GroundList.AddLast(segment);
    segment->CollisionObject = CollisionObjects::Create(
        static_cast<float>(x1), static_cast<float>(y1), LINE, 1.0f, 1.0f, bounce);
    segment->CollisionObject->x2 = static_cast<float>(x2);
    segment->CollisionObject->y2 = static_cast<float>(y2);
    return segment;
}

void Ground::Update() {
    const CollisionObjects& b = *CollisionObject;
    SetColor(255, 255, 255);
    DrawLine(b.x - CameraX, b.y - CameraY, b.x2 - CameraX, b.y2 - CameraY);
}

void Ground::Remove() {
    GroundList.Remove(this);
}

void GenerateMap(int, int) {
    // Stand-in: the terrain generator comes with the terrain's own work.
}

void DrawMap() {
    // Stand-in: drawn once the terrain generator makes the map images.
}

} // namespace trundell
