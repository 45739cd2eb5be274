#pragma once
// Campaign tests on the recording backends: fighter kinds made in code with their name lists
// and weapon slots, teams and roster members made by the game's own Create, and a match started
// the way the team screen starts one (match_start.h).
#include <memory>
#include <string>
#include <vector>

#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/world/recording_fixture.h"
#include "match_start.h"

class LeagueTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        CharacterTemplateList.Clear();
        WeaponTemplateList.Clear();
        Turn = PlayerCharacterTurn = EnemyCharacterTurn = 0;
    }
    void TearDown() override {
        ForgetLeague();
        CharacterTemplateList.Clear();
        RecordingTest::TearDown();
    }

    // A kind of full health 100 whose name list is the given lines (the last one is never
    // drawn) and whose weapon slots 1 to 4 are filled where weapons[slot - 1] is '#'.
    std::shared_ptr<CharacterTemplates>
    MakeKind(const std::string& name, const std::vector<std::string>& names = {"Ada", "Bo"},
             const std::string& weapons = "....") {
        auto kind = std::make_shared<CharacterTemplates>();
        kind->Name = name;
        kind->Size = 1;
        kind->Speed = 3;
        kind->Health = 100;
        for (size_t i = 0; i < names.size(); i++) kind->Names[i] = names[i];
        kind->NameAmount = static_cast<Byte>(names.size() - 1);
        for (int slot = 1; slot < MAXWEAPONS; slot++) {
            if (weapons[slot - 1] != '#') continue;
            kind->Weapon[slot] = std::make_shared<WeaponTemplates>();
            kind->Weapon[slot]->Name = name + " weapon " + std::to_string(slot);
        }
        kind->Icon = CreateImage(40, 40, 1, DEFAULT_IMAGE_FLAGS);
        CharacterTemplateList.AddLast(kind);
        return kind;
    }

    // A member of the kind in the team's roster slot.
    std::shared_ptr<TempCharacters> Hire(const std::shared_ptr<TTeams>& team, int slot,
                                         const std::string& kind = "human", Byte weapon = 0) {
        auto member = TempCharacters::Create(kind, team, weapon);
        team->TempCharacters[slot] = member;
        return member;
    }

    static void StartMatch() { StartMatchAsTheMenuDoes(); }

    // The player's team and its paired opponent, each with members in the given roster slots.
    void TwoTeams(const std::vector<int>& playerSlots, const std::vector<int>& enemySlots) {
        if (CharacterTemplateList.Empty()) MakeKind("human");
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        auto enemy = TTeams::Create("Team 1", 0);
        PlayerTeam->Fighting = enemy;
        enemy->Fighting = PlayerTeam;
        for (int slot : playerSlots) Hire(PlayerTeam, slot);
        for (int slot : enemySlots) Hire(enemy, slot);
    }
};
