/*
 * Tests keyframe loading and pose solving. ReadKeyframeFile reads a text file of frames into the
 * global Animation and AnimFrames tables for one animation slot. Each frame is twelve angle lines
 * followed by a "*NEXT FRAME*" line, and each angle is wrapped into one turn. A damaged file
 * raises a FatalError naming the frame number and the path. LoadAnimations reads run, jump, stand
 * and walk from DATA/anim under the working folder and gives every listed kind a pose table scaled
 * by its bone lengths. SolvePose chains the bones outward from the waist at the origin. The
 * fixture makes fatal errors throw and resets global state around each test.
 */
#include "kelmora/fighters/skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "kelmora/fighters/character_templates.h"
#include "kelmora/game/reset.h"
#include "platform/fatal.h"
#include "test_folders.h"

namespace {

namespace fs = std::filesystem;

std::string WriteText(const fs::path& path, const std::string& text) {
    // Parent folders are created so nested paths such as DATA/anim can be written in one call.
    fs::create_directories(path.parent_path());
    // Binary mode keeps "\r\n" line breaks byte for byte.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// One keyframe: twelve angle lines and the separator, each ending in the given line break.
std::string Frame(const std::array<std::string, BONEAMOUNT>& angles, const std::string& separator,
                  const std::string& eol = "\n") {
    std::string text;
    for (const std::string& a : angles) text += a + eol;
    return text + separator + eol;
}

// For example, Frames(2) gives 26 lines: twice twelve angle lines plus a separator.
std::string Frames(int count, const std::string& angle = "0") {
    std::array<std::string, BONEAMOUNT> angles;
    angles.fill(angle);
    std::string text;
    for (int i = 0; i < count; i++) text += Frame(angles, "*NEXT FRAME*");
    return text;
}

// The message a load stops with, or "" when it loads.
std::string LoadError(const std::string& path) {
    try {
        // The ANIMJUMP slot only receives the data; callers look at the message alone.
        ReadKeyframeFile(path, ANIMJUMP);
    } catch (const FatalError& e) {
        return e.what();
    }
    return "";
}

class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Makes fatal errors throw FatalError, so LoadError can catch them and the test run goes
        // on.
        ThrowOnFatal();
        // Resetting both before and after keeps tables loaded by one test from being seen by the
        // next.
        ResetKelmora();
    }
    void TearDown() override {
        ResetKelmora();
        // Ends the WorkingFolder scope left by WorkIn.
        inFolder_.reset();
    }
    // Makes dir the working folder until the test ends.
    void WorkIn(const fs::path& dir) { inFolder_.emplace(dir); }
    std::optional<WorkingFolder> inFolder_;
};

TEST_F(SkeletonTest, AngleLinesReadAsNumbersWrappedIntoATurn) {
    const fs::path dir = TestFolder("kelmora_keyframes");
    const struct {
        std::string line;
        float angle;
    } cases[] = {
        {"450", 90}, {"-90", 270}, {"abc", 0},  {"360", 0},          {"12.5", 12.5f}, {" 45x", 45},
        {"", 0},     {"-720", 0},  {"1e1", 10}, {"359.75", 359.75f}, {"+30", 30},     {"7 8", 7},
    };
    std::array<std::string, BONEAMOUNT> lines;
    std::string text;
    // Case i becomes the angle line for bone slot i.
    for (size_t i = 0; i < std::size(cases); i++) lines[i] = cases[i].line;
    // Windows line breaks are read as plain ones.
    const std::string path =
        WriteText(dir / "angles.txt", Frame(lines, "*NEXT FRAME*", "\r\n") + Frames(1, "7"));
    // The return value and AnimFrames both hold the frame count.
    EXPECT_EQ(ReadKeyframeFile(path, ANIMWALK), 2);
    EXPECT_EQ(AnimFrames[ANIMWALK], 2);
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(Animation[ANIMWALK][0][i], cases[i].angle) << "\"" << cases[i].line << "\"";
    EXPECT_EQ(Animation[ANIMWALK][1][RIGHTFOREARM], 7);
    // The neck's slot lies past the twelve read lines, so it stays 0.
    EXPECT_EQ(Animation[ANIMWALK][0][NECK], 0);
    // Frame index 2 is past the count of 2, so it stays 0.
    EXPECT_EQ(Animation[ANIMWALK][2][HEAD], 0);
}

