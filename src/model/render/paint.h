// The plain painter: RGB pixels written one at a time, in runs of one colour, and as 8-byte
// words of a colour. Every other painter of the renderer builds on these.
#pragma once

#include "platform/colour.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace RenderDetail {

inline void PutRgb(uint8_t* p, RgbColour c) {
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
}

// n pixels of colour c from p on, eight pixels at a time in three 8-byte words; the last
// few by 4-byte stores that also write the first byte of the pixel after them, which the run
// writes next. The words are built in registers (little-endian byte order).
inline void FillRgbRun(uint8_t* p, RgbColour c, int n) {
    if (n <= 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t v = uint64_t(c.red) | uint64_t(c.green) << 8 | uint64_t(c.blue) << 16;
        if (n >= 8) {
            const uint64_t words[3] = {v | v << 24 | v << 48, v >> 16 | v << 8 | v << 32 | v << 56,
                                       v >> 8 | v << 16 | v << 40};
            for (; n >= 8; n -= 8, p += 24) {
                std::memcpy(p, &words[0], 8);
                std::memcpy(p + 8, &words[1], 8);
                std::memcpy(p + 16, &words[2], 8);
            }
        }
        const uint32_t one = uint32_t(v | v << 24);
        for (; n > 1; --n, p += 3) std::memcpy(p, &one, 4);
    } else {
        for (; n > 1; --n, p += 3) PutRgb(p, c);
    }
    if (n == 1) PutRgb(p, c);
}

// A colour as the low three bytes of a word (little-endian byte order).
inline uint32_t PackedRgb(RgbColour c) {
    return uint32_t(c.red) | uint32_t(c.green) << 8 | uint32_t(c.blue) << 16;
}

// The n pixels at p in the colours of the slots at cells; each pixel but the last by a 4-byte store
// whose fourth byte the next pixel overwrites.
inline void DrawSlots(const RgbColour* colour, const uint8_t* cells, int n, uint8_t* p) {
    if (n <= 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n > 1; --n, ++cells, p += 3) {
            const uint32_t v = PackedRgb(colour[*cells]);
            std::memcpy(p, &v, 4);
        }
    } else {
        for (; n > 1; --n, ++cells, p += 3) PutRgb(p, colour[*cells]);
    }
    PutRgb(p, colour[*cells]);
}

inline RgbColour RgbAt(const uint8_t* p) {
    return {p[0], p[1], p[2]};
}

// The colour c as the three words of a run of it that starts at byte phase 0, 1 and 2 of a
// pixel (little-endian byte order).
inline void ColourWords(RgbColour c, uint64_t words[3]) {
    const uint64_t v = uint64_t(c.red) | uint64_t(c.green) << 8 | uint64_t(c.blue) << 16;
    words[0] = v | v << 24 | v << 48;
    words[1] = v >> 8 | v << 16 | v << 40;
    words[2] = v >> 16 | v << 8 | v << 32 | v << 56;
}

// n pixels of a colour at p in whole 8-byte words of its ColourWords; up to 7 bytes after them
// are overwritten too.
inline void FillRgbLoose(uint8_t* p, const uint64_t words[3], int n) {
    const size_t bytes = size_t(n) * 3;
    size_t offset = 0;
    for (; offset + 16 < bytes; offset += 24) {
        std::memcpy(p + offset, &words[0], 8);
        std::memcpy(p + offset + 8, &words[2], 8);
        std::memcpy(p + offset + 16, &words[1], 8);
    }
    if (offset < bytes) std::memcpy(p + offset, &words[0], 8);
    if (offset + 8 < bytes) std::memcpy(p + offset + 8, &words[2], 8);
}

inline uint8_t Channel(RgbColour c, int channel) {
    return channel == 0 ? c.red : channel == 1 ? c.green : c.blue;
}

}  // namespace RenderDetail
