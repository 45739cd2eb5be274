/*
 * Draws the main menu's four boxes and runs a box's action when the left button is hit over it.
 * Each box acts before it is drawn, so a state change such as opening the load page already shows
 * in that frame's colour. The labels use Font2, and Font1 is restored for the rest of the frame.
 */
#include "kelmora/campaign/main_menu.h"

#include <string>

#include "common/program_end.h"
#include "common/program_globals.h"
#include "common/widgets.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/new_campaign.h"
#include "kelmora/campaign/saves.h"
#include "platform/graphics.h"

namespace {

void RunAction(int box) {
    switch (box) {
    case 0:
        NewCampaign();
        break;
    case 1:
        // Tab 3 is the load page; the list of saves is read from SAVEPATH as the page opens.
        MenuTab = 3;
        tSaves::Init(SAVEPATH);
        break;
    case 2: // "Options" has nothing behind it
        break;
    case 3:
        EndProgram();
        break;
    }
}

// Grey under the pointer (and "Load Campaign" while its page is open), else black.
void DrawBox(int box, const std::string& label) {
    // Box 2 ("Options"), for example, has its top edge at 300 + 110 * 2 = 520.
    const int x = MAINMENUX, y = MAINMENUY + MAINMENUSTEP * box;
    const bool over = MouseOn(x, y, MAINMENUWIDTH, MAINMENUHEIGHT);
    if (over && MouseHit1) RunAction(box);
    if (over || (box == 1 && MenuTab == 3))
        SetColor(150, 150, 150);
    else
        SetColor(0, 0, 0);
    // The fill is drawn at 0.8 alpha, and alpha returns to 1 at the end.
    SetAlpha(0.8f);
    DrawRect(static_cast<float>(x), static_cast<float>(y), MAINMENUWIDTH, MAINMENUHEIGHT);
    SetColor(255, 255, 255);
    DrawFrame(x, y, MAINMENUWIDTH, MAINMENUHEIGHT);
    DrawText(label, static_cast<float>(x + 30), static_cast<float>(y + 25));
    SetAlpha(1);
}

} // namespace

void DrawMainMenu() {
    static const char* labels[4] = {"New Campaign", "Load Campaign", "Options", "Quit"};
    SetImageFont(Font2);
    for (int box = 0; box < 4; box++) DrawBox(box, labels[box]);
    SetImageFont(Font1);
}
