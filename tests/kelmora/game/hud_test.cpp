/*
 * Checks what DrawGUI puts on screen during a match by reading back the recorded draw calls: the
 * turn clock, one panel per fighter with its frame and health bar, and the mini-map, plus
 * HealthShare itself. ClockDigits turns recorded LCD images back into digits. PanelOf finds a
 * fighter's name text, then searches backward for its frame and forward for its bar fill. Match
 * builds two teams with renamed temp characters, starts the match and leaves nobody acting, so
 * each test changes only what it sets itself.
 */
#include "kelmora/game/hud.h"

#include <algorithm>
#include <cmath>

#include "common/program_globals.h"
#include "kelmora/campaign/league_fixture.h"

namespace {

class HudTest : public LeagueTest {
  protected:
    // The LCD digits drawn, left to right, and the colour they were drawn in.
    static std::pair<std::string, std::array<int, 3>> ClockDigits() {
        std::string digits;
        std::array<int, 3> colour{};
        for (const auto& r : RecordedOfKind(DrawKind::Image)) {
            // The image's index in LCDletters is the digit: a record of LCDletters[7] adds '7'.
            auto it = std::find(LCDletters.begin(), LCDletters.end(), r.image);
            if (it == LCDletters.end()) continue;
            digits += static_cast<char>('0' + (it - LCDletters.begin()));
            // Only the last digit's colour is kept, so the colour check tests that digit alone.
            colour = {r.state.r, r.state.g, r.state.b};
        }
        return {digits, colour};
    }

    // One fighter panel as drawn: where its name went, the colour of its frame, the colour of
    // its bar's fill (none when unfilled).
    struct Panel {
        float nameX = -1, nameY = -1;
        std::array<int, 3> frame{}, fill{};
        bool filled = false;
    };
    static Panel PanelOf(const std::string& name) {
        Panel p;
        const auto& records = Recorded();
        size_t at = 0;
        // The first text record equal to the name marks the panel; a name drawn twice is matched
        // at its first drawing.
        while (at < records.size() &&
               !(records[at].kind == DrawKind::Text && records[at].text == name))
            at++;
        // Not found: nameX and nameY stay -1 and filled stays false, so the caller's expectations
        // fail instead of reading past the end.
        if (at == records.size()) return p;
        p.nameX = records[at].x, p.nameY = records[at].y;
        // Counts down from at - 1 to 0, so the nearest MenuFrame drawn before the name is taken as
        // this panel's frame.
        for (size_t i = at; i-- > 0;)
            if (records[i].image == MenuFrame) {
                p.frame = {records[i].state.r, records[i].state.g, records[i].state.b};
                break;
            }
        // Scans from the name up to the next HEALTH label; the last UpButton drawn in between is
        // the bar's fill, and none leaves filled false.
        for (size_t i = at; i < records.size(); i++) {
            if (records[i].kind == DrawKind::Text && records[i].text == "HEALTH") break;
            if (records[i].image == UpButton) {
                p.filled = true;
                p.fill = {records[i].state.r, records[i].state.g, records[i].state.b};
            }
        }
        return p;
    }

