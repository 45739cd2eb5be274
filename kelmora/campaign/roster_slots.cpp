/*
 * Draws and handles the player's roster slots each frame, sharing ViewingCharacter,
 * MovingCharacter and PreviewCharacter with the team screen. DrawRosterSlots walks the slots in
 * order. A press inside a filled slot calls SelectMember, which selects the member, rebuilds the
 * preview fighter and starts the drag. A release over a slot swaps the dragged member into it.
 * DrawDraggedIcon then draws the dragged member under the pointer.
 */
#include "kelmora/campaign/roster_slots.h"

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "platform/graphics.h"
#include "platform/input.h"

// Four slots a row, 130 apart: k = 5 gives 360 + 130 * 1 = 490.
int SlotX(int k) {
    return 360 + 130 * (k % 4);
}

// Rows 90 apart: slots 0 to 3 sit at y 320, slots 4 to 7 at y 410.
int SlotY(int k) {
    return 320 + 90 * (k / 4);
}

namespace {

// Animation steps that bring a new preview figure into its idle pose.
constexpr int PREVIEWSETTLE = 101;

// A black square with the kind's icon at 0.6 over it, when the kind has one.
void DrawSmallIcon(const TempCharacters& member, int x, int y) {
    SetColor(0, 0, 0);
    DrawRect(static_cast<float>(x), static_cast<float>(y), 36, 36);
    SetColor(255, 255, 255);
    const Image& icon = member.CharacterTemplate->Icon;
    // A kind without an icon leaves only the black square; the scale goes back to 1 so later
    // drawing is unscaled.
    if (!icon) return;
    SetScale(0.6f, 0.6f);
    DrawImage(icon, static_cast<float>(x), static_cast<float>(y));
    SetScale(1, 1);
}

void FillBox(int x, int y, float alpha) {
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    DrawRect(static_cast<float>(x), static_cast<float>(y), SLOTWIDTH, SLOTHEIGHT);
    SetAlpha(1);
}

void DrawFilledSlot(const std::shared_ptr<TempCharacters>& m, int x, int y, bool inside) {
    // The selected member gets a 0.8 fill, and a hovered one another 0.4 over it.
    if (m == ViewingCharacter) FillBox(x, y, 0.8f);
    if (inside) {
        FillBox(x, y, 0.4f);
        if (MouseHit1) SelectMember(m);
    }
    DrawSmallIcon(*m, x + 10, y + 10);
    DrawText(m->Name, static_cast<float>(x + 50), static_cast<float>(y + 20));
}

// The dragged member goes to slot k; slot k's member (or nothing) takes its old place.
void DropOn(TTeams& team, int k) {
    for (int from = 0; from < TEAMSIZE; from++) {
        if (team.TempCharacters[from] != MovingCharacter) continue;
        // Swapping with slot k also covers an empty target (the old slot becomes empty) and a drop
        // on its own slot (nothing moves).
        std::swap(team.TempCharacters[from], team.TempCharacters[k]);
        break;
    }
    // The drag ends even when the member was not found in this team.
    MovingCharacter.reset();
}

void DrawSlot(TTeams& team, int k) {
    const int x = SlotX(k), y = SlotY(k);
    const bool inside = MouseOn(x, y, SLOTWIDTH, SLOTHEIGHT);
    // A copy: selecting may not change the slot, but a drop below does.
    auto m = team.TempCharacters[k];
    // The dragged member's own slot shows EMPTY while the pointer is away from it, so the member
    // looks lifted out.
    if (m && (m != MovingCharacter || inside)) {
        DrawFilledSlot(m, x, y, inside);
    } else {
        SetColor(150, 150, 150);
        CenterText("EMPTY", x + 65, y + 20);
        SetColor(255, 255, 255);
    }
    // While dragging, the hovered slot is lit even when it is empty.
    if (inside && MovingCharacter) FillBox(x, y, 0.4f);
    // A drop needs the button up with the pointer inside this slot.
    if (MovingCharacter && !MouseDown1 && inside) DropOn(team, k);
    SetColor(255, 255, 255);
    DrawFrame(x, y, SLOTWIDTH, SLOTHEIGHT);
}

} // namespace

void SelectMember(const std::shared_ptr<TempCharacters>& member) {
    ViewingCharacter = member;
    // The old preview goes first so only one preview fighter exists.
    if (PreviewCharacter) PreviewCharacter->Remove();
    PreviewCharacter = TCharacters::Create(0, member);
    for (int i = 0; i < PREVIEWSETTLE; i++) PreviewCharacter->UpdateAnimation();
    MovingCharacter = member;
}

void DrawRosterSlots(TTeams& team) {
    SetColor(255, 255, 255);
    CenterText("Selected fighters:", 620, 295);
    CenterText("Reserve:", 620, 385);
    for (int k = 0; k < TEAMSIZE; k++) DrawSlot(team, k);
    // A release outside every slot ends the drag with nothing moved.
    if (!MouseDown1) MovingCharacter.reset();
    FillPanel(RESERVE_BAND);
}

void DrawDraggedIcon() {
    if (!MovingCharacter) return;
    DrawSmallIcon(*MovingCharacter, MouseX() + 10, MouseY() + 10);
}
