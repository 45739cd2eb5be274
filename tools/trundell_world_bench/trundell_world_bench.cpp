// Times Trundell's level start and physics: GenerateMap with its 51 map-image grabs on a real
// GL window, and frames of 200 circle bodies among the generated terrain lines. Prints the
// figures; not a test. Run by hand:
//   SDL_VIDEODRIVER=offscreen build/tools/trundell_world_bench [game folder]
// With the game folder, the ground, grass and wall textures are its own files; without it, plain
// images of the same sizes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/sound_recording.h"
#include "tools/line_output.h"
#include "trundell/globals.h"
#include "trundell/physics_bodies.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

using namespace trundell;
using Clock = std::chrono::steady_clock;

namespace {

// Converts a steady_clock span to milliseconds as a double and keeps the fraction, so 1.5 ms stays
// 1.5.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// If a folder is given and the file loads, the file is used. For an empty folder or a failed load
// it gives a w by h pixmap cleared to one colour, so the sizes match the game's textures either
// way.
Image Texture(const std::string& folder, const std::string& file, int w, int h) {
    if (!folder.empty()) {
        Image image = LoadImage(folder + "/GFX/" + file);
        if (image) return image;
        std::fprintf(stderr, "cannot load %s/GFX/%s; using a plain image\n", folder.c_str(),
                     file.c_str());
    }
    Pixmap p = CreatePixmap(w, h);
    ClearPixels(p, 0xff806040);
    return LoadImage(p);
}

// Removes every listed collision body, ground piece and stand, so each timed generation starts
// from an empty level and does not add to the last run's.
void ClearLevel() {
    for (auto b : CollisionObjectList.Each()) b->Remove();
    for (auto g : GroundList.Each()) g->Remove();
    for (auto s : StandList.Each()) s->Remove();
}

struct Figures {
    double min, median, max, mean;
};

// Sorts its own copy. The median is the element at size/2, the upper middle for an even count, so
// for 20 runs it is the 11th smallest. The mean is the plain sum over the count.
Figures Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    return {v.front(), v[v.size() / 2], v.back(), sum / v.size()};
}

void BenchGenerateMap(int runs) {
    std::vector<double> whole, plan;
    double cpu = 0; // process CPU time (the software renderer's threads included)
    for (int i = 0; i < runs; ++i) {
        ClearLevel();
        // Using the same seed before the plan and before the full generation makes both see the
        // same draws, so the plan's time is measured on the same map as the whole.
        SeedRnd(633 + i);
        auto t0 = Clock::now();
        PlanTerrain(MapWidth, HillHeight);
        plan.push_back(Ms(Clock::now() - t0));
        ClearLevel();
        SeedRnd(633 + i);
        t0 = Clock::now();
        const std::clock_t c0 = std::clock();
        GenerateMap(MapWidth, HillHeight);
        // std::clock counts the whole process's CPU time, so with renderer threads the sum can
        // exceed the wall time measured around the same call.
        cpu += 1000.0 * (std::clock() - c0) / CLOCKS_PER_SEC;
        whole.push_back(Ms(Clock::now() - t0));
        Flip(0);
    }
    const Figures w = Summarise(whole), p = Summarise(plan);

    std::printf("GenerateMap (51 grabs), %d seeds: min %.2f ms, median %.2f ms, max %.2f ms\n",
                runs, w.min, w.median, w.max);
    std::printf("  CPU time of all threads per call: %.2f ms\n", cpu / runs);
    std::printf("  of which the random draws and lines alone: median %.3f ms\n", p.median);
}

// Builds one map from seed 633, then reseeds with 1 so the circles' sizes, places and speeds
// repeat from run to run. Sizes run from 10 to 40, with a mass of ten times the size.
void BenchPhysics(int bodies, int frames) {
    ClearLevel();
    SeedRnd(633);
    GenerateMap(MapWidth, HillHeight);
    SeedRnd(1);
    std::vector<std::shared_ptr<CollisionObjects>> circles;
    for (int i = 0; i < bodies; ++i) {
        const float size = static_cast<float>(Rand(10, 40));
        auto c = CollisionObjects::Create(static_cast<float>(Rand(100, 7900)),
                                          static_cast<float>(Rand(-200, 400)), CIRCLE, size,
                                          size * 10, 0.8f);
        c->xspeed = static_cast<float>(Rnd(-6, 6));
        circles.push_back(c);
    }
    // Counts everything in CollisionObjectList: the circles and whatever else the level holds.
    const int listed = CollisionObjectList.Count();
    std::vector<double> times;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        // Only the circles are stepped and timed here; no other listed body is updated.
        for (auto& c : circles) c->Update();
        times.push_back(Ms(Clock::now() - t0));
    }
    int resting = 0;
    for (auto& c : circles) resting += c->OnGround;
    const Figures t = Summarise(times);
    std::printf("Physics: %d circles among %d listed bodies, %d frames: mean %.3f ms, median %.3f "
                "ms, max %.3f ms per frame; %d on the ground at the end\n",
                bodies, listed, frames, t.mean, t.median, t.max, resting);
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    const std::string folder = argc > 1 ? argv[1] : "";
    // Set with overwrite before the window opens, so any FRAME_LIMIT already in the environment is
    // replaced.
    setenv("FRAME_LIMIT", "0", 1);
    ResetProgramGlobals();
    ResetTrundellGlobals();
    // Set after both resets so they cannot overwrite it; a factor of 1 leaves each frame's steps
    // unscaled.
    FPSfactor = 1;
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0, "Trundell bench");
    SetBlend(ALPHABLEND);
    GroundTexture = Texture(folder, "groundtexture.png", 500, 500);
    GrassTexture = Texture(folder, "grasstexture.png", 256, 32);
    MapObjectIMG[0] = Texture(folder, "wall1.png", 290, 600);
    // Contacts play sounds: heard by nobody here.
    UseRecordingSound();
    // Each contact sound gets a test sound, so a contact during the physics frames has one to
    // play.
    for (Sound* s : {&Walk1SFX, &ThudSFX, &HitRockSFX, &BluntHitSFX}) *s = MakeTestSound("bench");
    BenchGenerateMap(20);
    BenchPhysics(200, 600);
    return 0;
}
