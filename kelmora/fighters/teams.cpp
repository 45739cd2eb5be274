#include "kelmora/fighters/teams.h"

#include <algorithm>
#include <climits>

#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/temp_characters.h"
#include "platform/fatal.h"
#include "platform/random.h"

ObjectList<TTeams> TeamList;

std::shared_ptr<TTeams> TTeams::Create(const std::string& Name, Byte player) {
    auto team = std::make_shared<TTeams>();
    TeamList.AddLast(team);
    team->Name = Name;
    team->Player = player;
    team->R = static_cast<Byte>(Rand(1, 255));
    team->G = static_cast<Byte>(Rand(1, 255));
    team->B = static_cast<Byte>(Rand(1, 255));
    team->HiddenValue = static_cast<float>(Rand(1, 10));
    team->id = static_cast<Byte>(TeamList.Count() - 1);
    return team;
}

void TTeams::NullBattles() {
    for (auto team : TeamList.Each()) {
        team->Fighting = nullptr;
        team->BattledWith.fill(0);
    }
}

void TTeams::Remove() {
    // The list may hold the last reference: keep the team until its members are gone.
    auto keep = shared_from_this();
    TeamList.Remove(this);
    for (auto member : TempCharacterList.Each())
        if (member->Team == this) member->remove();
}

namespace {

// The number of filled weapon slots 1 to 4 of the member's kind.
int FilledWeaponSlots(const RosterMember& member) {
    int j = 0;
    for (int slot = 1; slot < MAXWEAPONS; slot++)
        if (member.Kind().Weapon[slot]) j++;
    return j;
}

// The first empty roster slot, -1 when all eight are filled.
int FirstEmptySlot(const TTeams& team) {
    for (int slot = 0; slot < TEAMSIZE; slot++)
        if (!team.TempCharacters[slot]) return slot;
    return -1;
}

// A team's BattledWith entry for another team; ids past the table (from a damaged save) stop
// the program instead of writing beside it.
int32_t& BattledEntry(TTeams& team, const TTeams& other) {
    if (other.id >= TEAMIDS) IndexError();
    return team.BattledWith[other.id];
}

} // namespace

void TTeams::UpdateCharacters(Byte buy) {
    if (buy != 0) {
        if (auto slot = FirstEmptySlot(*this); slot >= 0) {
            for (auto member : TempCharacterList.Each()) {
                if (member->Team) continue;
                member->Team = shared_from_this();
                TempCharacters[slot] = member;
                break;
            }
        }
    }
    for (int slot = 0; slot < TEAMSIZE; slot++) {
        auto& member = TempCharacters[slot];
        if (!member || member->Weapon != 0) continue;
        // The count of filled slots, not their places: a draw may name an empty slot.
        int j = FilledWeaponSlots(*member);
        if (j > 0) member->Weapon = static_cast<Byte>(Rand(1, j));
    }
}

int TTeams::Compare(const TTeams* other) const {
    if (!other) return 1;
    // Points far apart must not wrap to the other sign.
    return AddClamped(Points, -int64_t{other->Points});
}

int32_t AddClamped(int32_t total, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + amount, INT32_MIN, INT32_MAX));
}

std::shared_ptr<TTeams> TTeams::GetEnemy() {
    for (auto t : TeamList.Each()) {
        if (t.get() == this || BattledEntry(*this, *t) != 0 || t->Fighting) continue;
        BattledEntry(*this, *t) = 1;
        BattledEntry(*t, *this) = 1;
        return t;
    }
    return nullptr;
}

void PairTeams() {
    for (auto team : TeamList.Each()) {
        if (team->Fighting) continue;
        if (auto o = team->GetEnemy()) {
            team->Fighting = o;
            o->Fighting = team;
        }
    }
}
