// Loading WAV and Ogg Vorbis files, and files that cannot be loaded.
#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ogg_tone.h"
#include "platform/internal/sound_output.h"
#include "platform/sound.h"
#include "platform/sound_decode.h"

namespace {

namespace fs = std::filesystem;

const fs::path DIR = fs::path(TEST_OUTPUT_DIR) / "sound_decode";

std::string SaveFile(const std::string& name, const std::string& bytes) {
    fs::create_directories(DIR);
    const fs::path path = DIR / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

void PutLe(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    PutLe(c, static_cast<uint32_t>(body.size()), 4);
    c += body;
    if (body.size() & 1) c += '\0';
    return c;
}

std::string FormatChunk(int tag, int channels, int rate, int bits) {
    std::string f;
    const int align = channels * bits / 8;
    PutLe(f, static_cast<uint32_t>(tag), 2), PutLe(f, channels, 2), PutLe(f, rate, 4);
    PutLe(f, rate * align, 4), PutLe(f, align, 2), PutLe(f, bits, 2);
    if (tag == 0xFFFE) { // extensible: size, valid bits, channel mask, PCM sub-format GUID
        PutLe(f, 22, 2), PutLe(f, bits, 2), PutLe(f, 0, 4), PutLe(f, 1, 2);
        f += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return Chunk("fmt ", f);
}

std::string Riff(const std::string& chunks) {
    std::string r = "RIFF";
    PutLe(r, static_cast<uint32_t>(chunks.size() + 4), 4);
    return r + "WAVE" + chunks;
}

TEST(DecodeSound, WavFiles) {
    const std::string bytes8("\x80\xFF\x00", 3);
    const std::string bytes16("\x01\x00\xFF\x7F\x00\x80\xFE\xFF", 8);
    const struct {
        const char* name;
        std::string file;
        int channels, rate;
        std::vector<int16_t> samples;
    } cases[] = {
        {"8-bit mono",
         Riff(FormatChunk(1, 1, 11025, 8) + Chunk("data", bytes8)),
         1,
         11025,
         {0, 127 * 256, -128 * 256}},
        {"16-bit stereo after an odd chunk",
         Riff(FormatChunk(1, 2, 44100, 16) + Chunk("LIST", "odd") + Chunk("data", bytes16)),
         2,
         44100,
         {1, 32767, -32768, -2}},
        {"extensible 16-bit mono",
         Riff(FormatChunk(0xFFFE, 1, 22050, 16) + Chunk("data", bytes16)),
         1,
         22050,
         {1, 32767, -32768, -2}},
        // A data size beyond the end (a writer that never finished): the whole frames there.
        {"data claims more",
         Riff(FormatChunk(1, 2, 8000, 16) + "data\xff\xff\xff\x7f" + bytes16 + "x"),
         2,
         8000,
         {1, 32767, -32768, -2}},
    };
    for (const auto& c : cases) {
        const Sound sound = LoadSound(SaveFile("good.wav", c.file));
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(sound.Data().channels, c.channels) << c.name;
        EXPECT_EQ(sound.Data().rate, c.rate) << c.name;
        EXPECT_EQ(sound.Data().samples, c.samples) << c.name;
    }
}

// The pages of one logical stream, as a file's bytes.
struct OggPages {
    ogg_stream_state stream;
    std::string out;
    OggPages() { ogg_stream_init(&stream, 1); }
    ~OggPages() { ogg_stream_clear(&stream); }
    void Add(ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        Flush(false);
    }
    // Writes the full pages, or with all every packet so far.
    void Flush(bool all) {
        ogg_page page;
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.append(reinterpret_cast<char*>(page.header), page.header_len);
            out.append(reinterpret_cast<char*>(page.body), page.body_len);
        }
    }
    // The three headers, each header page ended.
    void AddHeaders(ogg_packet& id, ogg_packet& comment, ogg_packet& code) {
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comment);
        ogg_stream_packetin(&stream, &code);
        Flush(true);
    }
};

// The real headers of a 44.1 kHz mono stream, then a very long block size and 100,000 audio
// packets of one zero byte: each decodes to 4,096 frames of silence, 2.6 hours in all. The pages
// tell the true length, or claim a few samples (a lie the decoder only finds out by decoding).
std::string OggOfSilentPackets(bool trueLength) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, 44100, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    std::string identification(reinterpret_cast<char*>(header.packet), header.bytes);
    identification[28] = '\xdd'; // both block sizes 2^13
    header.packet = reinterpret_cast<unsigned char*>(identification.data());

    OggPages pages;
    pages.AddHeaders(header, commentHeader, codeHeader);
    unsigned char zero = 0;
    constexpr int packets = 100000;
    for (int i = 0; i < packets; ++i) {
        ogg_packet p{};
        p.packet = &zero;
        p.bytes = 1;
        p.packetno = 3 + i;
        p.granulepos = trueLength ? ogg_int64_t(i) * 4096 : 1;
        p.e_o_s = i == packets - 1;
        pages.Add(p);
    }
    pages.Flush(true);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return pages.out;
}

