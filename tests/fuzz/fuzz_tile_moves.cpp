// The tile moves and the blend on designs of arbitrary tile bytes with arbitrary parameters.
// Header bytes (kHeader of them): columns and rows (1 + the byte modulo 12), a shift and its
// count, a resampling factor, direction and size, a block rectangle and target position, a copy
// mode, then the blend's first colour, steps, orientation, clicked cell, palette kind, chosen
// colours (two bytes of flags over tile colours 0..15) and one share per chosen colour and step;
// the rest fills the design cells.
#include "model/regions/blend.h"
#include "model/raster/numeric.h"
#include "model/regions/tile_moves.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr size_t kHeader = 26;

CTileRaster CopyOf(const CTileRaster& r) {
    CTileRaster copy;
    if (!copy.Create(0, r.width, r.height)) __builtin_trap();
    r.CopyCellsTo(copy);
    return copy;
}

bool SameCells(const CTileRaster& a, const CTileRaster& b) {
    return a.count == b.count && std::memcmp(a.data, b.data, size_t(a.count)) == 0;
}

double FactorOf(uint8_t b) {
    switch (b) {
        case 255:
            return std::numeric_limits<double>::quiet_NaN();
        case 254:
            return std::numeric_limits<double>::infinity();
        case 253:
            return 1e300;
        case 252:
            return 1e-300;
        default:
            return (int(b) - 16) / 8.0;  // -2 .. 29.6, 0 included
    }
}

void Shifts(const CTileRaster& design, const uint8_t* h) {
    const int n = int8_t(h[3]) * (h[2] & 0x80 ? 1000 : 1);
    void (*const ops[4])(CTileRaster&, int) = {DropLeadingRows, DropLeadingColumns,
                                               InsertLeadingRows, InsertLeadingColumns};
    CTileRaster shifted = CopyOf(design);
    ops[h[2] % 4](shifted, n);
    // Dropping rows and inserting as many gives every row back but the first n, now 0.
    CTileRaster rows = CopyOf(design);
    DropLeadingRows(rows, n);
    InsertLeadingRows(rows, n);
    const int64_t cleared = int64_t(std::max(n, 0)) * design.width;
    for (int64_t k = 0; k < design.count; ++k) {
        const uint8_t expected = k < cleared ? 0 : design.data[k];
        if (rows.data[k] != expected) __builtin_trap();
    }
}

void Resample(const CTileRaster& design, const uint8_t* h) {
    const double factor = FactorOf(h[4]);
    CTileRaster target;
    if (!target.Create(0, 4 * (1 + h[6] % 16), 4 * (1 + h[6] / 16))) return;
    target.FillBytes(0xAA);
    const int columns = int(h[6] % 20) - 2;
    const bool done = ResampleFrom(target, design, columns, columns + 3, factor, h[5] % 3);
    if (done != (std::isfinite(factor) && factor > 0)) __builtin_trap();
}

// The block rectangle of the header, in tiles, from -4 to 11.
int Coordinate(uint8_t b) {
    return int(b % 16) - 4;
}

void Blits(const CTileRaster& design, const uint8_t* h) {
    const int l = Coordinate(h[7]), t = Coordinate(h[8]), r = Coordinate(h[9]),
              b = Coordinate(h[10]);
    const int tl = Coordinate(h[11]), tt = Coordinate(h[12]);
    const TileMirror mode = TileMirror(h[13] % 4);  // 3 is refused
    const bool known = h[13] % 4 < 3;
    // Into a smaller raster and within one raster, anywhere.
    CTileRaster small;
    if (!small.Create(0, 4 * (1 + h[11] % 5), 4 * (1 + h[12] % 5))) return;
    small.FillBytes(0);
    if (BlitTiles(design, small, l, t, r, b, tl, tt, tl + r - l, tt + b - t, mode) != known)
        __builtin_trap();
    CTileRaster same = CopyOf(design);
    if (BlitTiles(same, same, l, t, r, b, tl, tt, tl + r - l, tt + b - t, mode) != known)
        __builtin_trap();
    if (!known) {
        if (!SameCells(same, design)) __builtin_trap();
        return;
    }

    // An inner block mirrored onto itself twice, through separate rasters, comes back.
    const int columns = design.TileColumns(), rows = design.TileRows();
    const int left = std::clamp(l, 0, columns), right = std::clamp(r, left, columns);
    const int top = std::clamp(t, 0, rows), bottom = std::clamp(b, top, rows);
    CTileRaster once = CopyOf(design);
    CTileRaster twice = CopyOf(design);
    BlitTiles(design, once, left, top, right, bottom, left, top, right, bottom, mode);
    BlitTiles(once, twice, left, top, right, bottom, left, top, right, bottom, mode);
    if (!SameCells(twice, design)) __builtin_trap();
}

void Blend(CTileRaster& design, const uint8_t* h) {
    const int columns = design.TileColumns(), rows = design.TileRows();
    PieceMap map;
    if (!map.Create(columns, rows)) return;
    ExpandToPieceMap(design, map, columns, rows);
    MarkRegion(map, h[17] % map.Width(), h[18] % map.Height());

    BlendSelection selected{};
    BlendPercentages percentages{};
    const unsigned flags = h[20] | unsigned(h[21]) << 8;
    int chosen = 0;
    for (int c = 0; c < 16; ++c) {
        if (!(flags & (1u << c))) continue;
        selected[size_t(c)] = 1;
        for (int j = 0; j < kBlendMaxSteps; ++j)
            percentages[size_t(j)][size_t(c)] = int(h[22 + (chosen + j) % 4]) - 20;
        ++chosen;
    }
    BlendRecipe recipe;
    recipe.firstBlendColour = int(h[14]) + (h[15] & 0x80 ? 1 : 0);
    recipe.steps = h[15] % 56;
    recipe.orientation = BlendOrientation(h[16] % 3);
    recipe.selected = &selected;
    recipe.percentages = &percentages;
    recipe.paletteKind = PaletteKind(h[19] % 4);

    const CTileRaster before = CopyOf(design);
    RandomState state{int32_t(h[17]) + 1, int32_t(h[18]) + 7};
    const RandomState start = state;
    const bool done = BlendRegion(design, map, columns + h[19] % 3, rows, recipe, state);
    if (!done) {
        if (!SameCells(design, before) || state.state1 != start.state1 ||
            state.state2 != start.state2)
            __builtin_trap();
        return;
    }
    // Tiles outside the region keep their colours.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (map.BlockHasMark(c, r)) continue;
            TileRecord a, b;
            before.GetTile(c, r, a);
            design.GetTile(c, r, b);
            if (a.absent != b.absent || a.division != b.division ||
                std::memcmp(a.colour, b.colour, 4) != 0)
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const uint8_t* h = data;
    const int columns = 1 + h[0] % 12;
    const int rows = 1 + h[1] % 12;
    data += kHeader;
    size -= kHeader;

    CTileRaster design;
    if (!design.Create(0, 4 * columns, 4 * rows)) return 0;
    for (int i = 0; i < design.count; ++i) design.data[i] = size ? data[size_t(i) % size] : 0;

    Shifts(design, h);
    Resample(design, h);
    Blits(design, h);
    Blend(design, h);
    return 0;
}
