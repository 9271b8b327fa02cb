#include "view/design_view/widen_triples.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PAVELOR_WIDEN_SSSE3 1
#endif

void WidenTriplesPlain(const uint8_t* rgb, uint32_t* out, int width) {
    for (int x = 0; x < width; ++x, rgb += 3)
        out[x] = 0xff000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

#ifdef PAVELOR_WIDEN_SSSE3
namespace {

// Four triples in the low 12 bytes of triples as four words at to (16-byte aligned): shuffled
// into blue, green, red and a zero byte, which the or makes the opaque alpha. The words go
// past the cache: a surface of a screen is written whole and read by others after the paint,
// so that fetching its lines before writing them would only double the memory traffic.
__attribute__((target("ssse3"))) inline void PutFour(uint32_t* to, __m128i triples) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_shuffle_epi8(triples, order), opaque));
}

// Sixteen pixels a step from the first 16-byte boundary of out: three 16-byte loads hold 48
// bytes of triples, realigned into four groups of four. The pixels before the boundary and
// after the last step go one by one.
__attribute__((target("ssse3"))) void WidenTriplesSsse3(const uint8_t* rgb, uint32_t* out,
                                                         int width) {
    const int head = std::min(width, int((16 - reinterpret_cast<uintptr_t>(out) % 16) % 16 / 4));
    WidenTriplesPlain(rgb, out, head);
    int x = head;
    rgb += size_t(head) * 3;
    for (; x + 16 <= width; x += 16, rgb += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 32));
        PutFour(out + x, a);
        PutFour(out + x + 4, _mm_alignr_epi8(b, a, 12));
        PutFour(out + x + 8, _mm_alignr_epi8(c, b, 8));
        PutFour(out + x + 12, _mm_srli_si128(c, 4));
    }
    // The streamed words are in memory before anyone reads the surface.
    _mm_sfence();
    WidenTriplesPlain(rgb, out + x, width - x);
}

using WidenFunction = void (*)(const uint8_t*, uint32_t*, int);

WidenFunction ChosenWidening() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") ? WidenTriplesSsse3 : WidenTriplesPlain;
}

}  // namespace
#endif

void WidenTriples(const uint8_t* rgb, uint32_t* out, int width) {
#ifdef PAVELOR_WIDEN_SSSE3
    static const WidenFunction widen = ChosenWidening();
    widen(rgb, out, width);
#else
    WidenTriplesPlain(rgb, out, width);
#endif
}
