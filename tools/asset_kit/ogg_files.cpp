/*
 * Encodes interleaved float samples as an Ogg Vorbis file and decodes one back. WriteOgg sets up
 * the encoder and writes the three header packets on pages of their own. It then feeds the samples
 * in chunks and drains finished blocks into packets and pages. Submitting zero samples marks the
 * end. ReadOgg decodes the file with vorbisfile into one interleaved vector.
 */
#include "tools/asset_kit/ogg_files.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace {

// Writes the pages that are ready (all of them when flushing); true when the last one ended
// the stream.
bool WritePages(ogg_stream_state& os, FILE* f, bool flush) {
    ogg_page page;
    bool end = false;
    // Flushing forces out partly filled pages as well; pageout only returns pages that are
    // complete.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
        end = ogg_page_eos(&page) != 0;
    }
    return end;
}

} // namespace

void WriteOgg(const std::string& path, const Sound& sound, int serial, float quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error(path + ": cannot be opened");
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels, sound.rate, quality) != 0) {
        std::fclose(f);
        throw std::runtime_error(path + ": Vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // The audio data must start on a fresh page, so the headers are flushed first.
    WritePages(os, f, true);

    const int chunk = 1024;
    // A frame is one sample per channel; for example 2048 stereo samples make 1024 frames.
    size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(static_cast<size_t>(chunk), frames - pos);
        if (n == 0) {
            // Submitting zero samples tells the encoder that the input has ended. It then emits
            // its last blocks and marks the final page end-of-stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(pos + i) * sound.channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                if (WritePages(os, f, false)) eos = true;
            }
        }
        // The loop ends when a written page carries the end-of-stream flag, or right after the
        // zero-length submission has been drained.
        if (n == 0) eos = true;
    }
    // Writes whatever is left in a partly filled page.
    WritePages(os, f, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(f) != 0) throw std::runtime_error(path + ": write failed");
}

Sound ReadOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        throw std::runtime_error(path + ": not a readable Ogg Vorbis file");
    vorbis_info* vi = ov_info(&vf, -1);
    Sound s;
    s.rate = static_cast<int>(vi->rate);
    s.channels = vi->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Gives up to 4096 frames, with pcm[c] holding channel c. It returns 0 at the end of the
        // file and a negative value on damaged data.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            throw std::runtime_error(path + ": damaged Ogg Vorbis data");
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < s.channels; ++c) s.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return s;
}