TEST(DecodeSound, OggFilesOfHoursOfSilenceGiveNoSound) {
    for (bool trueLength : {true, false}) {
        const std::string bytes = OggOfSilentPackets(trueLength);
        EXPECT_LT(bytes.size(), 300000u);
        const std::string name = trueLength ? "silence_told.ogg" : "silence_untold.ogg";
        EXPECT_FALSE(LoadSound(SaveFile(name, bytes))) << name;
    }
}

TEST(DecodeSound, OggVorbisFiles) {
    for (int channels : {1, 2}) {
        const Sound sound = LoadSound(SaveFile("tone.ogg", OggTone(channels, 22050)));
        ASSERT_TRUE(sound) << channels;
        const SoundData& d = sound.Data();
        EXPECT_EQ(d.channels, channels);
        EXPECT_EQ(d.rate, 22050);
        EXPECT_EQ(d.Frames(), 22050u);
        EXPECT_EQ(d.Milliseconds(), 1000);
        double sum = 0;
        for (int16_t s : d.samples) sum += static_cast<double>(s) * s;
        const double rms = std::sqrt(sum / static_cast<double>(d.samples.size())) / 32768;
        EXPECT_NEAR(rms, 0.4 / std::sqrt(2.0), 0.02) << channels;
    }
}

TEST(DecodeSound, UnloadableFilesGiveNoSound) {
    const std::string ogg = OggTone(1, 8000);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a sound", "GIF89a and more"},
        {"float samples", Riff(FormatChunk(3, 1, 8000, 32) + Chunk("data", "abcd"))},
        {"24-bit samples", Riff(FormatChunk(1, 1, 8000, 24) + Chunk("data", "abc"))},
        {"six channels", Riff(FormatChunk(1, 6, 8000, 16) + Chunk("data", "abcdefghijkl"))},
        {"data before fmt", Riff(Chunk("data", "ab") + FormatChunk(1, 1, 8000, 16))},
        {"no data", Riff(FormatChunk(1, 1, 8000, 16))},
        {"cut RIFF header", "RIFF\x10\x00"},
        {"Ogg pages of garbage", "OggS" + std::string(200, '\x5a')},
        {"Ogg without its first page", ogg.substr(ogg.size() / 2)},
        {"Ogg cut inside its headers", ogg.substr(0, 100)},
        {"Ogg of three channels", OggTone(3, 8000)},
    };
    for (const auto& c : cases) {
        const std::string path = SaveFile("bad.snd", c.bytes);
        const Sound sound = LoadSound(path);
        EXPECT_FALSE(sound) << c.name;
        EXPECT_EQ(sound.MissingPath(), path) << c.name;
    }
    EXPECT_FALSE(LoadSound((DIR / "absent.ogg").string()));
}

TEST(DecodeSound, BackslashesSeparateFolders) {
    SaveFile("folder.ogg", OggTone(1, 8000));
    EXPECT_TRUE(LoadSound(DIR.string() + "\\folder.ogg"));
}

// A game keeps every sound it loads: ten-minute Oggs, each valid on its own, took a start-up to
// 2 GB. The decoded sounds alive at once stay within the budget, and a sound given up gives its
// room back.
TEST(DecodeSound, TheDecodedSoundsAliveStayWithinTheBudget) {
    const size_t before = DecodedSoundBytes();
    // Silence that leaves 20,000 bytes of the budget, 16-bit mono.
    const size_t big = MAX_DECODED_SOUND_BYTES - before - 20000;
    const std::string wav = SaveFile(
        "budget.wav", Riff(FormatChunk(1, 1, 44100, 16) + Chunk("data", std::string(big, '\0'))));
    Sound held = LoadSound(wav);
    ASSERT_TRUE(held);
    EXPECT_EQ(DecodedSoundBytes(), before + big);
    EXPECT_EQ(SoundBudgetProblem(), "");
    // A second copy does not fit; neither does an Ogg of 44,100 bytes, while one of 16,000 does.
    EXPECT_FALSE(LoadSound(wav));
    EXPECT_NE(SoundBudgetProblem().find("past 64 MB"), std::string::npos);
    EXPECT_FALSE(LoadSound(SaveFile("budget_long.ogg", OggTone(1, 22050))));
    EXPECT_NE(SoundBudgetProblem().find("past 64 MB"), std::string::npos);
    {
        const Sound fits = LoadSound(SaveFile("budget_short.ogg", OggTone(1, 8000)));
        EXPECT_TRUE(fits);
        EXPECT_EQ(SoundBudgetProblem(), "");
        EXPECT_EQ(DecodedSoundBytes(), before + big + 16000);
    }
    EXPECT_EQ(DecodedSoundBytes(), before + big);
    held = Sound();
    EXPECT_EQ(DecodedSoundBytes(), before);
    EXPECT_TRUE(LoadSound(wav));
    EXPECT_EQ(DecodedSoundBytes(), before);
    fs::remove(wav);
}

} // namespace