    void Match(const std::vector<int>& playerSlots, const std::vector<int>& enemySlots) {
        MakeKind("human", {"Ada", "Bo"});
        TwoTeams(playerSlots, enemySlots);
        int n = 0;
        // Names run M0, M1, and so on through the player's temp characters, then those of the team
        // it fights: Match({0, 2}, {0, 1, 3}) gives M0 and M1 to the player and M2 to M4 to the
        // enemy.
        for (auto team : {PlayerTeam, PlayerTeam->Fighting.lock()})
            for (auto& m : team->TempCharacters)
                if (m) m->Name = "M" + std::to_string(n++);
        StartMatch();
        TurnTimer = static_cast<float>(clock.now + 5000);
        // Without an acting fighter no panel steps inward.
        SelectedCharacter.reset();
    }
};

// The clock shows the seconds left rounded up and turns red below 3000 ms: 9001 ms reads 10, 9000
// ms reads 09, 2999 ms reads 03 in red, and a time already past reads 00.
TEST_F(HudTest, TurnClockShowsWholeSecondsLeftRedBelowThree) {
    const struct {
        int left;
        const char* digits;
        bool red;
    } cases[] = {{10000, "10", false}, {9001, "10", false}, {9000, "09", false},
                 {3000, "03", false},  {2999, "03", true},  {1, "01", true},
                 {0, "00", true},      {-3, "00", true},    {400, "01", true}};
    for (const auto& c : cases) {
        TurnTimer = static_cast<float>(clock.now + c.left);
        ClearRecorded();
        DrawGUI();
        auto [digits, colour] = ClockDigits();
        EXPECT_EQ(digits, c.digits) << c.left << " ms";
        EXPECT_EQ(colour, (c.red ? std::array{255, 0, 0} : std::array{255, 255, 255})) << c.left;
        auto rects = RecordedOfKind(DrawKind::Rect);
        ASSERT_FALSE(rects.empty());
        // The first rectangle drawn is the clock's backing at (615, 15), 60 by 50; a colour sum of
        // 0 makes it black.
        EXPECT_EQ((std::array{rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
                  (std::array<float, 4>{615, 15, 60, 50}));
        EXPECT_EQ(rects[0].state.r + rects[0].state.g + rects[0].state.b, 0);
    }
}

TEST_F(HudTest, PanelsStackWithoutGapsAndTheActingFighterStepsInward) {
    Match({0, 2}, {0, 1, 3});
    // M1, the player's slot 2, acts and steps 20 pixels inward from x 10 to 30. The dead enemy in
    // slot 1, M3, gets a red frame, the acting fighter a green one and the rest white.
    SelectedCharacter = PlayerTeam->Characters[2];
    EnemyTeam->Characters[1]->Health = 0;
    ClearRecorded();
    DrawGUI();
    const struct {
        const char* name;
        float x, y;
        std::array<int, 3> frame;
    } cases[] = {
        {"M0", 10 + 68, 10 + 10, {255, 255, 255}},    {"M1", 30 + 68, 78 + 10, {50, 255, 50}},
        {"M2", 1100 + 68, 10 + 10, {255, 255, 255}},  {"M3", 1100 + 68, 78 + 10, {255, 0, 0}},
        {"M4", 1100 + 68, 146 + 10, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        // Panels of a side follow each other 68 pixels apart from y 10, each name 68 right of and
        // 10 below its panel's corner.
        Panel p = PanelOf(c.name);
        EXPECT_EQ((std::array{p.nameX, p.nameY}), (std::array{c.x, c.y})) << c.name;
        EXPECT_EQ(p.frame, c.frame) << c.name;
    }
    // The enemy's acting fighter steps 20 pixels to the left.
    SelectedCharacter = EnemyTeam->Characters[3];
    ClearRecorded();
    DrawGUI();
    EXPECT_EQ(PanelOf("M4").nameX, 1080 + 68);
    EXPECT_EQ(PanelOf("M4").frame, (std::array{50, 255, 50}));
    // The mini-map last, centred at the bottom.
    auto images = RecordedOfKind(DrawKind::Image);
    EXPECT_EQ(images.back().image, MiniMapIMG);
    EXPECT_EQ((std::array{images.back().x, images.back().y}), (std::array<float, 2>{490, 690}));
}

TEST_F(HudTest, HealthBarDarkensWithTheShare) {
    Match({0, 1, 2, 3}, {0});
    const struct {
        const char* name;
        float health;
        bool filled;
        std::array<int, 3> fill;
    } cases[] = {
        {"M0", 100, true, {100, 220, 39}},
        {"M1", 50, true, {112, 110, 19}},
        {"M2", 17, false, {}}, // 15 / 86 of the bar or less is not filled
        {"M3", 0, false, {}},
    };
    for (int i = 0; i < 4; i++) PlayerTeam->Characters[i]->Health = cases[i].health;
    ClearRecorded();
    DrawGUI();
    for (const auto& c : cases) {
        Panel p = PanelOf(c.name);
        EXPECT_EQ(p.filled, c.filled) << c.name;
        if (c.filled) {
            EXPECT_EQ(p.fill, c.fill) << c.name;
        }
    }
}

TEST_F(HudTest, AKindWithoutHealthShowsAnEmptyBar) {
    EXPECT_EQ(HealthShare(50, 100), 0.5f);
    EXPECT_EQ(HealthShare(0, 0), 0);
    EXPECT_EQ(HealthShare(50, 0), 0);
    EXPECT_EQ(HealthShare(-50, 0), 0);
    Match({0}, {0});
    PlayerTeam->TempCharacters[0]->CharacterTemplate->Health = 0;
    ClearRecorded();
    DrawGUI();
    Panel p = PanelOf("M0");
    EXPECT_FALSE(p.filled);
    // With a zero maximum no drawn position or size may come out infinite or NaN, as a division by
    // that zero would give.
    for (const auto& r : Recorded())
        for (float v : {r.x, r.y, r.w, r.h}) EXPECT_TRUE(std::isfinite(v));
}

} // namespace
