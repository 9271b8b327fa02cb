// Checked merges: the line patterns of Scales1 rows whose pixels turn on what the row above drew
// there (the scale above stays on top). The test of the condition is made over the whole output
// row in byte loops too, and each pixel then takes the bytes of the holding or of the failing set,
// instead of a test and a branch per pixel.
#pragma once

#include "model/render/line_patterns.h"

#include <cstddef>
#include <cstdint>

namespace RenderDetail {

// The bytes of a Scales1 row that turns on the pixels drawn by the row above: the fixed, piece A
// and kept bytes where the condition holds, the same where it fails; the tested colour bytes
// (the ground alone, or the dark and the light ink); the masks of each pixel's bytes 0, 1, 2.
struct CheckedMerge {
    const uint8_t* bytes[6];
    const uint8_t* testA;
    const uint8_t* testB;  // null for the ground test
    const uint8_t* phase[3];
    const uint8_t* specials;        // the bytes of special tiles, which keep what is there
    bool failKeeps = false;         // the failing set keeps every byte
    uint8_t* pixelFails = nullptr;  // takes 0xFF over the bytes of failing pixels (n bytes)
};

// n bytes (whole pixels) at out of such a row. A pixel fails where one of its bytes fails the
// test: it differs from the ground, or equals the ink's byte. scratch holds n + 4 bytes.
void MergeChecked(uint8_t* __restrict out, const uint8_t* __restrict colour,
                  const CheckedMerge& m, uint8_t* __restrict scratch, size_t n);

}  // namespace RenderDetail
