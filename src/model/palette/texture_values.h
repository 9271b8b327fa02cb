// Texture values: each piece of a tile carries variant x 4 + quarter turns, choosing which
// texture image of its colour it shows and how the image is turned. The texture cache holds
// the source images and the tile images made from them.
#pragma once

#include "model/palette/palette_entry.h"
#include "model/raster/tile_raster.h"

#include <vector>

struct RandomState;

// Texture variants per colour of a textured tile range: 25, 10 or 1; 1 for any other kind.
int TextureVariantCount(PaletteKind kind);

// Splits a texture value into quarter turns (value mod 4) and variant (value / 4). For the
// textured kinds a variant beyond the range's last is taken as the last.
void SplitTextureValue(int value, int& turns, int& variant, PaletteKind kind);

// The cache entry of a colour's source image: the lowest tile colour c with the colour's R, G
// and B, then c (custom palettes) or c x N + variant. 0 when no tile colour matches.
int TextureSourceIndex(PaletteKind kind, RgbColour colour, int variant,
                       const PaletteTable& entries);
// The tile image of a colour, variant and turn, counted from the first tile image entry:
// c x 4 + turns (custom) or (c x N + variant) x 4 + turns. 0 when no tile colour matches.
int TextureTileIndex(PaletteKind kind, RgbColour colour, int turns, int variant,
                     const PaletteTable& entries);

// The texture value a draw u in (0, 1) of NextRandom gives: u x 4N rounded (RoundToInt), so
// 0 .. 4N. The ends get half a step each; 4N reads as the last variant, unturned.
int TextureValueOfDraw(double draw, PaletteKind kind);

// Draws new texture values for the four pieces of the tile at (column, row), A to D in this
// order, each TextureValueOfDraw of one draw. Other fields of the tile are kept; a tile outside
// the raster is left alone (no number is drawn).
void RandomizeTileTextures(CTileRaster& design, int column, int row, RandomState& state,
                           PaletteKind kind);

// RandomizeTileTextures for every tile of the first columns x rows, column by column (column
// outer, row inner): the numbers are drawn in that order, but the values are written along the
// raster's rows, a band of columns at a time. Tiles the raster does not hold draw nothing.
void RandomizeDesignTextures(CTileRaster& design, int columns, int rows, RandomState& state,
                             PaletteKind kind);
// The same by one RandomizeTileTextures per tile, the form the one above must equal.
void RandomizeDesignTexturesPlain(CTileRaster& design, int columns, int rows, RandomState& state,
                                  PaletteKind kind);

// The document's texture images: source images as read, then tile images resized to the tile
// size and turned. Entries hold data when their raster's allocated flag is 1.
class TextureCache {
  public:
    static constexpr int kSourceEntries = 6400;  // 25 variants x 256 colours
    static constexpr int kTileEntries = 25600;   // source entries x 4 turns
    static constexpr int kFirstTileEntry = kSourceEntries;
    static constexpr int kEntries = kSourceEntries + kTileEntries;

    TextureCache();

    // Entry n of the whole table; nullptr outside 0 .. kEntries - 1.
    CTileRaster* Entry(int n);
    const CTileRaster* Entry(int n) const;
    // Entry TextureSourceIndex(...) or kFirstTileEntry + TextureTileIndex(...).
    CTileRaster* Source(int sourceIndex) {
        return sourceIndex >= 0 && sourceIndex < kSourceEntries ? Entry(sourceIndex) : nullptr;
    }
    CTileRaster* Tile(int tileIndex) {
        return tileIndex >= 0 && tileIndex < kTileEntries ? Entry(kFirstTileEntry + tileIndex)
                                                          : nullptr;
    }
    // Frees every entry.
    void Clear();

  private:
    std::vector<CTileRaster> entries_;
};
