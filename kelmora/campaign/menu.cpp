#include "kelmora/campaign/menu.h"

#include "kelmora/campaign/main_menu.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/save_page.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/campaign/title_art.h"
#include "kelmora/fighters/camera.h"

void DrawMenu() {
    // Particles and the preview figure are drawn with the camera at the origin.
    CameraX = 0;
    CameraY = 0;
    DrawTitleArt();
    if (MenuTab != 1 && MenuTab != 4) DrawMainMenu();
    if (MenuTab == 1)
        DrawTeamScreen();
    else if (MenuTab == 3 || MenuTab == 4)
        DrawSavePage();
}
