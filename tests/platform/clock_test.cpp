/*
 * Tests the millisecond counter, Delay and the fake clock that tests can install, and the English
 * date and time text. It also tests the fatal-error messages, the default handler that prints and
 * exits with code 1, and that separate runs of the program start the counter at different values.
 */
#include "platform/clock.h"
#include "platform/fatal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <unistd.h>

TEST(Clock, RealClockStartsBetweenOneAndTwoMillionAndOnlyGrows) {
    const int32_t a = Millisecs();
    EXPECT_GE(a, 1000000);
    // The extra 600000 ms allows for up to ten minutes of run time before this test starts.
    EXPECT_LT(a, 2000000 + 600000) << "counts from program start";
    Delay(-5);
    Delay(3);
    EXPECT_GE(Millisecs(), a + 3);
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    FakeClock fake;
    SetClock(&fake);
    EXPECT_EQ(Millisecs(), 1000000);
    fake.Advance(14);
    // With the fake clock, a negative delay moves nothing and a positive one advances it by
    // exactly that much: 14 stays 14, then adding 20 gives 34.
    Delay(-3);
    EXPECT_EQ(Millisecs(), 1000014);
    Delay(20);
    EXPECT_EQ(Millisecs(), 1000034);
    // Passing null switches back to the real clock, whose count does not match the fake one.
    SetClock(nullptr);
    EXPECT_NE(Millisecs(), 1000034);
}

namespace {

// Whether text has the shape given: '9' stands for any digit, every other character for itself.
bool HasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); i++)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                            : text[i] != shape[i])
            return false;
    return true;
}

} // namespace

TEST(Clock, DateAndTimeUseEnglishMonthNames) {
    const std::string date = CurrentDate();
    ASSERT_GE(date.size(), 6u) << date;
    // The date is "dd Mon yyyy", so the month occupies characters 3 to 5.
    const std::string month = date.substr(3, 3);
    // The month is copied into the shape, so the shape checks only the digits and spaces, and the
    // set below checks the month.
    EXPECT_TRUE(HasShape(date, "99 " + month + " 9999")) << date;
    EXPECT_TRUE(std::set<std::string>({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                       "Sep", "Oct", "Nov", "Dec"})
                    .count(month))
        << date;
    EXPECT_TRUE(HasShape(CurrentTime(), "99:99:99")) << CurrentTime();
}

TEST(Fatal, MessagesNameWhatFailed) {
    // Fatal errors now throw FatalError, so the loop can catch each case and compare its message.
    ThrowOnFatal();
    const struct {
        void (*call)();
        const char* message;
    } cases[] = {
        {[] { IndexError(); }, "Attempt to index array element beyond array length"},
        {[] { NullError(); }, "Attempt to access field or method of Null object"},
        {[] { NullError("GFX/rifle.png"); },
         "Attempt to access field or method of Null object (GFX/rifle.png)"},
        {[] { FileError("map/hit.txt"); }, "Data file \"map/hit.txt\" cannot be opened"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "did not stop";
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    SetFatalHandler(nullptr);
}

TEST(FatalDeathTest, DefaultHandlerPrintsAndExitsNonZero) {
    // The death test runs in a child process, where the default handler must print the file name
    // and exit with code 1.
    EXPECT_EXIT(FileError("levels.ini"), ::testing::ExitedWithCode(1), "levels.ini");
}

TEST(Clock, EachRunStartsTheClockElsewhere) {
    // Two runs of a program a moment apart must not seed the generator alike.
    char self[4096] = {};
    // readlink adds no terminator; the zeroed buffer, read into one byte less than its size, keeps
    // one at the end.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The short sleep separates the runs, and exec replaces the shell with this test binary
    // running only the hidden helper test.
    const std::string command =
        std::string("sleep 0.05; exec '") + self +
        "' --gtest_also_run_disabled_tests --gtest_filter=Clock.DISABLED_PrintStart 2>&1";
    std::set<int32_t> starts;
    for (int i = 0; i < 3; ++i) {
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[256];
        while (fgets(line, sizeof line, p))
            if (std::strncmp(line, "start=", 6) == 0) starts.insert(std::atoi(line + 6) / 10);
        pclose(p);
    }
    EXPECT_EQ(starts.size(), 3u);
}

// A helper, not a test of its own: the child run of EachRunStartsTheClockElsewhere.
TEST(Clock, DISABLED_PrintStart) {
    // The parent test reads this "start=" line from the child's output.
    std::printf("start=%d\n", Millisecs());
}
