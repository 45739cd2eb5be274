// The output used when no device can start: nothing is heard, but each channel plays for its
// sound's length on the millisecond clock, so callers that wait for a sound's end still see it.
#include "platform/clock.h"
#include "platform/internal/sound_output.h"

namespace {

class SilentOutput : public SoundOutput {
  public:
    void Start(ChannelData& c) override { c.startedAt = Millisecs(); }
    void Update(ChannelData&) override {}
    void Pause(ChannelData&) override {}
    // Asked only while unpaused, and a paused channel never plays again.
    bool Playing(ChannelData& c) override {
        return Millisecs() - c.startedAt < c.sound->Milliseconds();
    }
    void Drop(ChannelData&) override {}
};

} // namespace

std::unique_ptr<SoundOutput> MakeSilentOutput() {
    return std::make_unique<SilentOutput>();
}
