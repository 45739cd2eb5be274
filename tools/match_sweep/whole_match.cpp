#include "tools/match_sweep/whole_match.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/match_panel.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/sound_recording.h"

namespace {

// A member of a kind drawn at random, holding one of its weapons drawn at random (or bare
// hands when the kind has none), in the team's roster slot.
void HireAtRandom(const std::shared_ptr<TTeams>& team, int slot) {
    auto kind = CharacterTemplateList.At(Rand(0, CharacterTemplateList.Count() - 1));
    std::vector<int> slots;
    for (int s = 1; s < MAXWEAPONS; s++)
        if (kind->Weapon[s]) slots.push_back(s);
    const int weapon = slots.empty() ? 0 : slots[Rand(0, static_cast<int>(slots.size()) - 1)];
    team->TempCharacters[slot] =
        TempCharacters::Create(kind->Name, team, static_cast<Byte>(weapon));
}

std::string Describe(const TCharacters& f) {
    std::ostringstream out;
    const int cx = static_cast<int>(std::floor(f.x / TILE_SIZE)),
              cy = static_cast<int>(std::floor(f.y / TILE_SIZE));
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
std::string PanelTitle() {
    for (const DrawRecord& d : Recorded())
        if (d.kind == DrawKind::Text &&
            (d.text == "VICTORY" || d.text == "DEFEAT" || d.text == "DRAW"))
            return d.text;
    return "";
}

} // namespace

void LoadForWholeMatches(FakeClock& clock) {
    SetClock(&clock);
    UseRecordingBackend(1280, 800);
    UseRecordingSound();
    ResetInput();
    ResetKelmoraGlobals();
    ResetMenuState();
    LoadKelmora();
}

void ForgetWholeMatch() {
    CharacterList.Clear();
    TempCharacterList.Clear();
    TeamList.Clear();
    ParticleList.Clear();
    PopUpList.Clear();
    SelectedCharacter.reset();
    PlayerTeam.reset();
    EnemyTeam.reset();
    ComputerPlaysBothSides = 0;
}

int TenMinutesOfFrames(int frameMs) {
    return 10 * 60 * 1000 / frameMs;
}

MatchOutcome PlayWholeMatch(FakeClock& clock, int seed, int frameMs, int maxFrames) {
    ForgetWholeMatch();
    LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt"); // every door as the file has it
    Turn = PlayerCharacterTurn = EnemyCharacterTurn = 0;
    TurnTimer = 0;
    // The clock moves the fighters' sway, and with it their bones: each match starts it afresh
    // so that a seed plays the same way whatever ran before it.
    clock.now = 1000000;
    SeedRnd(seed);
    PlayerTeam = TTeams::Create("PlayerTeam", 1);
    auto enemy = TTeams::Create("Team 1", 0);
    PairTeams();
    for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
        HireAtRandom(PlayerTeam, slot);
        HireAtRandom(enemy, slot);
    }
    StartMatch();
    ComputerPlaysBothSides = 1;
    MatchOutcome o;
    // Drawing is ignored while the match runs, for speed; the frame after a side is wiped out
    // is recorded to read the result panel's title.
    StopRecording();
    for (o.frames = 1; o.frames <= maxFrames; o.frames++) {
        clock.Advance(frameMs);
        DrawKelmoraFrame();
        ClearRecordedPlays();
        if (CountSide(*PlayerTeam).WipedOut() || CountSide(*EnemyTeam).WipedOut()) break;
    }
    UseRecordingBackend(1280, 800);
    clock.Advance(frameMs);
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
