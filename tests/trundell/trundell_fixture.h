#pragma once
// Trundell tests without a window: the recording drawing and sound backends at Trundell's
// window size, a fake clock, injected input, Trundell's popups, blank images wherever drawing
// needs one, and a folder of the test's own as the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_end.h"
#include "common/program_globals.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/sound_recording.h"
#include "test_folders.h"
#include "trundell/globals.h"
#include "trundell/popups.h"

class TrundellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ThrowOnFatal();
        ResetProgramGlobals();
        trundell::ResetTrundellGlobals();
        ResetPopupRules();
        trundell::UseTrundellPopups();
        ResetInput();
        ResetRnd();
        SetClock(&clock);
        UseRecordingBackend(1280, 960);
        UseRecordingSound();
        SetEndProgramHook([this] { ++ended; });
        MakeBlankImages();
        trundell::MakeMapImagesTable();
        for (auto& column : trundell::MapImages)
            for (auto& cell : column) cell = CreateImage(8, 8);
        EnterOwnFolder();
    }
    void TearDown() override {
        inFolder_.reset();
        SetEndProgramHook(nullptr);
        StopRecording();
        SetClock(nullptr);
        ResetPopupRules();
        ResetProgramGlobals();
        trundell::ResetTrundellGlobals();
        ResetInput();
    }

    // Each image its own blank picture, so a test can tell them apart.
    static void MakeBlankImages() {
        using namespace trundell;
        auto blank = [](int w = 32, int h = 32) { return CreateImage(w, h); };
        UpButton = blank(64, 64);
        GlowButton = blank(64, 64);
        DownButton = blank(64, 64);
        PergamentTexture = blank(64, 64);
        MenuIMG = blank(309, 199);
        CursorIMG = blank();
        StandIMG = blank();
        MenuBoulder = blank();
        for (auto& cloud : CloudIMG) cloud = blank();
        for (auto& image : ObjectIMG) image = blank();
        for (auto& set : CharacterIMG)
            for (auto& part : set)
                for (auto& image : part) image = blank();
        DingSFX = MakeTestSound("SFX\\ding.ogg");
        ExplosionSFX = MakeTestSound("SFX\\explosion.ogg");
    }

    // A fresh folder under the test output folder, named after the test, as working folder.
    void EnterOwnFolder() {
        dir_ = TestFolder("trundell_tests");
        inFolder_.emplace(dir_);
    }

    // Writes a file of the test's folder.
    static void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // The pointer at (x, y) and the left button as the frame's snapshot would have it.
    static void Mouse(int x, int y, int down = 0, int up = 0, int hit = 0) {
        InjectMouseMove(x, y);
        MouseDown1 = down;
        MouseUp1 = up;
        MouseHit1 = hit;
    }

    // A key pressed and released before the next frame.
    static void Press(int key) {
        InjectKey(key, true);
        InjectKey(key, false);
    }

    FakeClock clock;
    int ended = 0;
    std::filesystem::path dir_;
    std::optional<WorkingFolder> inFolder_;
};
