#include "model/regions/tile_moves.h"

#include "model/raster/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A mode-0 raster whose cells the shifts and copies may address: data, a positive size and a
// cell count that matches it.
bool HasCells(const CTileRaster& raster) {
    return raster.data && raster.mode == 0 && raster.width > 0 && raster.height > 0 &&
           int64_t(raster.width) * raster.height == raster.count;
}

bool SharesCells(const CTileRaster& a, const CTileRaster& b) {
    const uint8_t* aEnd = a.data + a.count;
    const uint8_t* bEnd = b.data + b.count;
    return a.data < bEnd && b.data < aEnd;
}

// The cells of one tile's record: block rows 0 and 1 whole, the first two cells of row 2.
struct Block {
    uint8_t* r0;
    uint8_t* r1;
    uint8_t* r2;
};

Block BlockOf(uint8_t* data, int width, int column, int row) {
    uint8_t* r0 = data + size_t(4 * row) * size_t(width) + size_t(4 * column);
    return {r0, r0 + width, r0 + 2 * size_t(width)};
}

// ---- Mirror rules ----

// How one division is turned over: its new division, the old piece whose colour each new piece
// takes, and the absent codes exchanged.
struct MirrorRule {
    uint8_t division;
    uint8_t from[4];
    uint8_t swaps[5][2];
};

constexpr uint8_t kRising = uint8_t(TileDivision::HalvesRising);
constexpr uint8_t kFalling = uint8_t(TileDivision::HalvesFalling);

// For the diagonal halves the four codes 1..4 are exchanged whole: the two that keep one half
// move to the codes that keep the same half in its new place, and the two that show neither
// half move to the two that show neither in the new division, so no hidden half comes back.
constexpr MirrorRule kLeftToRight[kTileDivisionCount] = {
    {0, {0, 1, 2, 3}, {}},                                           // Whole
    {kFalling, {1, 0, 2, 3}, {{1, 4}, {2, 3}}},                      // HalvesRising
    {kRising, {1, 0, 2, 3}, {{1, 4}, {2, 3}}},                       // HalvesFalling
    {3, {0, 1, 2, 3}, {}},                                           // HalvesHorizontal
    {4, {1, 0, 2, 3}, {{1, 2}}},                                     // HalvesVertical
    {5, {2, 3, 0, 1}, {{1, 2}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}},  // Quarters
    {6, {3, 1, 2, 0}, {{1, 4}, {2, 3}, {5, 8}, {9, 12}}},            // Triangles
};

constexpr MirrorRule kTopToBottom[kTileDivisionCount] = {
    {0, {0, 1, 2, 3}, {}},                                           // Whole
    {kFalling, {0, 1, 2, 3}, {{1, 3}, {2, 4}}},                      // HalvesRising
    {kRising, {0, 1, 2, 3}, {{1, 3}, {2, 4}}},                       // HalvesFalling
    {3, {1, 0, 2, 3}, {{3, 4}}},                                     // HalvesHorizontal
    {4, {0, 1, 2, 3}, {}},                                           // HalvesVertical
    {5, {1, 0, 3, 2}, {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}},  // Quarters
    {6, {0, 2, 1, 3}, {{1, 3}, {2, 4}, {6, 7}, {10, 11}}},           // Triangles
};

// The rules of one mode as tables for the per-tile loops. `turns` says, for every division
// byte, whether the mode changes a record of it: false for the divisions it leaves as they are
// and for unknown divisions.
struct MirrorTable {
    bool turns[256];
    uint8_t division[kTileDivisionCount];
    uint8_t from[kTileDivisionCount][4];
    uint8_t absent[kTileDivisionCount][256];
};

constexpr MirrorTable MakeTable(const MirrorRule (&rules)[kTileDivisionCount]) {
    MirrorTable t{};
    for (int d = 0; d < kTileDivisionCount; ++d) {
        const MirrorRule& rule = rules[d];
        t.division[d] = rule.division;
        t.turns[d] = rule.division != d;
        for (int p = 0; p < 4; ++p) {
            t.from[d][p] = rule.from[p];
            t.turns[d] = t.turns[d] || rule.from[p] != p;
        }
        for (int code = 0; code < 256; ++code) t.absent[d][code] = uint8_t(code);
        for (const auto& swap : rule.swaps) {
            if (swap[0] == swap[1]) continue;  // unused entries are {0, 0}
            t.absent[d][swap[0]] = swap[1];
            t.absent[d][swap[1]] = swap[0];
            t.turns[d] = true;
        }
    }
    return t;
}

constexpr MirrorTable kMirrorTables[2] = {MakeTable(kLeftToRight), MakeTable(kTopToBottom)};

