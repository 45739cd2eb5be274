#include "kelmora/campaign/popup_answers.h"

#include "common/popups.h"
#include "common/program_end.h"
#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"

void OpenPopup(const std::string& txt, const std::vector<std::string>& answers, int id) {
    POPUPS::Create(txt, answers, id, POPUP_X, POPUP_Y, POPUP_WIDTH);
}

static void AnswerQuit(int answer) {
    if (answer == 1) EndProgram(); // "Yes": nothing is saved
}

static void AnswerPause(int answer) {
    // The pause popup blocks nothing, so a match can start while it is listed. Its campaign
    // answers act only while the menu is open: dropping the campaign under a running match
    // would leave the match without its teams.
    const bool inMenu = MenuOpen == 1;
    if (answer == 2 && inMenu) {
        MenuTab = 4;
        tSaves::Init(SAVEPATH);
    } else if (answer == 3 && inMenu) {
        MenuTab = 0;
        NullGame();
    } else if (answer == 4) {
        EndProgram();
    }
}

static void AnswerEliminated(int answer) {
    if (answer != 1) return;
    MenuTab = 0;
    NullGame();
}

void AnswerKelmoraPopup(int id, int answer) {
    if (id == POPUP_QUIT) AnswerQuit(answer);
    if (id == POPUP_PAUSE) AnswerPause(answer);
    if (id == POPUP_ELIMINATED) AnswerEliminated(answer);
}

void UseKelmoraPopups() {
    PopupRules rules;
    rules.answer = AnswerKelmoraPopup;
    SetPopupRules(rules);
}
