/*
 * Tests the number and text conversions: TextToInt's decimal, '%' binary and '$' hex forms with
 * wrapping at 32 bits, a TextToFloat that ignores the locale, FloatToInt's truncation and
 * clamping, byte wrapping, integer division and remainder, and the Trim, Left, Mid and Lower text
 * helpers.
 */
#include "platform/numbers.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include "comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <limits>

TEST(Conversions, TextToInt) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t-17xyz", -17},
        {"+8", 8},
        {"%101", 5},
        {"-%11", -3},
        {"%102", 2}, // stops at the first non-binary digit
        {"$1F", 31},
        {"$ff", 255},
        {"$", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12.9", 12},
        {"4294967297", 1},
        {"2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"99999999999999999999", 1661992959}, // wraps at 32 bits
        {"\r\n 7", 7},
    };
    // Leading blanks are skipped and reading stops at the first unfit character; "4294967297" is
    // 2^32 + 1, so it wraps to 1, and "2147483648" wraps to the lowest int32.
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Conversions, TextToFloatIgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The locale name is copied because a later setlocale call may overwrite the text that the
    // returned pointer refers to.
    const std::string saved = previous ? previous : "C";
    if (!UseCommaLocale("conversions")) GTEST_SKIP() << "no comma-decimal locale can be had";
    const bool comma = std::string(std::localeconv()->decimal_point) == ",";
    // atof follows the comma locale, so it stops at the point and reads 2.
    const double plain = std::atof("2.5");
    const double read = TextToFloat("2.5");
    const double exponent = TextToFloat("  -1.25e2abc");
    const double none = TextToFloat("x");
    const double half = TextToFloat(".5");
    // The locale is put back before any assertion, so a failing ASSERT cannot leave the comma
    // locale in place for later tests.
    RestoreLocale(saved);
    ASSERT_TRUE(comma);
    EXPECT_EQ(plain, 2.0); // a locale-bound reader would stop at the point
    EXPECT_DOUBLE_EQ(read, 2.5);
    EXPECT_DOUBLE_EQ(exponent, -125.0);
    EXPECT_DOUBLE_EQ(none, 0.0);
    EXPECT_DOUBLE_EQ(half, 0.5);
}

TEST(Conversions, FloatToIntTruncatesAndIsDefinedEverywhere) {
    const struct {
        double v;
        int32_t i;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.5, 0},
        {-0.5, 0},
        {1e20, std::numeric_limits<int32_t>::max()},
        {-1e20, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483646.7, 2147483646},
    };
    // Results truncate toward zero, values out of range clamp to the int32 limits, and NaN gives
    // 0.
    for (const auto& c : cases) EXPECT_EQ(FloatToInt(c.v), c.i) << c.v;
}

TEST(Conversions, BytesDivisionAndRemainder) {
    // Only the low 8 bits are kept: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(ToByte(256), 0);
    EXPECT_EQ(ToByte(-1), 255);
    EXPECT_EQ(ToByte(300), 44);
    Byte b = 250;
    // A Byte wraps the same way: 250 + 10 = 260, which becomes 4.
    b += 10;
    EXPECT_EQ(b, 4);
    // Division truncates toward zero, so -7 / 2 is -3 with a remainder of -1.
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntMod(-7, 2), -1);
    // Division by zero gives 0, and the lowest int32 divided by -1 gives itself instead of
    // overflowing.
    EXPECT_EQ(IntDiv(7, 0), 0);
    EXPECT_EQ(IntDiv(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
    // The result takes the sign of the dividend: -370 gives -10, and 370 with a negative divisor
    // gives 10.
    EXPECT_FLOAT_EQ(FMod(-370.0f, 360.0f), -10.0f);
    EXPECT_FLOAT_EQ(FMod(370.0f, -360.0f), 10.0f);
}

TEST(Conversions, TextHelpers) {
    // The length of 17 keeps the trailing NUL, which is trimmed together with the leading control
    // byte, the tab and the CR LF.
    EXPECT_EQ(Trim(std::string("\x01 \t hi there \r\n\0", 17)), "hi there");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0") << "Latin-1 no-break space is above 32";

    const struct {
        const char* what;
        std::string got, want;
    } cases[] = {
        {"Left 3", Left("abcdef", 3), "abc"},      {"Left past", Left("abc", 9), "abc"},
        {"Left neg", Left("abc", -1), ""},         {"Mid 2,3", Mid("abcdef", 2, 3), "bcd"},
        {"Mid rest", Mid("abcdef", 4), "def"},     {"Mid past", Mid("abc", 7, 2), ""},
        {"Mid from 0", Mid("abcdef", 0, 3), "ab"}, {"Mid long", Mid("abcdef", 5, 10), "ef"},
        {"Lower", Lower("AbC\xC4z"), "abc\xC4z"},
    };
    // Mid counts from 1, so Mid("abcdef", 2, 3) is "bcd"; a start of 0 uses up one of the three
    // characters before the text begins, which leaves "ab".
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(std::string(1, MONEY_SIGN), "\xA4");
}
