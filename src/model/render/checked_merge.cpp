/*
 * Merges a checked line pattern into an output row in two byte-wise passes. The first pass tests
 * each pixel against testA, and testB when given, and marks the result at the pixel's first byte
 * in scratch. The second pass spreads that mark over the pixel's three bytes and copies it to
 * pixelFails. It then picks, byte by byte, between the holding and failing byte sets, and
 * special-tile bytes keep their old value.
 */
#include "model/render/checked_merge.h"

namespace RenderDetail {

PAVELOR_VECTOR_CLONES void MergeChecked(uint8_t* __restrict out, const uint8_t* __restrict colour,
                                        const CheckedMerge& m, uint8_t* __restrict scratch,
                                        size_t n) {
    // Below three bytes there is no whole pixel, so neither out nor pixelFails is written.
    if (n < 3) return;
    // 0xFF at the first byte of each pixel that fails, 0 elsewhere, after two zero bytes.
    uint8_t* __restrict firstFails = scratch + 2;
    scratch[0] = scratch[1] = 0;
    // The test loops stop at i = n - 3, so these two entries are zeroed to keep the spread below
    // reading set bytes.
    firstFails[n - 2] = firstFails[n - 1] = 0;
    const uint8_t* __restrict p0 = m.phase[0];
    const uint8_t* __restrict a = m.testA;
    if (m.testB) {
        const uint8_t* __restrict b = m.testB;
        auto equal = [](uint8_t x, uint8_t y) { return uint8_t(x == y ? 0xFF : 0); };
        for (size_t i = 0; i + 2 < n; ++i) {
            const uint8_t fails =
                uint8_t(equal(out[i], a[i]) | equal(out[i], b[i]) | equal(out[i + 1], a[i + 1]) |
                        equal(out[i + 1], b[i + 1]) | equal(out[i + 2], a[i + 2]) |
                        equal(out[i + 2], b[i + 2]));
            // Masking by phase[0] leaves a mark only at a pixel's first byte; for a pixel at bytes
            // 3..5, only firstFails[3] can be 0xFF.
            firstFails[i] = uint8_t(p0[i] & fails);
        }
    } else {
        for (size_t i = 0; i + 2 < n; ++i) {
            const uint8_t differs =
                uint8_t((out[i] ^ a[i]) | (out[i + 1] ^ a[i + 1]) | (out[i + 2] ^ a[i + 2]));
            firstFails[i] = uint8_t(p0[i] & (differs != 0 ? 0xFF : 0));
        }
    }
    const uint8_t* __restrict f = scratch;  // f[i + 2] is byte i's
    const uint8_t* __restrict fh = m.bytes[0];
    const uint8_t* __restrict mh = m.bytes[1];
    const uint8_t* __restrict kh = m.bytes[2];
    const uint8_t* __restrict sp = m.specials;
    uint8_t* __restrict pixelFails = m.pixelFails;
    if (m.failKeeps) {
        // Where the condition fails, every pixel keeps what is there.
        for (size_t i = 0; i < n; ++i) {
            // The OR covers firstFails[i - 2..i], so each of a pixel's three bytes picks up the
            // mark at its start; bytes 0 and 1 read the two leading zeros.
            const uint8_t fails = uint8_t(f[i] | f[i + 1] | f[i + 2]);
            pixelFails[i] = fails;
            const uint8_t kept = uint8_t(fails | kh[i] | sp[i]);
            const uint8_t drawn = uint8_t(fh[i] | (colour[i] & mh[i]));
            out[i] = uint8_t((out[i] & kept) | (drawn & ~kept));
        }
        return;
    }
    const uint8_t* __restrict ff = m.bytes[3];
    const uint8_t* __restrict mf = m.bytes[4];
    const uint8_t* __restrict kf = m.bytes[5];
    for (size_t i = 0; i < n; ++i) {
        const uint8_t fails = uint8_t(f[i] | f[i + 1] | f[i + 2]);
        pixelFails[i] = fails;
        const uint8_t old = out[i];
        const uint8_t holds = uint8_t((old & kh[i]) | fh[i] | (colour[i] & mh[i]));
        const uint8_t fail = uint8_t((old & kf[i]) | ff[i] | (colour[i] & mf[i]));
        // Failing pixels take the failing set, others the holding set; special bytes then keep the
        // old value.
        const uint8_t drawn = uint8_t((fail & fails) | (holds & ~fails));
        out[i] = uint8_t((old & sp[i]) | (drawn & ~sp[i]));
    }
}

}  // namespace RenderDetail
