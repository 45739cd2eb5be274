/*
 * EndProgram runs the hook set by SetEndProgramHook, or exits with code 0 without one.
 */
#include "common/program_end.h"

#include <cstdlib>

static std::function<void()> endHook;

void EndProgram() {
    if (endHook) {
        endHook();
        return;
    }
    std::exit(0);
}

void SetEndProgramHook(std::function<void()> hook) {
    endHook = std::move(hook);
}
