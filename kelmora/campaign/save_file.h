#pragma once
// The campaign save file: its bytes, read and written through plain records, so that a file is
// checked whole before anything of the running campaign changes. Little-endian; a text is one
// length byte and that many bytes; nothing follows the last member.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

// The team byte of a member waiting in the hire pool.
inline constexpr Byte POOL_TEAM = 66;
// The format's own counts: fixed by the bytes of saves already written, so they are numbers
// here, and the game's counts they restate are checked equal to them where a campaign is
// converted to and from these records (campaign_file.cpp).
// A league never has more teams, and a team id indexes the met flags (TEAMIDS).
inline constexpr int SAVED_TEAMS = 10;
// Weapon slots of a kind, and one past the highest slot a member may use (MAXWEAPONS).
inline constexpr int SAVED_WEAPON_SLOTS = 5;
// Roster slots of a team (TEAMSIZE).
inline constexpr int SAVED_ROSTER_SLOTS = 8;
// The pool the hiring rules can make: it starts with 18 members and grows by one a team and
// match, less one a computer team with a free slot. After the finals the four last teams play
// on for ever, so it grows by up to four a match without end; this bound is some 16,000
// matches past the finals, far beyond any campaign played, and still loads in milliseconds.
inline constexpr int32_t MAX_POOL_MEMBERS = 65536;
// Members a save may hold: every roster slot of a full league, and the largest pool.
inline constexpr int32_t MAX_SAVED_MEMBERS = SAVED_TEAMS * SAVED_ROSTER_SLOTS + MAX_POOL_MEMBERS;
// Money, league points and strength a save may hold. A match pays at most 15 points and 750
// money, so play comes near this only after more than a million matches: within it the sums
// of play cannot leave 32 bits.
inline constexpr int32_t MAX_SAVED_AMOUNT = 1000000000;

// What the save list shows of a file.
struct SaveHeader {
    Byte Round = 0;
    std::string Name; // the player's team
    Byte R = 0, G = 0, B = 0;
    std::string Date, Time;
};

struct SavedTeam {
    std::string Name;
    Byte Player = 0;
    Byte id = 0;
    int32_t Money = 0;
    Byte R = 0, G = 0, B = 0;
    int32_t TempPoints = 0;
    int32_t Points = 0;
    float HiddenValue = 0;
    Byte Out = 0;
    std::array<Byte, SAVED_TEAMS> BattledWith{};
};

struct SavedMember {
    std::string Name;
    std::string Kind;
    Byte Team = POOL_TEAM; // a team's id, or POOL_TEAM
    Byte Weapon = 0;
    std::array<Byte, SAVED_WEAPON_SLOTS> WeaponBought{};
};

struct SavedCampaign {
    SaveHeader Header;
    std::vector<SavedTeam> Teams;
    std::vector<SavedMember> Members;
};

// The whole campaign; texts longer than 255 characters keep their first 255.
void WriteCampaign(Stream& out, const SavedCampaign& campaign);

// The most bytes a header takes: the round, the team's name, its colour, the date and the time,
// each text at most 255 bytes after its length byte. ReadSaveHeader reads nothing past them.
inline constexpr size_t MAX_SAVE_HEADER_BYTES = 1 + (1 + 255) + 3 + (1 + 255) + (1 + 255);

// The header as the save list reads it: past the end of a short file everything is zero.
SaveHeader ReadSaveHeader(Stream& in);

// Reads a whole file and checks it: every text and number inside the file and nothing after
// it, at most SAVED_TEAMS teams with ids below SAVED_TEAMS, no id twice, exactly one player
// team, money and points from 0 to MAX_SAVED_AMOUNT, a strength that is a number within the
// same range, at most MAX_SAVED_MEMBERS members, every weapon slot below SAVED_WEAPON_SLOTS, and
// every kind one that knownKind accepts. Gives "" for a sound file, else what is wrong with it;
// out is complete only for a sound file.
std::string ReadCampaign(Stream& in, SavedCampaign& out,
                         bool (*knownKind)(const std::string& name));
