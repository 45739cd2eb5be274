#pragma once
// The fighters' skeleton for the asset tools: the game's own tables, keyframe loader and pose
// solving, with the points as (x, y) pairs for drawing and checking.
#include <array>
#include <string>
#include <vector>

#include "kelmora/fighters/skeleton.h"

struct Point {
    float x = 0, y = 0;
};
// Point offsets from the waist for a fighter facing right (y down).
using Figure = std::array<Point, BODYPARTAMOUNT>;

// Reads a keyframe file with the game's loader; where the game would stop, throws a
// std::runtime_error carrying its message ("couldn't load animation file (frame N)...").
std::vector<KeyframeAngles> ReadKeyframes(const std::string& path);
// The pose the game's pose table holds for a kind of the given size.
Figure PoseOf(const KeyframeAngles& angles, float size);