TEST_F(SkeletonTest, DamagedFilesStopNamingTheFrame) {
    const fs::path dir = TestFolder("kelmora_keyframes");
    std::array<std::string, BONEAMOUNT> zeros;
    zeros.fill("0");
    const struct {
        const char* name;
        std::string text;
        const char* error; // "" when the file loads
    } cases[] = {
        {"one", Frames(1), ""},
        {"forty", Frames(MAXFRAMES), ""},
        {"no_final_break", Frames(2).substr(0, Frames(2).size() - 1), ""},
        {"forty_one", Frames(MAXFRAMES + 1), "couldn't load animation file (frame 41)"},
        {"empty", "", "couldn't load animation file (frame 1)"},
        {"trailing_space", Frames(2) + Frame(zeros, "*NEXT FRAME* "),
         "couldn't load animation file (frame 3)"},
        {"lower_case", Frame(zeros, "*next frame*"), "couldn't load animation file (frame 1)"},
        {"empty_line_after", Frames(2) + "\n", "couldn't load animation file (frame 3)"},
        {"cut_short", Frames(1) + "10\n20\n", "couldn't load animation file (frame 2)"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteText(dir / (std::string(c.name) + ".txt"), c.text);
        const std::string error = LoadError(path);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            // rfind(text, 0) == 0 checks that the message starts with the expected text; the path
            // must also appear in it.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
            EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        }
    }
    // MAXFRAMES frames is the longest file that loads.
    EXPECT_EQ(ReadKeyframeFile((dir / "forty.txt").string(), ANIMRUN), MAXFRAMES);
    EXPECT_EQ(AnimFrames[ANIMRUN], MAXFRAMES);
    EXPECT_NE(LoadError((dir / "missing.txt").string()).find("missing.txt"), std::string::npos);
}

// Every angle 0 but the torso and head upright (90), the legs straight down (270), the feet
// forward (0) and the arms down and then forward.
KeyframeAngles UprightAngles() {
    // Angles count anticlockwise from the right and 90 points up the screen, so the left forearm
    // at 0 points right and the right forearm at 180 points left.
    KeyframeAngles a{};
    a[WAIST] = a[HEAD] = 90;
    a[LEFTUPPERLEG] = a[LEFTLOWERLEG] = a[RIGHTUPPERLEG] = a[RIGHTLOWERLEG] = 270;
    a[LEFTFOOT] = a[RIGHTFOOT] = 0;
    a[LEFTUPPERARM] = a[RIGHTUPPERARM] = 270;
    a[LEFTFOREARM] = 0;
    a[RIGHTFOREARM] = 180;
    return a;
}

// The expected points are offsets from the waist at size 1, scaled by size. For example, the neck
// lies 14 up at (0, -14) and the head 9 further at (0, -23). The upper arms are 10 down from the
// neck at (0, -4). The third component is expected to be 0 everywhere.
void ExpectPose(const Pose& pose, float size, const std::string& what) {
    const struct {
        int part;
        float x, y;
    } points[] = {
        {WAIST, 0, 0},           {NECK, 0, -14},         {HEAD, 0, -23},
        {LEFTUPPERLEG, 0, 10},   {LEFTLOWERLEG, 0, 20},  {LEFTFOOT, 7, 20},
        {RIGHTUPPERLEG, 0, 10},  {RIGHTLOWERLEG, 0, 20}, {RIGHTFOOT, 7, 20},
        {LEFTUPPERARM, 0, -4},   {LEFTFOREARM, 10, -4},  {RIGHTUPPERARM, 0, -4},
        {RIGHTFOREARM, -10, -4},
    };
    for (const auto& p : points) {
        EXPECT_NEAR(pose[p.part][0], p.x * size, 1e-4) << what << " part " << p.part;
        EXPECT_NEAR(pose[p.part][1], p.y * size, 1e-4) << what << " part " << p.part;
        EXPECT_EQ(pose[p.part][2], 0) << what << " part " << p.part;
    }
}

