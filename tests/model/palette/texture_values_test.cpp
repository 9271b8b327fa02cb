/*
 * Checks the texture helpers of the palette. A stored texture value splits into a turn count and a
 * variant, and a colour's palette entry with that variant and turn picks a slot in TextureCache. A
 * generator draw rounds to a value from 0 to 4N. RandomizeTileTextures writes four such values
 * into one tile record, and RandomizeDesignTextures does the same for a whole design, held byte
 * for byte against RandomizeDesignTexturesPlain.
 */
#include "model/palette/texture_values.h"

#include "model/raster/numeric.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

namespace {

TEST(TextureValues, SplitLimitsTheVariantOfTexturedKinds) {
    struct Case {
        int value;
        PaletteKind kind;
        int turns;
        int variant;
    };
    // The cases fit variant = value / 4 and turns = value % 4, with the variant then capped at N -
    // 1 for the textured kinds: 43 gives variant 10 and 3 turns, and 10 becomes 9; 4 with
    // Textured1 gives variant 1, capped to 0; the Custom case 29 keeps variant 7.
    const Case cases[] = {
        {43, PaletteKind::Textured10, 3, 9},  // variant 10 is limited to 9
        {40, PaletteKind::Textured10, 0, 9},  // 4 N
        {39, PaletteKind::Textured10, 3, 9},  {100, PaletteKind::Textured25, 0, 24},
        {99, PaletteKind::Textured25, 3, 24}, {4, PaletteKind::Textured1, 0, 0},
        {7, PaletteKind::Textured1, 3, 0},    {29, PaletteKind::Custom, 1, 7},  // not limited
        {0, PaletteKind::Custom, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, so a case passes only if SplitTextureValue writes each of
        // them.
        int turns = -1, variant = -1;
        SplitTextureValue(c.value, turns, variant, c.kind);
        EXPECT_EQ(turns, c.turns) << c.value;
        EXPECT_EQ(variant, c.variant) << c.value;
    }
}

TEST(TextureValues, CacheIndices) {
    PaletteTable entries{};
    entries[0] = {200, 200, 200, 0};
    entries[2] = {10, 20, 30, 0};
    // Entry 2 is the first entry whose colour matches, so every index below is built on 2; entry 7
    // differs only in its fourth field.
    entries[7] = {10, 20, 30, 5};  // a later equal colour is never chosen
    const RgbColour colour{10, 20, 30};
    int turns = 0, variant = 0;
    SplitTextureValue(43, turns, variant, PaletteKind::Textured10);
    // The expected numbers fit source = entry * N + variant and tile = source * 4 + turns: entry
    // 2, N 10, variant 9 and 3 turns give 29 and 119. Custom leaves the variant out (2 * 4 + 2 =
    // 10), and a colour found in no entry gives 0.
    const int tile = TextureTileIndex(PaletteKind::Textured10, colour, turns, variant, entries);
    EXPECT_EQ(tile, 119);
    // Tile slots follow the source slots in Entry, so tile 119 lands at 6400 + 119.
    EXPECT_EQ(TextureCache::kFirstTileEntry + tile, 6519);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured10, colour, 9, entries), 29);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, colour, 3, entries), 53);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Custom, colour, 3, entries), 2);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Custom, colour, 2, 5, entries), 10);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured1, colour, 1, 0, entries), 9);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, {1, 1, 1}, 3, entries), 0);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured25, {1, 1, 1}, 3, 3, entries), 0);
    // The largest indices stay inside the cache.
    entries[255] = {1, 2, 3, 0};
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, {1, 2, 3}, 24, entries),
              TextureCache::kSourceEntries - 1);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured25, {1, 2, 3}, 3, 24, entries),
              TextureCache::kTileEntries - 1);
}

