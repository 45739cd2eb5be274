#pragma once
// Campaign menu tests on the recording backend: the league fixture plus the mouse snapshot set
// by hand and the texts a frame drew.
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "kelmora/campaign/team_screen.h"
#include "league_fixture.h"

class MenuTest : public LeagueTest {
  protected:
    void SetUp() override {
        LeagueTest::SetUp();
        MouseHit1 = MouseDown1 = MouseUp1 = MouseYspeed = 0;
    }
    void TearDown() override {
        MouseHit1 = MouseDown1 = MouseUp1 = MouseYspeed = 0;
        LeagueTest::TearDown();
    }

    // A kind as MakeKind makes it, with limb sprites so its preview figure can be drawn.
    std::shared_ptr<CharacterTemplates>
    MakeMenuKind(const std::string& name, const std::vector<std::string>& names = {"Ada", "Bo"},
                 const std::string& weapons = "....") {
        auto kind = MakeKind(name, names, weapons);
        for (int part = 0; part < NECK; part++) kind->Images[part] = CreateImage(8, 4, 1, 0);
        return kind;
    }

    // The pointer at (x, y) and the left button's snapshot of this frame.
    static void Mouse(int x, int y, int hit, int down, int up) {
        InjectMouseMove(x, y);
        MouseHit1 = hit;
        MouseDown1 = down;
        MouseUp1 = up;
    }
    // The left button just pressed, held, just released, or up.
    static void Press(int x, int y) { Mouse(x, y, 1, 1, 0); }
    static void Hold(int x, int y) { Mouse(x, y, 0, 1, 0); }
    static void Release(int x, int y) { Mouse(x, y, 0, 0, 1); }
    static void Idle(int x, int y) { Mouse(x, y, 0, 0, 0); }

    // The texts drawn since the recording was last cleared.
    static std::vector<DrawRecord> Texts() { return RecordedOfKind(DrawKind::Text); }
    // The first text record that reads str; nullptr when none does.
    static const DrawRecord* FindText(const std::vector<DrawRecord>& texts,
                                      const std::string& str) {
        for (const auto& t : texts)
            if (t.text == str) return &t;
        return nullptr;
    }
    static bool Drew(const std::string& str) {
        auto texts = Texts();
        return FindText(texts, str) != nullptr;
    }
};
