/*
 * Holds the mode, menu page and league stage, each reset to 0.
 */
#include "kelmora/campaign/menu_state.h"

Byte MenuOpen = 0;
Byte MenuTab = 0;
int32_t Round = 0;

void ResetMenuState() {
    MenuOpen = 0;
    MenuTab = 0;
    Round = 0;
}
