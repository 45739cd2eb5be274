#include "platform/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/files.h"
#include "platform/internal/sound_output.h"

namespace {

// The games' longest sound is a song of a few minutes; a file that decodes to more than ten
// minutes of 48 kHz stereo (115 MB of samples) is damaged or hostile and is refused.
constexpr size_t MAX_SOUND_SAMPLES = size_t(10) * 60 * 48000 * 2;

std::atomic<size_t> liveBytes{0};
thread_local std::string budgetProblem;

// Gives a sound's bytes back to the budget when the last reference to it goes.
struct BudgetRelease {
    size_t bytes = 0;
    void operator()(SoundData* data) const {
        liveBytes -= bytes;
        delete data;
    }
};

std::shared_ptr<SoundData> NewSoundData(const std::string& path) {
    std::shared_ptr<SoundData> data(new SoundData, BudgetRelease{});
    data->path = path;
    return data;
}

// The samples one more sound may have: the longest sound, or what the budget has left.
size_t SamplesAllowed() {
    const size_t live = liveBytes.load();
    const size_t left = live >= MAX_DECODED_SOUND_BYTES ? 0 : MAX_DECODED_SOUND_BYTES - live;
    return std::min(MAX_SOUND_SAMPLES, left / sizeof(int16_t));
}

bool OverBudget() {
    budgetProblem = "would take the game's decoded sounds past " +
                    std::to_string(MAX_DECODED_SOUND_BYTES >> 20) + " MB";
    return false;
}

// Counts the finished sound against the budget; nullptr when another sound took the room first.
std::shared_ptr<SoundData> Charge(std::shared_ptr<SoundData> data) {
    const size_t bytes = data->samples.size() * sizeof(int16_t);
    size_t live = liveBytes.load();
    do {
        if (live + bytes > MAX_DECODED_SOUND_BYTES) {
            OverBudget();
            return nullptr;
        }
    } while (!liveBytes.compare_exchange_weak(live, live + bytes));
    std::get_deleter<BudgetRelease>(data)->bytes = bytes;
    return data;
}

} // namespace

size_t DecodedSoundBytes() {
    return liveBytes.load();
}

const std::string& SoundBudgetProblem() {
    return budgetProblem;
}

void SetSoundBudgetProblem(const std::string& why) {
    budgetProblem = why;
}

// WAV ---------------------------------------------------------------------------------------

namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

struct WavFormat {
    int tag = 0, channels = 0, rate = 0, bits = 0;
};

constexpr int WAVE_FORMAT_PCM = 1;
constexpr int WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

// The "fmt " chunk; an extensible format counts as PCM when its sub-format is PCM.
WavFormat ReadFormat(const std::string& b, size_t at, size_t size) {
    WavFormat f;
    if (size < 16) return f;
    f.tag = Le16(b, at);
    f.channels = Le16(b, at + 2);
    f.rate = static_cast<int>(Le32(b, at + 4));
    f.bits = Le16(b, at + 14);
    if (f.tag == WAVE_FORMAT_EXTENSIBLE && size >= 26) f.tag = Le16(b, at + 24);
    return f;
}

bool Playable(const WavFormat& f) {
    return f.tag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bits == 8 || f.bits == 16) && f.rate > 0;
}

} // namespace

