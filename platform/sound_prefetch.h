#pragma once
// Decoding a program's start-up sounds ahead, on a worker thread, as ImagePrefetch does for
// images: the start-up still loads each sound in its own order through LoadSound, which takes
// the samples decoded ahead, or the failure and its reason, instead of decoding the file itself.
// The sound output still receives each sound on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/decode_ahead.h"
#include "platform/sound.h"

// What decoding one sound file gave: the samples, or nullptr and why (the decoded-sound budget's
// reason, else empty).
struct DecodedSound {
    std::shared_ptr<SoundData> data;
    std::string problem;
};

// While one lives, the listed files are decoded ahead in list order on one worker: the shipped
// sounds are small, and one worker keeps the order in which they count against the budget.
class SoundPrefetch : public DecodeAheadScope<DecodedSound> {
  public:
    explicit SoundPrefetch(const std::vector<std::string>& paths);
};

// For LoadSound: what decoding the path gave, when the live prefetch lists it (and takes the
// entry); false when there is no prefetch or it does not list the path.
bool TakePrefetchedSound(const std::string& path, DecodedSound& out);
