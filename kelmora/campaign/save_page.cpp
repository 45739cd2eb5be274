#include "kelmora/campaign/save_page.h"

#include "common/widgets.h"
#include "kelmora/campaign/menu_state.h"

void DrawSavePage() {
    if (MenuTab == 4 && DrawButton(780, 720, 250, 50, "Resume", 0)) MenuTab = 1;
}
