/*
 * Tests BlendRegion, which recolours the tiles of a marked PieceMap region in steps, using a
 * BlendRecipe of chosen tile colours, per-step percentages and a first design colour. Each test
 * builds a design from a text picture, marks a region with RegionAt, fills a Blend and runs
 * BlendRegion with a RandomState. It then compares the resulting picture, the tile colours and the
 * final random state. The expected state is Advanced by four draws per visited tile for textures
 * plus four per marked tile for colours. Further cases cover orientation, divided tiles, picks
 * that find no colour, map bounds, refusals, and a rendered picture saved to the build folder.
 */
#include "model/regions/blend.h"

#include "model/raster/numeric.h"
#include "model/regions/tile_moves.h"
#include "model/render/render_support.h"
#include "support/fixture_design.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The chosen colours and their shares, owning what the recipe points to.
struct Blend {
    BlendSelection selected{};
    BlendPercentages percent{};
    BlendRecipe recipe;

    // The first chosen tile colour maps to design colour first, and the next chosen one maps to
    // first + 1. For example, with first 10, tile colours 3 and 7 become 'a' (10) and 'b' (11).
    Blend(int first, int steps, BlendOrientation orientation = BlendOrientation::Vertical) {
        recipe.firstBlendColour = first;
        recipe.steps = steps;
        recipe.orientation = orientation;
        recipe.selected = &selected;
        recipe.percentages = &percent;
    }
    // recipe points at this object's own selected and percent members. A copy would keep pointing
    // at the source's members, so copying is deleted.
    Blend(const Blend&) = delete;
    Blend& operator=(const Blend&) = delete;

    // Tile colour c takes part with share[j] percent in step j (the last share repeats).
    void Choose(int c, std::vector<int> share) {
        // share must not be empty, or share.size() - 1 would wrap around. With {100}, every step
        // gets 100; with {100, 0}, step 0 gets 100 and every later step 0.
        selected[size_t(c)] = 1;
        for (int j = 0; j < kBlendMaxSteps; ++j)
            percent[size_t(j)][size_t(c)] = share[std::min(size_t(j), share.size() - 1)];
    }
};

// The region of the cell (x, y) of the design's piece map.
PieceMap RegionAt(const CTileRaster& design, int x, int y) {
    PieceMap map;
    // The map holds one block per tile, while x and y are map coordinates. The tests pass 4 × the
    // tile column plus an offset to reach a tile; for example, 25 lands in tile 6.
    EXPECT_TRUE(map.Create(design.TileColumns(), design.TileRows()));
    ExpandToPieceMap(design, map, design.TileColumns(), design.TileRows());
    EXPECT_TRUE(MarkRegion(map, x, y));
    return map;
}

// Counts the tiles whose block carries a mark; BlendRegion draws four extra numbers for each of
// them.
int MarkedTiles(const PieceMap& map) {
    int n = 0;
    for (int c = 0; c < map.TileColumns(); ++c)
        for (int r = 0; r < map.TileRows(); ++r) n += map.BlockHasMark(c, r);
    return n;
}

RandomState Advanced(RandomState state, int draws) {
    // Replays the expected draws, so that tests can compare final states rather than the values
    // drawn.
    for (int k = 0; k < draws; ++k) NextRandom(state);
    return state;
}

bool SameState(const RandomState& a, const RandomState& b) {
    return a.state1 == b.state1 && a.state2 == b.state2;
}

std::vector<uint8_t> Bytes(const CTileRaster& r) {
    return std::vector<uint8_t>(r.data, r.data + r.count);
}

TileRecord TileAt(const CTileRaster& design, int c, int r) {
    TileRecord t;
    design.GetTile(c, r, t);
    return t;
}

// Textures are left out of the comparison because BlendRegion redraws the textures of every tile.
bool SameColours(const TileRecord& a, const TileRecord& b) {
    return a.absent == b.absent && a.division == b.division &&
           std::equal(a.colour, a.colour + 4, b.colour);
}

