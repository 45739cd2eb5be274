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

// SDL's Wayland probe is skipped where it can only fail (and print its failure); a named
// Wayland display or a driver asked for by name is left to SDL.
TEST(UnseenWindow, AsksForX11WhereWaylandCannotAnswer) {
    const struct {
        const char *requested, *display, *wayland, *runtime;
        const char* drivers;
    } cases[] = {
        {nullptr, ":0", nullptr, "/run/user/0", "x11,offscreen"}, // an X session
        {nullptr, ":0", "", nullptr, "x11,offscreen"},            // ssh -X, no runtime folder
        {nullptr, nullptr, nullptr, nullptr, "x11,offscreen"},    // no display at all
        {nullptr, "", nullptr, "", "x11,offscreen"},
        {nullptr, ":0", "wayland-0", "/run/user/0", ""}, // Wayland with XWayland: SDL's choice
        {nullptr, nullptr, "wayland-0", "/run/user/0", ""},
        {nullptr, nullptr, nullptr, "/run/user/0", ""}, // Wayland's default socket may answer
        {"offscreen", nullptr, nullptr, nullptr, ""},   // tests and benchmarks
        {"x11", ":0", nullptr, nullptr, ""},
    };
    const auto text = [](const char* v) { return std::string(v ? v : "unset"); };
    for (const auto& c : cases)
        EXPECT_EQ(VideoDriversToTry(c.requested, c.display, c.wayland, c.runtime), c.drivers)
            << text(c.requested) << " / " << text(c.display) << " / " << text(c.wayland) << " / "
            << text(c.runtime);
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
