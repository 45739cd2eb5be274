#pragma once
// Mending the checksums of a fuzzed input before a loader sees it: PNG chunks and Ogg pages
// carry CRCs, and a mutation almost always breaks one, so without this the fuzzer would seldom
// get past the first chunk or page.
#include <ogg/ogg.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

inline uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Every whole chunk after the signature gets the CRC of its type and data.
inline void MendPngChecksums(std::vector<uint8_t>& b) {
    if (b.size() < 8 || b[0] != 0x89 || b[1] != 'P') return;
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = BigEndian32(&b[at]);
        if (length > b.size() - at - 12) return;
        const uLong crc = crc32(0, &b[at + 4], static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            b[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

// Every whole page starting with "OggS" gets its right CRC.
inline void MendOggChecksums(std::vector<uint8_t>& b) {
    size_t at = 0;
    while (at + 27 <= b.size()) {
        if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S') {
            ++at;
            continue;
        }
        const size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        const size_t header = 27 + segments;
        if (at + header + body > b.size()) return;
        ogg_page page{&b[at], static_cast<long>(header), &b[at + header], static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        at += header + body;
    }
}
