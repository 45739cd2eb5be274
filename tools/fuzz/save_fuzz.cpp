// Kelmora's campaign save files: the input is a save file. The save list's header read never
// fails; the whole read refuses the file or accepts it, and an accepted file written again
// gives the same bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "kelmora/campaign/save_file.h"
#include "platform/files.h"

namespace {
bool KnownKind(const std::string& name) {
    return name == "human" || name == "robot";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Stream header("save.txt", Stream::Mode::Read, bytes);
    ReadSaveHeader(header);

    Stream in("save.txt", Stream::Mode::Read, bytes);
    SavedCampaign campaign;
    if (!ReadCampaign(in, campaign, KnownKind).empty()) return 0;
    Stream out("again.txt", Stream::Mode::Read, {});
    WriteCampaign(out, campaign);
    out.Seek(0);
    if (out.ReadString(static_cast<int>(out.Size())) != std::string(bytes.begin(), bytes.end()))
        std::abort();
    return 0;
}
