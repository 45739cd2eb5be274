/*
 * Maps SDL key codes to the program's Windows-style virtual-key numbers. Consecutive SDL ranges
 * (letters, digits, F1 to F12, keypad 1 to 9) are mapped by offset, the rest by a switch, and
 * unknown keys give 0. Modifier keys get one shared code from VirtualKey and a left- or
 * right-specific one from SidedVirtualKey.
 */
#include "platform/internal/sdl_keys.h"

#include "platform/input.h"

int VirtualKey(SDL_Keycode key) {
    // SDL's letter codes are consecutive, so SDLK_c gives KEY_A + 2; the next two ranges use the
    // same offset scheme.
    if (key >= SDLK_a && key <= SDLK_z) return KEY_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return KEY_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
    // Only keypad 1 to 9 fall in this range. Keypad 0 is matched in the switch and gets 96, so the
    // keypad digits run from 96 to 105 (keypad 5 gives 97 + 4 = 101).
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return KEY_BACKSPACE;
    case SDLK_TAB:
        return KEY_TAB;
    case SDLK_RETURN:
    // Both Enter keys share one code.
    case SDLK_KP_ENTER:
        return KEY_ENTER;
    case SDLK_LSHIFT:
    // Left and right modifiers collapse into one code here; SidedVirtualKey tells the two sides
    // apart.
    case SDLK_RSHIFT:
        return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KEY_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_ESCAPE:
        return KEY_ESCAPE;
    case SDLK_SPACE:
        return KEY_SPACE;
    case SDLK_PAGEUP:
        return KEY_PAGEUP;
    case SDLK_PAGEDOWN:
        return KEY_PAGEDOWN;
    case SDLK_END:
        return KEY_END;
    case SDLK_HOME:
        return KEY_HOME;
    case SDLK_LEFT:
        return KEY_LEFT;
    case SDLK_UP:
        return KEY_UP;
    case SDLK_RIGHT:
        return KEY_RIGHT;
    case SDLK_DOWN:
        return KEY_DOWN;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return KEY_DELETE;
    case SDLK_KP_0:
        return 96;
    case SDLK_KP_MULTIPLY:
        return 106;
    case SDLK_KP_PLUS:
        return 107;
    case SDLK_KP_MINUS:
        return 109;
    case SDLK_KP_PERIOD:
        return 110;
    case SDLK_KP_DIVIDE:
        return 111;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_EQUALS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_BACKSLASH:
        return 220;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_QUOTE:
        return 222;
    default:
        return 0;
    }
}

// Only the six side-specific modifier keys have a second code; every other key gives 0.
int SidedVirtualKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
        return 160;
    case SDLK_RSHIFT:
        return 161;
    case SDLK_LCTRL:
        return 162;
    case SDLK_RCTRL:
        return 163;
    case SDLK_LALT:
        return 164;
    case SDLK_RALT:
        return 165;
    default:
        return 0;
    }
}