TEST(Blend, OneColourAtFullShareTakesEveryMarkedTileAndDrawsInOrder) {
    CTileRaster design = DesignFromPicture({"1112", "1.12", "2211"});
    const CTileRaster before = DesignFromPicture({"1112", "1.12", "2211"});
    // The 1s connected to tile (0, 0) form a region of seven tiles. The absent tile at (1, 1) and
    // the 2s lie outside it.
    const PieceMap map = RegionAt(design, 0, 0);
    Blend blend(20, 4);
    // Tile colour 3 at 100 % in every step takes every pick, so each marked tile becomes design
    // colour 20 whatever its step.
    blend.Choose(3, {100});
    RandomState state{12345, 678};
    const RandomState start = state;
    ASSERT_TRUE(BlendRegion(design, map, 4, 3, blend.recipe, state));
    // Colour 20 is 'k'; the absent tile and the 2s keep their colours.
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"kkk2", "k.k2", "22kk"}));
    // Four numbers for the textures of every tile, four more for each marked tile.
    EXPECT_TRUE(SameState(state, Advanced(start, 4 * 12 + 4 * MarkedTiles(map))));
    // Outside the region only the textures changed.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (map.BlockHasMark(c, r)) continue;
            EXPECT_TRUE(SameColours(TileAt(design, c, r), TileAt(before, c, r)));
        }
    }

    // The same state gives the same blend, textures included.
    CTileRaster again = DesignFromPicture({"1112", "1.12", "2211"});
    RandomState same = start;
    ASSERT_TRUE(BlendRegion(again, map, 4, 3, blend.recipe, same));
    EXPECT_EQ(Bytes(again), Bytes(design));
}

TEST(Blend, StepsRunFromTheTopOrFromTheLeft) {
    struct Case {
        BlendOrientation orientation;
        std::vector<std::string> picture;
    };
    // P (tile colour 3, design colour 'a') fills step 0, Q (tile colour 7, 'b') step 1.
    const Case cases[] = {
        {BlendOrientation::Vertical, {"bbbb", "bbbb", "aaaa", "aaaa"}},
        {BlendOrientation::Horizontal, {"aabb", "aabb", "aabb", "aabb"}},
    };
    for (const Case& c : cases) {
        CTileRaster design = DesignFromPicture({"1111", "1111", "1111", "1111"});
        // Map point (5, 5) lies in tile (1, 1). Every tile is a 1, so all 16 tiles are marked.
        const PieceMap map = RegionAt(design, 5, 5);
        Blend blend(10, 2, c.orientation);
        // Step 0 is all P and step 1 all Q, so each half of the rows or columns takes a single
        // colour.
        blend.Choose(3, {100, 0});
        blend.Choose(7, {0, 100});
        RandomState state;
        ASSERT_TRUE(BlendRegion(design, map, 4, 4, blend.recipe, state));
        // Vertical puts step 0 ('a') in the two bottom rows; horizontal puts it in the two left
        // columns.
        EXPECT_EQ(PictureOfDesign(design), c.picture) << int(c.orientation);
    }
}

TEST(Blend, ARegionOfOneTileTakesTheTopOrLeftStep) {
    for (const auto orientation : {BlendOrientation::Vertical, BlendOrientation::Horizontal}) {
        CTileRaster design = DesignFromPicture({"12", "21"});
        const PieceMap map = RegionAt(design, 0, 0);
        Blend blend(20, 4, orientation);
        for (int t = 0; t < 4; ++t) {
            std::vector<int> share(4, 0);
            share[size_t(t)] = 100;
            blend.Choose(t, share);  // tile colour t fills step t: design colour 20 + t
        }
        RandomState state;
        ASSERT_TRUE(BlendRegion(design, map, 2, 2, blend.recipe, state));
        // A one-tile region takes step 3 ('n' = 23) when vertical and step 0 ('k' = 20) when
        // horizontal. This fits steps counted up from the bottom and from the left.
        const char expected = orientation == BlendOrientation::Vertical ? 'n' : 'k';
        EXPECT_EQ(PictureOfDesign(design)[0], std::string(1, expected) + "2");
    }
}

