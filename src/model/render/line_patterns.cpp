#include "model/render/line_patterns.h"

namespace RenderDetail {

// n bytes of a line pattern at out: the fixed bytes, the colour line's where the mask is set.
PAVELOR_VECTOR_CLONES void MergePattern(uint8_t* __restrict out, const uint8_t* __restrict colour,
                                        const uint8_t* __restrict fixed,
                                        const uint8_t* __restrict mask, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(fixed[i] | (colour[i] & mask[i]));
}

// n bytes of a cached row at out, but for the bytes of special tiles, which keep what is there.
PAVELOR_VECTOR_CLONES void KeepSpecials(uint8_t* __restrict out, const uint8_t* __restrict line,
                                        const uint8_t* __restrict specials, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t((out[i] & specials[i]) | (line[i] & ~specials[i]));
}

// MergePattern that keeps the bytes of out where keep is set, and those of special tiles.
PAVELOR_VECTOR_CLONES void MergePatternKeeping(uint8_t* __restrict out,
                                               const uint8_t* __restrict colour,
                                               const uint8_t* __restrict fixed,
                                               const uint8_t* __restrict mask,
                                               const uint8_t* __restrict keep,
                                               const uint8_t* __restrict specials, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kept = uint8_t(keep[i] | specials[i]);
        const uint8_t drawn = uint8_t((fixed[i] | (colour[i] & mask[i])) & ~specials[i]);
        out[i] = uint8_t((out[i] & kept) | drawn);
    }
}

}  // namespace RenderDetail
