#include "model/tile_moves.h"

#include "model/numeric.h"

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

TileRecord ReadBlock(const Block& b) {
    return TileRecord{b.r0[0],
                      b.r0[1],
                      {b.r0[2], b.r0[3], b.r1[0], b.r1[1]},
                      {b.r1[2], b.r1[3], b.r2[0], b.r2[1]}};
}

void WriteBlock(const Block& b, const TileRecord& t) {
    b.r0[0] = t.absent;
    b.r0[1] = t.division;
    b.r0[2] = t.colour[0];
    b.r0[3] = t.colour[1];
    b.r1[0] = t.colour[2];
    b.r1[1] = t.colour[3];
    b.r1[2] = t.texture[0];
    b.r1[3] = t.texture[1];
    b.r2[0] = t.texture[2];
    b.r2[1] = t.texture[3];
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
    {0, {0, 1, 2, 3}, {}},                                             // Whole
    {kFalling, {1, 0, 2, 3}, {{1, 4}, {2, 3}}},                        // HalvesRising
    {kRising, {1, 0, 2, 3}, {{1, 4}, {2, 3}}},                         // HalvesFalling
    {3, {0, 1, 2, 3}, {}},                                             // HalvesHorizontal
    {4, {1, 0, 2, 3}, {{1, 2}}},                                       // HalvesVertical
    {5, {2, 3, 0, 1}, {{1, 2}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}},    // Quarters
    {6, {3, 1, 2, 0}, {{1, 4}, {2, 3}, {5, 8}, {9, 12}}},              // Triangles
};

constexpr MirrorRule kTopToBottom[kTileDivisionCount] = {
    {0, {0, 1, 2, 3}, {}},                                             // Whole
    {kFalling, {0, 1, 2, 3}, {{1, 3}, {2, 4}}},                        // HalvesRising
    {kRising, {0, 1, 2, 3}, {{1, 3}, {2, 4}}},                         // HalvesFalling
    {3, {1, 0, 2, 3}, {{3, 4}}},                                       // HalvesHorizontal
    {4, {0, 1, 2, 3}, {}},                                             // HalvesVertical
    {5, {1, 0, 3, 2}, {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}},    // Quarters
    {6, {0, 2, 1, 3}, {{1, 3}, {2, 4}, {6, 7}, {10, 11}}},             // Triangles
};

// The rules of one mode with the absent codes as a full table, for the per-tile loops.
struct MirrorTable {
    uint8_t division[kTileDivisionCount];
    uint8_t from[kTileDivisionCount][4];
    uint8_t absent[kTileDivisionCount][256];
};

constexpr MirrorTable MakeTable(const MirrorRule (&rules)[kTileDivisionCount]) {
    MirrorTable t{};
    for (int d = 0; d < kTileDivisionCount; ++d) {
        t.division[d] = rules[d].division;
        for (int p = 0; p < 4; ++p) t.from[d][p] = rules[d].from[p];
        for (int code = 0; code < 256; ++code) t.absent[d][code] = uint8_t(code);
        for (const auto& swap : rules[d].swaps) {
            if (swap[0] == swap[1]) continue;  // unused entries are {0, 0}
            t.absent[d][swap[0]] = swap[1];
            t.absent[d][swap[1]] = swap[0];
        }
    }
    return t;
}

constexpr MirrorTable kMirrorTables[2] = {MakeTable(kLeftToRight), MakeTable(kTopToBottom)};

inline void Mirror(TileRecord& t, const MirrorTable& table) {
    const int d = t.division;
    if (d >= kTileDivisionCount) return;
    const uint8_t c[4] = {t.colour[0], t.colour[1], t.colour[2], t.colour[3]};
    for (int p = 0; p < 4; ++p) t.colour[p] = c[table.from[d][p]];
    t.absent = table.absent[d][t.absent];
    t.division = table.division[d];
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
        Mirror(t, kMirrorTables[int(mode) - 1]);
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
    auto targetColumn = [&](int i) { return acrossMirrored ? targetRight - 1 - i : targetLeft + i; };
    auto targetRow = [&](int j) { return downMirrored ? targetBottom - 1 - j : targetTop + j; };
    const int i0 = int(across.first), i1 = int(across.last);
    const int j0 = int(down.first), j1 = int(down.last);
    const MirrorTable* table = mode == TileMirror::None ? nullptr : &kMirrorTables[int(mode) - 1];

    if (SharesCells(source, target)) {
        // One buffer: tile by tile in column order, each copy seeing the ones before it.
        TileRecord t;
        for (int i = i0; i < i1; ++i) {
            for (int j = j0; j < j1; ++j) {
                t = ReadBlock(BlockOf(source.data, source.width, left + i, top + j));
                if (table) Mirror(t, *table);
                WriteBlock(BlockOf(target.data, target.width, targetColumn(i), targetRow(j)), t);
            }
        }
        return true;
    }

    // Separate buffers: the order of the copies cannot matter, so walk row by row.
    for (int j = j0; j < j1; ++j) {
        const Block from = BlockOf(source.data, source.width, left + i0, top + j);
        if (!table) {
            const Block to = BlockOf(target.data, target.width, targetLeft + i0, targetRow(j));
            const size_t bytes = size_t(4) * size_t(i1 - i0);
            std::memcpy(to.r0, from.r0, bytes);
            std::memcpy(to.r1, from.r1, bytes);
            for (size_t k = 0; k < bytes; k += 4) std::memcpy(to.r2 + k, from.r2 + k, 2);
            continue;
        }
        for (int i = i0; i < i1; ++i) {
            const size_t step = size_t(4) * size_t(i - i0);
            TileRecord t = ReadBlock({from.r0 + step, from.r1 + step, from.r2 + step});
            Mirror(t, *table);
            WriteBlock(BlockOf(target.data, target.width, targetColumn(i), targetRow(j)), t);
        }
    }
    return true;
}
