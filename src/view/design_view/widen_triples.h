// Rows of RGB triples (red first) widened into opaque 32-bit pixels 0xffRRGGBB, the words a
// 32-bit QImage holds: the inner loop of the screen copy.
#pragma once

#include <cstdint>

// Widens width triples from rgb into out; reads exactly width * 3 bytes and writes width
// words. Uses the processor's byte shuffles where it has them, and stores that pass the cache:
// the words are in memory when it returns, not in the cache.
void WidenTriples(const uint8_t* rgb, uint32_t* out, int width);

// The same a pixel at a time: what the vector path must equal.
void WidenTriplesPlain(const uint8_t* rgb, uint32_t* out, int width);
