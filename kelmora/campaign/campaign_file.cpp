#include "kelmora/campaign/campaign_file.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kelmora/campaign/league_flow.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/save_file.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"

// The save format's counts are fixed; the game's must agree with them, or the records below
// would copy too few or too many flags and a full roster would not fit a save.
static_assert(SAVED_TEAMS == TEAMIDS);
static_assert(SAVED_WEAPON_SLOTS == MAXWEAPONS);
static_assert(SAVED_ROSTER_SLOTS == TEAMSIZE);

namespace {

StreamPtr OpenSaveFile(const std::string& path, Stream::Mode mode) {
    return mode == Stream::Mode::WriteNew ? WriteNewFile(path) : WriteFileSafely(path);
}

SaveWriter saveWriter = OpenSaveFile;

SavedTeam TeamRecord(const TTeams& t) {
    SavedTeam s;
    s.Name = t.Name;
    s.Player = t.Player;
    s.id = t.id;
    s.Money = t.Money;
    s.R = t.R;
    s.G = t.G;
    s.B = t.B;
    s.TempPoints = t.TempPoints;
    s.Points = t.Points;
    s.HiddenValue = t.HiddenValue;
    s.Out = t.Out;
    for (int i = 0; i < SAVED_TEAMS; i++) s.BattledWith[i] = static_cast<Byte>(t.BattledWith[i]);
    return s;
}

SavedMember MemberRecord(const TempCharacters& m) {
    SavedMember s;
    s.Name = m.Name;
    s.Kind = m.CharacterTemplate ? m.CharacterTemplate->Name : std::string();
    const auto team = m.Team.lock();
    s.Team = team ? team->id : POOL_TEAM;
    s.Weapon = m.Weapon;
    for (int i = 0; i < SAVED_WEAPON_SLOTS; i++) s.WeaponBought[i] = m.WeaponBought[i];
    return s;
}

using Members = std::vector<std::shared_ptr<TempCharacters>>;

// The listed members of each team in the order of its roster slots, then those of its members
// that hold no slot, in list order.
std::unordered_map<const TTeams*, Members> MembersInSlotOrder(const Members& listed) {
    std::unordered_map<const TTeams*, Members> byTeam;
    std::unordered_set<const TempCharacters*> isListed;
    for (const auto& m : listed) isListed.insert(m.get());
    std::unordered_set<const TempCharacters*> slotted;
    for (auto team : TeamList.Each()) {
        Members& order = byTeam[team.get()];
        for (int slot = 0; slot < TEAMSIZE; slot++) {
            const auto& m = team->TempCharacters[slot];
            if (m && isListed.count(m.get()) && m->Team == team && slotted.insert(m.get()).second)
                order.push_back(m);
        }
    }
    for (const auto& m : listed) {
        const auto team = m->Team.lock();
        if (team && !slotted.count(m.get())) byTeam[team.get()].push_back(m);
    }
    return byTeam;
}

// Members in list order, except that each team's members take the places of its own in the
// order of its roster slots: a load puts a team's members into its slots in file order, so the
// line-up (who fights, who waits in reserve) comes back, while the pool keeps its order.
Members MembersToSave() {
    const Members listed = TempCharacterList.ToVector();
    auto byTeam = MembersInSlotOrder(listed);
    std::unordered_map<const TTeams*, size_t> next;
    Members out;
    for (const auto& m : listed) {
        const auto team = m->Team.lock();
        out.push_back(team ? byTeam[team.get()][next[team.get()]++] : m);
    }
    return out;
}

SavedCampaign RunningCampaign(const DateAndTime& when) {
    SavedCampaign c;
    c.Header.Round = static_cast<Byte>(Round);
    if (PlayerTeam) {
        c.Header.Name = PlayerTeam->Name;
        c.Header.R = PlayerTeam->R;
        c.Header.G = PlayerTeam->G;
        c.Header.B = PlayerTeam->B;
    }
    c.Header.Date = when.Date;
    c.Header.Time = when.Time;
    for (auto team : TeamList.Each()) c.Teams.push_back(TeamRecord(*team));
    for (const auto& member : MembersToSave()) c.Members.push_back(MemberRecord(*member));
    return c;
}

// Kinds are looked up by their exact name: saves keep the name as the kind list spells it.
std::shared_ptr<CharacterTemplates> KindNamed(const std::string& name) {
    for (auto kind : CharacterTemplateList.Each())
        if (kind->Name == name) return kind;
    return nullptr;
}

bool KnownKind(const std::string& name) {
    return KindNamed(name) != nullptr;
}

std::shared_ptr<TTeams> TeamWithId(Byte id) {
    for (auto team : TeamList.Each())
        if (team->id == id) return team;
    return nullptr;
}

void MakeTeam(const SavedTeam& s) {
    auto t = std::make_shared<TTeams>();
    TeamList.AddLast(t);
    t->Name = s.Name;
    t->Player = s.Player;
    t->id = s.id;
    t->Money = s.Money;
    t->R = s.R;
    t->G = s.G;
    t->B = s.B;
    t->TempPoints = s.TempPoints;
    t->Points = s.Points;
    t->HiddenValue = s.HiddenValue;
    t->Out = s.Out;
    for (int i = 0; i < SAVED_TEAMS; i++) t->BattledWith[i] = s.BattledWith[i];
    if (s.Player != 0) PlayerTeam = t;
}

// A member joins its team's first free roster slot; with none free it waits in the hire pool.
void PlaceInRoster(const std::shared_ptr<TempCharacters>& m, const std::shared_ptr<TTeams>& t) {
    if (!t) return;
    for (int slot = 0; slot < TEAMSIZE; slot++) {
        if (!t->TempCharacters[slot]) {
            t->TempCharacters[slot] = m;
            m->Team = t;
            return;
        }
    }
}

void MakeMember(const SavedMember& s) {
    auto m = std::make_shared<TempCharacters>();
    TempCharacterList.AddLast(m);
    m->Name = s.Name;
    m->CharacterTemplate = KindNamed(s.Kind);
    m->Weapon = s.Weapon;
    for (int i = 0; i < SAVED_WEAPON_SLOTS; i++) m->WeaponBought[i] = s.WeaponBought[i];
    // A team byte that names no team leaves the member in the pool, as does a full roster.
    PlaceInRoster(m, s.Team == POOL_TEAM ? nullptr : TeamWithId(s.Team));
}

using Teams = std::vector<std::shared_ptr<TTeams>>;

bool MetEachOther(const TTeams& a, const TTeams& b) {
    return a.BattledWith[b.id] != 0 && b.BattledWith[a.id] != 0;
}

bool MetEveryFreeTeam(const Teams& teams, const TTeams& t) {
    for (const auto& u : teams)
        if (u.get() != &t && !u->Fighting && t.BattledWith[u->id] == 0) return false;
    return true;
}

// The pairing pass that made the saved pairings ran over the teams in file order and marked
// each new pair as met. Finds pairings that this pass could have made from the saved met
// flags, so the flags stay as they are: team i, when still free, took the first free team it
// had not met before; every free team listed before its partner was met earlier, and a team
// left without one had met every free team. Of several such partners, the last is tried first.
bool RecoverPairings(const Teams& teams, size_t i) {
    if (i == teams.size()) return true;
    const auto& t = teams[i];
    if (t->Fighting) return RecoverPairings(teams, i + 1);
    std::vector<std::shared_ptr<TTeams>> partners;
    for (size_t j = 0; j < teams.size(); j++) {
        const auto& u = teams[j];
        if (u == t || u->Fighting) continue;
        if (t->BattledWith[u->id] == 0) break; // the pass would have taken this one
        if (j > i && MetEachOther(*t, *u)) partners.push_back(u);
    }
    for (auto u = partners.rbegin(); u != partners.rend(); ++u) {
        t->Fighting = *u;
        (*u)->Fighting = t;
        if (RecoverPairings(teams, i + 1)) return true;
        t->Fighting = nullptr;
        (*u)->Fighting = nullptr;
    }
    return MetEveryFreeTeam(teams, *t) && RecoverPairings(teams, i + 1);
}

// Files hold neither the roster slots nor the pairings of the next match: members take their
// team's slots in file order, and the pairings are recovered from the met flags (or, for a
// file no pairing pass could have written, made by a new pass). A player's team left without
// an opponent has met every team it can meet: its stage is over.
void RebuildCampaign(const SavedCampaign& c) {
    Round = c.Header.Round;
    for (const SavedTeam& t : c.Teams) MakeTeam(t);
    for (const SavedMember& m : c.Members) MakeMember(m);
    Teams teams;
    for (auto team : TeamList.Each()) teams.push_back(team);
    if (!RecoverPairings(teams, 0)) {
        for (auto& team : teams) team->Fighting = nullptr;
        PairTeams();
    }
    if (PlayerTeam && !PlayerTeam->Fighting) EndStage();
}

NewSave WriteGame(const std::string& file, const DateAndTime& when, Stream::Mode mode) {
    // The game never writes a save that its own load would refuse (one beyond the limits).
    Stream bytes(file, Stream::Mode::Read, {});
    WriteCampaign(bytes, RunningCampaign(when));
    bytes.Seek(0);
    SavedCampaign check;
    if (!ReadCampaign(bytes, check, KnownKind).empty()) return NewSave::Failed;
    StreamPtr out = saveWriter(file, mode);
    if (!out) return NewSave::Failed;
    WriteCampaign(*out, check);
    if (out->Close()) return NewSave::Written;
    return out->NameTaken() ? NewSave::NameTaken : NewSave::Failed;
}

} // namespace

