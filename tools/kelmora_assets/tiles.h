#pragma once
// Tile numbers of "map/tileset.png" (16 tiles a row, each a map cell, TILE_SIZE square). The door
// tiles are fixed by the door code; the others are this tile set's own layout.
#include "kelmora/world/globals.h"

namespace tiles {

constexpr int kPerRow = 16;
constexpr int kRows = 8; // 512 x 256 pixels, tiles 0 to 127

// Back layer: what stands behind the fighters.
constexpr int kPanel = 1; // kPanelVariants wall panels, mixed by position
constexpr int kPanelVariants = 4;
constexpr int kPanelCeiling = 5; // top row of a room: a light strip
constexpr int kWindow = 6;
constexpr int kScreen = 7;
constexpr int kBarrier = 8;
constexpr int kBarrierTop = 9;
constexpr int kGirder = 10;
constexpr int kPylon = 11;

// Over layer: drawn in front of the fighters.
constexpr int kStructure = 16; // + edge mask
constexpr int kHull = 32;      // + edge mask
constexpr int kOpenAbove = 1, kOpenRight = 2, kOpenBelow = 4, kOpenLeft = 8;
constexpr int kLadder = 48;
constexpr int kLadderTop = 49;
constexpr int kBridge = 50;
constexpr int kBridgeLeftEnd = 51;
constexpr int kBridgeRightEnd = 52;
constexpr int kRailing = 53;
constexpr int kStairsRight = 54;
constexpr int kStairsLeft = 55;

// Doors, written by the door code: top tile over the upper door cell, bottom tile below it.
constexpr int kDoorClosedTop = 97, kDoorClosedBottom = 113;
constexpr int kDoorOpenTopLeft = 98, kDoorOpenTopRight = 99;
constexpr int kDoorOpenBottomLeft = 114, kDoorOpenBottomRight = 115;
constexpr int kLockClosedTop = 100, kLockClosedBottom = 116;
constexpr int kLockOpenTopLeft = 101, kLockOpenTopRight = 102;
constexpr int kLockOpenBottomLeft = 117, kLockOpenBottomRight = 118;

} // namespace tiles
