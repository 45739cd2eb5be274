/*
 * Runs a blocking debug text prompt. UpdateCheats redraws the prompt and the text typed so far
 * once per frame, after an optional frame hook, until Enter is hit. rInput applies one key per
 * frame to the typed text.
 */
#include "kelmora/game/debug_prompt.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"

int UpdateCh;

namespace {
std::function<void()> promptFrameHook;
} // namespace

void SetDebugPromptFrameHook(std::function<void()> hook) {
    promptFrameHook = std::move(hook);
}

// Backspace drops the last character. Enter, no key, Tab and control codes 1 to 6 and 27 to 31
// leave the text unchanged, and any other code is appended as a character.
std::string rInput(const std::string& aString) {
    int value = GetChar();
    std::string text = aString;
    if (value == KEY_BACKSPACE) {
        value = 0;
        if (!text.empty()) text = Left(text, static_cast<int>(text.size()) - 1);
    }
    if (value == KEY_ENTER || value == 0) return text;
    if ((value >= 1 && value <= 6) || value == KEY_TAB || (value >= 27 && value <= 31)) return text;
    return text + static_cast<char>(value);
}

void UpdateCheats(const std::string& txt) {
    FlushKeys();
    std::string typed;
    do {
        if (promptFrameHook) promptFrameHook();
        Cls();
        DrawText(txt + typed, 10, 10);
        typed = rInput(typed);
        Flip(-1);
    } while (!KeyHit(KEY_ENTER));
    // Flushing after Enter keeps that key press from reaching the next reader of the keyboard.
    UpdateCh = 0;
    FlushKeys();
}