// Remaps, in place, the fields of one record that a mirror changes.
inline void Mirror(uint8_t& absent, uint8_t& division, uint8_t& c0, uint8_t& c1, uint8_t& c2,
                   uint8_t& c3, const MirrorTable& table) {
    const int d = division;
    if (!table.turns[d]) return;
    const uint32_t c = uint32_t(c0) | uint32_t(c1) << 8 | uint32_t(c2) << 16 | uint32_t(c3) << 24;
    const uint8_t* from = table.from[d];
    c0 = uint8_t(c >> (8 * from[0]));
    c1 = uint8_t(c >> (8 * from[1]));
    c2 = uint8_t(c >> (8 * from[2]));
    c3 = uint8_t(c >> (8 * from[3]));
    absent = table.absent[d][absent];
    division = table.division[d];
}

// Copies the record of one tile between blocks, remapped when a table is given. The whole
// record is read before anything is written, so source and target may be the same tile.
inline void CopyRecord(const Block& from, const Block& to, const MirrorTable* table) {
    uint8_t r0[4], r1[4], r2[2];
    std::memcpy(r0, from.r0, 4);
    std::memcpy(r1, from.r1, 4);
    std::memcpy(r2, from.r2, 2);
    if (table) Mirror(r0[0], r0[1], r0[2], r0[3], r1[0], r1[1], *table);
    std::memcpy(to.r0, r0, 4);
    std::memcpy(to.r1, r1, 4);
    std::memcpy(to.r2, r2, 2);
}

// ---- Block copy ----

// The offsets i in [first, last) that stay inside both rasters.
struct Span {
    int64_t first;
    int64_t last;
    bool Empty() const { return first >= last; }
};

void Clip(Span& span, int64_t lowest, int64_t end) {
    span.first = std::max(span.first, lowest);
    span.last = std::min(span.last, end);
}

// The offsets of source position start + i inside 0..sourceTiles - 1 whose target position,
// targetStart + i (straight) or targetEnd - 1 - i (mirrored), lies inside 0..targetTiles - 1.
Span Offsets(int start, int end, int sourceTiles, int targetStart, int targetEnd, int targetTiles,
             bool mirrored) {
    Span span{0, int64_t(end) - start};
    Clip(span, -int64_t(start), int64_t(sourceTiles) - start);
    if (mirrored)
        Clip(span, int64_t(targetEnd) - targetTiles, int64_t(targetEnd));
    else
        Clip(span, -int64_t(targetStart), int64_t(targetTiles) - targetStart);
    return span;
}

}  // namespace

void DropLeadingRows(CTileRaster& raster, int n) {
    if (!HasCells(raster) || n <= 0) return;
    const size_t w = size_t(raster.width);
    const size_t h = size_t(raster.height);
    const size_t k = std::min(size_t(n), h);
    std::memmove(raster.data, raster.data + k * w, (h - k) * w);
    std::memset(raster.data + (h - k) * w, 0, k * w);
}

void InsertLeadingRows(CTileRaster& raster, int n) {
    if (!HasCells(raster) || n <= 0) return;
    const size_t w = size_t(raster.width);
    const size_t h = size_t(raster.height);
    const size_t k = std::min(size_t(n), h);
    std::memmove(raster.data + k * w, raster.data, (h - k) * w);
    std::memset(raster.data, 0, k * w);
}

void DropLeadingColumns(CTileRaster& raster, int n) {
    if (!HasCells(raster) || n <= 0) return;
    const size_t w = size_t(raster.width);
    const size_t k = std::min(size_t(n), w);
    for (int y = 0; y < raster.height; ++y) {
        uint8_t* row = raster.data + size_t(y) * w;
        std::memmove(row, row + k, w - k);
        std::memset(row + (w - k), 0, k);
    }
}

void InsertLeadingColumns(CTileRaster& raster, int n) {
    if (!HasCells(raster) || n <= 0) return;
    const size_t w = size_t(raster.width);
    const size_t k = std::min(size_t(n), w);
    for (int y = 0; y < raster.height; ++y) {
        uint8_t* row = raster.data + size_t(y) * w;
        std::memmove(row + k, row, w - k);
        std::memset(row, 0, k);
    }
}