TEST_F(SkeletonTest, EveryKindGetsPosesScaledByItsSize) {
    const fs::path dir = TestFolder("kelmora_keyframes");
    std::array<std::string, BONEAMOUNT> lines;
    const KeyframeAngles upright = UprightAngles();
    for (int i = 0; i < BONEAMOUNT; i++) lines[i] = std::to_string(static_cast<int>(upright[i]));
    const std::string frame = Frame(lines, "*NEXT FRAME*");
    // run: 3 frames, jump: 1, stand: 2, walk: 1; the upright frame is the last of each.
    WriteText(dir / "DATA/anim/run.txt", Frames(2, "45") + frame);
    WriteText(dir / "DATA/anim/jump.txt", frame);
    WriteText(dir / "DATA/anim/stand.txt", Frames(1, "45") + frame);
    WriteText(dir / "DATA/anim/walk.txt", frame);
    // A size of 1.3 checks scaling by a non-integer factor.
    for (float size : {1.0f, 2.0f, 1.3f}) {
        auto kind = std::make_shared<CharacterTemplates>();
        kind->Size = size;
        for (int p = 0; p < BODYPARTAMOUNT; p++)
            kind->BodyPartLength[p] = BodyPartBaseLength[p] * size;
        CharacterTemplateList.AddLast(kind);
    }
    // Makes the relative DATA/anim paths read by LoadAnimations resolve to the test folder.
    WorkIn(dir);
    // Returns 0 when every file loads.
    EXPECT_EQ(LoadAnimations(), 0);

    EXPECT_EQ(AnimFrames[ANIMRUN], 3);
    EXPECT_EQ(AnimFrames[ANIMJUMP], 1);
    EXPECT_EQ(AnimFrames[ANIMSTAND], 2);
    EXPECT_EQ(AnimFrames[ANIMWALK], 1);
    for (auto kind : CharacterTemplateList.Each()) {
        const auto& table = kind->Animation;
        const std::string size = "size " + std::to_string(kind->Size);
        ExpectPose(table[ANIMRUN][2], kind->Size, size + " run");
        ExpectPose(table[ANIMSTAND][1], kind->Size, size + " stand");
        ExpectPose(table[ANIMWALK][0], kind->Size, size + " walk");
        // 45 degrees: up and to the right, the bone's length from its parent.
        EXPECT_NEAR(table[ANIMRUN][0][NECK][0], 14 * kind->Size * std::sqrt(0.5), 1e-4);
        EXPECT_NEAR(table[ANIMRUN][0][NECK][1], -14 * kind->Size * std::sqrt(0.5), 1e-4);
        // Frames past the count stay empty.
        EXPECT_EQ(table[ANIMWALK][1][HEAD][1], 0);
        EXPECT_EQ(table[4][0][HEAD][1], 0);
    }
    // A kind made afterwards gets no poses.
    auto late = std::make_shared<CharacterTemplates>();
    late->BodyPartLength.fill(10);
    CharacterTemplateList.AddLast(late);
    EXPECT_EQ(late->Animation[ANIMRUN][0][NECK][1], 0);
}

TEST_F(SkeletonTest, ThePartsHangFromTheirParents) {
    // Every point lies at its bone length from its parent's point, except that the waist is the
    // origin and the neck hangs from it by the torso.
    KeyframeAngles angles{};
    // Angles run from 17 to 336 in steps of 29, so each bone gets a different direction and none
    // lies on an axis.
    for (int i = 0; i < BONEAMOUNT; i++) angles[i] = 17.0f + 29.0f * i;
    std::array<float, BODYPARTAMOUNT> lengths{};
    for (int p = 0; p < BODYPARTAMOUNT; p++) lengths[p] = BodyPartBaseLength[p] * 1.5f;
    const Pose pose = SolvePose(angles, lengths);
    for (int part = 0; part < BONEAMOUNT; part++) {
        if (part == WAIST) continue;
        const int parent = BodyPartAttachment[part];
        const float dx = pose[part][0] - pose[parent][0], dy = pose[part][1] - pose[parent][1];
        EXPECT_NEAR(std::hypot(dx, dy), lengths[part], 1e-4) << part;
        // dy is negated because screen y grows downward. remainder then folds the difference into
        // [-180, 180], so a result of 359.9 against 0 counts as a match.
        const double turn = std::atan2(-dy, dx) * 180 / M_PI - angles[part]; // 90 points up
        EXPECT_NEAR(std::remainder(turn, 360.0), 0, 1e-3) << part;
    }
    // The torso length is stored under WAIST.
    EXPECT_NEAR(std::hypot(pose[NECK][0], pose[NECK][1]), lengths[WAIST], 1e-4);
}