TEST(Blend, DividedTilesBlendTheirMarkedPieces) {
    // Builds a TileRecord from absent, division and four piece colours, with all textures zero.
    auto tile = [](int absent, int division, int a, int b, int c, int d) {
        return TileRecord{uint8_t(absent),
                          uint8_t(division),
                          {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)},
                          {0, 0, 0, 0}};
    };
    // The tile sits amid tiles of colour 5, whose region is blended with design colour 20.
    struct Case {
        const char* what;
        TileRecord tile;
        TileRecord expected;  // textures not compared
    };
    const Case cases[] = {
        {"rising half, lower right in the region", tile(0, 1, 5, 7, 5, 7), tile(0, 1, 20, 7, 5, 7)},
        {"vertical halves both in the region", tile(0, 4, 5, 5, 1, 2), tile(0, 4, 20, 20, 1, 2)},
        {"quarters, the pair A and D (no code) in the region", tile(0, 5, 5, 7, 7, 5),
         tile(0, 5, 20, 20, 20, 20)},
        {"quarters, the left half in the region", tile(0, 5, 5, 5, 7, 7), tile(0, 5, 20, 20, 7, 7)},
        {"rising half with only A shown, A in the region", tile(2, 1, 5, 7, 5, 7),
         tile(2, 1, 20, 7, 5, 7)},
        {"quarters with only A shown, A and D in the region", tile(5, 5, 5, 7, 7, 5),
         tile(5, 5, 5, 7, 7, 5)},
        {"quarters with only A shown, every piece in the region", tile(5, 5, 5, 5, 5, 5),
         tile(5, 5, 5, 5, 5, 5)},
        {"an absent tile in the region", tile(16, 0, 5, 5, 5, 5), tile(16, 0, 5, 5, 5, 5)},
    };
    for (const Case& c : cases) {
        CTileRaster design = DesignFromPicture({"555", "555", "555"});
        design.SetTile(1, 1, c.tile);
        const PieceMap map = RegionAt(design, 0, 0);
        // The centre tile must be marked even in the cases that expect its colours unchanged,
        // because the draw count below includes it.
        ASSERT_TRUE(map.BlockHasMark(1, 1)) << c.what;
        Blend blend(20, 1);
        // Tile colour 9 is in no tile, but at 100 % it takes every pick, so each piece the blend
        // recolours becomes 20; the cases show which pieces it recolours.
        blend.Choose(9, {100});
        RandomState state;
        const RandomState start = state;
        ASSERT_TRUE(BlendRegion(design, map, 3, 3, blend.recipe, state));
        EXPECT_TRUE(SameColours(TileAt(design, 1, 1), c.expected)) << c.what;
        // Nine tiles always cost 36 texture draws, plus four for each marked tile, including the
        // tiles whose colours stay the same.
        EXPECT_TRUE(SameState(state, Advanced(start, 4 * 9 + 4 * MarkedTiles(map)))) << c.what;
    }
}

constexpr int kSide = 40;

