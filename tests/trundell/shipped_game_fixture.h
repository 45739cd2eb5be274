#pragma once
// Trundell started on the game's own generated data, without a window: the start-up loads the
// level file, the sounds and the images where the game lies, with no level passed; the progress
// is written in the test's own folder.
#include <filesystem>

#include "game_data.h"
#include "trundell/levels.h"
#include "trundell/startup.h"
#include "trundell_fixture.h"

class ShippedGameTest : public TrundellTest {
  protected:
    void SetUp() override {
        TrundellTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(GameData("trundell") / "levels.ini"))
            << "build trundell_data";
        {
            WorkingFolder inData(GameDataOf("trundell"));
            trundell::ResetTrundellGlobals();
            trundell::LoadTrundell();
        }
        trundell::LevelPassed.assign(trundell::LevelPassed.size(), 0);
    }
};
