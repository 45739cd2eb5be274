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

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/input.h"
#include "wait_until.h"

namespace {

constexpr const char* CHILD = "PLATFORM_XVFB_CHILD";

// Xvfb on a display it picks itself (-displayfd), stopped when this goes out of scope, on every
// path out of the test.
class Xvfb {
  public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ > 0) display_ = ReadDisplay(fds[0]);
        close(fds[0]);
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N" once the server is ready, empty when it did not start.
    const std::string& Display() const { return display_; }

  private:
    // Xvfb writes its display number and a line end once it accepts clients (or ends, closing
    // the pipe); the bound only ends a start that hangs.
    static std::string ReadDisplay(int fd) {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + HUNG_TEST_BOUND;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) return "";
            if (c == '\n') return number.empty() ? "" : ":" + number;
            number += c;
        }
        return "";
    }
    pid_t pid_ = -1;
    std::string display_;
};

TEST(XvfbSmoke, OpensAndDrawsInARealWindow) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const Xvfb xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv(CHILD, "1", 1);
        execl("/proc/self/exe", "platform_gl_tests", "--gtest_also_run_disabled_tests",
              "--gtest_filter=XvfbChild.*", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child run under Xvfb failed";
}

// A helper, not a test of its own: the child run of XvfbSmoke.
TEST(XvfbChild, DISABLED_DrawsInAnX11Window) {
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