// The draws of a blend replayed: for every tile, column by column, four numbers for the
// textures, then for a marked tile four numbers whose picks give its colours.
TEST(Blend, TilesWhoseDrawsFindNoColourKeepTheirOwnOrTheMarker) {
    struct Case {
        const char* what;
        int first;
        std::vector<int> chosen;  // tile colours, each at 30 %
        int failed;               // the colour of a tile whose draws fail; -1: its own
    };
    const Case cases[] = {
        {"one colour", 20, {5}, -1},
        {"one colour, the last design colour", 255, {5}, -1},
        {"one colour, tile colour 0: the first three slots cannot fail", 20, {0}, -1},
        {"two colours: the second marks the failures", 20, {5, 6}, 21},
    };
    // Each row holds 38 tiles of 1 and then two tiles of 2. The region from (0, 0) is therefore
    // the left 38 columns: 1520 tiles.
    const std::vector<std::string> picture(kSide, std::string(kSide - 2, '1') + "22");
    for (const Case& c : cases) {
        CTileRaster design = DesignFromPicture(picture);
        const CTileRaster before = DesignFromPicture(picture);
        const PieceMap map = RegionAt(design, 0, 0);
        Blend blend(c.first, 1);
        for (const int t : c.chosen) blend.Choose(t, {30});
        // When tile colour 0 is chosen, a draw above every share can still land on it, but only in
        // slots 0 to 2.
        const bool zeroChosen = c.chosen[0] == 0;
        RandomState state{99, 4242};
        RandomState replay = state;
        ASSERT_TRUE(BlendRegion(design, map, kSide, kSide, blend.recipe, state));

        int blended = 0, failed = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                // Texture draws come first for each tile, in column-by-column order; the loops
                // here match it with x outer and y inner.
                replay = Advanced(replay, 4);
                const TileRecord t = TileAt(design, x, y);
                if (!map.BlockHasMark(x, y)) {
                    EXPECT_TRUE(SameColours(t, TileAt(before, x, y)));
                    continue;
                }
                int colour[4];
                bool ok = true;
                // Mirrors the pick: a draw at or below 0.3 takes the first chosen colour, and one
                // at or below 0.6 takes the second when there is one. Anything higher matches no
                // share.
                for (int s = 0; s < 4; ++s) {
                    const double r = NextRandom(replay);
                    if (r <= 0.3)
                        colour[s] = c.first;
                    else if (c.chosen.size() > 1 && r <= 0.3 + 0.3)
                        colour[s] = c.first + 1;
                    else  // no pick: tile colour 0, a design colour only when it is chosen
                        colour[s] = s < 3 && zeroChosen ? c.first : -1;
                    ok = ok && colour[s] >= 0;
                }
                // One failed slot fails the whole tile: all four pieces become c.failed, or stay
                // colour 1 when failed is -1.
                const int expected[4] = {ok ? colour[0] : c.failed, ok ? colour[1] : c.failed,
                                         ok ? colour[2] : c.failed, ok ? colour[3] : c.failed};
                for (int p = 0; p < 4; ++p)
                    ASSERT_EQ(t.colour[p], expected[p] < 0 ? 1 : expected[p])
                        << c.what << " tile " << x << ", " << y;
                (ok ? blended : failed) += 1;
            }
        }
        // The seed must produce both outcomes, or the case would not reach the failure path.
        EXPECT_GT(blended, 0) << c.what;
        EXPECT_GT(failed, 0) << c.what;
        // Equal states mean BlendRegion drew exactly four numbers per marked tile, even for tiles
        // whose picks failed.
        EXPECT_TRUE(SameState(state, replay)) << c.what;
    }
}

TEST(Blend, Colour255OutsideTheRegionIsNeverBlended) {
    // Tiles of colour 255 on both sides of a tile of colour 1.
    CTileRaster design = DesignFromPicture({"0100"});
    // Tiles 0, 2 and 3 become whole tiles of 255 around tile 1, which is colour 1. Tiles 2 and 3
    // touch each other but not tile 0.
    for (const int c : {0, 2, 3}) design.SetTile(c, 0, TileRecord::WholeTile(255));
    for (const int click : {0, 1}) {
        CTileRaster d;
        d.Create(0, design.width, design.height);
        // Each click starts from a fresh copy, so the first blend cannot change what the second
        // one sees.
        design.CopyCellsTo(d);
        // Map x 0 lands in tile 0 and map x 4 in tile 1.
        const PieceMap map = RegionAt(d, 4 * click, 0);
        Blend blend(30, 1);
        blend.Choose(0, {100});
        RandomState state;
        ASSERT_TRUE(BlendRegion(d, map, 4, 1, blend.recipe, state));
        // Only the clicked tile becomes 30. The unclicked 255 tiles stay 255, and tile 1 stays 1
        // when it is not clicked.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(TileAt(d, c, 0).colour[0], c == click ? 30
                                                 : c == 1   ? 1
                                                            : 255)
                << "click " << click << " tile " << c;
    }
}

TEST(Blend, ColumnsAndRowsStayInsideDesignAndMapAndAnEmptyRegionOnlyRetextures) {
    CTileRaster design = DesignFromPicture({"1111", "1111", "1111"});
    PieceMap map;
    ASSERT_TRUE(map.Create(2, 2));  // smaller than the design
    ExpandToPieceMap(design, map, 2, 2);
    Blend blend(20, 3);
    blend.Choose(2, {100});
    RandomState state;
    const RandomState start = state;
    // Even with 100 columns and rows passed, only the 2 by 2 tiles held by both design and map are
    // visited. So an unmarked map costs 16 texture draws and changes no colour.
    ASSERT_TRUE(BlendRegion(design, map, 100, 100, blend.recipe, state));
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"1111", "1111", "1111"}));
    EXPECT_TRUE(SameState(state, Advanced(start, 4 * 4)));

    // Marking from (0, 0) covers all four map tiles, which are all 1s. They become 'k' (20),
    // adding 16 texture draws and 16 colour draws to the first 16.
    ASSERT_TRUE(MarkRegion(map, 0, 0));
    ASSERT_TRUE(BlendRegion(design, map, 100, 100, blend.recipe, state));
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"kk11", "kk11", "1111"}));
    EXPECT_TRUE(SameState(state, Advanced(start, 4 * 4 + 4 * 4 + 4 * 4)));
}

