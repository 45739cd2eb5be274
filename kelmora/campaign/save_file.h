#pragma once
// The campaign save file: its bytes, read and written through plain records, so that a file is
// checked whole before anything of the running campaign changes. Little-endian; a text is one
// length byte and that many bytes; nothing follows the last member.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

// The team byte of a member waiting in the hire pool.
inline constexpr Byte POOL_TEAM = 66;
// A league never has more teams, and a team id indexes the ten met flags.
inline constexpr int SAVED_TEAMS = 10;
// Weapon slots of a kind, and the highest slot a member may use.
inline constexpr int SAVED_WEAPON_SLOTS = 5;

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

// The header as the save list reads it: past the end of a short file everything is zero.
SaveHeader ReadSaveHeader(Stream& in);

// Reads a whole file and checks it: every text and number inside the file and nothing after
// it, at most ten teams with ids below ten, no id twice, exactly one player team, every weapon
// slot at most 4, and every kind one that knownKind accepts. Gives "" for a sound file, else
// what is wrong with it; out is complete only for a sound file.
std::string ReadCampaign(Stream& in, SavedCampaign& out,
                         bool (*knownKind)(const std::string& name));
