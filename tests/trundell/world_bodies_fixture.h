#pragma once
// A Trundell level without a window: fresh globals, the recording drawing and sound backends,
// frame factor 1, small stand-in images and silent named sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_globals.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/sound.h"
#include "platform/sound_recording.h"
#include "trundell/globals.h"

class TrundellWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ThrowOnFatal();
        ResetProgramGlobals();
        trundell::ResetTrundellGlobals();
        ResetRnd();
        UseRecordingBackend(1280, 960);
        UseRecordingSound();
        FPSfactor = 1;
        using namespace trundell;
        Walk1SFX = MakeTestSound("walk1");
        ThudSFX = MakeTestSound("thud");
        HitRockSFX = MakeTestSound("hitrock");
        BluntHitSFX = MakeTestSound("blunthit");
        for (int i = 1; i <= 7; ++i) ObjectIMG[i] = CreateImage(16, 16);
        StandIMG = CreateImage(120, 170);
        GroundTexture = CreateImage(500, 500);
        GrassTexture = CreateImage(64, 24);
        MapObjectIMG[0] = CreateImage(290, 600);
    }
    void TearDown() override {
        CloseAudio();
        StopRecording();
        trundell::ResetTrundellGlobals();
        ResetProgramGlobals();
    }

    // The file names of the sounds played so far, in order.
    static std::vector<std::string> PlayedSounds() {
        std::vector<std::string> names;
        for (const auto& play : RecordedPlays()) names.push_back(play.path);
        return names;
    }
};
