/*
 * Checks UpdateTurn and ChooseNextFighter: how turns pass between the sides and which fighter acts
 * next. It also checks the result panel drawn once a side has no living fighter: its scoring, its
 * layout, the payout on OK, and totals that stop at the top of the int range. Field and Teams
 * build teams from one character per slot without listing the fighters. TextsAt and Drew find
 * recorded text by its exact position, so each panel expectation pins both wording and place.
 */
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/turn_logic.h"

#include "common/program_globals.h"
#include "kelmora/campaign/league_fixture.h"
#include "kelmora/game/result_panel.h"

namespace {

class TurnFlowTest : public LeagueTest {
  protected:
    // Fighters in the team's slots, not listed: ID = slot, dead where health is 0; '.' leaves
    // the slot empty.
    static void Field(TTeams& team, const std::string& alive) {
        // alive needs a character for each of the BATTLETEAMSIZE slots; each slot is reset first,
        // so an empty one keeps no fighter from an earlier case.
        for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
            team.Characters[slot].reset();
            if (alive[slot] == '.') continue;
            auto f = std::make_shared<TCharacters>();
            f->ID = slot;
            // 'x' makes a dead fighter with health 0; any character other than '.' and 'x' makes a
            // living one with 100.
            f->Health = alive[slot] == 'x' ? 0 : 100;
            team.Characters[slot] = f;
        }
    }
    void Teams(const std::string& players, const std::string& enemies) {
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        EnemyTeam = TTeams::Create("Team 1", 0);
        Field(*PlayerTeam, players);
        Field(*EnemyTeam, enemies);
    }
    // The texts drawn at (x, y).
    static std::vector<std::string> TextsAt(int x, int y) {
        std::vector<std::string> texts;
        for (const auto& r : RecordedOfKind(DrawKind::Text))
            if (r.x == x && r.y == y) texts.push_back(r.text);
        return texts;
    }
    static bool Drew(const std::string& text, int x, int y) {
        for (const auto& t : TextsAt(x, y))
            if (t == text) return true;
        return false;
    }
};

TEST_F(TurnFlowTest, EnemyActsFirstAndTurnsPassOnlyPastTheirEnd) {
    Teams("oooo", "oooo");
    auto before = std::make_shared<TCharacters>();
    SelectedCharacter = before; // as the match start leaves it
    // The first call only moves Turn from 0 to 1, choosing nobody and leaving TurnTimer at 0. The
    // second gives the turn to the enemy's slot 0 and sets the timer TURNLENGTH ahead.
    UpdateTurn();
    EXPECT_EQ(Turn, 1);
    EXPECT_EQ(SelectedCharacter, before) << "the start frame chooses nobody";
    EXPECT_EQ(TurnTimer, 0);
    UpdateTurn();
    EXPECT_EQ(Turn, 2);
    EXPECT_EQ(SelectedCharacter, EnemyTeam->Characters[0]);
    EXPECT_EQ(EnemyCharacterTurn, 1);
    EXPECT_EQ(TurnTimer, clock.now + TURNLENGTH);
    clock.Advance(TURNLENGTH);
    UpdateTurn();
    EXPECT_EQ(Turn, 2) << "no pass at equality";
    // One millisecond past the end the turn goes to the player's slot 0. The next pass goes on to
    // the enemy's slot 1, since the enemy's counter was left at 1.
    clock.Advance(1);
    UpdateTurn();
    EXPECT_EQ(Turn, 1);
    EXPECT_EQ(SelectedCharacter, PlayerTeam->Characters[0]);
    EXPECT_EQ(PlayerCharacterTurn, 1);
    clock.Advance(TURNLENGTH + 1);
    UpdateTurn();
    EXPECT_EQ(SelectedCharacter, EnemyTeam->Characters[1]);
}

TEST_F(TurnFlowTest, NextFighterTakesTheNextLivingSlotAndWrapsAround) {
    const struct {
        const char* slots; // o alive, x dead, . empty
        int counter;
        int slot; // chosen, -1 for nobody
        int after;
    } cases[] = {
        {"oooo", 2, 2, 3}, {"ooxx", 2, 0, 1},   {"xoxx", 2, 1, 2},  {"xoxx", 0, 1, 2},
        {"oooo", 4, 0, 1}, {"o.oo", 1, 2, 3},   {"xxxx", 0, -1, 0}, {"....", 3, -1, 0},
        {"ooox", 3, 0, 1}, {"oooo", 255, 0, 1},
    };
    // The counter names the slot to start from and ends as the chosen slot plus one: "ooxx" from 2
    // finds slots 2 and 3 dead, wraps to 0 and leaves 1. With nobody alive nothing is chosen and
    // the counter goes to 0. A counter past the last slot, such as 4 or 255, starts again at slot
    // 0.
    for (const auto& c : cases) {
        auto team = TTeams::Create("T", 0);
        Field(*team, c.slots);
        Byte counter = static_cast<Byte>(c.counter);
        // A fresh fighter is selected first, so a case that chooses nobody shows SelectedCharacter
        // set to null.
        SelectedCharacter = std::make_shared<TCharacters>();
        ChooseNextFighter(*team, counter);
        auto expected = c.slot < 0 ? nullptr : team->Characters[c.slot];
        EXPECT_EQ(SelectedCharacter, expected) << c.slots << " from " << c.counter;
        EXPECT_EQ(counter, c.after) << c.slots << " from " << c.counter;
    }
}

