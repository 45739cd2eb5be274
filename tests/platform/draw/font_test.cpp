// TrueType fonts with damaged metrics: refused as a missing font, quickly and in little memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/font.h"

namespace {

const std::string CALADEA = "/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf";

uint32_t Be(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The font file with its head table's units-per-em replaced (checksums are not checked).
std::string WithUnitsPerEm(uint16_t units) {
    std::ifstream in(CALADEA, std::ios::binary);
    std::string b(std::istreambuf_iterator<char>(in), {});
    const int tables = static_cast<int>(Be(b, 4, 2));
    for (int i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * static_cast<size_t>(i);
        if (b.compare(entry, 4, "head") != 0) continue;
        const size_t field = Be(b, entry + 8, 4) + 18;
        EXPECT_EQ(Be(b, field, 2), 1000u);
        b[field] = static_cast<char>(units >> 8);
        b[field + 1] = static_cast<char>(units & 0xff);
    }
    const auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "platform_draw";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / ("font_units_" + std::to_string(units) + ".ttf")).string();
    std::ofstream(path, std::ios::binary) << b;
    return path;
}

TEST(Fonts, GlyphsFarLargerThanTheSizeMakeTheFontMissing) {
    const std::string damaged = WithUnitsPerEm(16);
    for (int size : {8, 30}) {
        EXPECT_EQ(LoadImageFont(damaged, size), nullptr) << size;
        EXPECT_EQ(LoadImageFont(damaged, size, 0), nullptr) << size;
    }
    // The same font as shipped loads at every size the games use, smooth or not.
    const std::string shipped = WithUnitsPerEm(1000);
    for (int size : {8, 14, 30, 72}) {
        EXPECT_NE(LoadImageFont(shipped, size), nullptr) << size;
        EXPECT_NE(LoadImageFont(shipped, size, 0), nullptr) << size;
    }
}

} // namespace
