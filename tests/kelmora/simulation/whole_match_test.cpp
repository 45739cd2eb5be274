// Whole matches on the generated data, both sides steered by the computer (the player's side
// through the test hook), from the start as the team screen starts one to the result panel.
// Each seed draws the fighters' kinds and weapons; every match must end within a bound of game
// time. The frames and the winner of each seed go to TEST_OUTPUT_DIR/kelmora_whole_matches.txt,
// and the fighters of a match that does not end are described there. KELMORA_MATCH_SEEDS=n plays
// seeds 1 to n instead (by hand).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/match_start.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/reset.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/sound_recording.h"
#include "test_folders.h"

namespace {

constexpr int kFrameMs = 14;
// Ten minutes of game time at 14 ms a frame.
constexpr int kMaxFrames = 10 * 60 * 1000 / kFrameMs;

struct Outcome {
    int frames = 0;
    std::string winner; // "player", "enemy", "draw" or "none" when the bound ran out
    std::string stuck;  // the fighters of a match that did not end
};

class WholeMatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "map" / "back.txt"))
            << "the data tree is missing: build the target kelmora_data";
        inData_.emplace(GameData("kelmora"));
        SetClock(&clock_);
        UseRecordingBackend(1280, 800);
        UseRecordingSound();
        ResetInput();
        ResetKelmora();
        LoadKelmora();
    }
    static void TearDownTestSuite() {
        ResetKelmora();
        StopRecording();
        SetClock(nullptr);
        inData_.reset();
    }

    static void ForgetMatch() {
        CharacterList.Clear();
        TempCharacterList.Clear();
        TeamList.Clear();
        ParticleList.Clear();
        PopUpList.Clear();
        SelectedCharacter.reset();
        PlayerTeam.reset();
        EnemyTeam.reset();
    }

    // A member of a kind drawn at random, holding one of its weapons drawn at random (or bare
    // hands when the kind has none), in the team's roster slot.
    static void HireAtRandom(const std::shared_ptr<TTeams>& team, int slot) {
        auto kind = CharacterTemplateList.At(Rand(0, CharacterTemplateList.Count() - 1));
        std::vector<int> slots;
        for (int s = 1; s < MAXWEAPONS; s++)
            if (kind->Weapon[s]) slots.push_back(s);
        const int weapon = slots.empty() ? 0 : slots[Rand(0, static_cast<int>(slots.size()) - 1)];
        team->TempCharacters[slot] =
            TempCharacters::Create(kind->Name, team, static_cast<Byte>(weapon));
    }

    static std::string Describe(const TCharacters& f) {
        std::ostringstream out;
        const int cx = static_cast<int>(std::floor(f.x / 32)),
                  cy = static_cast<int>(std::floor(f.y / 32));
        out << "  " << (f.TempCharacter->Team == PlayerTeam ? "player " : "enemy  ")
            << f.CharacterTemplate->Name << " health " << f.Health << " at " << f.x << ", " << f.y
            << " cell " << cx << ", " << cy << " code " << HitCode(cx, cy) << " below "
            << HitCode(cx, cy + 1) << " ahead " << HitCode(cx + 1, cy) << "/" << HitCode(cx - 1, cy)
            << " path " << f.PathStatus << " step " << f.xPath << ", " << f.yPath << " ("
            << f.PathLocation << " of " << f.PathLength << ") mode " << static_cast<int>(f.AIMode)
            << (f.Enemy ? " has enemy" : "") << (SelectedCharacter.get() == &f ? " ACTING" : "")
            << "\n";
        return out.str();
    }

    // The result panel's title when this frame drew one.
    static std::string PanelTitle() {
        for (const DrawRecord& d : Recorded())
            if (d.kind == DrawKind::Text &&
                (d.text == "VICTORY" || d.text == "DEFEAT" || d.text == "DRAW"))
                return d.text;
        return "";
    }

    // Plays the seed's match on a fresh map until the result panel shows or the bound runs out.
    static Outcome Play(int seed) {
        ForgetMatch();
        LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt"); // every door as the file has it
        Turn = PlayerCharacterTurn = EnemyCharacterTurn = 0;
        TurnTimer = 0;
        SeedRnd(seed);
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        auto enemy = TTeams::Create("Team 1", 0);
        PairTeams();
        for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
            HireAtRandom(PlayerTeam, slot);
            HireAtRandom(enemy, slot);
        }
        StartMatchAsTheMenuDoes();
        ComputerPlaysBothSides = 1;
        Outcome o;
        // Drawing is ignored while the match runs, for speed; the frame after a side is wiped
        // out is recorded to read the result panel's title.
        StopRecording();
        for (o.frames = 1; o.frames <= kMaxFrames; o.frames++) {
            clock_.Advance(kFrameMs);
            DrawKelmoraFrame();
            ClearRecordedPlays();
            if (CountSide(*PlayerTeam).WipedOut() || CountSide(*EnemyTeam).WipedOut()) break;
        }
        UseRecordingBackend(1280, 800);
        clock_.Advance(kFrameMs);
        DrawKelmoraFrame();
        const std::string title = PanelTitle();
        if (!title.empty())
            o.winner = title == "VICTORY" ? "player" : title == "DEFEAT" ? "enemy" : "draw";
        ClearRecorded();
        ClearRecordedPlays();
        if (o.winner.empty()) {
            o.winner = "none";
            for (auto f : CharacterList.Each()) o.stuck += Describe(*f);
        }
        ComputerPlaysBothSides = 0;
        return o;
    }

    static inline FakeClock clock_;
    static inline std::optional<WorkingFolder> inData_;
};

TEST_F(WholeMatchTest, EveryComputerOnlyMatchReachesTheResultPanel) {
    const char* many = std::getenv("KELMORA_MATCH_SEEDS");
    const int seeds = many ? std::atoi(many) : 4;
    std::ofstream log(std::filesystem::path(TEST_OUTPUT_DIR) / "kelmora_whole_matches.txt");
    int ended = 0;
    long long frames = 0;
    for (int seed = 1; seed <= seeds; seed++) {
        const Outcome o = Play(seed);
        log << "seed " << seed << ": " << o.frames << " frames (" << o.frames * kFrameMs / 1000
            << " s), winner " << o.winner << "\n"
            << o.stuck;
        log.flush();
        EXPECT_NE(o.winner, "none") << "seed " << seed << " did not end:\n" << o.stuck;
        if (o.winner != "none") {
            ended++;
            frames += o.frames;
        }
    }
    log << ended << " of " << seeds << " matches ended";
    if (ended) log << ", " << frames / ended << " frames on average";
    log << "\n";
}

} // namespace
