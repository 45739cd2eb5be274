/*
 * Tests roster members (TempCharacters) on the LeagueTest fixture, whose MakeKind, TwoTeams and
 * StartMatch build kinds, teams and a running match. Create looks its kind up without regard to
 * case, appends the member to TempCharacterList and stops with a FatalError naming any kind it
 * cannot find. Names are drawn from the kind's name list, and Random spreads pool members evenly
 * over all kinds. Remove clears both the member's roster slot and its fighter while the list is
 * being walked.
 */
#include "kelmora/fighters/temp_characters.h"

#include <map>

#include "kelmora/campaign/league_fixture.h"
#include "platform/fatal.h"

namespace {

using RosterTest = LeagueTest;

TEST_F(RosterTest, CreateFindsTheKindWhateverTheCase) {
    MakeKind("troll");
    auto human = MakeKind("human");
    auto team = TTeams::Create("Team 1", 0);
    for (const char* race : {"human", "HUMAN", "Human"}) {
        auto member = TempCharacters::Create(race, team, 3);
        EXPECT_EQ(member->CharacterTemplate, human) << race;
        EXPECT_EQ(member->Team, team);
        EXPECT_EQ(member->Weapon, 3);
        EXPECT_EQ(member->WeaponBought, (std::array<Byte, MAXWEAPONS>{}));
        // Each Create appends, so the newest member is always last.
        EXPECT_EQ(TempCharacterList.Last(), member) << "appended";
    }
    EXPECT_EQ(TempCharacterList.Count(), 3);
    // A member for the hire pool has no team, and sits in no roster slot.
    auto free = TempCharacters::Create("troll", nullptr, 0);
    EXPECT_FALSE(free->Team);
    // Create sets Team but never fills a roster slot; all three members made for the team leave
    // every slot empty.
    for (const auto& slot : team->TempCharacters) EXPECT_FALSE(slot);
}

TEST_F(RosterTest, CreateWithAnUnknownKindStopsNamingIt) {
    MakeKind("human");
    try {
        TempCharacters::Create("dragon", nullptr, 0);
        FAIL() << "created a member without a kind";
    } catch (const FatalError& e) {
        // The message carries the unknown kind in double quotes, so a search for the quoted name
        // finds it.
        EXPECT_NE(std::string(e.what()).find("\"dragon\""), std::string::npos) << e.what();
    }
    // A failed Create leaves nothing behind in the member list.
    EXPECT_TRUE(TempCharacterList.Empty());
    // A member that has no kind all the same (a damaged save) stops where its kind is read.
    auto nemo = std::make_shared<TempCharacters>();
    nemo->Name = "Nemo";
    auto team = TTeams::Create("Team 1", 0);
    team->TempCharacters[0] = nemo;
    try {
        team->UpdateCharacters(0);
        FAIL() << "armed a member without a kind";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("Nemo"), std::string::npos) << e.what();
    }
}

TEST_F(RosterTest, NamesComeFromAllButTheLastLineOfTheList) {
    MakeKind("human", {"Ada", "Bo", "Cy"});
    std::map<std::string, int> seen;
    for (int i = 0; i < 400; i++) seen[TempCharacters::Create("human", nullptr, 0)->Name]++;
    // 400 draws over the two usable names: each is expected about 200 times, give or take 40.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.count("Cy"), 0u);
    EXPECT_NEAR(seen["Ada"], 200, 40);
    EXPECT_NEAR(seen["Bo"], 200, 40);
}

TEST_F(RosterTest, RandomMakesPoolMembersOfEveryKindAlike) {
    for (const char* name : {"human", "troll", "robot", "ghoul"}) MakeKind(name);
    std::map<std::string, int> kinds;
    for (int i = 0; i < 800; i++) {
        auto member = TempCharacters::Random();
        ASSERT_TRUE(member);
        EXPECT_FALSE(member->Team);
        EXPECT_EQ(member->Weapon, 0);
        kinds[member->CharacterTemplate->Name]++;
    }
    EXPECT_EQ(kinds.size(), 4u);
    // 800 draws over four kinds: about 200 each, give or take 50, so no kind is favoured.
    for (const auto& [name, n] : kinds) EXPECT_NEAR(n, 200, 50) << name;
}

TEST_F(RosterTest, RandomWithoutKindsMakesNobody) {
    EXPECT_FALSE(TempCharacters::Random());
    EXPECT_TRUE(TempCharacterList.Empty());
}

TEST_F(RosterTest, RemoveTakesTheMemberOutOfItsSlotAndItsFighterOutOfTheMatch) {
    TwoTeams({0, 1, 2}, {0});
    StartMatch();
    auto member = PlayerTeam->TempCharacters[2];
    auto fighter = PlayerTeam->Characters[2];
    ASSERT_TRUE(fighter);
    std::weak_ptr<TempCharacters> gone = member;
    member.reset();
    // Removed while the member list is walked: the walk goes on over the others.
    int visited = 0;
    for (auto m : TempCharacterList.Each()) {
        visited++;
        if (m == PlayerTeam->TempCharacters[2]) m->remove();
    }
    // TwoTeams({0,1,2},{0}) makes 3 + 1 = 4 members, and the walk still reaches all four, the
    // removed one included.
    EXPECT_EQ(visited, 4);
    EXPECT_FALSE(PlayerTeam->TempCharacters[2]);
    EXPECT_TRUE(PlayerTeam->TempCharacters[1]);
    EXPECT_FALSE(PlayerTeam->Characters[2]);
    // Four fighters less the removed member's one leaves 3.
    EXPECT_EQ(CharacterList.Count(), 3);
    for (auto f : CharacterList.Each()) EXPECT_NE(f, fighter);
    EXPECT_EQ(TempCharacterList.Count(), 3);
    // Nothing holds the member any more but the fighter's own non-owning reference.
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(fighter->TempCharacter);
}

} // namespace
