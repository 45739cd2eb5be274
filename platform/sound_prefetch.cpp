#include "platform/sound_prefetch.h"

#include "platform/sound_decode.h"

namespace {

DecodeAhead<DecodedSound>* live = nullptr; // the main thread's current prefetch
PrefetchCounts lastTally;

DecodedSound Decode(const std::string& path) {
    DecodedSound sound;
    sound.data = DecodeSoundFile(path);
    if (!sound.data) sound.problem = SoundBudgetProblem(); // the worker's own
    return sound;
}

} // namespace

SoundPrefetch::SoundPrefetch(const std::vector<std::string>& paths)
    : state_(DecodeAhead<DecodedSound>::Start(Decode, paths, 1)) {
    live = state_.get();
}

SoundPrefetch::~SoundPrefetch() {
    if (live == state_.get()) live = nullptr;
    state_->Finish();
    lastTally = Tally();
}

PrefetchCounts SoundPrefetch::Tally() const {
    return state_->Tally();
}

PrefetchCounts SoundPrefetch::LastTally() {
    return lastTally;
}

bool TakePrefetchedSound(const std::string& path, DecodedSound& out) {
    return live && live->Take(path, out);
}
