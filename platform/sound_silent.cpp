// The output used when no device can start: nothing is heard, but each channel plays for its
// sound's length on the millisecond clock, so callers that wait for a sound's end still see it.
#include "platform/clock.h"
#include "platform/internal/sound_output.h"

namespace {

class SilentOutput : public SoundOutput {
  public:
    void Start(ChannelData& c) override {
        c.playedMs = 0;
        c.resumedAt = Millisecs();
    }
    void Update(ChannelData&) override {}
    void Pause(ChannelData& c) override { c.playedMs += Millisecs() - c.resumedAt; }
    void Resume(ChannelData& c) override { c.resumedAt = Millisecs(); }
    void Stop(ChannelData&) override {}
    bool Playing(ChannelData& c) override {
        return c.playedMs + (Millisecs() - c.resumedAt) < c.sound->Milliseconds();
    }
    void Drop(ChannelData&) override {}
};

} // namespace

std::unique_ptr<SoundOutput> MakeSilentOutput() {
    return std::make_unique<SilentOutput>();
}