TEST(TextureValues, ADrawIsRoundedToAValueFromZeroToFourN) {
    struct Case {
        double scaled;  // the draw times 4N
        int value;
    };
    // RoundToInt's constant is 0.4999: a half step rounds down, just past it up.
    const Case cases[] = {
        {0.0, 0}, {0.4998, 0}, {0.5, 0}, {0.5002, 1}, {1.4999, 1}, {1.5002, 2},
    };
    for (PaletteKind kind : {PaletteKind::Custom, PaletteKind::Textured1, PaletteKind::Textured10,
                             PaletteKind::Textured25}) {
        // Each case is scaled by 4N, so every kind is checked at the same steps of its own range.
        const int n4 = 4 * TextureVariantCount(kind);
        for (const Case& c : cases)
            EXPECT_EQ(TextureValueOfDraw(c.scaled / n4, kind), c.value) << c.scaled << " " << n4;
        // The top half step: 4N - 0.5 stays below, beyond it is 4N itself.
        EXPECT_EQ(TextureValueOfDraw((n4 - 0.5) / n4, kind), n4 - 1) << n4;
        EXPECT_EQ(TextureValueOfDraw((n4 - 0.4998) / n4, kind), n4) << n4;
        EXPECT_EQ(TextureValueOfDraw(1.0, kind), n4) << n4;
        // The generator's smallest and largest draws (z = 1 and z = 2147483562).
        EXPECT_EQ(TextureValueOfDraw(1 * 4.656613e-10, kind), 0) << n4;
        EXPECT_EQ(TextureValueOfDraw(2147483562 * 4.656613e-10, kind), n4) << n4;
    }
    // 4N is stored as it is and reads as the last variant, unturned.
    int turns = -1, variant = -1;
    // A draw of 1.0 gives 100 for Textured25, which splits as variant 25, capped to 24, with 0
    // turns.
    SplitTextureValue(TextureValueOfDraw(1.0, PaletteKind::Textured25), turns, variant,
                      PaletteKind::Textured25);
    EXPECT_EQ(variant, 24);
    EXPECT_EQ(turns, 0);
}

TEST(TextureValues, RandomValuesAreRoundedDrawsOfPiecesAToD) {
    for (PaletteKind kind : {PaletteKind::Custom, PaletteKind::Textured1, PaletteKind::Textured10,
                             PaletteKind::Textured25}) {
        const int n = TextureVariantCount(kind);
        CTileRaster design = DesignFromPicture({"123"});
        TileRecord before;
        design.GetTile(1, 0, before);
        before.division = 5;
        before.absent = 7;
        design.SetTile(1, 0, before);
        // For each tile, four NextRandom draws on a copy of the state must equal the four stored
        // values in piece order, and the real state must end where the copy does; division, absent
        // and colour stay as they were set.
        RandomState state{12345, 678};
        std::set<int> seen;
        // 4000 tiles give 16000 draws, enough for every value from 0 to 4N to appear.
        for (int k = 0; k < 4000; ++k) {
            RandomState expected = state;
            RandomizeTileTextures(design, 1, 0, state, kind);
            TileRecord tile;
            design.GetTile(1, 0, tile);
            for (int piece = 0; piece < 4; ++piece) {
                ASSERT_EQ(tile.texture[piece], RoundToInt(NextRandom(expected) * 4 * n));
                seen.insert(tile.texture[piece]);
            }
            EXPECT_EQ(expected.state1, state.state1);
            EXPECT_EQ(expected.state2, state.state2);
            EXPECT_EQ(tile.division, 5);
            EXPECT_EQ(tile.absent, 7);
            EXPECT_EQ(tile.colour[0], 2);
        }
        // Every value from 0 to 4N, both ends included.
        EXPECT_EQ(int(seen.size()), 4 * n + 1);
        EXPECT_EQ(*seen.rbegin(), 4 * n);
        // Neighbours are untouched.
        TileRecord left;
        design.GetTile(0, 0, left);
        EXPECT_EQ(left, TileRecord::WholeTile(1));
        // A tile outside the raster draws nothing.
        const RandomState kept = state;
        // Column 3 lies past the three tiles of "123" and row -1 lies below the first row; neither
        // call may advance the generator.
        RandomizeTileTextures(design, 3, 0, state, kind);
        RandomizeTileTextures(design, 0, -1, state, kind);
        EXPECT_EQ(state.state1, kept.state1);
    }
}

