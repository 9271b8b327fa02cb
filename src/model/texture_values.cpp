/*
 * Turns a piece's texture value into a turn and a variant, and turns a colour with these into an
 * index among the texture sources or their turned tiles. It also draws random texture values for a
 * tile. A colour's index is its first exact match in the palette table, and an unmatched colour
 * gives 0. TextureCache keeps a fixed set of rasters that Clear frees in place.
 */
#include "model/texture_values.h"

#include "model/numeric.h"

#include <algorithm>

namespace {

bool IsTextured(PaletteKind kind) {
    return kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
           kind == PaletteKind::Textured1;
}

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

// A value 4v + t holds variant v and turn t, so 9 gives variant 2, turn 1. Negative values count
// as 0, and textured kinds clamp the variant to their last one.
void SplitTextureValue(int value, int& turns, int& variant, PaletteKind kind) {
    const int v = std::max(value, 0);
    variant = v / 4;
    turns = v % 4;
    if (IsTextured(kind)) variant = std::min(variant, TextureVariantCount(kind) - 1);
}

int TextureSourceIndex(PaletteKind kind, RgbColour colour, int variant,
                       const PaletteTable& entries) {
    const int c = LowestMatch(colour, entries);
    if (c < 0) return 0;
    if (!IsTextured(kind)) return c;
    return c * TextureVariantCount(kind) + variant;
}

int TextureTileIndex(PaletteKind kind, RgbColour colour, int turns, int variant,
                     const PaletteTable& entries) {
    const int c = LowestMatch(colour, entries);
    if (c < 0) return 0;
    if (!IsTextured(kind)) return c * 4 + turns;
    // Each colour owns a run of variants, and each variant has four turns. With 10 variants,
    // colour 2, variant 3, turn 1 gives (2*10+3)*4+1 = 93.
    return (c * TextureVariantCount(kind) + variant) * 4 + turns;
}

void RandomizeTileTextures(CTileRaster& design, int column, int row, RandomState& state,
                           PaletteKind kind) {
    TileRecord tile;
    if (!design.GetTile(column, row, tile)) return;
    // One value per piece, uniform over every variant and turn: the draw is in (0, 1), so
    // truncation gives 0 .. 4N - 1 (the bound is kept for a draw that rounds up to 1).
    const int values = 4 * TextureVariantCount(kind);
    for (uint8_t& texture : tile.texture) {
        texture = uint8_t(std::clamp(TruncateToInt(NextRandom(state) * values), 0, values - 1));
    }
    design.SetTile(column, row, tile);
}

TextureCache::TextureCache() : entries_(kEntries) {}

// Indices outside 0 .. kEntries - 1 give nullptr.
CTileRaster* TextureCache::Entry(int n) {
    return n >= 0 && n < kEntries ? &entries_[size_t(n)] : nullptr;
}

const CTileRaster* TextureCache::Entry(int n) const {
    return n >= 0 && n < kEntries ? &entries_[size_t(n)] : nullptr;
}

void TextureCache::Clear() {
    for (CTileRaster& entry : entries_) entry.Free();
}