TEST_F(SkeletonTest, RealPosesRoundEveryPointToFloatBeforeTheNextBone) {
    // Bits of the chain worked out bone by bone, each sum in double precision and stored as a
    // float before the child adds its step (written down from a build without optimisation).
    // An optimiser that keeps the parent's unrounded sum is one ulp off in several points.
    const struct {
        float size;
        std::array<float, BONEAMOUNT> angles;
        std::array<std::array<uint32_t, 2>, BODYPARTAMOUNT> bits;
    } poses[] = {
        // run.txt, frame 9 of the shipped keyframes, size 1.0
        {1.0f,
         {256, 341, 329, 232, 326, 84, 80, 276, 255, 357, 284, 359},
         {{{0x3c423d42, 0xc082b302},
           {0x41177900, 0xbf5423b7},
           {0x41092593, 0x40a4cfeb},
           {0x401a9052, 0x41507ce1},
           {0x41037e3f, 0x41878f07},
           {0x4057cc12, 0xc1b5e770},
           {0x00000000, 0x00000000},
           {0x3f85cbe3, 0x411f1f9e},
           {0xbfc57df0, 0x419cd5f8},
           {0x40ae51ed, 0x419fc442},
           {0x409b359a, 0xc082b302},
           {0x416d9490, 0xc07a3a9d},
           {0x401b96b9, 0xc15c98d1}}}},
        // jump.txt, frame 2 of the shipped keyframes, size 1.3
        {1.3f,
         {235, 300, 300, 250, 0, 88, 76, 285, 240, 0, 300, 340},
         {{{0xc0436ccb, 0xc0e0553d},
           {0x405c9335, 0x4087ef01},
           {0x40d00000, 0x4134221f},
           {0x40037072, 0x41bbcb70},
           {0x413275b6, 0x41bbcb70},
           {0x4099f631, 0xc1ead16b},
           {0x00000000, 0x00000000},
           {0x40575663, 0x4148e99e},
           {0xc048a99d, 0x41be85de},
           {0x40bede64, 0x41be85de},
           {0x412e729a, 0xc0ccd56a},
           {0x41b8f3ad, 0xbffa368c},
           {0x408ce533, 0xc18d466a}}}},
        // run.txt, frame 4 of the shipped keyframes, size 1.1
        {1.1f,
         {284, 359, 276, 255, 357, 84, 80, 329, 232, 326, 256, 341},
         {{{0x40aabaf7, 0xc08fc4ea},
           {0x4182ab4f, 0xc089a03e},
           {0x3f932d13, 0x412f092e},
           {0xbfd93dbc, 0x41ac84f8},
           {0x40bfc086, 0x41afbe49},
           {0x406d607b, 0xc1c8182f},
           {0x00000000, 0x00000000},
           {0x4116dc88, 0x40b54b1c},
           {0x402a0527, 0x4165562b},
           {0x4110a479, 0x41951d55},
           {0x3c55aa48, 0xc08fc4ea},
           {0x41269eb4, 0xbf695a88},
           {0x402b25cc, 0xc172a81a}}}},
        // run.txt, frame 6 of the shipped keyframes, size 0.9
        {0.9f,
         {315, 20, 252, 241, 349, 84, 80, 299, 288, 345, 225, 320},
         {{{0x4108d4b2, 0xc0c16d7e},
           {0x418812c3, 0xc111f6fa},
           {0xc031fe69, 0x4108f3bf},
           {0xc0e49f40, 0x418372dd},
           {0xbf75ceee, 0x418d10c2},
           {0x404237a9, 0xc1a3b6b0},
           {0x00000000, 0x00000000},
           {0x408ba00b, 0x40fbe3f6},
           {0x40e49f3f, 0x418372dd},
           {0x4153ad25, 0x41907e40},
           {0xc085a1bf, 0xc0c16d7e},
           {0x402dfa5b, 0xbe84e0c2},
           {0x400c07a6, 0xc1468988}}}},
    };
    for (const auto& pose : poses) {
        KeyframeAngles angles{};
        // The angles are copied into the KeyframeAngles type that SolvePose takes.
        std::copy(pose.angles.begin(), pose.angles.end(), angles.begin());
        std::array<float, BODYPARTAMOUNT> lengths{};
        for (int p = 0; p < BODYPARTAMOUNT; p++) lengths[p] = BodyPartBaseLength[p] * pose.size;
        const Pose solved = SolvePose(angles, lengths);
        // Bit patterns are compared instead of using a tolerance, so a one-ulp difference in any
        // coordinate fails, including the waist's zeros.
        for (int part = 0; part < BODYPARTAMOUNT; part++)
            for (int c = 0; c < 2; c++)
                EXPECT_EQ(std::bit_cast<uint32_t>(solved[part][c]), pose.bits[part][c])
                    << "size " << pose.size << " part " << part << " component " << c;
    }
}

} // namespace
