/*
 * Turns texture values into cache slots and fills tiles with random texture values.
 * SplitTextureValue splits a value into turns and variant, and TextureSourceIndex and
 * TextureTileIndex then pick a cache slot keyed by the lowest palette entry of matching RGB. The
 * randomizers all draw from one RandomState, so the draw order decides which tile gets which
 * value. RandomizeDesignTextures keeps the column-major draw order of the plain form but writes
 * straight into the raster's bytes.
 */
#include "model/palette/texture_values.h"

#include "model/raster/numeric.h"

#include <algorithm>
#include <vector>

namespace {

bool IsTextured(PaletteKind kind) {
    return kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
           kind == PaletteKind::Textured1;
}

// Linear search: with duplicate colours the lowest index wins; -1 when none matches.
int LowestMatch(RgbColour colour, const PaletteTable& entries) {
    for (int c = 0; c < int(entries.size()); ++c) {
        const PaletteEntry& e = entries[c];
        if (e.red == colour.red && e.green == colour.green && e.blue == colour.blue) return c;
    }
    return -1;
}

}  // namespace

int TextureVariantCount(PaletteKind kind) {
    switch (kind) {
        case PaletteKind::Textured25:
            return 25;
        case PaletteKind::Textured10:
            return 10;
        default:
            return 1;
    }
}

void SplitTextureValue(int value, int& turns, int& variant, PaletteKind kind) {
    // Negative values count as 0. Example: value 13 gives variant 3 and turns 1; for Textured10,
    // value 41 gives variant 10, which is then held to 9.
    const int v = std::max(value, 0);
    variant = v / 4;
    turns = v % 4;
    if (IsTextured(kind)) variant = std::min(variant, TextureVariantCount(kind) - 1);
}

int TextureSourceIndex(PaletteKind kind, RgbColour colour, int variant,
                       const PaletteTable& entries) {
    const int c = LowestMatch(colour, entries);
    // An unmatched colour falls back to slot 0, which cannot be told apart from a match on entry
    // 0.
    if (c < 0) return 0;
    if (!IsTextured(kind)) return c;
    // Example: Textured25, c = 2, variant 3 gives 2 x 25 + 3 = 53.
    return c * TextureVariantCount(kind) + variant;
}

int TextureTileIndex(PaletteKind kind, RgbColour colour, int turns, int variant,
                     const PaletteTable& entries) {
    const int c = LowestMatch(colour, entries);
    if (c < 0) return 0;
    if (!IsTextured(kind)) return c * 4 + turns;
    // Example: Textured25, c = 2, variant 3, turns 1 gives 53 x 4 + 1 = 213.
    return (c * TextureVariantCount(kind) + variant) * 4 + turns;
}

int TextureValueOfDraw(double draw, PaletteKind kind) {
    // Example: Textured10 gives a scale of 40, and a draw of 0.3 gives 12, which is variant 3 with
    // no turn.
    return RoundToInt(draw * (4 * TextureVariantCount(kind)));
}

void RandomizeTileTextures(CTileRaster& design, int column, int row, RandomState& state,
                           PaletteKind kind) {
    TileRecord tile;
    // Returning before any draw leaves the RandomState untouched for tiles the raster rejects.
    if (!design.GetTile(column, row, tile)) return;
    for (uint8_t& texture : tile.texture)
        texture = uint8_t(TextureValueOfDraw(NextRandom(state), kind));
    design.SetTile(column, row, tile);
}

void RandomizeDesignTexturesPlain(CTileRaster& design, int columns, int rows, RandomState& state,
                                  PaletteKind kind) {
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) RandomizeTileTextures(design, c, r, state, kind);
}

void RandomizeDesignTextures(CTileRaster& design, int columns, int rows, RandomState& state,
                             PaletteKind kind) {
    if (!design.Holds(0)) return;
    // The limits are held to the raster's tile grid, so the direct byte writes below stay inside
    // data.
    columns = std::min(columns, design.TileColumns());
    rows = std::min(rows, design.TileRows());
    if (columns <= 0 || rows <= 0) return;
    // A band of 16 tiles is one 64-byte line of each record row it writes; its values, four
    // per tile, are kept row by row: band[(r x n + k) x 4 + piece] for column c0 + k.
    constexpr int kBandColumns = 16;
    std::vector<uint8_t> band(size_t(kBandColumns) * size_t(rows) * 4);
    const size_t width = size_t(design.width);
    // TextureValueOfDraw with its product and rounding in line: a draw lies in (0, 1), so the
    // rounded value needs no guard against the int range.
    const double scale = 4 * TextureVariantCount(kind);
    // Adding 0.4999 and truncating rounds a non-negative product to the nearest integer: a draw of
    // 0.3 with N = 25 gives 30.4999, which becomes 30.
    const auto value = [scale](double draw) { return uint8_t(int(draw * scale + 0.4999)); };
    // Within a band, draws go column by column (k outer, r inner), as in the plain form; the band
    // is written to the raster only once all its draws are made.
    for (int c0 = 0; c0 < columns; c0 += kBandColumns) {
        const int n = std::min(kBandColumns, columns - c0);
        const size_t step = size_t(n) * 4;
        for (int k = 0; k < n; ++k) {
            uint8_t* v = band.data() + size_t(k) * 4;
            for (int r = 0; r < rows; ++r, v += step)
                for (int piece = 0; piece < 4; ++piece) v[piece] = value(NextRandom(state));
        }
        // texture[0], texture[1] end block row 1; texture[2], texture[3] start block row 2.
        const uint8_t* v = band.data();
        for (int r = 0; r < rows; ++r) {
            // Tile row r covers raster rows 4r to 4r + 3, and each tile takes 4 bytes of a row.
            // Example: r = 1, c0 = 16 puts r1 at byte 64 of raster row 5.
            uint8_t* r1 = design.data + (size_t(4) * r + 1) * width + size_t(4) * c0;
            uint8_t* r2 = r1 + width;
            // v runs straight through the band, because the band stores n tiles per row in the
            // order they are written here.
            for (int k = 0; k < n; ++k, v += 4) {
                r1[4 * k + 2] = v[0];
                r1[4 * k + 3] = v[1];
                r2[4 * k] = v[2];
                r2[4 * k + 1] = v[3];
            }
        }
    }
}

// entries_ is sized once and never resized here, so pointers from Entry stay valid for the cache's
// life.
TextureCache::TextureCache() : entries_(kEntries) {}

CTileRaster* TextureCache::Entry(int n) {
    return n >= 0 && n < kEntries ? &entries_[size_t(n)] : nullptr;
}

const CTileRaster* TextureCache::Entry(int n) const {
    return n >= 0 && n < kEntries ? &entries_[size_t(n)] : nullptr;
}

void TextureCache::Clear() {
    // Only the data is freed; all kEntries rasters remain, so indices stay in range.
    for (CTileRaster& entry : entries_) entry.Free();
}