bool ResampleFrom(CTileRaster& target, const CTileRaster& source, int columns, int rows,
                  double factor, int direction) {
    if (!std::isfinite(factor) || factor <= 0) return false;
    if (!HasCells(target) || !HasCells(source)) return false;
    const int sc = source.TileColumns();
    const int sr = source.TileRows();
    if (sc < 1 || sr < 1 || SharesCells(target, source)) return false;
    columns = std::min(columns, target.TileColumns());
    rows = std::min(rows, target.TileRows());
    if (columns <= 0 || rows <= 0) return true;

    // The source tile of a target position, rounded up with the tolerance of RoundToInt.
    auto sourceIndex = [&](int i, int last) {
        const double f = direction == 1 ? factor * i : i / factor;
        return std::min(RoundToInt(f + 0.5), last);
    };
    std::vector<int> sourceColumn(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) sourceColumn[size_t(i)] = 4 * sourceIndex(i, sc - 1) + 2;

    const size_t sw = size_t(source.width);
    const size_t tw = size_t(target.width);
    for (int j = 0; j < rows; ++j) {
        const uint8_t* from = source.data + size_t(4 * sourceIndex(j, sr - 1)) * sw;
        uint8_t* r0 = target.data + size_t(4 * j) * tw;
        uint8_t* r1 = r0 + tw;
        uint8_t* r2 = r1 + tw;
        for (int i = 0; i < columns; ++i, r0 += 4, r1 += 4, r2 += 4) {
            const uint8_t c = from[sourceColumn[size_t(i)]];
            const uint8_t row0[4] = {0, 0, c, c};
            const uint8_t row1[4] = {c, c, 0, 0};
            std::memcpy(r0, row0, 4);
            std::memcpy(r1, row1, 4);
            r2[0] = 0;
            r2[1] = 0;
        }
    }
    return true;
}

TileRecord MirrorTile(const TileRecord& tile, TileMirror mode) {
    TileRecord t = tile;
    if (mode == TileMirror::LeftToRight || mode == TileMirror::TopToBottom)
        Mirror(t.absent, t.division, t.colour[0], t.colour[1], t.colour[2], t.colour[3],
               kMirrorTables[int(mode) - 1]);
    return t;
}

bool BlitTiles(const CTileRaster& source, CTileRaster& target, int left, int top, int right,
               int bottom, int targetLeft, int targetTop, int targetRight, int targetBottom,
               TileMirror mode) {
    if (int(mode) < 0 || int(mode) > 2 || !HasCells(source) || !HasCells(target)) return false;
    const bool acrossMirrored = mode == TileMirror::LeftToRight;
    const bool downMirrored = mode == TileMirror::TopToBottom;
    const Span across = Offsets(left, right, source.TileColumns(), targetLeft, targetRight,
                                target.TileColumns(), acrossMirrored);
    const Span down = Offsets(top, bottom, source.TileRows(), targetTop, targetBottom,
                              target.TileRows(), downMirrored);
    if (across.Empty() || down.Empty()) return true;

    // Every offset below keeps both positions inside their rasters, so they fit an int.
    auto targetColumn = [&](int i) {
        return acrossMirrored ? targetRight - 1 - i : targetLeft + i;
    };
    auto targetRow = [&](int j) { return downMirrored ? targetBottom - 1 - j : targetTop + j; };
    const int i0 = int(across.first), i1 = int(across.last);
    const int j0 = int(down.first), j1 = int(down.last);
    const MirrorTable* table = mode == TileMirror::None ? nullptr : &kMirrorTables[int(mode) - 1];

    if (SharesCells(source, target)) {
        // One buffer: tile by tile in column order, each copy seeing the ones before it.
        for (int i = i0; i < i1; ++i) {
            for (int j = j0; j < j1; ++j) {
                CopyRecord(BlockOf(source.data, source.width, left + i, top + j),
                           BlockOf(target.data, target.width, targetColumn(i), targetRow(j)),
                           table);
            }
        }
        return true;
    }

    // Separate buffers: the order of the copies cannot matter, so walk row by row: copy the
    // span of records (reversed when mirrored left to right), then turn over the records whose
    // division the mirror changes.
    const size_t n = size_t(i1 - i0);
    for (int j = j0; j < j1; ++j) {
        const Block from = BlockOf(source.data, source.width, left + i0, top + j);
        const int leftmost = acrossMirrored ? targetColumn(i1 - 1) : targetColumn(i0);
        const Block to = BlockOf(target.data, target.width, leftmost, targetRow(j));
        if (!acrossMirrored) {
            std::memcpy(to.r0, from.r0, 4 * n);
            std::memcpy(to.r1, from.r1, 4 * n);
            for (size_t k = 0; k < 4 * n; k += 4) std::memcpy(to.r2 + k, from.r2 + k, 2);
        } else {
            for (size_t k = 0, m = 4 * (n - 1); k < 4 * n; k += 4, m -= 4) {
                std::memcpy(to.r0 + m, from.r0 + k, 4);
                std::memcpy(to.r1 + m, from.r1 + k, 4);
                std::memcpy(to.r2 + m, from.r2 + k, 2);
            }
        }
        if (!table) continue;
        for (size_t k = 0; k < 4 * n; k += 4) {
            uint8_t* r0 = to.r0 + k;
            uint8_t* r1 = to.r1 + k;
            Mirror(r0[0], r0[1], r0[2], r0[3], r1[0], r1[1], *table);
        }
    }
    return true;
}
