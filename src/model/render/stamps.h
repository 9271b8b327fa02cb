// Stamps: a template row of a tile written as 8-byte words instead of pixel by pixel. Each word
// is the OR of its fixed bytes (joint, background, outside), the bytes of each piece's colour
// taken from a ready colour word, and, where the row keeps what is there, the old bytes under a
// mask. A tile of s pixels costs about 3s/8 stores instead of s, with no branch per pixel.
#pragma once

#include <cstdint>
#include <cstring>

namespace RenderDetail {

// A template row drawn as 8-byte words: eight output bytes from byte `offset` of the tile on,
// made of the bytes that keep what is there, the fixed slots' colours, and the bytes of each
// piece's colour. The last word of a row whose bytes are no multiple of 8 overlaps the word
// before it, so no word reaches into the next tile.
struct StampWord {
    uint64_t keep = 0;
    uint64_t fixed = 0;
    uint64_t piece[4] = {0, 0, 0, 0};
    uint32_t offset = 0;
    uint32_t phase = 0;  // offset % 3: the colour word of a piece that lines up with it
};
struct Stamp {
    uint32_t first = 0;  // in stampWords_
    uint32_t count = 0;
    bool built = false;
    bool usable = false;     // every pixel is decided without reading the output
    bool keeps = false;      // some bytes keep what is there
    uint8_t test = 0;        // a Scales1 test chooses between two sets of words (kNoTest: one)
    uint8_t pieces = 0;      // the pieces that appear are among the first `pieces`
    bool failKeeps = false;  // with a test: every pixel whose words differ keeps where it fails
};
// The tests of the Scales1 condition over a pixel drawn by the row above: in the upper half of a
// tile it holds where the pixel is the ground, in the lower half where it shares no channel with
// an ink.
constexpr uint8_t kNoTest = 0;
constexpr uint8_t kGroundTest = 1;
constexpr uint8_t kInkTest = 2;

// The words of a keeping stamp are read before any is written; longer rows take the runs.
constexpr uint32_t kMaxStampWords = 64;
// Larger tiles draw their rows by runs, which are as fast there.
constexpr int kStampLimit = 32;

// Where a stamp takes the bytes of its pieces from: a colour word of each piece, chosen by the
// word's phase (a piece of one colour).
struct ColourWordSource {
    const uint64_t* const* words;
    uint64_t operator()(int k, const StampWord& w) const { return words[k][w.phase]; }
};
// Or a row of each piece's own pixels, 3s bytes from the tile's first byte (a texture row).
struct PixelRowSource {
    const uint8_t* const* rows;
    uint64_t operator()(int k, const StampWord& w) const {
        uint64_t v;
        std::memcpy(&v, rows[k] + w.offset, 8);
        return v;
    }
};

// The words of a stamp at p in the bytes of its first kPieces pieces; with kKeeps the kept
// bytes are read before any word is written, since the last word overlaps the one before.
template <int kPieces, bool kKeeps, uint32_t kCount = 0, class Source>
inline void StampWords(const StampWord* word, uint32_t count, Source source,
                       uint8_t* __restrict p) {
    if constexpr (kCount != 0) count = kCount;  // known: the loops unroll
    uint64_t old[kMaxStampWords];
    if constexpr (kKeeps)
        for (uint32_t i = 0; i < count; ++i) std::memcpy(&old[i], p + word[i].offset, 8);
    for (uint32_t i = 0; i < count; ++i) {
        const StampWord& w = word[i];
        uint64_t v = w.fixed;
        for (int k = 0; k < kPieces; ++k) v |= source(k, w) & w.piece[k];
        if constexpr (kKeeps) v |= old[i] & w.keep;
        std::memcpy(p + w.offset, &v, 8);
    }
}

// StampWords with the word count of the most common tile sizes known, inline in every loop
// that stamps: a call per tile would cost about as much as the stamp.
template <int kPieces, bool kKeeps, class Source>
[[gnu::always_inline]] inline void StampWordsOf(const StampWord* word, uint32_t count,
                                                Source source, uint8_t* __restrict p) {
    switch (count) {
        case 2:
            return StampWords<kPieces, kKeeps, 2>(word, count, source, p);
        case 4:
            return StampWords<kPieces, kKeeps, 4>(word, count, source, p);
        default:
            return StampWords<kPieces, kKeeps>(word, count, source, p);
    }
}

// StampWordsOf for a stamp of `pieces` pieces that keeps bytes or not.
template <class Source>
[[gnu::always_inline]] inline void StampWordsFor(const StampWord* word, uint32_t count, int pieces,
                                                 bool keeps, Source source, uint8_t* __restrict p) {
    if (keeps) {
        switch (pieces) {
            case 0:
            case 1:
                return StampWordsOf<1, true>(word, count, source, p);
            case 2:
                return StampWordsOf<2, true>(word, count, source, p);
            default:
                return StampWordsOf<4, true>(word, count, source, p);
        }
    }
    switch (pieces) {
        case 0:
        case 1:
            return StampWordsOf<1, false>(word, count, source, p);
        case 2:
            return StampWordsOf<2, false>(word, count, source, p);
        default:
            return StampWordsOf<4, false>(word, count, source, p);
    }
}

// A checked stamp whose failing pixels all keep what is there: the bytes kept are those the
// holding words keep and, of the failing pixels (fails: 0xFF per byte), those the failing words
// keep.
template <int kPieces, uint32_t kCount = 0>
inline void CheckedStampWords(const StampWord* holding, const StampWord* failing, uint32_t count,
                              const uint64_t* const words[4], const uint8_t* fails,
                              uint8_t* __restrict p) {
    if constexpr (kCount != 0) count = kCount;  // known: the loops unroll
    uint64_t old[kMaxStampWords];
    for (uint32_t i = 0; i < count; ++i) std::memcpy(&old[i], p + holding[i].offset, 8);
    for (uint32_t i = 0; i < count; ++i) {
        const StampWord& w = holding[i];
        uint64_t failed;
        std::memcpy(&failed, fails + w.offset, 8);
        const uint64_t kept = w.keep | (failed & failing[i].keep);
        uint64_t v = w.fixed;
        for (int k = 0; k < kPieces; ++k) v |= words[k][w.phase] & w.piece[k];
        v = (old[i] & kept) | (v & ~kept);
        std::memcpy(p + w.offset, &v, 8);
    }
}

// CheckedStampWords with the word count of the most common tile sizes known.
template <int kPieces>
inline void CheckedStampWordsOf(const StampWord* holding, const StampWord* failing, uint32_t count,
                                const uint64_t* const words[4], const uint8_t* fails,
                                uint8_t* __restrict p) {
    switch (count) {
        case 2:
            return CheckedStampWords<kPieces, 2>(holding, failing, count, words, fails, p);
        case 4:
            return CheckedStampWords<kPieces, 4>(holding, failing, count, words, fails, p);
        default:
            return CheckedStampWords<kPieces>(holding, failing, count, words, fails, p);
    }
}

}  // namespace RenderDetail
