// Keyboard and mouse tables, filled from window events (platform/window.cpp) or by tests.
#include "platform/input.h"

#include <array>
#include <deque>

namespace {

constexpr int KEY_COUNT = 256;
constexpr int BUTTON_COUNT = 4;
// Typed characters wait until GetChar takes them. Most frames of a game never ask, so the
// queue is bounded: a full queue takes no more, as a keyboard buffer does.
constexpr size_t TYPED_LIMIT = 256;

struct InputTables {
    std::array<bool, KEY_COUNT> keyDown{};
    std::array<int, KEY_COUNT> keyHits{};
    std::array<bool, BUTTON_COUNT> buttonDown{};
    std::array<int, BUTTON_COUNT> buttonHits{};
    std::deque<int> typed;
    int mouseX = 0, mouseY = 0;
};
InputTables input;

bool ValidKey(int key) {
    return key > 0 && key < KEY_COUNT;
}
bool ValidButton(int button) {
    return button > 0 && button < BUTTON_COUNT;
}

void ClearStates() {
    input.keyDown.fill(false);
    input.buttonDown.fill(false);
}

} // namespace

int KeyHit(int key) {
    if (!ValidKey(key)) return 0;
    const int hits = input.keyHits[key];
    input.keyHits[key] = 0;
    return hits;
}

bool KeyDown(int key) {
    return ValidKey(key) && input.keyDown[key];
}

int GetChar() {
    if (input.typed.empty()) return 0;
    const int c = input.typed.front();
    input.typed.pop_front();
    return c;
}

void FlushKeys() {
    PollInput(); // what is already waiting in the window's queue is flushed too
    ClearStates();
    input.keyHits.fill(0);
    input.buttonHits.fill(0);
    input.typed.clear();
}

int MouseX() {
    return input.mouseX;
}
int MouseY() {
    return input.mouseY;
}

int MouseHit(int button) {
    if (!ValidButton(button)) return 0;
    const int hits = input.buttonHits[button];
    input.buttonHits[button] = 0;
    return hits;
}

bool MouseDown(int button) {
    return ValidButton(button) && input.buttonDown[button];
}

void InjectKey(int key, bool down) {
    if (!ValidKey(key)) return;
    // A fresh press is a change from up to down: key repeat adds none.
    if (down && !input.keyDown[key]) ++input.keyHits[key];
    input.keyDown[key] = down;
}

void InjectChar(int ch) {
    if (ch > 0 && ch < 256 && input.typed.size() < TYPED_LIMIT) input.typed.push_back(ch);
}

void InjectMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    if (down && !input.buttonDown[button]) ++input.buttonHits[button];
    input.buttonDown[button] = down;
}

void InjectMouseMove(int x, int y) {
    input.mouseX = x;
    input.mouseY = y;
}

void InjectFocusChange() {
    ClearStates();
}

void ResetInput() {
    input = InputTables{};
}
