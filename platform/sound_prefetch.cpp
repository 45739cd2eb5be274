/*
 * Decodes the listed sounds on a worker through DecodeAheadScope, and LoadSound collects each
 * result by path with TakePrefetchedSound.
 */
#include "platform/sound_prefetch.h"

#include "platform/sound_decode.h"

namespace {

DecodedSound Decode(const std::string& path) {
    DecodedSound sound;
    sound.data = DecodeSoundFile(path);
    // Read here, on the worker, because the budget reason is kept per thread.
    if (!sound.data) sound.problem = SoundBudgetProblem(); // the worker's own
    return sound;
}

} // namespace

SoundPrefetch::SoundPrefetch(const std::vector<std::string>& paths)
    : DecodeAheadScope(Decode, paths, 1) {}

bool TakePrefetchedSound(const std::string& path, DecodedSound& out) {
    return SoundPrefetch::Take(path, out);
}
