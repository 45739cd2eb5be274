// The save file's bytes: what a sound file reads as, and which damaged, foreign or hostile files
// are refused (quickly, whatever their numbers claim).
#include "kelmora/campaign/save_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The kind check given to ReadCampaign. It matches exactly, so a capital letter makes a kind
// unknown.
bool KnownKind(const std::string& name) {
    return name == "human" || name == "robot";
}

// Two teams and three members, one in the pool.
SavedCampaign TwoTeams() {
    SavedCampaign c;
    c.Header = {1, "Reds", 200, 10, 20, "13 Dec 2026", "15:22:28"};
    SavedTeam reds;
    reds.Name = "Reds";
    reds.Player = 1;
    reds.id = 9;
    reds.Money = 2500;
    reds.Points = 18;
    reds.HiddenValue = 3.5f;
    // BattledWith is indexed by team id: Reds met id 3 (Blues), and Blues met id 9 (Reds).
    reds.BattledWith[3] = 1;
    SavedTeam blues;
    blues.Name = "Team 12";
    blues.id = 3;
    blues.Points = 21;
    blues.TempPoints = -4;
    blues.BattledWith[9] = 1;
    // Blues is written first; the file keeps this order, not the order of the ids.
    c.Teams = {blues, reds};
    // Each member holds a name, kind, team id, weapon slot and the bought-weapon flags; Di has no
    // team and sits in the pool.
    c.Members = {{"Bo", "robot", 3, 2, {}},
                 {"Cy", "human", 9, 1, {0, 1, 0, 0, 0}},
                 {"Di", "human", POOL_TEAM, 0, {}}};
    return c;
}

Bytes Written(const SavedCampaign& c) {
    // An empty in-memory stream: WriteCampaign fills it, and the bytes are then read back from the
    // start.
    Stream out("mem", Stream::Mode::Read, {});
    WriteCampaign(out, c);
    out.Seek(0);
    const std::string s = out.ReadString(static_cast<int>(out.Size()));
    return Bytes(s.begin(), s.end());
}

// ReadCampaign's refusal message, or "" when it accepts the bytes.
std::string Refusal(const Bytes& bytes) {
    Stream in("mem", Stream::Mode::Read, bytes);
    SavedCampaign c;
    return ReadCampaign(in, c, KnownKind);
}

// Offsets in the bytes of TwoTeams().
constexpr size_t HEADER = 1 + 5 + 3 + 12 + 9; // round, "Reds", colour, date, time
constexpr size_t TEAM_COUNT = HEADER;
constexpr size_t FIRST_TEAM = TEAM_COUNT + 1;
// Each team has 32 bytes after its name. The first two are the player flag and the id, then four
// bytes of money. The points and strength fields that the damage cases write start 11 and 15 bytes
// after the money.
constexpr size_t TEAM_BYTES = 2 + 4 + 3 + 4 + 4 + 4 + 1 + 10; // after the name
// "Team 12" takes 8 bytes, so Blues runs from byte 31 to 70 and Reds starts at 71. The four-byte
// member count is at 108 and the first member at 112.
constexpr size_t SECOND_TEAM = FIRST_TEAM + 8 + TEAM_BYTES;
constexpr size_t MEMBER_COUNT = SECOND_TEAM + 5 + TEAM_BYTES;
constexpr size_t FIRST_MEMBER = MEMBER_COUNT + 4;

TEST(SaveFile, ASoundFileReadsBackAsWritten) {
    const Bytes bytes = Written(TwoTeams());
    // Each member is 3 (name) + 6 (kind) + 7 bytes: team, weapon slot and five bought flags. Three
    // members make 160 bytes in all.
    ASSERT_EQ(bytes.size(), FIRST_MEMBER + (3 + 6 + 7) + (3 + 6 + 7) + (3 + 6 + 7));
    Stream in("mem", Stream::Mode::Read, bytes);
    SavedCampaign c;
    ASSERT_EQ(ReadCampaign(in, c, KnownKind), "");
    EXPECT_EQ(c.Header.Round, 1);
    EXPECT_EQ(c.Header.Name, "Reds");
    ASSERT_EQ(c.Teams.size(), 2u);
    EXPECT_EQ(c.Teams[0].Name, "Team 12");
    EXPECT_EQ(c.Teams[0].TempPoints, -4);
    EXPECT_EQ(c.Teams[1].Money, 2500);
    EXPECT_FLOAT_EQ(c.Teams[1].HiddenValue, 3.5f);
    EXPECT_EQ(c.Teams[1].BattledWith[3], 1);
    ASSERT_EQ(c.Members.size(), 3u);
    EXPECT_EQ(c.Members[1].WeaponBought[1], 1);
    EXPECT_EQ(c.Members[2].Team, POOL_TEAM);
    // Writing what was read reproduces the same bytes.
    EXPECT_EQ(Written(c), bytes);
}

TEST(SaveFile, EveryShortenedFileIsRefused) {
    const Bytes bytes = Written(TwoTeams());
    // Every prefix, from no bytes to one byte short of the whole file, must give a message.
    for (size_t n = 0; n < bytes.size(); n++)
        EXPECT_NE(Refusal(Bytes(bytes.begin(), bytes.begin() + n)), "") << n << " bytes";
}

