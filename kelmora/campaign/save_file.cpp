/*
 * Turns a SavedCampaign into bytes and back. WriteCampaign writes the header, a team count byte
 * with the teams, and a member count int with the members. Reading goes through CheckedReader.
 * ReadSaveHeader is lenient, for the save list, while ReadCampaign is strict: it reads into a
 * local record and checks the counts, ids, amounts, weapon slots, kinds and that nothing is left
 * over. Only a file that passes reaches the caller's record.
 */
#include "kelmora/campaign/save_file.h"

#include <algorithm>
#include <cmath>

namespace {

// The length must fit its one byte: a 300-byte name is stored as its first 255.
void WriteText(Stream& out, const std::string& text) {
    const std::string kept = text.substr(0, 255);
    out.WriteByte(static_cast<int>(kept.size()));
    out.WriteString(kept);
}

// The field order must match ReadTeam; BattledWith writes SAVED_TEAMS bytes, one per team id.
void WriteTeam(Stream& out, const SavedTeam& t) {
    WriteText(out, t.Name);
    out.WriteByte(t.Player);
    out.WriteByte(t.id);
    out.WriteInt(t.Money);
    out.WriteByte(t.R);
    out.WriteByte(t.G);
    out.WriteByte(t.B);
    out.WriteInt(t.TempPoints);
    out.WriteInt(t.Points);
    out.WriteFloat(t.HiddenValue);
    out.WriteByte(t.Out);
    for (Byte met : t.BattledWith) out.WriteByte(met);
}

// The order must match ReadMember; WeaponBought writes SAVED_WEAPON_SLOTS bytes.
void WriteMember(Stream& out, const SavedMember& m) {
    WriteText(out, m.Name);
    WriteText(out, m.Kind);
    out.WriteByte(m.Team);
    out.WriteByte(m.Weapon);
    for (Byte bought : m.WeaponBought) out.WriteByte(bought);
}

// Reads of a file's numbers and texts. Past the end every read gives zero; a strict reader
// also stops at the first read that would pass the end (ok is false from then on), so a text
// never takes the bytes of what follows it.
class CheckedReader {
  public:
    CheckedReader(Stream& in, bool strict) : in_(in), strict_(strict) {}
    bool ok = true;

    size_t Left() const { return in_.Size() - in_.Pos(); }
    Byte ReadByte() { return Has(1) ? in_.ReadByte() : 0; }
    int32_t ReadInt() { return Has(4) ? in_.ReadInt() : 0; }
    float ReadFloat() { return Has(4) ? in_.ReadFloat() : 0; }
    // A strict reader checks the whole text fits before reading it: a length byte of 10 with 4
    // bytes left gives "" and sets ok false.
    std::string ReadText() {
        const Byte n = ReadByte();
        return Has(n) ? in_.ReadString(n) : std::string();
    }

  private:
    // Once ok is false, every later read returns 0 without touching the stream; a lenient reader
    // never clears ok.
    bool Has(size_t n) {
        if (strict_ && Left() < n) ok = false;
        return ok;
    }
    Stream& in_;
    bool strict_;
};

// Shared by the lenient and strict reads, in WriteCampaign's header order.
SaveHeader ReadHeader(CheckedReader& in) {
    SaveHeader h;
    h.Round = in.ReadByte();
    h.Name = in.ReadText();
    h.R = in.ReadByte();
    h.G = in.ReadByte();
    h.B = in.ReadByte();
    h.Date = in.ReadText();
    h.Time = in.ReadText();
    return h;
}

SavedTeam ReadTeam(CheckedReader& in) {
    SavedTeam t;
    t.Name = in.ReadText();
    t.Player = in.ReadByte();
    t.id = in.ReadByte();
    t.Money = in.ReadInt();
    t.R = in.ReadByte();
    t.G = in.ReadByte();
    t.B = in.ReadByte();
    t.TempPoints = in.ReadInt();
    t.Points = in.ReadInt();
    t.HiddenValue = in.ReadFloat();
    t.Out = in.ReadByte();
    for (Byte& met : t.BattledWith) met = in.ReadByte();
    return t;
}

SavedMember ReadMember(CheckedReader& in) {
    SavedMember m;
    m.Name = in.ReadText();
    m.Kind = in.ReadText();
    m.Team = in.ReadByte();
    m.Weapon = in.ReadByte();
    for (Byte& bought : m.WeaponBought) bought = in.ReadByte();
    return m;
}

// Two empty texts, team, weapon and the bought flags.
constexpr size_t SMALLEST_MEMBER = 2 + 2 + SAVED_WEAPON_SLOTS;

// Both ends are inclusive: 0 and MAX_SAVED_AMOUNT pass, -1 fails.
bool Reachable(int32_t amount) {
    return amount >= 0 && amount <= MAX_SAVED_AMOUNT;
}

// Gives the first fault in team order, or "" when every team passes.
std::string CheckTeams(const std::vector<SavedTeam>& teams) {
    std::array<bool, SAVED_TEAMS> seen{};
    int players = 0;
    for (const SavedTeam& t : teams) {
        // The id indexes seen and the met flags, so it is checked before either use.
        if (t.id >= SAVED_TEAMS) return "a team id above " + std::to_string(SAVED_TEAMS - 1);
        if (seen[t.id]) return "two teams with one id";
        seen[t.id] = true;
        if (t.Player != 0) players++;
        // Play never makes these, and sums of play on them would wrap.
        if (!Reachable(t.Money)) return "money that play cannot reach";
        if (!Reachable(t.Points)) return "points that play cannot reach";
        // The isfinite test is needed because NaN compares false with both bounds and would pass
        // the range tests.
        if (!std::isfinite(t.HiddenValue) || t.HiddenValue < 0 || t.HiddenValue > MAX_SAVED_AMOUNT)
            return "a strength that play cannot reach";
    }
    // No teams at all also fails here, with zero players.
    if (players != 1) return "not exactly one player team";
    return "";
}

} // namespace