void SetSaveWriter(SaveWriter writer) {
    saveWriter = writer ? writer : OpenSaveFile;
}

bool SaveGame(const std::string& file, const DateAndTime& when) {
    return WriteGame(file, when, Stream::Mode::WriteSafely) == NewSave::Written;
}

NewSave SaveNewGame(const std::string& file, const DateAndTime& when) {
    return WriteGame(file, when, Stream::Mode::WriteNew);
}

bool LoadGame(const std::string& file) {
    StreamPtr in = ReadFile(file);
    return in && LoadGame(*in);
}

bool LoadGame(Stream& in) {
    SavedCampaign c;
    if (!ReadCampaign(in, c, KnownKind).empty()) return false;
    NullGame();
    RebuildCampaign(c);
    return true;
}

void NullGame() {
    Round = 0;
    PlayerTeam.reset();
    // Every member goes as its own remove would take it, but all at once: one by one, each
    // would search the whole list again.
    std::unordered_set<const TempCharacters*> members;
    for (auto member : TempCharacterList.Each()) members.insert(member.get());
    for (auto fighter : CharacterList.Each())
        if (members.count(fighter->TempCharacter.get())) fighter->Remove();
    for (auto team : TeamList.Each())
        for (int slot = 0; slot < TEAMSIZE; slot++)
            if (members.count(team->TempCharacters[slot].get())) team->TempCharacters[slot].reset();
    TempCharacterList.Clear();
    for (auto team : TeamList.Each()) team->Remove();
    ResetTeamScreen();
}
