#include "trundell/stones.h"

#include "platform/graphics.h"
#include "trundell/rocks.h"

namespace trundell {

int Stand::Create(int x, int y) {
    auto stone = std::make_shared<Stand>();
    StandList.AddLast(stone);
    stone->x = x;
    stone->y = y;
    stone->Mana = 100;
    stone->rock = Rocks::Create(x, y - 200, 60, 1, 1, 7);
    return 0;
}

void Stand::Update() {
    // Stand-in: the base and its pool bar.
    const float sx = static_cast<float>(x) - CameraX, sy = static_cast<float>(y) - CameraY;
    DrawImage(StandIMG, sx, sy);
    SetColor(100, 100, 0);
    DrawRect(sx - 102, sy - 202, 204, 24);
    SetColor(150, 150, 255);
    DrawRect(sx - 100, sy - 200, Mana * 2, 20);
}

void Stand::Remove() {
    StandList.Remove(this);
    if (rock) rock->Remove();
}

} // namespace trundell