// The design-wide draw, which writes along the rows, against one RandomizeTileTextures per tile
// column by column: the same bytes everywhere (the cells outside the records included) and the
// same generator state after. Sizes around the band of 16 columns, one row and one column, and
// counts that differ from the raster's.
TEST(TextureValues, DesignTexturesEqualTheTileByTileDraws) {
    struct Case {
        int rasterColumns, rasterRows;
        int columns, rows;  // what the caller asks for
    };
    const Case cases[] = {
        {1, 1, 1, 1},     {1, 37, 1, 37},   {37, 1, 37, 1}, {16, 5, 16, 5},   {15, 9, 15, 9},
        {17, 9, 17, 9},   {33, 20, 33, 20}, {48, 3, 48, 3}, {50, 50, 50, 50}, {20, 10, 7, 4},
        {20, 10, 25, 12}, {5, 5, 0, 5},     {5, 5, 5, -2},
    };
    std::mt19937 bytes(7);
    for (PaletteKind kind :
         {PaletteKind::Custom, PaletteKind::Textured10, PaletteKind::Textured25}) {
        for (const Case& c : cases) {
            CTileRaster plain, fast;
            // The rasters are created at four units per tile each way and filled with the same
            // random bytes, so the memcmp also catches writes to bytes that no tile record covers.
            ASSERT_TRUE(plain.Create(0, 4 * c.rasterColumns, 4 * c.rasterRows));
            ASSERT_TRUE(fast.Create(0, plain.width, plain.height));
            for (int i = 0; i < plain.count; ++i) plain.data[i] = fast.data[i] = uint8_t(bytes());
            RandomState plainState{int32_t(bytes() % 2147483562 + 1), 99};
            RandomState fastState = plainState;
            RandomizeDesignTexturesPlain(plain, c.columns, c.rows, plainState, kind);
            RandomizeDesignTextures(fast, c.columns, c.rows, fastState, kind);
            const std::string what = std::to_string(c.rasterColumns) + "x" +
                                     std::to_string(c.rasterRows) + " asked " +
                                     std::to_string(c.columns) + "x" + std::to_string(c.rows);
            EXPECT_EQ(std::memcmp(plain.data, fast.data, size_t(plain.count)), 0) << what;
            EXPECT_EQ(fastState.state1, plainState.state1) << what;
            EXPECT_EQ(fastState.state2, plainState.state2) << what;
        }
    }
    // A raster without cells draws nothing.
    CTileRaster empty;
    RandomState state{5, 5};
    // A default raster has no cells; state1 still being 5 shows that nothing was drawn.
    RandomizeDesignTextures(empty, 4, 4, state, PaletteKind::Textured10);
    EXPECT_EQ(state.state1, 5);
}

TEST(TextureValues, CacheEntriesAndClear) {
    TextureCache cache;
    EXPECT_EQ(cache.Entry(-1), nullptr);
    EXPECT_EQ(cache.Entry(TextureCache::kEntries), nullptr);
    EXPECT_EQ(cache.Source(TextureCache::kSourceEntries), nullptr);
    EXPECT_EQ(cache.Tile(TextureCache::kTileEntries), nullptr);
    // Tile 119 and Entry 6519 are the same pointer, because the tile slots start after the 6400
    // source slots.
    EXPECT_EQ(cache.Tile(119), cache.Entry(6519));
    ASSERT_TRUE(cache.Tile(119)->Create(1, 8, 8));
    ASSERT_TRUE(cache.Source(0)->Create(1, 4, 4));
    cache.Clear();
    // Clear frees what was created in both ranges: allocated falls to 0 and data to null.
    EXPECT_EQ(cache.Entry(6519)->allocated, 0);
    EXPECT_EQ(cache.Entry(0)->data, nullptr);
}

}  // namespace
