// The real window path once: an X11 window under Xvfb, in a child run of this program (a
// process has one window). Skipped where Xvfb is not installed; the rest of the suite runs
// offscreen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/input.h"

namespace {

constexpr const char* CHILD = "PLATFORM_XVFB_CHILD";

// Starts Xvfb on a free display; its process id, or -1.
pid_t StartXvfb(int display) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string name = ":" + std::to_string(display);
        execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x600x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool WaitForSocket(int display) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(socket)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(XvfbSmoke, OpensAndDrawsInARealWindow) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    int display = 90 + getpid() % 400;
    auto taken = [](int d) {
        return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(d)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(d) + "-lock");
    };
    while (taken(display)) ++display;
    const pid_t xvfb = StartXvfb(display);
    ASSERT_GT(xvfb, 0);
    ASSERT_TRUE(WaitForSocket(display)) << "Xvfb did not start";
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv(CHILD, "1", 1);
        execl("/proc/self/exe", "platform_gl_tests", "--gtest_filter=XvfbChild.*",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child run under Xvfb failed";
}

TEST(XvfbChild, DrawsInAnX11Window) {
    if (!std::getenv(CHILD)) GTEST_SKIP() << "runs only as the child of XvfbSmoke";
    Graphics(200, 100, 0, 60, 0, "Kelmora");
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    for (int frame = 0; frame < 3; ++frame) {
        SetClsColor(0, 0, 80);
        Cls();
        SetColor(255, 128, 0);
        DrawRect(10, 10, 50, 20);
        const Pixmap p = GrabPixmap(20, 20, 1, 1);
        EXPECT_EQ(ReadPixel(p, 0, 0), 0xffff8000u);
        Flip(1);
    }
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
}

} // namespace
