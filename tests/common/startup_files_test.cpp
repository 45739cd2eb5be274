#include "common/startup_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fatal.h"
#include "platform/sound_decode.h"

namespace {

// A 16-bit mono WAV file of silence.
std::string SilentWav(const std::string& name, uint32_t dataBytes) {
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const std::string format = std::string("\x01\x00\x01\x00", 4) + le32(44100) + le32(88200) +
                               std::string("\x02\x00\x10\x00", 4);
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le32(36 + dataBytes) << "WAVEfmt " << le32(16) << format << "data"
        << le32(dataBytes) << std::string(dataBytes, '\0');
    return path;
}

// A sound past the game's decoded-sound budget stops the start-up naming the file and why.
TEST(StartupFiles, ASoundPastTheBudgetStopsNamingTheFile) {
    ThrowOnFatal();
    const std::string path = SilentWav("startup_budget.wav", 33u << 20);
    const Sound held = LoadStartupSound(path);
    try {
        LoadStartupSound(path);
        ADD_FAILURE() << "a second copy was loaded";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Data file \"" + path + "\" would take the game's decoded sounds past 64 MB");
    }
    std::filesystem::remove(path);
}

} // namespace