// The cases give the rules. Both sides wiped out is a draw at 5 each, and the loser gets 0. The
// winner gets 10, plus 2 with no dead or 1 with one dead ("oox." gives 11). It loses one per
// fighter it fielded beyond the loser's: "ooox" against "xx.." gives 10 - 2 = 8, and "...."
// against "oooo" gives 10 + 2 - 4 = 8.
TEST_F(TurnFlowTest, ScoringAndTheResultPanelsLines) {
    const int x = 440, y = 200; // the panel's corner
    const struct {
        const char *players, *enemies;
        int playerPoints, enemyPoints;
        const char* title;
        // Score lines of the player's and the enemy's side, label then value.
        std::vector<std::pair<std::string, std::string>> ours, theirs;
    } cases[] = {
        {"xxxx", "xxxx", 5, 5, "DRAW", {{"Draw", "+ 5 pts"}}, {{"Draw", "+ 5 pts"}}},
        {"oooo",
         "xxxx",
         12,
         0,
         "VICTORY",
         {{"Winner", "+ 10 pts"}, {"No casualties", "+ 2 pts"}},
         {{"+ 0 pts", ""}}},
        {"oox.",
         "xxxx",
         11,
         0,
         "VICTORY",
         {{"Winner", "+ 10 pts"}, {"Shorthanded", "+ 1 pts"}},
         {{"+ 0 pts", ""}}},
        {"ooox",
         "xx..",
         8,
         0,
         "VICTORY",
         {{"Winner", "+ 10 pts"}, {"Power play", "- 2 pts"}},
         {{"+ 0 pts", ""}}},
        {"xxxx",
         "oox.",
         0,
         11,
         "DEFEAT",
         {{"+0 pts", ""}},
         {{"Winner", "+ 10 pts"}, {"Shorthanded", "+ 1 pts"}}},
        {"....",
         "oooo",
         0,
         8,
         "DEFEAT",
         {{"+0 pts", ""}},
         {{"Winner", "+ 10 pts"}, {"No casualties", "+ 2 pts"}, {"Power play", "- 4 pts"}}},
        {"....", "....", 5, 5, "DRAW", {{"Draw", "+ 5 pts"}}, {{"Draw", "+ 5 pts"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.players) + " v " + c.enemies);
        TeamList.Clear();
        Teams(c.players, c.enemies);
        // Points of 20 make the drawn total 20 plus this match's points.
        PlayerTeam->Points = 20;
        // Turn 2 with one side wiped out brings up the panel; the turn then stays and the timer is
        // held 400 ms ahead.
        Turn = 2;
        ClearRecorded();
        UpdateTurn();
        EXPECT_EQ(PlayerTeam->TempPoints, c.playerPoints);
        EXPECT_EQ(EnemyTeam->TempPoints, c.enemyPoints);
        EXPECT_EQ(Turn, 2) << "no turn passes under the panel";
        EXPECT_EQ(TurnTimer, clock.now + 400);
        // The title is centred in the 400-pixel-wide panel, at x + 200 less half its width.
        auto title = TextsAt(x + 200 - static_cast<int>(TextWidth(c.title)) / 2, y + 20);
        EXPECT_EQ(title, std::vector<std::string>{c.title});
        for (const auto& [lines, column] : {std::pair{&c.ours, x + 30}, {&c.theirs, x + 230}})
            for (size_t i = 0; i < lines->size(); i++) {
                // Score lines run 20 pixels apart from y + 120, each value 100 pixels right of its
                // label.
                int ly = y + 120 + 20 * static_cast<int>(i);
                EXPECT_TRUE(Drew((*lines)[i].first, column, ly)) << (*lines)[i].first;
                if (!(*lines)[i].second.empty()) {
                    EXPECT_TRUE(Drew((*lines)[i].second, column + 100, ly)) << (*lines)[i].second;
                }
            }
        EXPECT_TRUE(Drew(std::to_string(20 + c.playerPoints), x + 130, y + 200));
        // The reward drawn is 50 per point.
        EXPECT_TRUE(Drew(std::to_string(c.playerPoints * 50) + " \xA4", x + 130, y + 250));
        EXPECT_TRUE(Drew(std::to_string(c.enemyPoints * 50) + " \xA4", x + 330, y + 250));
    }
}

TEST_F(TurnFlowTest, PanelLayoutAndTeamColours) {
    Teams("oooo", "xxxx");
    PlayerTeam->Name = "Reds";
    PlayerTeam->R = 200, PlayerTeam->G = 10, PlayerTeam->B = 20;
    ClearRecorded();
    UpdateTurn();
    const auto& records = Recorded();
    ASSERT_GE(records.size(), 2u);
    // Black over the window at 0.4, then over the panel at 0.5.
    EXPECT_EQ(records[0].kind, DrawKind::Rect);
    EXPECT_EQ((std::array{records[0].x, records[0].y, records[0].w, records[0].h}),
              (std::array<float, 4>{0, 0, 1280, 800}));
    EXPECT_FLOAT_EQ(records[0].state.alpha, 0.4f);
    EXPECT_EQ((std::array{records[1].x, records[1].y, records[1].w, records[1].h}),
              (std::array<float, 4>{440, 200, 400, 400}));
    EXPECT_FLOAT_EQ(records[1].state.alpha, 0.5f);
    for (const auto& r : RecordedOfKind(DrawKind::Text)) {
        // The team name takes the team's own colour; score labels stay white.
        if (r.text == "Reds") {
            EXPECT_EQ((std::array{r.x, r.y}), (std::array<float, 2>{470, 300}));
            EXPECT_EQ((std::array{r.state.r, r.state.g, r.state.b}), (std::array{200, 10, 20}));
        } else if (r.text == "Winner") {
            EXPECT_EQ((std::array{r.state.r, r.state.g, r.state.b}), (std::array{255, 255, 255}));
        }
    }
    // 12 points (win, no casualties) at 50 each.
    EXPECT_TRUE(Drew("600 \xA4", 570, 450)) << "12 points";
    EXPECT_TRUE(Drew("Total points", 470, 400));
    EXPECT_TRUE(Drew("Reward:", 670, 450));
}

TEST_F(TurnFlowTest, LateKillTurnsAVictoryIntoADraw) {
    Teams("oxxx", "xxxx");
    // The first call scores a win of 10. After the last player fighter dies, the next call scores
    // again from the current state: a draw at 5 each, not added to the earlier 10.
    UpdateTurn();
    EXPECT_EQ(PlayerTeam->TempPoints, 10);
    PlayerTeam->Characters[0]->Health = -5;
    ClearRecorded();
    UpdateTurn();
    EXPECT_EQ(PlayerTeam->TempPoints, 5);
    EXPECT_EQ(EnemyTeam->TempPoints, 5);
    EXPECT_TRUE(Drew("Draw", 470, 320));
}

TEST_F(TurnFlowTest, OkPaysOnlyThePlayersTeamAndEndsTheRoundOnce) {
    TwoTeams({0, 1, 2, 3}, {0, 1});
    StartMatch();
    for (auto& f : EnemyTeam->Characters)
        if (f) f->Health = 0;
    PlayerTeam->Money = 1000;
    PlayerTeam->Points = 4;
    EnemyTeam->Points = 9;
    Turn = 2;
    UpdateTurn();
    EXPECT_EQ(PlayerTeam->TempPoints, 10);
    EXPECT_EQ(PlayerTeam->Money, 1000) << "nothing paid before OK";
    // Let go over the OK button (x 540 to 740, y 565 to 590).
    InjectMouseMove(640, 577);
    MouseUp1 = 1;
    UpdateTurn();
    // Only the player's team is paid, 50 per temp point, and its points grow by the 10 once. The
    // round then ends with the menu open, the character list empty and the player's slots cleared.
    EXPECT_EQ(PlayerTeam->Money, 1000 + 10 * 50);
    EXPECT_EQ(EnemyTeam->Money, 0);
    EXPECT_EQ(PlayerTeam->Points, 14) << "booked once";
    EXPECT_EQ(EnemyTeam->Points, 9);
    EXPECT_EQ(Turn, 0);
    EXPECT_EQ(TurnTimer, 0);
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_TRUE(CharacterList.Empty());
    for (const auto& f : PlayerTeam->Characters) EXPECT_FALSE(f);
}

TEST_F(TurnFlowTest, TotalsAndTheRewardStopAtTheEndOfTheirRangeInsteadOfWrapping) {
    TwoTeams({0, 1, 2, 3}, {0, 1});
    StartMatch();
    for (auto& f : EnemyTeam->Characters)
        if (f) f->Health = 0;
    // This win is worth 10 points and a 500 reward, so both sums would pass 2147483647 and must
    // stop there; the enemy's total is already at the top.
    PlayerTeam->Money = INT32_MAX - 100;
    PlayerTeam->Points = INT32_MAX - 3;
    EnemyTeam->Points = INT32_MAX;
    Turn = 2;
    UpdateTurn();
    EXPECT_TRUE(Drew("2147483647", 570, 400)) << "the player's total";
    EXPECT_TRUE(Drew("2147483647", 770, 400)) << "the enemy's total";
    InjectMouseMove(640, 577);
    MouseUp1 = 1;
    UpdateTurn();
    EXPECT_EQ(PlayerTeam->Money, INT32_MAX);
    EXPECT_EQ(PlayerTeam->Points, INT32_MAX);
    EXPECT_EQ(EnemyTeam->Points, INT32_MAX);
}

TEST_F(TurnFlowTest, NoTeamsNoMatch) {
    // With no teams set up, UpdateTurn leaves Turn at 0 and draws nothing.
    UpdateTurn();
    EXPECT_EQ(Turn, 0);
    EXPECT_TRUE(Recorded().empty());
}

} // namespace
