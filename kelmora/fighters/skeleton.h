#pragma once
// The fighters' skeleton: thirteen body points joined by twelve bones, the four keyframe files of
// bone angles and the turning of those angles into each fighter kind's pose table of point offsets
// from the waist. Built once at start-up and only read afterwards.
#include <array>
#include <cstdint>
#include <string>

#include "kelmora/world/globals.h"
#include "platform/numbers.h"

class CharacterTemplates;

// The body parts, each a point of the skeleton.
inline constexpr int BODYPARTAMOUNT = 13;
inline constexpr int LEFTUPPERARM = 0;
inline constexpr int LEFTFOREARM = 1;
inline constexpr int LEFTUPPERLEG = 2;
inline constexpr int LEFTLOWERLEG = 3;
inline constexpr int LEFTFOOT = 4;
inline constexpr int HEAD = 5;
inline constexpr int WAIST = 6;
inline constexpr int RIGHTUPPERLEG = 7;
inline constexpr int RIGHTLOWERLEG = 8;
inline constexpr int RIGHTFOOT = 9;
inline constexpr int RIGHTUPPERARM = 10;
inline constexpr int RIGHTFOREARM = 11;
inline constexpr int NECK = 12;

// Keyframe animations.
inline constexpr int ANIMRUN = 0;
inline constexpr int ANIMJUMP = 1;
inline constexpr int ANIMSTAND = 2;
inline constexpr int ANIMWALK = 3;
inline constexpr int MAXFRAMES = 40;

// Room for ten animations; ANIMRUN to ANIMWALK (0 to 3) are filled.
inline constexpr int MAXANIMATIONS = 10;
// Bones: parts 0 to 11 each run from their point to their parent's point.
inline constexpr int BONEAMOUNT = 12;

// The parent of each body part. NECK is the root; its entry holds 0 and is never read as a
// bone, except by loops over all thirteen parts, which thus join the neck to LEFTUPPERARM.
inline constexpr std::array<int32_t, BODYPARTAMOUNT> BodyPartAttachment = {
    NECK,  LEFTUPPERARM,  WAIST,         LEFTUPPERLEG, LEFTLOWERLEG,  NECK, NECK,
    WAIST, RIGHTUPPERLEG, RIGHTLOWERLEG, NECK,         RIGHTUPPERARM, 0};

// Bone lengths of a kind of size 1; a kind's BodyPartLength is these times its Size.
inline constexpr std::array<float, BODYPARTAMOUNT> BodyPartBaseLength = {10, 10, 10, 10, 7,  9, 14,
                                                                         10, 10, 7,  10, 10, 0};

// The ragdoll's minimum distances: row i holds part i's partner, the distance in pixels (not
// scaled by size) and an unused 0. A distance of 0 means no constraint.
inline constexpr std::array<std::array<int32_t, 3>, BONEAMOUNT> Constraints = {{
    {0, 0, 0},
    {0, 0, 0},
    {NECK, 14, 0},  // LEFTUPPERLEG
    {WAIST, 18, 0}, // LEFTLOWERLEG
    {0, 0, 0},
    {WAIST, 14, 0}, // HEAD
    {0, 0, 0},
    {NECK, 14, 0},  // RIGHTUPPERLEG
    {WAIST, 18, 0}, // RIGHTLOWERLEG
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};

// Bone angles of one keyframe, degrees in [0, 360), counter-clockwise on the screen (90 points
// up); parts 0 to 11, the NECK entry stays 0.
using KeyframeAngles = std::array<float, BODYPARTAMOUNT>;
// One pose: per part the x and y offset of its point from the WAIST point, facing right, y down;
// component 2 is never written.
using Pose = std::array<std::array<float, 3>, BODYPARTAMOUNT>;
// A kind's pose table, indexed [animation][frame][part][component].
using PoseTable = std::array<std::array<Pose, MAXFRAMES>, MAXANIMATIONS>;

// The angle table [animation][frame][part] and the number of keyframes of each animation.
extern std::array<std::array<KeyframeAngles, MAXFRAMES>, MAXANIMATIONS> Animation;
extern std::array<Byte, MAXANIMATIONS> AnimFrames;

// The keyframe file of each filled animation ("DATA\anim\run.txt" for ANIMRUN ...).
extern const std::array<const char*, 4> AnimationFiles;

// Empties the angle table and the frame counts (the fixed tables above need no making).
void MakeSkeletonTables();
// Reads the four keyframe files into Animation and AnimFrames, then fills the pose table of every
// kind in CharacterTemplateList. Returns 0.
int LoadAnimations();
// Reads one keyframe file into Animation[anim] and AnimFrames[anim]; returns the frame count.
// Stops the program naming the file when it cannot be opened, and with "couldn't load animation
// file (frame N)" when a separator line is wrong or the file has no frame or more than MAXFRAMES.
int ReadKeyframeFile(const std::string& path, int anim);
// The pose of one keyframe for bones of the given lengths.
Pose SolvePose(const KeyframeAngles& angles, const std::array<float, BODYPARTAMOUNT>& lengths);
// Fills frames 0 to AnimFrames - 1 of animations 0 to 3 of the kind's pose table.
void FillPoseTable(CharacterTemplates& kind);
