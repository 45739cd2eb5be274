/*
 * Draws the hire pool as a scrolling list and hires from it within the same call. DrawScrollMenu
 * works out the first visible entry from ScrollMenuY and draws entries until the box is full. It
 * then draws the scroll bar, which writes back a new ScrollMenuY and the thumb height used on the
 * next frame. A hired member gets a team at once, so from the next frame on it drops out of
 * PoolCount and the list. ResetHireList clears both values to start at the top.
 */
#include "kelmora/campaign/hire_list.h"

#include <algorithm>

#include "common/widgets.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"

float ScrollMenuY = 0;
float ScrollMenuHeight = 0;

namespace {

// Pixels per entry.
constexpr int ENTRYHEIGHT = 100;

int Trunc(float v) {
    return static_cast<int>(v);
}

// The first empty roster slot of the player's team takes the member, for its price; with a
// full roster nothing happens.
void Hire(const std::shared_ptr<TempCharacters>& member) {
    // Slots are taken from 0 up. With a full roster the member stays in the pool and the money is
    // unchanged.
    for (int slot = 0; slot < TEAMSIZE; slot++) {
        if (PlayerTeam->TempCharacters[slot]) continue;
        PlayerTeam->TempCharacters[slot] = member;
        member->Team = PlayerTeam;
        PlayerTeam->Money -= member->CharacterTemplate->Price;
        return;
    }
}

// DrawY is the entry's top; the 6-pixel frame strip drawn just above it separates it from the
// previous entry.
void DrawEntry(const std::shared_ptr<TempCharacters>& member, float x, int DrawY, float width) {
    const CharacterTemplates& kind = *member->CharacterTemplate;
    SetColor(0, 0, 0);
    DrawRect(x + 10, static_cast<float>(DrawY + 10), 60, 60);
    SetColor(255, 255, 255);
    DrawText(member->Name, x + 80, static_cast<float>(DrawY + 10));
    DrawText(kind.Name, x + 80, static_cast<float>(DrawY + 30));
    DrawText(std::to_string(kind.Price) + " \xA4", x + 10, static_cast<float>(DrawY + 75));
    const bool affordable = PlayerTeam && PlayerTeam->Money >= kind.Price;
    if (DrawButton(Trunc(x + width - 110), DrawY + 60, 80, 20, "Hire", affordable ? 0 : 2) &&
        PlayerTeam)
        Hire(member);
    SetColor(255, 255, 255);
    DrawFrame(Trunc(x - 6), DrawY - 6, Trunc(width + 12), 6);
    if (kind.Icon) DrawImage(kind.Icon, x + 10, static_cast<float>(DrawY + 10));
}

void DrawScrollBarOfList(float x, float y, float width, float height, int count) {
    SetColor(255, 255, 255);
    DrawFrame(Trunc(x + width - 26), Trunc(y - 6), 32, Trunc(height + 12));
    // The thumb is placed using last frame's ScrollMenuHeight, which is why the height is
    // recomputed only after the bar is drawn.
    ScrollMenuY =
        DrawScrollBar(Trunc(x + width - 20), Trunc(y), 20, Trunc(height), Trunc(x + width - 20),
                      Trunc(y + (height - ScrollMenuHeight) * ScrollMenuY), 20,
                      Trunc(ScrollMenuHeight), ScrollMenuY);
    // The thumb height is the box height times the share of entries that fit. A 400-pixel box
    // holds 4 entries, so 8 members give 400 * 4 / 8 = 200. With fewer members than fit, max keeps
    // the thumb at full height.
    const float fit = height / ENTRYHEIGHT;
    ScrollMenuHeight = height * fit / std::max(static_cast<float>(count), fit);
}

} // namespace

int PoolCount() {
    int count = 0;
    for (auto member : TempCharacterList.Each())
        if (!member->Team) count++;
    return count;
}

void ResetHireList() {
    ScrollMenuY = 0;
    ScrollMenuHeight = 0;
}

std::string DrawScrollMenu(float x, float y, float width, float height) {
    const int count = PoolCount();
    // This is the index of the first entry shown. With 8 members in a 400-pixel box, 4 are hidden,
    // so ScrollMenuY = 0.5 starts at entry 2; a fractional index rounds up through the >= test
    // below.
    const float first = (static_cast<float>(count) - height / ENTRYHEIGHT) * ScrollMenuY;
    int t = 0;
    int DrawY = Trunc(y);
    for (auto member : TempCharacterList.Each()) {
        if (member->Team) continue;
        // t counts every pool member, shown or not, so the index follows pool order; DrawY grows
        // only for drawn entries.
        if (static_cast<float>(t) >= first && static_cast<float>(DrawY) < y + height) {
            DrawEntry(member, x, DrawY, width);
            DrawY += ENTRYHEIGHT;
        }
        t++;
    }
    // When every entry fits, no bar is drawn, and the scroll state is reset to the top with a
    // full-height thumb.
    if (static_cast<float>(count * ENTRYHEIGHT) > height) {
        DrawScrollBarOfList(x, y, width, height, count);
    } else {
        ScrollMenuY = 0;
        ScrollMenuHeight = height;
    }
    return "";
}