TEST(Blend, RefusalsChangeNoTileAndDrawNoNumber) {
    struct Case {
        const char* what;
        std::function<void(Blend&)> spoil;
    };
    // With two colours chosen, first colour 254 gives design colours 254 and 255, while 255 would
    // need 256.
    const Case cases[] = {
        {"no step", [](Blend& b) { b.recipe.steps = 0; }},
        {"more steps than the table", [](Blend& b) { b.recipe.steps = 51; }},
        {"an unknown orientation", [](Blend& b) { b.recipe.orientation = BlendOrientation(2); }},
        {"no chosen colour", [](Blend& b) { b.selected.fill(0); }},
        {"chosen colours past 255", [](Blend& b) { b.recipe.firstBlendColour = 255; }},
        {"a negative first colour", [](Blend& b) { b.recipe.firstBlendColour = -1; }},
        {"no selection", [](Blend& b) { b.recipe.selected = nullptr; }},
        {"no percentages", [](Blend& b) { b.recipe.percentages = nullptr; }},
    };
    const CTileRaster original = DesignFromPicture({"112", "122"});
    {
        // Unspoiled, the same recipe and design succeed, so each refusal below comes from its one
        // change.
        CTileRaster design = DesignFromPicture({"112", "122"});
        Blend blend(254, 4);
        blend.Choose(1, {50});
        blend.Choose(4, {50});
        RandomState state;
        EXPECT_TRUE(BlendRegion(design, RegionAt(design, 0, 0), 3, 2, blend.recipe, state));
    }
    for (const Case& c : cases) {
        CTileRaster design = DesignFromPicture({"112", "122"});
        const PieceMap map = RegionAt(design, 0, 0);
        Blend blend(254, 4);
        blend.Choose(1, {50});
        blend.Choose(4, {50});
        c.spoil(blend);
        RandomState state{5, 6};
        // A refusal comes before any draw or write: the design bytes and the state {5, 6} stay as
        // they were.
        EXPECT_FALSE(BlendRegion(design, map, 3, 2, blend.recipe, state)) << c.what;
        EXPECT_EQ(Bytes(design), Bytes(original)) << c.what;
        EXPECT_TRUE(SameState(state, RandomState{5, 6})) << c.what;
    }
    // Rasters without cells.
    Blend blend(20, 4);
    blend.Choose(1, {100});
    CTileRaster design = DesignFromPicture({"1"});
    PieceMap noMap;
    CTileRaster noDesign;
    const PieceMap map = RegionAt(design, 0, 0);
    RandomState state{5, 6};
    // An uncreated PieceMap or CTileRaster is refused too, again without drawing.
    EXPECT_FALSE(BlendRegion(design, noMap, 1, 1, blend.recipe, state));
    EXPECT_FALSE(BlendRegion(noDesign, map, 1, 1, blend.recipe, state));
    EXPECT_TRUE(SameState(state, RandomState{5, 6}));
}

