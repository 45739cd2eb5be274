#pragma once
// SDL's key codes as the Windows virtual-key codes of platform/input.h.
#include <SDL.h>

// 0 for keys without a code.
int VirtualKey(SDL_Keycode key);
// A second code for keys that Windows also reports by side (left shift: 160), else 0.
int SidedVirtualKey(SDL_Keycode key);