// Teams are counted in one byte and members in four, in the order ReadCampaign reads them.
void WriteCampaign(Stream& out, const SavedCampaign& c) {
    out.WriteByte(c.Header.Round);
    WriteText(out, c.Header.Name);
    out.WriteByte(c.Header.R);
    out.WriteByte(c.Header.G);
    out.WriteByte(c.Header.B);
    WriteText(out, c.Header.Date);
    WriteText(out, c.Header.Time);
    out.WriteByte(static_cast<int>(c.Teams.size()));
    for (const SavedTeam& t : c.Teams) WriteTeam(out, t);
    out.WriteInt(static_cast<int32_t>(c.Members.size()));
    for (const SavedMember& m : c.Members) WriteMember(out, m);
}

// Short or damaged files still yield a header for the list, with any missing fields 0.
SaveHeader ReadSaveHeader(Stream& in) {
    CheckedReader r(in, false);
    return ReadHeader(r);
}

// Builds into c and moves it into out only at the end, so a rejected file leaves out as it was.
std::string ReadCampaign(Stream& in, SavedCampaign& out,
                         bool (*knownKind)(const std::string& name)) {
    CheckedReader r(in, true);
    SavedCampaign c;
    c.Header = ReadHeader(r);
    const int teamCount = r.ReadByte();
    // Checked before the loop, so at most SAVED_TEAMS records are ever read.
    if (teamCount > SAVED_TEAMS) return "more than " + std::to_string(SAVED_TEAMS) + " teams";
    // A short read still pushes a zero-filled team, but the ok test below returns before it is
    // checked or used.
    for (int i = 0; i < teamCount && r.ok; i++) c.Teams.push_back(ReadTeam(r));
    if (!r.ok) return "the file ends inside the teams";
    if (std::string why = CheckTeams(c.Teams); !why.empty()) return why;
    const int32_t memberCount = r.ReadInt();
    if (!r.ok) return "the file ends before the members";
    // Each member takes at least SMALLEST_MEMBER = 9 bytes, so with 90 bytes left at most 10 can
    // follow; a huge count fails here instead of looping.
    if (memberCount < 0 || size_t(memberCount) > r.Left() / SMALLEST_MEMBER)
        return "more members than the file can hold";
    if (memberCount > MAX_SAVED_MEMBERS) return "more members than a league can hold";
    for (int32_t i = 0; i < memberCount && r.ok; i++) {
        SavedMember m = ReadMember(r);
        // A member cut short skips its checks; the ok test after the loop reports it.
        if (!r.ok) break;
        // Weapon must index a slot of WeaponBought.
        if (m.Weapon >= SAVED_WEAPON_SLOTS)
            return "a weapon slot above " + std::to_string(SAVED_WEAPON_SLOTS - 1);
        // The caller decides which kinds exist.
        if (!knownKind(m.Kind)) return "a member of the unknown kind \"" + m.Kind + "\"";
        c.Members.push_back(std::move(m));
    }
    if (!r.ok) return "the file ends inside the members";
    // Trailing bytes reject the file, since nothing may follow the last member.
    if (r.Left() > 0) return "bytes after the last member";
    out = std::move(c);
    return "";
}
