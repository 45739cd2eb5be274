#pragma once
// How the game hurts and sees a fighter: the bone hit test of projectiles, damage (moan, blood,
// the fall of a killed fighter, the turn cut short) and the line of sight over map cells.
#include "platform/numbers.h"

class TCharacters;

// No bone crossed.
inline constexpr Byte NOBONE = 66;

// The first body part 0..11 whose bone the segment (x0, y0)-(x1, y1), in world pixels,
// properly crosses; NOBONE when none.
Byte CheckCollision(const TCharacters& c, float x0, float y0, float x1, float y1);
// dmg hit points from a blow travelling in direction angle (degrees).
void Damage(TCharacters& c, float dmg, float angle);
// 1 when the straight line of map cells from the fighter's cell to cell (x1, y1) is free.
Byte Sight(const TCharacters& c, int x1, int y1);
