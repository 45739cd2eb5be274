// Closing the window does nothing in these games, so the process must still end on SIGTERM and
// SIGINT: a window must not swallow the signals as quit events that nobody reads.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "wait_until.h"

TEST(Signals, AProgramWithAWindowEndsOnTermAndInt) {
    for (int sig : {SIGTERM, SIGINT}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            Graphics(64, 64, 0, 60, 0, "signal");
            const char ok = 1;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            for (;;) Flip(-1); // like a game's endless frame loop
        }
        close(ready[1]);
        char ok = 0;
        ASSERT_EQ(read(ready[0], &ok, 1), 1) << "the child opened no window";
        close(ready[0]);
        kill(pid, sig);
        int status = 0;
        // However long the child takes to end on a busy machine; one that swallowed the signal
        // never ends.
        const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "signal " << sig << " did not end the program";
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
    }
}
