/*
 * Draws the team screen's fighter panel for ViewingCharacter and acts on its presses in the same
 * call, since each button is drawn and tested at once. DrawWeaponBoxes lays out one box per filled
 * weapon slot of the member's kind, and DrawWeaponButton either spends PlayerTeam's money or
 * switches the weapon in use. "Dismiss" returns early, so the statistics, icon and preview are
 * drawn only while a member is still selected. The camera is set to the origin just before the
 * icon and preview are drawn.
 */
#include "kelmora/campaign/fighter_panel.h"

#include <string>

#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "platform/graphics.h"

// Two boxes per column, 150 pixels apart: the fourth filled slot (n = 3) lies at x = 510 + 150 * 1
// = 660.
int WeaponBoxX(int n) {
    return 510 + 150 * (n / 2);
}

// Even n goes on the upper row and odd n on the lower, so n = 3 gives y = 540 + 75 = 615.
int WeaponBoxY(int n) {
    return 540 + 75 * (n % 2);
}

namespace {

// "USE" toggles between the weapon and bare hands; "BUY" pays for it without putting it in use.
void DrawWeaponButton(TempCharacters& member, const WeaponTemplates& weapon, int slot, int bx,
                      int by) {
    // Pressing a bought weapon toggles it: if it is in use, Weapon goes back to 0, and otherwise
    // Weapon becomes this slot.
    if (member.WeaponBought[slot] == 1) {
        const int selected = member.Weapon == slot ? 1 : 0;
        if (DrawButton(bx + 30, by + 55, 80, 18, "USE", selected))
            member.Weapon = static_cast<Byte>(member.Weapon == slot ? 0 : slot);
    } else {
        // Without a player's team nothing counts as affordable. An unaffordable button is drawn in
        // state 2, and pressing it is ignored.
        const bool affordable = PlayerTeam && PlayerTeam->Money >= weapon.Price;
        if (DrawButton(bx + 30, by + 55, 80, 18, "BUY", affordable ? 0 : 2) && affordable) {
            PlayerTeam->Money -= weapon.Price;
            member.WeaponBought[slot] = 1;
        }
    }
    SetColor(255, 255, 255);
}

void DrawWeaponBoxes(TempCharacters& member) {
    const CharacterTemplates& kind = *member.CharacterTemplate;
    int n = 0;
    // Slot 0 is never offered. n counts only filled slots, so empty slots leave no gap between
    // boxes.
    for (int slot = 1; slot < MAXWEAPONS; slot++) {
        const auto& weapon = kind.Weapon[slot];
        if (!weapon) continue;
        const int bx = WeaponBoxX(n), by = WeaponBoxY(n);
        n++;
        SetColor(255, 255, 255);
        DrawFrame(bx, by, WEAPONBOXWIDTH, WEAPONBOXHEIGHT);
        CenterText(weapon->Name, bx + 70, by + 10);
        DrawWeaponButton(member, *weapon, slot, bx, by);
        if (weapon->Image)
            DrawImage(weapon->Image, static_cast<float>(bx + 60), static_cast<float>(by + 40));
    }
}

void DrawStatistics(const CharacterTemplates& kind) {
    SetColor(255, 255, 255);
    DrawText("Health: " + std::to_string(static_cast<int>(kind.Health)), 420, 580);
    DrawText("Speed: " + std::to_string(static_cast<int>(kind.Speed * 10)), 420, 600);
    DrawText("Power: " + std::to_string(static_cast<int>(kind.Power * 10)), 420, 620);
}

void DrawIcon(const CharacterTemplates& kind) {
    SetColor(0, 0, 0);
    DrawRect(350, 580, 60, 60);
    SetColor(255, 255, 255);
    if (kind.Icon) DrawImage(kind.Icon, 350, 580);
}

// The preview fighter idling in its box, facing left.
void DrawPreview() {
    DrawPanel(PREVIEW_PANEL);
    if (!PreviewCharacter) return;
    SetBlend(ALPHABLEND);
    PreviewCharacter->x = 860;
    PreviewCharacter->y = 620;
    PreviewCharacter->Dir = DIRLEFT;
    PreviewCharacter->UpdateAnimation();
    PreviewCharacter->Draw(0);
}

} // namespace

void DrawFighterPanel() {
    DrawPanel(FIGHTER_PANEL);
    auto member = ViewingCharacter;
    if (!member) return;
    const CharacterTemplates& kind = *member->CharacterTemplate;
    SetColor(255, 255, 255);
    DrawText(member->Name + " (" + kind.Name + ")", 350, 550);
    DrawWeaponBoxes(*member);
    // The member is removed and deselected before returning, so no later step of this frame reads
    // it.
    if (DrawButton(350, 662, 80, 18, "Dismiss", 0)) {
        // Nothing is refunded; the member's fighters, the preview among them, go with it.
        member->remove();
        ViewingCharacter.reset();
        return;
    }
    DrawStatistics(kind);
    CameraX = 0;
    CameraY = 0;
    DrawIcon(kind);
    DrawPreview();
}
