#include "kelmora/campaign/reset.h"

#include "common/popups.h"
#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/campaign/title_art.h"

void ResetCampaign() {
    SaveList.Clear();
    ResetMenuState();
    ResetTeamScreen();
    ResetHireList();
    ResetTitleArt();
    Font1.reset();
    Font2.reset();
    // The start-up installs the popups' answers and a test its own save writer.
    ResetPopupRules();
    SetSaveWriter(nullptr);
}
