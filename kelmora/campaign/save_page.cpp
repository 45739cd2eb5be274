#include "kelmora/campaign/save_page.h"

#include <memory>
#include <vector>

#include "common/covers.h"
#include "common/program_globals.h"
#include "common/widgets.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"

namespace {

constexpr int BOX_WIDTH = 300, BOX_HEIGHT = 120;
constexpr float BOX_ALPHA = 0.8f;

int BoxX(int k) {
    return 600 + 310 * (k / 3);
}
int BoxY(int k) {
    return 300 + 130 * (k % 3);
}

// Whether box k can show anything: all it draws lies at and right of its left edge, and below
// its top. Saves past the six boxes continue to the right, where from the tenth on nothing of
// them reaches the screen.
bool OnScreen(int k) {
    if (!HiddenDrawsSkipped()) return true;
    int x, y, width, height;
    GetViewport(x, y, width, height);
    return BoxX(k) < x + width && BoxY(k) < y + height;
}

// A box's button. One off the screen is not drawn but takes a release over it all the same:
// the pointer may leave the window with the button held and be let go there.
bool BoxButton(int x, int y, const char* caption, bool drawn) {
    if (drawn) return DrawButton(x, y, 100, 20, caption, 0) != 0;
    return MouseOn(x, y, 100, 20) && MouseUp1;
}

// After a save or a load, whether it worked or not, the release that asked for it acts on no
// other button; only one that worked leaves for the team screen.
void Finish(bool done) {
    MouseUp1 = 0;
    if (done) MenuTab = 1;
}

void DrawEmptyBoxes(bool savePage) {
    for (int k = 0; k < MAXSAVES; k++) {
        const int x = BoxX(k), y = BoxY(k);
        SetAlpha(BOX_ALPHA);
        SetColor(0, 0, 0);
        DrawRect(x, y, BOX_WIDTH, BOX_HEIGHT);
        SetColor(255, 255, 255);
        DrawFrame(x, y, BOX_WIDTH, BOX_HEIGHT);
        if (k < SaveList.Count()) continue;
        DrawText("Empty", x + 10, y + 10);
        if (savePage && DrawButton(x + 10, y + 90, 100, 20, "Save", 0)) Finish(SaveCampaign());
    }
}

// One save's box; true when one of its buttons acted, which rebuilds the list.
bool DrawSaveBox(tSaves& save, int j, bool savePage) {
    const int x = BoxX(j), y = BoxY(j);
    const bool drawn = OnScreen(j);
    if (drawn) {
        SetColor(save.R, save.G, save.B);
        DrawText(save.Name, x + 10, y + 10);
        SetColor(255, 255, 255);
        DrawText("Round number " + std::to_string(save.Round), x + 10, y + 40);
        DrawText(save.Date + "   -   " + save.Time, x + 10, y + 60);
    }
    if (BoxButton(x + 120, y + 90, "Delete", drawn)) {
        DeleteSave(save);
        return true;
    }
    if (!savePage && BoxButton(x + 10, y + 90, "Load", drawn)) {
        Finish(LoadSave(save));
        return true;
    }
    if (savePage && BoxButton(x + 10, y + 90, "Overwrite", drawn)) {
        Finish(OverwriteSave(save));
        return true;
    }
    return false;
}

void DrawSaves(bool savePage) {
    // An action rebuilds SaveList, so the walk ends with it: no save acts twice and no other
    // save's button sees the same release. Past the boxes on the screen only a release can do
    // anything, so other frames stop there, however long the list.
    std::vector<std::shared_ptr<tSaves>> saves;
    for (auto save : SaveList.Each()) {
        if (!MouseUp1 && !OnScreen(static_cast<int>(saves.size()))) break;
        saves.push_back(save);
    }
    SetAlpha(BOX_ALPHA);
    for (size_t j = 0; j < saves.size(); j++)
        if (DrawSaveBox(*saves[j], static_cast<int>(j), savePage)) break;
}

} // namespace

void DrawSavePage() {
    const bool savePage = MenuTab == 4;
    DrawEmptyBoxes(savePage);
    DrawSaves(savePage);
    SetAlpha(1);
    if (savePage && DrawButton(780, 720, 250, 50, "Resume", 0)) MenuTab = 1;
}
