/*
 * Keeps each play as a PlayRecord numbered cleared plus its place in plays, and stores that number
 * in the channel. Later Update, Pause, Drop and FinishChannel calls use it to find and change the
 * same record. A clear raises cleared instead of renumbering, so channels from before the clear
 * match no record.
 */
#include "platform/sound_recording.h"

#include "platform/fatal.h"
#include "platform/internal/sound_output.h"

namespace {

class RecordingOutput : public SoundOutput {
  public:
    std::vector<PlayRecord> plays;
    size_t cleared = 0; // records numbered below this were cleared

    void Start(ChannelData& c) override {
        // Numbers keep rising across clears: with cleared at 3 and two plays kept, the next
        // channel gets record 5.
        c.record = cleared + plays.size();
        PlayRecord record;
        record.sound = Sound(c.sound);
        record.path = c.sound->path;
        record.volume = c.volume;
        record.pan = c.pan;
        plays.push_back(std::move(record));
    }
    void Update(ChannelData& c) override { Copy(c); }
    void Pause(ChannelData& c) override { Copy(c); }
    // Always true: a channel ends here only when FinishChannel marks it finished.
    bool Playing(ChannelData&) override { return true; }
    void Drop(ChannelData& c) override {
        if (PlayRecord* r = RecordOf(c)) r->dropped = true;
    }
    bool Pinned() const override { return true; }

    PlayRecord* RecordOf(const ChannelData& c) {
        // Null for a record cleared since its channel started, such as record 2 once cleared is 3.
        return c.record >= cleared && c.record - cleared < plays.size() ? &plays[c.record - cleared]
                                                                        : nullptr;
    }

  private:
    void Copy(const ChannelData& c) {
        if (PlayRecord* r = RecordOf(c)) {
            r->volume = c.volume;
            r->pan = c.pan;
            r->paused = c.paused;
        }
    }
};

RecordingOutput* Recording() {
    return dynamic_cast<RecordingOutput*>(OpenOutput());
}

} // namespace

void UseRecordingSound() {
    InstallOutput(std::make_unique<RecordingOutput>());
}

const std::vector<PlayRecord>& RecordedPlays() {
    static const std::vector<PlayRecord> none;
    RecordingOutput* recording = Recording();
    return recording ? recording->plays : none;
}

void ClearRecordedPlays() {
    if (RecordingOutput* recording = Recording()) {
        recording->cleared += recording->plays.size();
        recording->plays.clear();
    }
}

void FinishChannel(const Channel& channel) {
    if (!channel) NullError("sound channel");
    channel->finished = true;
    RecordingOutput* recording = Recording();
    // Only a channel started under this same recording output has a record to mark.
    if (recording && OutputOf(*channel) == recording) {
        if (PlayRecord* r = recording->RecordOf(*channel)) r->ended = true;
    }
}

Sound MakeTestSound(const std::string& name, int milliseconds) {
    auto data = std::make_shared<SoundData>();
    data->path = name;
    // Length times rate over 1000, all zero: 100 ms at a rate of 22050 gives 2205 samples.
    data->samples.assign(static_cast<size_t>(data->rate) * milliseconds / 1000, 0);
    return Sound(std::move(data));
}
