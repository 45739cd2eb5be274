#pragma once
// The fighters' skeleton as the game builds it: thirteen points, bone angles from keyframe
// files (counter-clockwise, 90 up) turned into point offsets from the waist.
#include <array>
#include <string>
#include <vector>

enum BodyPart {
    LEFTUPPERARM,
    LEFTFOREARM,
    LEFTUPPERLEG,
    LEFTLOWERLEG,
    LEFTFOOT,
    HEAD,
    WAIST,
    RIGHTUPPERLEG,
    RIGHTLOWERLEG,
    RIGHTFOOT,
    RIGHTUPPERARM,
    RIGHTFOREARM,
    NECK,
    BODYPARTS
};

extern const std::array<int, BODYPARTS> kParent;
extern const std::array<float, BODYPARTS> kBoneLength;

using Keyframe = std::array<float, 12>;
struct Point {
    float x = 0, y = 0;
};
using Pose = std::array<Point, BODYPARTS>;

// Reads a keyframe file the way the game does; throws std::runtime_error with the game's
// message ("couldn't load animation file (frame N)") when a separator line is wrong.
std::vector<Keyframe> ParseKeyframes(const std::string& text);
// Point offsets from the waist for a fighter of the given size facing right (y down).
Pose PoseOf(const Keyframe& angles, float size);
