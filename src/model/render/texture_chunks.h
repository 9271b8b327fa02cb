// The texture painter of runs of textured tiles: a stamp's words spread out to one byte each
// (its fixed bytes, and the masks of its pieces' and of its kept bytes), then each tile's row
// written as 16-byte chunks of those and of its textures' rows, half the stores of 8-byte
// words. The last chunk of a tile overlaps the one before it, so that no chunk reaches into the
// next tile; rows of fewer than 16 bytes take the words.
#pragma once

#include "model/render/stamps.h"
#include "model/render/texture_span.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace RenderDetail {

using Chunk = uint64_t __attribute__((vector_size(16)));

inline Chunk LoadChunk(const uint8_t* p) {
    Chunk v;
    std::memcpy(&v, p, 16);
    return v;
}

inline void StoreChunk(uint8_t* p, Chunk v) {
    std::memcpy(p, &v, 16);
}

constexpr size_t kChunkBytes = 16;
// The most chunks of a tile row of a stamp.
constexpr int kMaxChunks = int((3 * kStampLimit + kChunkBytes - 1) / kChunkBytes);

// Tile rows of up to this many bytes (tiles of 10 pixels) ask for no texture row ahead: the
// images of such tiles are read fast enough without, those of larger ones are not.
constexpr size_t kUnfetchedBytes = 30;

// A stamp's words as the bytes of one tile row, 3s of each.
struct StampBytes {
    static constexpr size_t kBytes = 3 * kStampLimit;
    alignas(16) uint8_t fixed[kBytes];
    alignas(16) uint8_t keep[kBytes];
    alignas(16) uint8_t piece[4][kBytes];
};

// The fixed bytes and the masks of the first kPieces pieces and, with kKeeps, of the kept
// bytes. The words cover the row's bytes once or twice (the last word overlaps the one before
// it); where two cover a byte, they say the same of it.
template <int kPieces, bool kKeeps>
inline void SpreadStamp(const StampWord* words, uint32_t count, StampBytes& bytes) {
    for (uint32_t i = 0; i < count; ++i) {
        const StampWord& w = words[i];
        std::memcpy(bytes.fixed + w.offset, &w.fixed, 8);
        if constexpr (kKeeps) std::memcpy(bytes.keep + w.offset, &w.keep, 8);
        for (int k = 0; k < kPieces; ++k) std::memcpy(bytes.piece[k] + w.offset, &w.piece[k], 8);
    }
}

// n tiles side by side from p on, `tileBytes` (16 * (kChunks - 1) + 1 to 16 * kChunks, at least
// 16) each: row `row` of each one's textures through the stamp's `count` words. The same row of
// each texture `ahead` rows on is asked for now, for a later output row. With kKeeps the kept
// bytes are read before any chunk is written.
template <int kPieces, bool kKeeps, int kChunks>
[[gnu::flatten]] void TextureChunkRun(const StampWord* words, uint32_t count,
                                      const TextureSpan* span, int n, size_t row, size_t ahead,
                                      size_t tileBytes, uint8_t* __restrict p) {
    StampBytes bytes;
    SpreadStamp<kPieces, kKeeps>(words, count, bytes);
    size_t offset[kChunks];
    Chunk fixed[kChunks], keep[kChunks], piece[kPieces][kChunks];
    for (int c = 0; c < kChunks; ++c) {
        offset[c] = c + 1 < kChunks ? kChunkBytes * size_t(c) : tileBytes - kChunkBytes;
        fixed[c] = LoadChunk(bytes.fixed + offset[c]);
        if constexpr (kKeeps) keep[c] = LoadChunk(bytes.keep + offset[c]);
        for (int k = 0; k < kPieces; ++k) piece[k][c] = LoadChunk(bytes.piece[k] + offset[c]);
    }
    for (int i = 0; i < n; ++i, ++span, p += tileBytes) {
        const uint8_t* rows[kPieces];
        for (int k = 0; k < kPieces; ++k) {
            rows[k] = span->base[k] + size_t(span->stride[k]) * row;
            // Every cache line the row touches (96 bytes at most), not only its first.
            if (tileBytes <= kUnfetchedBytes) continue;
            const uint8_t* next = span->base[k] + size_t(span->stride[k]) * ahead;
            __builtin_prefetch(next);
            if (tileBytes > 64) __builtin_prefetch(next + 64);
            __builtin_prefetch(next + tileBytes - 1);
        }
        Chunk old[kChunks];
        if constexpr (kKeeps)
            for (int c = 0; c < kChunks; ++c) old[c] = LoadChunk(p + offset[c]);
        for (int c = 0; c < kChunks; ++c) {
            Chunk v = fixed[c];
            for (int k = 0; k < kPieces; ++k) v |= LoadChunk(rows[k] + offset[c]) & piece[k][c];
            if constexpr (kKeeps) v |= old[c] & keep[c];
            StoreChunk(p + offset[c], v);
        }
    }
}

using TextureChunkRunFunction = void (*)(const StampWord*, uint32_t, const TextureSpan*, int,
                                         size_t, size_t, size_t, uint8_t*);

template <int kPieces, bool kKeeps>
TextureChunkRunFunction ChunkRunFor(size_t tileBytes) {
    switch ((tileBytes + kChunkBytes - 1) / kChunkBytes) {
        case 1:
        case 2:
            return TextureChunkRun<kPieces, kKeeps, 2>;
        case 3:
            return TextureChunkRun<kPieces, kKeeps, 3>;
        case 4:
            return TextureChunkRun<kPieces, kKeeps, 4>;
        case 5:
            return TextureChunkRun<kPieces, kKeeps, 5>;
        default:
            return TextureChunkRun<kPieces, kKeeps, kMaxChunks>;
    }
}

// f.template operator()<kPieces, kKeeps>() for the pieces a stamp of `pieces` pieces reads
// (1, 2 or 4) and whether it keeps bytes: the loop of a stamp chosen once for a run of tiles.
template <class F>
auto ForStampKind(int pieces, bool keeps, F&& f) {
    auto of = [&]<bool kKeeps>() {
        switch (pieces) {
            case 0:
            case 1:
                return f.template operator()<1, kKeeps>();
            case 2:
                return f.template operator()<2, kKeeps>();
            default:
                return f.template operator()<4, kKeeps>();
        }
    };
    return keeps ? of.template operator()<true>() : of.template operator()<false>();
}

}  // namespace RenderDetail
