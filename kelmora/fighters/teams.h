#pragma once
// League teams: the ten teams of a campaign with their roster slots, their fighters in the
// running match, colour, money, league points, hidden strength and the pairings of the current
// stage. TeamList owns the teams; a member's team and a team's opponent only name them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "kelmora/world/globals.h"
#include "platform/numbers.h"
#include "platform/object_list.h"
#include "platform/weak_ref.h"

class TCharacters;
class TempCharacters;
using RosterMember = TempCharacters;

// Roster slots of a team, and the slots of it that fight in a match.
inline constexpr int TEAMSIZE = 8;
inline constexpr int BATTLETEAMSIZE = 4;

// Teams a stage can pair (ids 0 to 9).
inline constexpr int TEAMIDS = 10;

class TTeams : public std::enable_shared_from_this<TTeams> {
  public:
    virtual ~TTeams() = default;
    std::string Name;
    // Fighters of the running match: slots 0 to 3 fight; 8 is never used.
    std::array<std::shared_ptr<TCharacters>, TEAMSIZE + 1> Characters;
    // Roster slots: 0 to 3 fight, 4 to 7 are the reserve; 8 is never used.
    std::array<std::shared_ptr<RosterMember>, TEAMSIZE + 1> TempCharacters;
    Byte Player = 0;   // 1 for the player's team
    Byte id = 0;       // creation number, indexes BattledWith and names the team in saves
    int32_t Money = 0; // the player's money; computer teams keep 0
    Byte R = 0, G = 0, B = 0;
    int32_t TempPoints = 0; // league points of the last match played
    int32_t Points = 0;
    float HiddenValue = 0;                      // strength that decides simulated matches
    Byte Out = 0;                               // kept in saves, read by nothing else
    WeakRef<TTeams> Fighting;                   // the opponent of the next match, or none
    std::array<int32_t, TEAMIDS> BattledWith{}; // 1 where paired with that id in this stage

    // A team with a random colour and strength, appended to TeamList.
    static std::shared_ptr<TTeams> Create(const std::string& Name, Byte player);
    // Every team unpaired, with no pairing recorded.
    static void NullBattles();
    // The team leaves the league with its members and their fighters.
    void Remove();
    // A computer team's upkeep between matches: with buy, the first free member of the pool
    // fills the first empty roster slot; every unarmed member draws a weapon slot.
    void UpdateCharacters(Byte buy);
    // Order of teams when sorting: this team's points less the other's; 1 when other is none.
    int Compare(const TTeams* other) const;
    // The first team of the list that is free and not yet met in this stage, now recorded as
    // met on both sides; none when there is no such team.
    std::shared_ptr<TTeams> GetEnemy();
};

extern ObjectList<TTeams> TeamList;

// Money and points after adding amount: the sum in 64 bits, kept within the 32-bit range so
// that a total near its end stops there instead of wrapping.
int32_t AddClamped(int32_t total, int64_t amount);

// Pairs every unpaired team of TeamList, in list order, with its GetEnemy.
void PairTeams();
