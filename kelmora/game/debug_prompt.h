#pragma once
// The debug text prompt (F3): a blocking line of input drawn on an empty screen until Enter.
#include <functional>
#include <string>

// 1 while the prompt is wanted: F3 sets it, Enter ends the prompt and clears it.
extern int UpdateCh;

// Runs the prompt labelled txt until Enter; the typed text is dropped.
void UpdateCheats(const std::string& txt);
// One step of line input: at most one typed character is appended, or Backspace removes one.
std::string rInput(const std::string& aString);

// For tests: runs at the start of every prompt frame, where a test types and presses keys.
void SetDebugPromptFrameHook(std::function<void()> hook);