TEST(SaveFile, DamagedAndHostileFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* why;
    };
    auto set = [](size_t at, uint8_t v) { return [=](Bytes& b) { b[at] = v; }; };
    auto setInt = [](size_t at, uint32_t v) {
        return [=](Bytes& b) {
            // Little-endian, low byte first, so 0xffffffff reads as -1.
            for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
    };
    // Each case changes one thing in the TwoTeams bytes. For example, setting Reds' id byte (71 +
    // 6) to 3 gives two teams with id 3, and writing 'R' over the first letter of Bo's kind turns
    // it into "Robot".
    const Case cases[] = {
        {"eleven teams", set(TEAM_COUNT, 11), "more than 10 teams"},
        {"255 teams", set(TEAM_COUNT, 255), "more than 10 teams"},
        {"a team id of 10", set(SECOND_TEAM + 6, 10), "a team id above 9"},
        {"two teams with id 3", set(SECOND_TEAM + 6, 3), "two teams with one id"},
        {"no player team", set(SECOND_TEAM + 5, 0), "not exactly one player team"},
        {"two player teams", set(FIRST_TEAM + 8, 1), "not exactly one player team"},
        {"two billion members", setInt(MEMBER_COUNT, 2000000000),
         "more members than the file can hold"},
        {"a negative member count", setInt(MEMBER_COUNT, 0xffffffff),
         "more members than the file can hold"},
        {"a weapon slot of 5", set(FIRST_MEMBER + 3 + 6 + 1, 5), "a weapon slot above 4"},
        {"a kind in capitals", set(FIRST_MEMBER + 3 + 1, 'R'),
         "a member of the unknown kind \"Robot\""},
        {"a name longer than the file", set(FIRST_MEMBER, 200), "the file ends inside the members"},
        {"a team name longer than the file", set(FIRST_TEAM, 250),
         "the file ends inside the teams"},
        {"a byte after the last member", [](Bytes& b) { b.push_back(0); },
         "bytes after the last member"},
        // Money, points and strength beyond play: sums on them would wrap in the next match.
        {"money of -1", setInt(SECOND_TEAM + 7, 0xffffffff), "money that play cannot reach"},
        {"money near the 32-bit end", setInt(SECOND_TEAM + 7, 0x7ffffff0),
         "money that play cannot reach"},
        {"points of INT_MIN", setInt(FIRST_TEAM + 10 + 4 + 3 + 4, 0x80000000),
         "points that play cannot reach"},
        {"points of INT_MAX", setInt(SECOND_TEAM + 7 + 4 + 3 + 4, 0x7fffffff),
         "points that play cannot reach"},
        {"a strength of NaN", setInt(SECOND_TEAM + 7 + 4 + 3 + 4 + 4, 0x7fc00000),
         "a strength that play cannot reach"},
        {"an infinite strength", setInt(FIRST_TEAM + 10 + 4 + 3 + 4 + 4, 0x7f800000),
         "a strength that play cannot reach"},
        {"a negative strength", setInt(FIRST_TEAM + 10 + 4 + 3 + 4 + 4, 0xbf800000),
         "a strength that play cannot reach"},
    };
    for (const Case& c : cases) {
        // Fresh bytes for each case, so each file carries only one damage.
        Bytes bytes = Written(TwoTeams());
        c.damage(bytes);
        EXPECT_EQ(Refusal(bytes), c.why) << c.what;
    }
}

// A league holds at most 80 roster members and a pool that grows by a few members a match: a
// file claiming more members than that is refused before they are made, even when the file
// holds them all.
TEST(SaveFile, AMemberCountBeyondWhatALeagueCanHoldIsRefused) {
    // Exactly MAX_SAVED_MEMBERS is accepted, and one more is refused with its own message.
    for (int32_t count : {MAX_SAVED_MEMBERS, MAX_SAVED_MEMBERS + 1}) {
        SavedCampaign c = TwoTeams();
        c.Members.assign(static_cast<size_t>(count), {"", "robot", POOL_TEAM, 0, {}});
        const Bytes bytes = Written(c);
        EXPECT_EQ(Refusal(bytes),
                  count > MAX_SAVED_MEMBERS ? "more members than a league can hold" : "")
            << count;
    }
}

TEST(SaveFile, ForeignFilesAreRefused) {
    const std::string text = "[human]\nimage=human\nspeed=2.2\n";
    EXPECT_NE(Refusal(Bytes(text.begin(), text.end())), "");
    EXPECT_NE(Refusal(Bytes(4096, 0xff)), "");
    EXPECT_NE(Refusal(Bytes(4096, 0)), ""); // no player team
}

TEST(SaveFile, TheListReadsZerosPastTheEndOfAShortHeader) {
    const Bytes bytes = Written(TwoTeams());
    // Only eight bytes remain: the round at 0, "Reds" with its length byte at 1 to 5, and R and G
    // at 6 and 7. B and both texts lie past the end and read as zero and "", without a refusal.
    Stream in("mem", Stream::Mode::Read, Bytes(bytes.begin(), bytes.begin() + 8));
    const SaveHeader h = ReadSaveHeader(in);
    EXPECT_EQ(h.Round, 1);
    EXPECT_EQ(h.Name, "Reds");
    EXPECT_EQ(h.R, 200);
    EXPECT_EQ(h.G, 10);
    EXPECT_EQ(h.B, 0);
    EXPECT_EQ(h.Date, "");
    EXPECT_EQ(h.Time, "");
}

TEST(SaveFile, TextsLongerThan255CharactersKeepTheirFirst255) {
    SavedCampaign c = TwoTeams();
    // A 300-character name is stored behind a single length byte, so only its first 255 characters
    // come back.
    c.Members[0].Name = std::string(300, 'x');
    Stream in("mem", Stream::Mode::Read, Written(c));
    SavedCampaign back;
    ASSERT_EQ(ReadCampaign(in, back, KnownKind), "");
    EXPECT_EQ(back.Members[0].Name, std::string(255, 'x'));
}

} // namespace