// A picture to look at, written into the build folder: a disc blended from red at the bottom to
// blue at the top in four steps, and beside it a motif of divided tiles with its mirror images
// left to right and top to bottom.
TEST(Blend, PictureOfABlendAndAMirroredBlock) {
    // 30 by 14 tiles at 16 pixels each, with square paving.
    constexpr int kColumns = 30, kRows = 14, kSize = 16;
    RenderTest::Scene scene(kColumns, kRows, kSize, PavingPattern::Squares);
    CTileRaster& design = scene.design;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // Tiles within 6.2 of (6, 6.5) form the disc in colour 1; every other tile is colour
            // 2.
            const bool inDisc = std::hypot(c - 6.0, r - 6.5) < 6.2;
            design.SetTile(c, r, TileRecord::WholeTile(inDisc ? 1 : 2));
        }
    }
    // The motif: an F with diagonal corners and divided tiles, shown pieces and absent ones.
    const char* const motif[7] = {"yyyyy/..", "y.......", "yyy/....", "y...qt..",
                                  "y...vh..", "y...x...", "y\\......"};
    const std::pair<char, TileRecord> kinds[] = {
        {'y', TileRecord::WholeTile(3)},
        {'/', {0, 1, {3, 2, 3, 2}, {}}},
        {'\\', {0, 2, {2, 3, 2, 3}, {}}},
        {'q', {0, 5, {3, 4, 5, 6}, {}}},
        {'t', {0, 6, {3, 4, 5, 6}, {}}},
        {'v', {0, 4, {5, 3, 5, 3}, {}}},
        {'h', {0, 3, {4, 3, 4, 3}, {}}},
        {'x', {12, 6, {4, 5, 6, 3}, {}}},  // the left triangle left out
    };
    // The motif fills columns 14 to 21 and rows 0 to 6. A character not listed in kinds, such as
    // '.', gives a whole tile of colour 2.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 8; ++c) {
            TileRecord t = TileRecord::WholeTile(2);
            for (const auto& [symbol, tile] : kinds) {
                if (motif[r][c] == symbol) t = tile;
            }
            design.SetTile(14 + c, r, t);
        }
    }
    // Copies the motif block to columns 22 to 29 mirrored left to right, and to rows 7 to 13
    // mirrored top to bottom. The loops below check each copied tile against MirrorTile of its
    // source.
    ASSERT_TRUE(BlitTiles(design, design, 14, 0, 22, 7, 22, 0, 30, 7, TileMirror::LeftToRight));
    ASSERT_TRUE(BlitTiles(design, design, 14, 0, 22, 7, 14, 7, 22, 14, TileMirror::TopToBottom));
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(MirrorTile(TileAt(design, 29 - c, r), TileMirror::LeftToRight),
                      TileAt(design, 14 + c, r));
            EXPECT_EQ(MirrorTile(TileAt(design, 14 + c, 13 - r), TileMirror::TopToBottom),
                      TileAt(design, 14 + c, r));
        }
    }

    // Map point (25, 25) lies in tile (6, 6), inside the disc.
    const PieceMap map = RegionAt(design, 4 * 6 + 1, 4 * 6 + 1);
    Blend blend(10, 4);
    // The shares of each step add up to 100: step 0 is all colour 10, step 3 all colour 11, and
    // steps 1 and 2 are mixed.
    blend.Choose(0, {100, 67, 33, 0});  // design colour 10
    blend.Choose(1, {0, 33, 67, 100});  // design colour 11
    RandomState state{2026, 12};
    ASSERT_TRUE(BlendRegion(design, map, kColumns, kRows, blend.recipe, state));

    // Palette index equals design colour: 1 and 2 for disc and background, 3 to 6 for the motif,
    // 10 for red and 11 for blue.
    const PaletteEntry colours[12] = {{0, 0, 0, 0},      {250, 230, 120, 0}, {225, 225, 220, 0},
                                      {40, 110, 60, 0},  {240, 150, 40, 0},  {130, 70, 160, 0},
                                      {60, 180, 200, 0}, {0, 0, 0, 0},       {0, 0, 0, 0},
                                      {0, 0, 0, 0},      {210, 40, 40, 0},   {40, 70, 210, 0}};
    std::copy(std::begin(colours), std::end(colours), scene.palette.begin());
    scene.colours = RenderColours();
    scene.Draw();
    const CTileRaster& out = scene.out;
    // The QImage reads out.data in place as three bytes per pixel, so out must outlive the save.
    const QImage image(out.data, out.width, out.height, 3 * out.width, QImage::Format_RGB888);
    const QString path = TestBinFolder() + "/../blend_and_mirror.png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();

    // The bottom row of the disc is red, its top row blue.
    EXPECT_EQ(TileAt(design, 6, 12).colour[0], 10);
    EXPECT_EQ(TileAt(design, 6, 1).colour[0], 11);
}

}  // namespace
