// Kelmora's campaign save files: the input is a save file. The save list's header read never
// fails; the whole read refuses the file or accepts it, an accepted file stays within the
// league's limits and written again gives the same bytes, and loading it builds a campaign
// whose pairings are symmetric, whose matches add points without wrapping, and which saves
// again into a file that loads.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/league_flow.h"
#include "kelmora/campaign/save_file.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "platform/files.h"

namespace {
bool KnownKind(const std::string& name) {
    return name == "human" || name == "robot";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"human", "robot"}) {
        auto kind = std::make_shared<CharacterTemplates>();
        kind->Name = name;
        CharacterTemplateList.AddLast(kind);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Stream header("save.txt", Stream::Mode::Read, bytes);
    ReadSaveHeader(header);

    Stream in("save.txt", Stream::Mode::Read, bytes);
    SavedCampaign campaign;
    if (!ReadCampaign(in, campaign, KnownKind).empty()) return 0;
    if (campaign.Members.size() > size_t(MAX_SAVED_MEMBERS)) std::abort();
    for (const SavedTeam& t : campaign.Teams)
        if (t.Money < 0 || t.Money > MAX_SAVED_AMOUNT || t.Points < 0 ||
            t.Points > MAX_SAVED_AMOUNT)
            std::abort();
    Stream out("again.txt", Stream::Mode::Read, {});
    WriteCampaign(out, campaign);
    out.Seek(0);
    if (out.ReadString(static_cast<int>(out.Size())) != std::string(bytes.begin(), bytes.end()))
        std::abort();

    if (!LoadGame(WriteFuzzFile("save.txt", data, size)) || !PlayerTeam) std::abort();
    // A save whose stage ends on loading can knock the player's team out: the game shows its
    // popup and the campaign ends there, with nothing to save again.
    bool listed = false;
    for (auto team : TeamList.Each()) listed = listed || team == PlayerTeam;
    if (!listed) {
        NullGame();
        return 0;
    }
    for (auto team : TeamList.Each()) {
        auto o = team->Fighting.lock();
        if (o && o->Fighting != team) std::abort();
    }
    // A match of each pairing and the player's best match: the sums of play (UBSan watches).
    for (auto team : TeamList.Each())
        if (auto o = team->Fighting.lock()) SimulateMatch(*team, *o);
    PlayerTeam->TempPoints = 15;
    PlayerTeam->Points = AddClamped(PlayerTeam->Points, PlayerTeam->TempPoints);
    PlayerTeam->Money = AddClamped(PlayerTeam->Money, int64_t{PlayerTeam->TempPoints} * 50);
    const std::string again = (FuzzDir() / "again.txt").string();
    // Play may carry money or points past what a save holds: then the game refuses to write (and
    // tells the player); whatever it writes loads again.
    if (SaveGame(again, DateAndTime{"13 Dec 2026", "15:22:28"}) && !LoadGame(again)) std::abort();
    NullGame();
    return 0;
}
