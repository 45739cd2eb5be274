#include "common/ini.h"
#include "platform/fatal.h"

#include "comma_locale.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One file with every layout the lookup must cope with; it ends in a key line without a line
// feed.
const char* const FIXTURE = "orphan = before any header\r\n"
                            "[Human]\r\n"
                            "  Speed   =   4.5  \r\n"
                            "a=b=c\r\n"
                            "no equals sign\r\n"
                            "Speed = 9\r\n"
                            "Yes1 = TRUE\r\n"
                            "Yes2 =   True  \n"
                            "No = false\n"
                            "Num = 12abc\n"
                            "Hex = $1F\n"
                            "Bin = %101\n"
                            "Word = yes\n"
                            "Half = 2.5\n"
                            "Empty =\n"
                            "Big = 99999999999999999999\n"
                            "[human]\n"
                            "Late = in the second section of the same name\n"
                            "[Spaced] \n"
                            "Key = behind a header with a trailing space\n"
                            " [Indented]\n"
                            "Key = behind an indented header\n"
                            "[Next\n"
                            "Key = after a line starting with a bracket\n"
                            "[Last]\n"
                            "Tail = no line feed";

// The fixture written for the running test alone: ctest runs the tests in parallel.
std::string FixturePath() {
    const std::string path = (TestFolder("ini") / "fixture.ini").string();
    std::ofstream(path, std::ios::binary) << FIXTURE;
    return path;
}

TEST(Ini, StringLookups) {
    const std::string file = FixturePath();
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"human", "speed", "4.5"},       // case, spaces around key and value, CRLF
        {"HUMAN", "SPEED", "4.5"},       // the first of two equal keys wins
        {"Human", "a", "b=c"},           // later "=" belong to the value
        {"Human", "", "no equals sign"}, // a line without "=" has the empty key
        {"Human", "Late", ""},           // only the first section of a name is searched
        {"Human", "orphan", ""},         // a key before the first header is never found
        {"Spaced", "Key", ""},           // the header must be the whole line
        {"Indented", "Key", ""},
        {"Next", "Key", ""}, // "[Next" is no header
        {"Last", "Tail", "no line feed"},
        {"Nowhere", "Key", ""},
        {"Human", "Empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetINIString(file, c.section, c.key), c.value)
            << "[" << c.section << "] " << c.key;
    // A header on the last line, with or without a line feed, has no keys.
    const std::string lastHeader = std::string(TEST_OUTPUT_DIR) + "/ini_last_header.ini";
    for (const char* text : {"[First]\na = 1\n[Last]", "[First]\na = 1\n[Last]\n"}) {
        std::ofstream(lastHeader, std::ios::binary) << text;
        for (const char* key : {"", "a", "Last"})
            EXPECT_EQ(GetINIString(lastHeader, "Last", key), "") << text << " / " << key;
    }
}

TEST(Ini, NumberLookups) {
    const std::string file = FixturePath();
    const struct {
        const char* key;
        int asInt;
        float asFloat;
    } cases[] = {
        {"Yes1", 1, 0},     {"Yes2", 1, 0},
        {"No", 0, 0},       {"Num", 12, 12},
        {"Hex", 31, 0},     {"Bin", 5, 0},
        {"Word", 0, 0},     {"Half", 2, 2.5f},
        {"Empty", 0, 0},    {"Missing", 0, 0},
        {"Speed", 4, 4.5f}, {"Big", 1661992959, 1e20f}, // the integer wraps instead of overflowing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetINIInt(file, "Human", c.key), c.asInt) << c.key;
        EXPECT_EQ(GetINIFloat(file, "Human", c.key), c.asFloat) << c.key;
    }
}

TEST(Ini, FloatsIgnoreTheProcessLocale) {
    const std::string file = FixturePath();
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!UseCommaLocale("ini"))
        GTEST_SKIP() << "no comma-decimal locale is installed or can be built";
    const bool comma = std::string(std::localeconv()->decimal_point) == ",";
    const double plain = std::atof("2.5");
    const float read = GetINIFloat(file, "Human", "Half");
    RestoreLocale(saved);
    ASSERT_TRUE(comma);
    EXPECT_EQ(plain, 2.0); // a locale-bound reader would stop at the point
    EXPECT_EQ(read, 2.5f);
}

TEST(Ini, AMissingFileStopsNamingIt) {
    ThrowOnFatal();
    const std::string missing = std::string(TEST_OUTPUT_DIR) + "/no such file.ini";
    try {
        GetINIString(missing, "Human", "Speed");
        FAIL() << "a missing file was read";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("no such file.ini"), std::string::npos) << e.what();
    }
}

// The message a check or a lookup stops with, or "" when it goes through.
template <typename F> std::string StopMessage(F f) {
    ThrowOnFatal();
    try {
        f();
    } catch (const FatalError& e) {
        return e.what();
    }
    return "";
}

// A loader checks its file before its lookups: every lookup reads the whole file again, so an
// oversized file or one of endless lines made start-up take minutes, and a UTF-16 file, whose
// zero bytes end every line, read as an empty one.
TEST(Ini, FilesPastTheBoundsOrInUtf16StopNamingTheFile) {
    const std::string header = "[Human]\nSpeed = 4.5\n";
    auto padded = [&](size_t size) { return header + std::string(size - header.size(), '\n'); };
    auto utf16 = [](const std::string& text, bool bigEndian, bool mark) {
        std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    const struct {
        const char* what;
        std::string text;
        const char* error; // "" when the file passes
    } cases[] = {
        {"plain", header, ""},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + header, ""},
        {"Latin-1 letters", header + "Name = \xC5sa\n", ""},
        {"the largest file", padded(MAX_INI_BYTES), ""},
        {"a byte too large", padded(MAX_INI_BYTES + 1), "larger than 16 KB"},
        {"the longest line", header + std::string(MAX_INI_LINE, 'x') + "\n", ""},
        {"a line too long", header + "a=" + std::string(MAX_INI_LINE - 1, 'x'), "(line 3)"},
        {"UTF-16 with its mark", utf16(header, false, true), "UTF-16"},
        {"UTF-16 big-endian with its mark", utf16(header, true, true), "UTF-16"},
        {"UTF-16 without a mark", utf16(header, false, false), "UTF-16"},
        {"UTF-16 big-endian without a mark", utf16(header, true, false), "UTF-16"},
    };
    const std::string file = std::string(TEST_OUTPUT_DIR) + "/ini_bounds.ini";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.text;
        const std::string error = StopMessage([&] { CheckINIFile(file); });
        if (*c.error == 0) {
            EXPECT_EQ(error, "") << c.what;
            EXPECT_EQ(GetINIFloat(file, "human", "speed"), 4.5f) << c.what;
            continue;
        }
        EXPECT_NE(error.find("ini_bounds.ini"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // The lookups refuse an oversized file themselves, before reading it through.
    std::ofstream(file, std::ios::binary) << padded(MAX_INI_BYTES + 1);
    const std::string error = StopMessage([&] { GetINIString(file, "Human", "Speed"); });
    EXPECT_NE(error.find("ini_bounds.ini"), std::string::npos) << error;
}

} // namespace
