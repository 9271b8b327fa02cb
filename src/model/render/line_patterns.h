// Line patterns: one row of a template repeated along a whole output row, so that the whole
// tiles of a row (most of them) are written by one byte loop over the row: the fixed bytes, the
// bytes of each tile's colour from the row's colour line where the pattern's mask is set, and
// the old bytes where it keeps them. The loops run in the widest vectors of the processor, a
// row at a time instead of a tile at a time.
#pragma once

#include <cstddef>
#include <cstdint>

// The byte loops take the widest vectors of the processor they run on.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PAVELOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PAVELOR_VECTOR_CLONES
#endif

namespace RenderDetail {

// n bytes of a line pattern at out: the fixed bytes, the colour line's where the mask is set.
void MergePattern(uint8_t* __restrict out, const uint8_t* __restrict colour,
                  const uint8_t* __restrict fixed, const uint8_t* __restrict mask, size_t n);
// n bytes of a cached row at out, but for the bytes of special tiles, which keep what is there.
void KeepSpecials(uint8_t* __restrict out, const uint8_t* __restrict line,
                  const uint8_t* __restrict specials, size_t n);
// MergePattern that keeps the bytes of out where keep is set, and those of special tiles.
void MergePatternKeeping(uint8_t* __restrict out, const uint8_t* __restrict colour,
                         const uint8_t* __restrict fixed, const uint8_t* __restrict mask,
                         const uint8_t* __restrict keep, const uint8_t* __restrict specials,
                         size_t n);

}  // namespace RenderDetail
