/*
 * Checks how a stored texture value splits into a turn and a variant, how those map to cache
 * indices, how random textures are drawn for one tile, and how the texture cache bounds-checks and
 * clears its entries. The split and index tests give both inputs and results as fixed numbers, so
 * a change to either formula shows up as a failing case. The random test replays the same
 * generator beside the code under test and compares every draw.
 */
#include "model/texture_values.h"

#include "model/numeric.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The cases fit value = 4 * variant + turns: 43 is variant 10 with turn 3, and Textured10 clamps
// it to 9. Textured25 clamps 100 to variant 24, Textured1 clamps 4 to 0, and Custom keeps 29 as
// variant 7, turn 1.
TEST(TextureValues, SplitLimitsTheVariantOfTexturedKinds) {
    struct Case {
        int value;
        PaletteKind kind;
        int turns;
        int variant;
    };
    const Case cases[] = {
        {43, PaletteKind::Textured10, 3, 9},  // variant 10 is limited to 9
        {40, PaletteKind::Textured10, 0, 9},  // 4 N
        {39, PaletteKind::Textured10, 3, 9},  {100, PaletteKind::Textured25, 0, 24},
        {99, PaletteKind::Textured25, 3, 24}, {4, PaletteKind::Textured1, 0, 0},
        {7, PaletteKind::Textured1, 3, 0},    {29, PaletteKind::Custom, 1, 7},  // not limited
        {0, PaletteKind::Custom, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, so a split that leaves either one unset fails the check.
        int turns = -1, variant = -1;
        SplitTextureValue(c.value, turns, variant, c.kind);
        EXPECT_EQ(turns, c.turns) << c.value;
        EXPECT_EQ(variant, c.variant) << c.value;
    }
}

TEST(TextureValues, CacheIndices) {
    // All other entries are zero-filled, so only entries 0, 2 and 7 can match a colour.
    PaletteTable entries{};
    entries[0] = {200, 200, 200, 0};
    entries[2] = {10, 20, 30, 0};
    entries[7] = {10, 20, 30, 5};  // a later equal colour is never chosen
    const RgbColour colour{10, 20, 30};
    int turns = 0, variant = 0;
    SplitTextureValue(43, turns, variant, PaletteKind::Textured10);
    const int tile = TextureTileIndex(PaletteKind::Textured10, colour, turns, variant, entries);
    EXPECT_EQ(tile, 119);
    // The tile index is offset by kFirstTileEntry; here 6519 - 119 puts the tiles at 6400 within
    // the shared entry range.
    EXPECT_EQ(TextureCache::kFirstTileEntry + tile, 6519);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured10, colour, 9, entries), 29);
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, colour, 3, entries), 53);
    // For Custom the source index is the index of the first matching palette entry, 2, not a
    // computed slot.
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Custom, colour, 3, entries), 2);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Custom, colour, 2, 5, entries), 10);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured1, colour, 1, 0, entries), 9);
    // A colour matching no entry falls back to index 0 for both sources and tiles.
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, {1, 1, 1}, 3, entries), 0);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured25, {1, 1, 1}, 3, 3, entries), 0);
    // The largest indices stay inside the cache.
    entries[255] = {1, 2, 3, 0};
    EXPECT_EQ(TextureSourceIndex(PaletteKind::Textured25, {1, 2, 3}, 24, entries),
              TextureCache::kSourceEntries - 1);
    EXPECT_EQ(TextureTileIndex(PaletteKind::Textured25, {1, 2, 3}, 3, 24, entries),
              TextureCache::kTileEntries - 1);
}

TEST(TextureValues, RandomValuesCoverZeroToFourNMinusOne) {
    for (PaletteKind kind : {PaletteKind::Custom, PaletteKind::Textured1, PaletteKind::Textured10,
                             PaletteKind::Textured25}) {
        const int n = TextureVariantCount(kind);
        // A one-row, three-tile design; tile (1,0) is the middle one, of colour 2.
        CTileRaster design = DesignFromPicture({"123"});
        TileRecord before;
        design.GetTile(1, 0, before);
        // Division and absent are given marked values so the test can check that randomizing
        // leaves them as they were.
        before.division = 5;
        before.absent = 7;
        design.SetTile(1, 0, before);
        RandomState state{12345, 678};
        std::set<int> seen;
        for (int k = 0; k < 4000; ++k) {
            // A copy of the generator replays the four draws, one per piece in order, to predict
            // each texture and the advanced state.
            RandomState expected = state;
            RandomizeTileTextures(design, 1, 0, state, kind);
            TileRecord tile;
            design.GetTile(1, 0, tile);
            for (int piece = 0; piece < 4; ++piece) {
                const int drawn = TruncateToInt(NextRandom(expected) * 4 * n);
                ASSERT_EQ(tile.texture[piece], drawn);
                ASSERT_LT(tile.texture[piece], 4 * n);
                seen.insert(tile.texture[piece]);
            }
            EXPECT_EQ(expected.state1, state.state1);
            EXPECT_EQ(tile.division, 5);
            EXPECT_EQ(tile.absent, 7);
            EXPECT_EQ(tile.colour[0], 2);
        }
        // 4000 calls of four draws each are enough to expect every value from 0 to 4n - 1 at least
        // once.
        EXPECT_EQ(int(seen.size()), 4 * n);
        // Neighbours are untouched.
        TileRecord left;
        design.GetTile(0, 0, left);
        EXPECT_EQ(left, TileRecord::WholeTile(1));
    }
}

TEST(TextureValues, CacheEntriesAndClear) {
    TextureCache cache;
    // Indices below zero or past each range give nullptr rather than an entry.
    EXPECT_EQ(cache.Entry(-1), nullptr);
    EXPECT_EQ(cache.Entry(TextureCache::kEntries), nullptr);
    EXPECT_EQ(cache.Source(TextureCache::kSourceEntries), nullptr);
    EXPECT_EQ(cache.Tile(TextureCache::kTileEntries), nullptr);
    // Tile and Entry address the same storage: tile 119 is entry 6519.
    EXPECT_EQ(cache.Tile(119), cache.Entry(6519));
    ASSERT_TRUE(cache.Tile(119)->Create(1, 8, 8));
    ASSERT_TRUE(cache.Source(0)->Create(1, 4, 4));
    // Clear releases every entry, both the tile and the source that were created.
    cache.Clear();
    EXPECT_EQ(cache.Entry(6519)->allocated, 0);
    EXPECT_EQ(cache.Entry(0)->data, nullptr);
}

}  // namespace