// A data chunk that claims more than the file holds (a writer that never finished the header)
// gives the whole frames that are there.
std::shared_ptr<SoundData> DecodeWav(const std::string& path, const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return nullptr;
    }
    WavFormat format;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const size_t size = std::min<size_t>(Le32(b, at + 4), b.size() - at - 8);
        at += 8;
        if (id == "fmt ") format = ReadFormat(b, at, size);
        if (id == "data") {
            if (!Playable(format)) return nullptr;
            auto data = NewSoundData(path);
            data->channels = format.channels;
            data->rate = format.rate;
            const size_t bytesPerFrame = static_cast<size_t>(format.channels * format.bits / 8);
            const size_t count = size / bytesPerFrame * format.channels;
            if (count > MAX_SOUND_SAMPLES) return nullptr;
            if (count > SamplesAllowed()) {
                OverBudget();
                return nullptr;
            }
            data->samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                data->samples[i] =
                    format.bits == 8
                        ? static_cast<int16_t>((static_cast<uint8_t>(b[at + i]) - 128) * 256)
                        : static_cast<int16_t>(Le16(b, at + 2 * i));
            }
            return Charge(std::move(data));
        }
        at += size + (size & 1); // chunks are padded to even sizes
    }
    return nullptr;
}

// Ogg Vorbis --------------------------------------------------------------------------------

namespace {

struct MemoryFile {
    const std::string& bytes;
    size_t pos = 0;
};

size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto& f = *static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (f.bytes.size() - f.pos) / size);
    std::memcpy(out, f.bytes.data() + f.pos, n * size);
    f.pos += n * size;
    return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto& f = *static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f.pos)
                                                  : static_cast<ogg_int64_t>(f.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(f.bytes.size())) return -1;
    f.pos = static_cast<size_t>(to);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

// Decodes every link; links must share the first one's channels and rate. The length the pages
// claim is checked first, and the samples as they come, since the claim may lie: both against
// the longest sound and against what the budget has left.
bool ReadVorbis(OggVorbis_File& vf, SoundData& data) {
    const size_t allowed = SamplesAllowed();
    const vorbis_info* first = ov_info(&vf, -1);
    if (!first || first->channels < 1 || first->channels > 2 || first->rate <= 0) return false;
    if (first->rate > INT32_MAX) return false;
    data.channels = first->channels;
    data.rate = static_cast<int>(first->rate);
    const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
    if (claimed > static_cast<ogg_int64_t>(MAX_SOUND_SAMPLES / data.channels)) return false;
    if (claimed > static_cast<ogg_int64_t>(allowed / data.channels)) return OverBudget();
    char buffer[8192];
    for (;;) {
        int link = 0;
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &link);
        if (got == 0) return true;
        if (got == OV_HOLE) continue; // a gap in the stream: play on after it
        if (got < 0) return false;
        const vorbis_info* info = ov_info(&vf, link);
        if (!info || info->channels != data.channels || info->rate != data.rate) return false;
        const size_t at = data.samples.size();
        if (at + static_cast<size_t>(got) / 2 > MAX_SOUND_SAMPLES) return false;
        if (at + static_cast<size_t>(got) / 2 > allowed) return OverBudget();
        data.samples.resize(at + static_cast<size_t>(got) / 2);
        std::memcpy(data.samples.data() + at, buffer, static_cast<size_t>(got) / 2 * 2);
    }
}

} // namespace

std::shared_ptr<SoundData> DecodeOgg(const std::string& path, const std::string& bytes) {
    MemoryFile file{bytes};
    OggVorbis_File vf;
    const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    // A refused open has cleared itself; libvorbisfile 1.3.7 may lose a few bytes inside it (see
    // tools/sanitizer/suppressions.txt), which no call of ours can free.
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return nullptr;
    auto data = NewSoundData(path);
    const bool ok = ReadVorbis(vf, *data);
    ov_clear(&vf);
    if (!ok) return nullptr;
    data->samples.resize(data->Frames() * static_cast<size_t>(data->channels));
    data->samples.shrink_to_fit();
    return Charge(std::move(data));
}

std::shared_ptr<SoundData> DecodeSoundFile(const std::string& path) {
    budgetProblem.clear();
    StreamPtr file = ReadFile(path);
    if (!file) return nullptr;
    const std::string bytes = file->ReadString(static_cast<int>(file->Size()));
    if (bytes.compare(0, 4, "RIFF") == 0) return DecodeWav(path, bytes);
    if (bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(path, bytes);
    return nullptr;
}
