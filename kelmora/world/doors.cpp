#include "kelmora/world/doors.h"

#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"

namespace {

bool IsDoorCode(int code) {
    return code >= DOORLEFTOPEN && code <= DOORRIGHTLOCKED;
}
bool IsRightDoor(int code) {
    return code >= DOORRIGHTOPEN;
}
bool IsLockable(int code) {
    return code % 2 == 1;
}
// Open codes are 10, 11, 14, 15; their closed twins are 2 higher.
bool IsOpen(int code) {
    return (code - DOORLEFTOPEN) % 4 < 2;
}

// The over cell drawn over hit cell (x, y) is one right and one down; writes outside are dropped.
void SetOverTile(int x, int y, int tile) {
    if (MapOver.Inside(x + 1, y + 1)) MapOver(x + 1, y + 1) = ToByte(tile);
}

// Top and bottom tile of one picture column.
void SetPictureColumn(int x, int y, int topTile) {
    SetOverTile(x, y, topTile);
    SetOverTile(x, y + 1, topTile == 0 ? 0 : topTile + 16);
}

void SetDoorCode(int x, int y, int doorCode, int newCode) {
    SetHitCode(x, y, newCode);
    // A door one cell high: the cell below it is not part of it.
    if (HitCode(x, y + 1) == doorCode) SetHitCode(x, y + 1, newCode);
}

void OpenDoor(int x, int y, int code, int swingX) {
    if (HitCode(swingX, y) != 0 || HitCode(swingX, y + 1) != 0) return;
    SetDoorCode(x, y, code, code - 2);
    // The open picture is one 2 x 2 block laid left to right over door and swing column.
    int left = IsLockable(code) ? 101 : 98;
    int doorTile = IsRightDoor(code) ? left : left + 1;
    int swingTile = IsRightDoor(code) ? left + 1 : left;
    SetPictureColumn(x, y, doorTile);
    SetPictureColumn(swingX, y, swingTile);
}

void CloseDoor(int x, int y, int code, int swingX) {
    SetDoorCode(x, y, code, code + 2);
    SetPictureColumn(x, y, IsLockable(code) ? LOCKDOORCLOSEDTILE : PLAINDOORCLOSEDTILE);
    SetPictureColumn(swingX, y, 0);
}

} // namespace

int ToggleDoor(int nx, int ny) {
    if (!MapHit.Inside(nx, ny)) return 0;
    if (HitCode(nx, ny - 1) == HitCode(nx, ny)) ny--;
    if (HitCode(nx - 1, ny) == HitCode(nx, ny)) nx--;
    int code = HitCode(nx, ny);
    if (!IsDoorCode(code)) return 0;
    int swingX = IsRightDoor(code) ? nx + 1 : nx - 1;
    if (IsOpen(code))
        CloseDoor(nx, ny, code, swingX);
    else
        OpenDoor(nx, ny, code, swingX);
    return 0;
}
