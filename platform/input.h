#pragma once
// Keyboard and mouse, in Windows virtual-key codes. The tables are filled from the window's
// events when a frame is presented (Flip); tests inject events directly.
#include <string>

enum Key {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PAGEUP = 33,
    KEY_PAGEDOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_DELETE = 46,
    KEY_0 = 48,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A = 65,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    KEY_F1 = 112,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
};
enum MouseButton { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// Fresh presses since the previous call for that key; resets the count.
int KeyHit(int key);
bool KeyDown(int key);
// The next typed character (a Latin-1 byte), 0 when none.
int GetChar();
// Clears key and button states, press counts and typed characters.
void FlushKeys();
int MouseX();
int MouseY();
int MouseHit(int button);
bool MouseDown(int button);
// Reads pending window events into the tables (Flip does this too).
void PollInput();

// For tests and the window layer: feed events into the tables.
void InjectKey(int key, bool down);
void InjectChar(int ch);
void InjectMouseButton(int button, bool down);
void InjectMouseMove(int x, int y);
void InjectFocusChange(); // losing or regaining the focus clears all key and button states
void ResetInput();        // everything up, no counts, pointer at (0, 0)
