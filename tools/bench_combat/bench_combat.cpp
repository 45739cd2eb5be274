// Times Kelmora's combat on the game's generated map, without a window: the ragdoll step of a
// whole match of fallen fighters (every bone against the shadow lines near it), and a particle
// frame full of bullets, blood and smoke. Run by hand from the build folder:
// tools/bench_combat [games/kelmora] [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/program_globals.h"
#include "common/startup_files.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/ragdoll.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/tile_set.h"
#include "platform/random.h"
#include "tools/line_output.h"

namespace {

// Elapsed wall time since the given point, in milliseconds, read from the steady clock so a change
// to the system clock cannot shift a measurement.
double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Eight fighters (two full sides) dropped as ragdolls from high up across the map.
void DropFighters(const std::shared_ptr<CharacterTemplates>& kind) {
    for (int i = 0; i < 2 * BATTLETEAMSIZE; i++) {
        auto c = std::make_shared<TCharacters>();
        c->CharacterTemplate = kind;
        // With eight fighters, i = 0 gives x = 200 and i = 7 gives MapWidth * TILE_SIZE - 200, so
        // they are spread evenly with a 200-pixel margin at each side.
        c->x = 200.0f + i * (MapWidth * TILE_SIZE - 400) / 7.0f;
        c->y = 200;
        c->w = c->h = 40;
        c->w2 = c->h2 = 20;
        c->Dir = DIRRIGHT;
        // Each body part starts where the first frame of the standing animation puts it, so every
        // ragdoll falls from a standing pose.
        for (int p = 0; p < BODYPARTAMOUNT; p++) {
            c->BodyPartX[p] = kind->Animation[ANIMSTAND][0][p][0];
            c->BodyPartY[p] = kind->Animation[ANIMSTAND][0][p][1];
        }
        c->xspeed = static_cast<float>(Rnd(-3, 3));
        SetRagDollPhysics(*c, 1);
        CharacterList.AddLast(c);
    }
}

// Bullets across the map, and blood and smoke puffs along their way.
void Spray(int bullets) {
    for (int i = 0; i < bullets; i++) {
        // Bullets start at least 100 pixels inside each map edge.
        const float x = static_cast<float>(Rnd(100, MapWidth * TILE_SIZE - 100));
        const float y = static_cast<float>(Rnd(100, MapHeight * TILE_SIZE - 100));
        // Bullets get a random horizontal speed between -65 and 65 and no vertical speed.
        auto p = TParticles::Create(x, y, static_cast<float>(Rnd(-65, 65)), 0, BULLETPARTICLE, 6);
        p->GravityEffect = 0.5f;
        for (int k = 0; k < 5; k++) {
            auto puff = TParticles::Create(x, y, static_cast<float>(Rnd(-2, 2)),
                                           static_cast<float>(Rnd(-2, 2)), k % 2 ? 1 : 2, 0);
            puff->Achange = -0.002f;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    // Asset paths below are relative, so the game folder is made current first.
    std::filesystem::current_path(argc > 1 ? argv[1] : "games/kelmora");
    const int frames = argc > 2 ? std::atoi(argv[2]) : 700;
    ResetKelmoraGlobals();
    ResetCamera();
    MakeMapLayers();
    TileCount = 256;
    LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt");
    CharacterTemplates::LoadTemplates("DATA\\characters.ini");
    LoadAnimations();
    for (int i = 0; i < 5; i++) ParticleImages[i] = CreateImage(8, 8);
    for (int i = 0; i < 4; i++) {
        MoanSFX[i] = LoadStartupSound("SFX\\moan" + std::to_string(i) + ".ogg");
        // One set of four loaded sounds also serves as the bullet-hit sounds and, below, the
        // explosion sound.
        BulletHitSFX[i] = MoanSFX[i];
    }
    ExplosionSFX = MoanSFX[0];
    FPSfactor = 1;
    std::printf("map %d x %d cells, %d shadow lines\n", MapWidth + 1, MapHeight + 1,
                shadowlineList.Count());

    // Every fighter shares the first character template.
    DropFighters(CharacterTemplateList.First());
    auto start = std::chrono::steady_clock::now();
    // Each timed frame steps every fighter once.
    for (int f = 0; f < frames; f++)
        for (auto c : CharacterList.Each()) UpdateRagDoll(*c);
    double ms = Millis(start);
    std::printf("ragdoll steps of %d fighters: %.3f ms per frame over %d frames\n",
                CharacterList.Count(), ms / frames, frames);

    Spray(200);
    // Taken before any update, because the list's count changes from frame to frame.
    const int particles = ParticleList.Count();
    start = std::chrono::steady_clock::now();
    int updated = 0;
    for (int f = 0; f < 100; f++) {
        // Summing the count at the start of each frame gives the number of particle updates: for
        // example, 2,000 particles that all live through 100 frames make 200,000.
        updated += ParticleList.Count();
        TParticles::UpdateAll();
    }
    ms = Millis(start);
    // Per frame is ms / 100; per particle, ms * 1000 / updated converts to microseconds.
    std::printf(
        "particle frames from %d particles (fighters to test, drawing ignored): %.3f ms per "
        "frame, %.2f us per particle\n",
        particles, ms / 100, ms * 1000 / updated);
    return 0;
}
