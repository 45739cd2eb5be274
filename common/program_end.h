#pragma once
// Ending the program at once, with nothing saved: the quit answers and buttons of both games.
// Tests replace what it does so they can see that a path ends the program.
#include <functional>

// Ends the program (exit code 0) through the current hook. A test hook may return; the caller
// then goes on as if nothing happened.
void EndProgram();
// Replaces what EndProgram does; an empty hook restores ending the process.
void SetEndProgramHook(std::function<void()> hook);
