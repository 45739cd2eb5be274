#include "kelmora/fighters/characters.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/computer_control.h"
#include "kelmora/fighters/ragdoll.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/random.h"

ObjectList<TCharacters> CharacterList;
std::shared_ptr<TCharacters> SelectedCharacter;
int ComputerPlaysBothSides;

namespace {

bool OnSide(const tSpawnPoints& point, int side) {
    bool left = point.x < MapWidth * TILE_SIZE / 2;
    return side == 0 ? left : !left;
}

// Places the fighter at a random spawn point of its side; with none there it stays at the
// origin (the number is drawn all the same).
void PlaceAtSpawnPoint(TCharacters& fighter, int side) {
    int count = 0;
    for (auto point : SpawnPointList.Each())
        if (OnSide(*point, side)) count++;
    int n = Rand(1, count);
    int seen = 0;
    for (auto point : SpawnPointList.Each()) {
        if (!OnSide(*point, side) || ++seen != n) continue;
        fighter.x = static_cast<float>(point->x + Rand(-50, 50));
        fighter.y = static_cast<float>(point->y);
        return;
    }
}

// The smallest positive number no other listed fighter holds.
int FreeID(const TCharacters& fighter) {
    for (int id = 1;; id++) {
        bool taken = false;
        for (auto other : CharacterList.Each())
            if (other.get() != &fighter && other->ID == id) taken = true;
        if (!taken) return id;
    }
}

// A screen-position sound of the fighter, heard from the screen centre.
void PlayAt(const TCharacters& fighter, const Sound& sound, float volume) {
    PlaySound2(sound, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(fighter.x - CameraX),
               FloatToInt(fighter.y - CameraY), volume);
}

} // namespace

std::shared_ptr<TCharacters> TCharacters::Create(Byte side,
                                                 std::shared_ptr<TempCharacters> TempCharacter) {
    auto fighter = std::make_shared<TCharacters>();
    CharacterList.AddLast(fighter);
    fighter->CharacterTemplate = TempCharacter->CharacterTemplate;
    fighter->TempCharacter = TempCharacter;
    const CharacterTemplates& kind = *fighter->CharacterTemplate;
    PlaceAtSpawnPoint(*fighter, side);
    // Single precision as the kind stores it: a size of 1.3 gives 26, not 25.
    fighter->w2 = fighter->h2 = static_cast<int>(20.0f * kind.Size);
    fighter->w = fighter->h = static_cast<int>(40.0f * kind.Size);
    // The start pose, as offsets from the box centre like every animated body point.
    for (int i = 0; i < BODYPARTAMOUNT; i++) {
        fighter->BodyPartX[i] = kind.Animation[ANIMRUN][0][i][0];
        fighter->BodyPartY[i] = kind.Animation[ANIMRUN][0][i][1];
    }
    fighter->ID = FreeID(*fighter);
    fighter->BodyPartOldX = fighter->BodyPartX;
    fighter->BodyPartOldY = fighter->BodyPartY;
    fighter->Dir = Rand(1, 2) == 1 ? DIRLEFT : DIRRIGHT;
    fighter->PathBank = CreateBank(0);
    fighter->Health = kind.Health;
    return fighter;
}

bool SteeredByPlayer(const TCharacters& fighter) {
    return !ComputerPlaysBothSides && fighter.TempCharacter && PlayerTeam &&
           fighter.TempCharacter->Team == PlayerTeam;
}

void TCharacters::UpdateAll() {
    for (auto fighter : CharacterList.Each()) fighter->Update();
}

std::shared_ptr<WeaponTemplates> TCharacters::WeaponInHand() const {
    if (!CharacterTemplate || !TempCharacter || TempCharacter->Weapon >= MAXWEAPONS) return nullptr;
    return CharacterTemplate->Weapon[TempCharacter->Weapon];
}

int TCharacters::Keyframe() const {
    return std::clamp(FloatToInt(std::floor(Frame)), 0, MAXFRAMES - 1);
}

void TCharacters::Update() {
    SetRagDollPhysics(*this, Stun > 0 || Health <= 0 ? 1 : 0);
    if (SelectedCharacter.get() == this) {
        if (SteeredByPlayer(*this))
            UpdateControls();
        else
            UpdateAI(*this);
        UpdateAnimation();
        Reload = std::max(0.0f, Reload - FPSfactor);
    } else {
        xspeed = CurveValue(0, xspeed, 5);
        if (RagdollPhysics != 1) UpdateAnimation();
        Reload = 0;
        Ammo = 1;
        PathStatus = 0;
        PathLength = 0;
        AIMode = 0;
        Enemy.reset();
        if (auto weapon = WeaponInHand()) Ammo = weapon->Ammo;
    }
    if (ModeTimer > 0 || Stun > 0) UpdateRagDoll(*this);
    ModeTimer = std::max(0.0f, ModeTimer - FPSfactor);
    Stun = std::max(0.0f, Stun - FPSfactor);

    // A hard landing or a knock of the head: the previous move's lost speed.
    float impact = Distance(0, 0, CollisionspeedX, CollisionspeedY);
    if (impact > 4) PlayAt(*this, WalkSFX[Rand(0, 1)], std::min(impact / 10, 1.0f));
    if (impact > 10) {
        PlayAt(*this, BluntSFX[Rand(0, 1)], 1);
        Health -= impact;
        CameraShake = impact;
        if (impact > 11) Stun = 200;
    }
    // A body that stood up inside the floor, or a box a snap left in a wall, would stay where
    // no one can see or reach it: it leaves the solid cells first.
    if (RagdollPhysics == 0) LeaveSolidCells();
    Move();
    Draw(1);
}

void TCharacters::Remove() {
    // The list may hold the last reference: keep the fighter alive until it is out of the teams.
    std::shared_ptr<TCharacters> keep;
    for (auto fighter : CharacterList.Each())
        if (fighter.get() == this) keep = fighter;
    CharacterList.Remove(this);
    for (auto team : TeamList.Each())
        for (int slot = 0; slot < TEAMSIZE; slot++)
            if (team->Characters[slot].get() == this) team->Characters[slot].reset();
}
