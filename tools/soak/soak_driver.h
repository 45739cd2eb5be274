#pragma once
// The soak driver: a game's real start-up and frame loop run for many frames on its generated
// data with seeded random input. Each run of the game lives in a child process, as the real
// program would: a quit answer ends it and the driver starts the game again where the input
// left off. A failure (a crash, a sanitizer report, a stop on a file, a frame over a second of
// the game's own CPU time, a hang) names the seed and the frame, and the same seed replays to
// that frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "random_input.h"

struct SoakGame {
    std::string name; // "kelmora": the data tree GAMES_DIR/kelmora
    InputMix input;   // the keys it reads
    int screenWidth;  // for the pictures of a replay
    int screenHeight;
    // The game's start-up: with a window (gl) or on no drawing backend.
    std::function<void(bool gl)> start;
    // One whole frame of the game's own loop, and the same but for presenting it.
    std::function<void()> frame;
    std::function<void()> draw;
    // What is on show: the screen and its state, and the first popup listed.
    std::function<std::string()> screen;
    // The kind of screen whose heap the end of a run is compared with: by default the first
    // word of the screen's name (menu, match, level).
    std::function<std::string()> heapKind;
    // Hooks the game needs for the soak's input (the debug prompt's keys).
    std::function<void(RandomInput&)> hookInput;
    // After each frame's random input: a nudge toward what random play seldom reaches (the
    // later league stages, the tutorial's later lessons).
    std::function<void(RandomInput&)> steer;
    // Before the first start, in the work folder: what a player brings to the game (Trundell's
    // level progress), chosen by the seed.
    std::function<void(uint64_t seed)> prepare;
    // After the run, in the work folder: what the game wrote must read back, and nothing the
    // player had may be lost. Gives problems.
    std::function<std::vector<std::string>(uint64_t seed)> checkFiles;
};

struct SoakOptions {
    uint64_t seed = 1;
    int64_t frames = 3000;
    bool gl = false;          // real GL frames offscreen
    std::string data;         // the generated data tree
    std::string work;         // a folder of the run's own: a copy of the data tree
    bool checkMemory = false; // the game's heap at the end within 10% of its mark
    bool trace = false;       // prints each new screen as it is reached
    std::string picture;      // with gl: the last frame written here as a PNG
    double hangSeconds = 120; // no frame for this long (wall time) counts as a hang
    // A frame on which the game's own work took more CPU time than this fails the run.
    double slowFrameSeconds = 1;
    int64_t progressEvery = 0; // prints the frame reached this often on stderr (0: never)
};

struct SoakResult {
    bool ok = true;
    std::string failure;                  // "seed S frame F: what happened"
    int64_t frames = 0;                   // frames run
    int lives = 0;                        // starts of the game
    std::map<std::string, int64_t> first; // screen -> first frame it showed
    double seconds = 0;                   // wall time
    double slowestFrame = 0;              // seconds of CPU time of the game's own work
    int64_t slowestFrameAt = 0;
    double slowestFrameWall = 0; // the wall time of that frame
    double slowestDriver = 0;    // seconds of the GL driver's work in one frame
    long peakKb = 0;             // largest resident set of a run of the game
    // The game's heap in use in its longest run: at its end, and the first time after
    // 1,000 frames that the same kind of screen (menu, match, level) had shown for 100 frames
    // in a row.
    long kbAfter1000 = 0, kbAtEnd = 0;
    std::string markKind;
    // The blocks the GL driver allocated while drawing, left out of the figures above.
    long kbDriverAtMark = 0, kbDriverAtEnd = 0;
    bool driverCounted = false;
};

SoakResult RunSoak(const SoakGame& game, const SoakOptions& options);
// The report as the command prints it.
std::string DescribeSoak(const SoakGame& game, const SoakOptions& options, const SoakResult& r);
// The command: --seed N --frames N --gl --data DIR --work DIR --memory --trace --picture FILE.
int SoakMain(const SoakGame& game, int argc, char** argv);
