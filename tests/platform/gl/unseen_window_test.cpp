// A window that nobody can see stops the program, unless the unseen driver was asked for.
#include <cstdlib>
#include <string>

#include "gl_fixture.h"
#include "platform/fatal.h"

namespace {

TEST(UnseenWindow, OnlyAnUnaskedOffscreenOrDummyDriverRunsUnseen) {
    const struct {
        const char* driver;
        const char* requested;
        bool unseen;
    } cases[] = {
        {"offscreen", nullptr, true},      {"offscreen", "", true},   {"dummy", nullptr, true},
        {"offscreen", "offscreen", false}, {"dummy", "dummy", false}, {"x11", nullptr, false},
        {"wayland", nullptr, false},       {"x11", "x11", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunsUnseen(c.driver, c.requested), c.unseen)
            << c.driver << " / " << (c.requested ? c.requested : "unset");
}

using UnseenWindowGl = GlTest;

TEST_F(UnseenWindowGl, StopsWithAMessageNamingDisplay) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(was) << "the GL tests run on the offscreen driver";
    const std::string asked = was;
    EXPECT_NO_THROW(RequireVisibleWindow()); // asked for: tests and benchmarks
    unsetenv("SDL_VIDEODRIVER");
    try {
        RequireVisibleWindow();
        ADD_FAILURE() << "an unseen window ran on";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("DISPLAY"), std::string::npos) << e.what();
    }
    setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
}

} // namespace
