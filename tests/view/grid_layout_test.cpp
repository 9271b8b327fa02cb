/*
 * Tests the layout of a printed plate grid. It covers how a plate is cut into numbered pages, how
 * each tile is found on its page, how many tiles a page holds, and how rows are staggered and
 * oriented per paving pattern. It also covers how a tile record is mirrored for the indirect
 * laying method and where WalkGridPage places each tile and its ruler numbers. GridPaging holds
 * the plate bounds in tile columns and rows plus the tiles per page, and regions and neighbours
 * are derived from it page by page. The places from the walk then feed DrawGridPageTiles, whose
 * recorded calls are checked for their order and for the mirrored record.
 */
#include "grid_test_support.h"

#include "model/plates/plate.h"
#include "model/render/render_rules.h"
#include "platform/drawing_recorder.h"
#include "view/print/grid_layout.h"
#include "view/print/grid_page_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 12 x 12 plate at columns 12..23 and rows 24..35, printed 5 across and 4 down.
GridPaging TwelveByTwelve() {
    // Bounds read first column, first row, end column, end row, with the ends excluded; the last
    // two values are tiles across and down per page.
    return {{12, 24, 24, 36}, 5, 4};
}

// ---------------------------------------------------------------------------------------------
// Pages of a plate.

TEST(GridPaging, TwelveByTwelveOnFiveByFourMakesNinePagesWithTheirNeighbours) {
    const GridPaging paging = TwelveByTwelve();
    // Twelve columns at five per page round up to 3 pages across (5, 5 and 2 columns), and twelve
    // rows at four per page make exactly 3 down.
    EXPECT_EQ(paging.PagesAcross(), 3);
    EXPECT_EQ(paging.PagesDown(), 3);
    EXPECT_EQ(paging.PageCount(), 9);

    struct Case {
        int page;
        GridPageRegion region;  // offsets from the plate's first column and row
        GridNeighbours neighbours;
    };
    // Pages are numbered from 1 along each row of pages, and neighbours list the pages left,
    // right, above and below, with -1 where the plate ends; page 5 in the middle has all four: 4,
    // 6, 2 and 8.
    const Case cases[] = {
        {1, {0, 0, 5, 4}, {-1, 2, -1, 4}},    {2, {5, 0, 10, 4}, {1, 3, -1, 5}},
        {3, {10, 0, 12, 4}, {2, -1, -1, 6}},  {4, {0, 4, 5, 8}, {-1, 5, 1, 7}},
        {5, {5, 4, 10, 8}, {4, 6, 2, 8}},     {6, {10, 4, 12, 8}, {5, -1, 3, 9}},
        {7, {0, 8, 5, 12}, {-1, 8, 4, -1}},   {8, {5, 8, 10, 12}, {7, 9, 5, -1}},
        {9, {10, 8, 12, 12}, {8, -1, 6, -1}},
    };
    for (const Case& c : cases) {
        const auto region = GridPageRegionOf(paging, c.page);
        // The assertion stops the case when the region is missing, because the neighbour check
        // dereferences it.
        ASSERT_TRUE(region.has_value()) << "page " << c.page;
        const GridPageRegion expected{c.region.c0 + 12, c.region.r0 + 24, c.region.c1 + 12,
                                      c.region.r1 + 24};
        EXPECT_EQ(*region, expected) << "page " << c.page;
        EXPECT_EQ(GridPageNeighbours(paging, *region), c.neighbours) << "page " << c.page;
    }
    // Page numbers outside 1..9 give no region.
    EXPECT_FALSE(GridPageRegionOf(paging, 0).has_value());
    EXPECT_FALSE(GridPageRegionOf(paging, 10).has_value());
}

TEST(GridPaging, EveryTileIsFoundOnThePageThatShowsIt) {
    // Covers a plate exactly one page in size, one narrower than a page, and one whose last pages
    // are ragged in both directions.
    const GridPaging pagings[] = {
        TwelveByTwelve(), {{0, 0, 7, 3}, 7, 3}, {{3, 1, 4, 9}, 2, 2}, {{0, 0, 13, 11}, 4, 5}};
    for (const GridPaging& paging : pagings) {
        int shown = 0;
        // Each tile is looked up from the page whose region shows it. Matching the count against
        // the plate's area shows the regions cover the plate, and a tile shown by two pages would
        // fail one of the lookups.
        for (int page = 1; page <= paging.PageCount(); ++page) {
            const GridPageRegion region = *GridPageRegionOf(paging, page);
            for (int c = region.c0; c < region.c1; ++c) {
                for (int r = region.r0; r < region.r1; ++r) {
                    EXPECT_EQ(FindPageOfTile(paging, c, r), page);
                    ++shown;
                }
            }
        }
        const GridPlateBounds& plate = paging.plate;
        EXPECT_EQ(shown, (plate.endColumn - plate.firstColumn) * (plate.endRow - plate.firstRow));
    }
}

TEST(GridPaging, FindPageOfTile) {
    const GridPaging paging = TwelveByTwelve();
    // The plate's 11th column on its first row is on the third page across.
    EXPECT_EQ(FindPageOfTile(paging, 12 + 10, 24), 3);
    // Column offset 4 is on the first page across and row offset 11 on the third page down, so the
    // page is 2 x 3 + 1 = 7.
    EXPECT_EQ(FindPageOfTile(paging, 12 + 4, 24 + 11), 7);
    // Outside the plate on every side.
    for (const auto& [c, r] :
         std::vector<std::pair<int, int>>{{24, 24}, {11, 24}, {12, 23}, {12, 36}})
        EXPECT_EQ(FindPageOfTile(paging, c, r), -1) << c << ", " << r;
}

TEST(GridPaging, NothingFitsNoPagesAndNoLookups) {
    // A page that holds no tile, or an empty plate: no page, no region, no lookup, and no
    // division by zero.
    const GridPaging pagings[] = {{{0, 0, 12, 12}, 0, 4},
                                  {{0, 0, 12, 12}, 5, 0},
                                  {{0, 0, 12, 12}, -3, 4},
                                  {{5, 5, 5, 9}, 5, 4}};
    // Tiles across of 0 or -3, tiles down of 0, and a plate whose columns run from 5 to 5 each
    // give no pages.
    for (const GridPaging& paging : pagings) {
        EXPECT_EQ(paging.PageCount(), 0);
        EXPECT_FALSE(GridPageRegionOf(paging, 1).has_value());
        EXPECT_EQ(FindPageOfTile(paging, 5, 5), -1);
    }
}

TEST(GridPaging, OnePagePlateHasNoNeighbours) {
    // Four columns by two rows fit on one 5 x 4 page, so every neighbour stays at its default.
    const GridPaging paging{{2, 3, 6, 5}, 5, 4};
    ASSERT_EQ(paging.PageCount(), 1);
    EXPECT_EQ(GridPageNeighbours(paging, *GridPageRegionOf(paging, 1)), GridNeighbours{});
}

TEST(GridPaging, PlateBoundsAreRounded) {
    CPlaque plate;
    // Each fractional bound is rounded on its own: 11.6 goes to 12 and 0.2 to 0.
    plate.firstColumn = 11.6;
    plate.firstRow = 0.2;
    plate.endColumn = 23.5;
    plate.endRow = 12;
    const GridPlateBounds b = GridPlateBounds::Of(plate);
    EXPECT_EQ(b.firstColumn, 12);
    EXPECT_EQ(b.firstRow, 0);
    EXPECT_EQ(b.endColumn, 23);  // RoundToInt(23.5) = 23
    EXPECT_EQ(b.endRow, 12);
}

TEST(GridTilesPerPage, PageLessStripsAndMarginHoldsWholeTiles) {
    // A4 in hundredths of a millimetre, pitch 2660: strips of 1064, so 17872 x 26572 remain.
    const GridPageCapacity squares =
        GridTilesPerPage(PavingPattern::Squares, 2660, 21000, 29700, 1000);
    // The remaining width of 17872 holds 6 whole pitches of 2660 (6.7), and the height of 26572
    // holds 9 (9.99); part tiles are dropped.
    EXPECT_EQ(squares.gridMargin, 1064);
    EXPECT_EQ(squares.tilesAcross, 6);
    EXPECT_EQ(squares.tilesDown, 9);
    EXPECT_TRUE(squares.Fits());

    // Too small a page for one tile, a page eaten by its margin, no pitch: nothing fits.
    EXPECT_FALSE(GridTilesPerPage(PavingPattern::Squares, 2660, 5000, 29700, 1000).Fits());
    // A 2000 square page is smaller than the 3128 taken off each dimension of A4 above, and the
    // 5000 wide page keeps only 1872, less than one pitch.
    EXPECT_FALSE(GridTilesPerPage(PavingPattern::Hexagons, 2660, 2000, 2000, 1000).Fits());
    // A pitch of 0 holds no tile.
    EXPECT_FALSE(GridTilesPerPage(PavingPattern::Circles, 0, 21000, 29700, 1000).Fits());
}

// ---------------------------------------------------------------------------------------------
// Rows.

TEST(GridRows, StaggerByPatternLayingMethodAndRowParity) {
    // Rows counted from the bottom of a 5-row design: row 4 is the bottom row (even).
    const int p = 2661;
    struct Case {
        PavingPattern pattern;
        int directEven, directOdd, indirectEven, indirectOdd;
    };
    // Every pattern but Squares shifts by half a pitch, which is 2661 / 2 = 1330 in integers. The
    // direct method shifts rows an even distance from the bottom and the indirect method the odd
    // ones, so each method shifts exactly the rows the other leaves.
    const Case cases[] = {
        {PavingPattern::Squares, 0, 0, 0, 0},
        {PavingPattern::CrossedJoints, 1330, 0, 0, 1330},
        {PavingPattern::Squares45, 1330, 0, 0, 1330},
        {PavingPattern::Circles, 1330, 0, 0, 1330},
        {PavingPattern::Triangles, 1330, 0, 0, 1330},
        {PavingPattern::Hexagons, 1330, 0, 0, 1330},
        {PavingPattern::Scales1, 1330, 0, 0, 1330},
        {PavingPattern::Scales2, 1330, 0, 0, 1330},
    };
    for (const Case& c : cases) {
        const std::string name = "pattern " + std::to_string(int(c.pattern));
        // Rows 4, 2 and 0 lie 0, 2 and 4 rows above the bottom of the five.
        for (const int row : {4, 2, 0}) {
            EXPECT_EQ(GridRowStagger(c.pattern, LayingMethod::Direct, 5, row, p), c.directEven)
                << name;
            EXPECT_EQ(GridRowStagger(c.pattern, LayingMethod::Indirect, 5, row, p), c.indirectEven)
                << name;
        }
        for (const int row : {3, 1}) {
            EXPECT_EQ(GridRowStagger(c.pattern, LayingMethod::Direct, 5, row, p), c.directOdd)
                << name;
            EXPECT_EQ(GridRowStagger(c.pattern, LayingMethod::Indirect, 5, row, p), c.indirectOdd)
                << name;
        }
    }
    // Parity follows the design's bottom row, not the row number.
    EXPECT_EQ(GridRowStagger(PavingPattern::Hexagons, LayingMethod::Direct, 6, 5, p), 1330);
    // With six rows, row 5 is the bottom, so row 4 is an odd distance up and is not shifted.
    EXPECT_EQ(GridRowStagger(PavingPattern::Hexagons, LayingMethod::Direct, 6, 4, p), 0);
}

TEST(GridRows, TrianglesPointDownOnEvenRowsFromTheBottom) {
    // The first argument is the design's row count. With four rows, rows 3 and 1 lie an even
    // distance above the bottom row 3; with five rows, row 0 lies four above row 4.
    EXPECT_TRUE(GridRowPointsDown(4, 3));
    EXPECT_FALSE(GridRowPointsDown(4, 2));
    EXPECT_TRUE(GridRowPointsDown(4, 1));
    EXPECT_FALSE(GridRowPointsDown(4, 0));
    EXPECT_TRUE(GridRowPointsDown(5, 0));
}

// ---------------------------------------------------------------------------------------------
// The mirror image of the indirect method.

TEST(MirrorTileRecord, EveryDivisionAndCodeShowsItsMirrorImagePixelForPixel) {
    // The piece geometry of the tile record, on an 8 x 8 tile: what the mirrored record shows at
    // (7 - x, y) is what the record shows at (x, y), colour and presence alike.
    const int s = 8;
    const int h = 4;
    // All seven divisions are tried with every one of the 256 absent codes.
    for (int division = 0; division <= 6; ++division) {
        for (int code = 0; code < 256; ++code) {
            const TileRecord tile{uint8_t(code), uint8_t(division), {10, 11, 12, 13}, {1, 2, 3, 4}};
            const TileRecord image = MirrorTileRecord(tile);
            // PresentMask gives one bit per piece, so presence is compared through the piece index
            // found at each pixel on both sides.
            const uint8_t kept = AbsentPieces::PresentMask(division, code);
            const uint8_t keptImage = AbsentPieces::PresentMask(image.division, image.absent);
            for (int x = 0; x < s; ++x) {
                for (int y = 0; y < s; ++y) {
                    const int piece = RenderRules::PieceAt(division, s, h, x, y);
                    // The image is probed at column s - 1 - x, so the image's pixel 7 must agree
                    // with the record's pixel 0 in every row.
                    const int mirrored = RenderRules::PieceAt(image.division, s, h, s - 1 - x, y);
                    ASSERT_EQ(bool(kept & (1 << piece)), bool(keptImage & (1 << mirrored)))
                        << "division " << division << " code " << code << " at " << x << ", " << y;
                    // Colours and textures must follow each piece to its new index in the image.
                    ASSERT_EQ(tile.colour[piece], image.colour[mirrored])
                        << "division " << division << " at " << x << ", " << y;
                    ASSERT_EQ(tile.texture[piece], image.texture[mirrored]);
                }
            }
            // Nothing absent and the whole tile absent both mirror to the same code.
            if (code == 0 || code == AbsentPieces::WholeTile) {
                EXPECT_EQ(image.absent, code);
            }
        }
    }
}

TEST(MirrorTileRecord, CodesOfTheMirrorImage) {
    struct Case {
        int division, absent;
        int imageDivision, imageAbsent;
    };
    // Divisions 1 and 2 turn into each other, and the other divisions keep their number and change
    // only the code.
    const Case cases[] = {
        {1, 1, 2, 4},  // upper left only -> upper right only
        {1, 2, 2, 3},  // lower right only -> lower left only
        {2, 4, 1, 1},  {3, 4, 3, 4},  {4, 1, 4, 2},
        {0, 7, 0, 7},  {5, 1, 5, 2},  // left half -> right half
        {5, 3, 5, 3},                 // lower half stays
        {5, 5, 5, 7},  {5, 9, 5, 11}, {6, 5, 6, 8},
        {6, 6, 6, 6},  {6, 12, 6, 9}, {6, 1, 6, 4},  // A, B -> D, B
        {1, 7, 2, 7},                                // nothing kept stays nothing
        {2, 1, 1, 16},  // nothing kept, and 1 would keep a piece of the image
    };
    for (const Case& c : cases) {
        // Colours and textures are left empty here, so only the division and the code are checked.
        const TileRecord image = MirrorTileRecord({uint8_t(c.absent), uint8_t(c.division), {}, {}});
        EXPECT_EQ(image.division, c.imageDivision) << c.division << "/" << c.absent;
        EXPECT_EQ(image.absent, c.imageAbsent) << c.division << "/" << c.absent;
    }
}

// ---------------------------------------------------------------------------------------------
// The walk over a page.

GridPageWalk Walk(PavingPattern pattern, LayingMethod method, GridPlateBounds plate,
                  GridPageRegion region, int designRows) {
    // Every walk uses pitch 2660 with the values 1000 and 1064, and the first tile origin in the
    // tests below is 2064 = 1000 + 1064.
    return {pattern, method, designRows, 2660, 1000, 1064, plate, region};
}

TEST(WalkGridPage, RowsStepByPatternFromTheTopOfEachColumn) {
    struct Case {
        PavingPattern pattern;
        int step;
    };
    // Row step per pattern: a full pitch for the two square patterns, half a pitch for Squares45
    // and the scales, and three quarters (1995) for hexagons.
    const Case cases[] = {
        {PavingPattern::Squares, 2660},   {PavingPattern::CrossedJoints, 2660},
        {PavingPattern::Squares45, 1330}, {PavingPattern::Scales1, 1330},
        {PavingPattern::Scales2, 1330},   {PavingPattern::Hexagons, 1995},
        {PavingPattern::Circles, 2304},  // RoundToInt(sqrt(2660^2 - 1330^2)) = 2303.6
    };
    for (const Case& c : cases) {
        const auto places =
            WalkGridPage(Walk(c.pattern, LayingMethod::Direct, {0, 0, 3, 3}, {0, 0, 3, 3}, 3));
        // A 3 x 3 plate on a page that holds all of it gives nine places.
        ASSERT_EQ(places.size(), 9u);
        for (const GridTilePlace& place : places) {
            // In a 3-row design, rows 0 and 2 lie an even distance from the bottom row 2, so under
            // the direct method they take the 1330 stagger; Squares never shifts.
            const int stagger =
                c.pattern == PavingPattern::Squares || place.row % 2 == 1 ? 0 : 1330;
            EXPECT_EQ(place.origin.x, 2064 + place.column * 2660 + stagger);
            // y grows negative down the page, and the top row starts at -2064.
            EXPECT_EQ(place.origin.y, -2064 - place.row * c.step) << int(c.pattern);
            EXPECT_EQ(place.sourceColumn, place.column);
        }
    }
}

TEST(WalkGridPage, RulersOnlyBesideThePlatesFirstRowAndColumn) {
    // Plate columns 10..13 and rows 20..22.
    const GridPlateBounds plate{10, 20, 14, 23};
    // A page holding the plate's first row and column: a number over every column, beside
    // every row.
    auto places = WalkGridPage(
        Walk(PavingPattern::Squares, LayingMethod::Direct, plate, {10, 20, 14, 23}, 30));
    int columnNumbers = 0;
    int rowNumbers = 0;
    for (const GridTilePlace& place : places) {
        // Column numbers are boxed only on the plate's first row, and row numbers only in its
        // first column.
        EXPECT_EQ(place.columnNumberBox.has_value(), place.row == 20);
        EXPECT_EQ(place.rowNumberBox.has_value(), place.column == 10);
        if (place.columnNumberBox) {
            const int xc = 2064 + (place.column - 10) * 2660;
            // The column number box is one pitch wide above its tile, reaching from -1000 down to
            // the tile's top at -2064, a height of 1064.
            EXPECT_EQ(*place.columnNumberBox, (CRect{xc, 1064 - 2064, xc + 2660, -2064}));
            ++columnNumbers;
        }
        if (place.rowNumberBox) {
            const int a = 2064 + (place.row - 20) * 2660;
            // The row number box spans x from 0 to 2064, left of the first tile, and is one pitch
            // tall beside its row.
            EXPECT_EQ(*place.rowNumberBox, (CRect{0, -a, 2064, -a - 2660}));
            ++rowNumbers;
        }
    }
    // Four columns and three rows give four column numbers and three row numbers.
    EXPECT_EQ(columnNumbers, 4);
    EXPECT_EQ(rowNumbers, 3);

    // A page further down and right holds neither.
    places = WalkGridPage(
        Walk(PavingPattern::Squares, LayingMethod::Direct, plate, {12, 21, 14, 23}, 30));
    // This region starts at column 12 and row 21, past the plate's first column and first row, so
    // no place carries a number.
    for (const GridTilePlace& place : places) {
        EXPECT_FALSE(place.columnNumberBox.has_value());
        EXPECT_FALSE(place.rowNumberBox.has_value());
    }
}

TEST(WalkGridPage, TriangleRowsShareBandsAndOnlyDownRowsAreNumbered) {
    // Four design rows: row 0 points up and shares its band with row 1, which points down
    // and carries the stagger.
    const auto places = WalkGridPage(
        Walk(PavingPattern::Triangles, LayingMethod::Direct, {0, 0, 1, 4}, {0, 0, 1, 4}, 4));
    ASSERT_EQ(places.size(), 4u);
    // Rows 0 and 1 share the top band, and rows 2 and 3 share the next band one pitch lower.
    const int expectedY[] = {-2064, -2064, -2064 - 2660, -2064 - 2660};
    for (const GridTilePlace& place : places) {
        const bool down = place.row % 2 == 1;
        EXPECT_EQ(place.origin.pointsDown, down) << "row " << place.row;
        // Only rows that point down are shifted by half a pitch, and only they get a row number.
        EXPECT_EQ(place.origin.x, 2064 + (down ? 1330 : 0)) << "row " << place.row;
        EXPECT_EQ(place.origin.y, expectedY[place.row]) << "row " << place.row;
        EXPECT_EQ(place.rowNumberBox.has_value(), down) << "row " << place.row;
    }
}

TEST(WalkGridPage, IndirectShowsThePlateMirroredButNumbersByPosition) {
    const GridPlateBounds plate{12, 0, 24, 12};
    const auto places = WalkGridPage(
        Walk(PavingPattern::Squares, LayingMethod::Indirect, plate, {12, 0, 17, 4}, 12));
    ASSERT_FALSE(places.empty());
    // Place columns count left to right as printed, while sourceColumn reads the plate from its
    // far end: 12 + 24 - 1 - 12 = 23 for the first place.
    EXPECT_EQ(places.front().column, 12);
    EXPECT_EQ(places.front().sourceColumn, 23);
    EXPECT_EQ(places.front().origin.x, 2064);
    for (const GridTilePlace& place : places)
        EXPECT_EQ(place.sourceColumn, 12 + 24 - 1 - place.column);
    // Under the direct method the source column is the column itself.
    EXPECT_EQ(GridSourceColumn(plate, LayingMethod::Direct, 15), 15);
}

// ---------------------------------------------------------------------------------------------
// Drawing a page's tiles.

TEST(DrawGridPageTiles, LabelsComeAfterEveryOutlineAndChordOfTheSheet) {
    // Scales: every piece ends in arc joints whose white chords run across the tiles drawn
    // before; no label may be written before the last of them.
    CTileRaster design;
    ASSERT_TRUE(design.Create(0, 4 * 3, 4 * 3));
    // Divisions 3 to 6 cycle over the nine tiles so that pieces of several shapes meet; the piece
    // total is the number of labels expected.
    size_t pieces = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int division = 3 + (c + r) % 4;
            design.SetTile(c, r, {0, uint8_t(division), {0, 1, 2, 3}, {}});
            pieces += size_t(AbsentPieces::PieceCount(division));
        }
    }
    for (const PavingPattern pattern :
         {PavingPattern::Scales1, PavingPattern::Scales2, PavingPattern::Circles}) {
        const auto places =
            WalkGridPage(Walk(pattern, LayingMethod::Direct, {0, 0, 3, 3}, {0, 0, 3, 3}, 3));
        CRecordingDC dc;
        const GridPens pens{CPen(PS_SOLID, 80, 0), CPen(PS_SOLID, 108, MakeColorRef(255, 255, 255)),
                            80};
        DrawGridPageTiles(dc, places, design, pattern, LayingMethod::Direct, pens, LetterStyle());
        const auto& calls = dc.Calls();
        // Lines, arcs, pies and polygons count as figures. The last figure must come before the
        // first DrawText, and one text per piece is expected.
        size_t lastFigure = 0;
        size_t firstText = calls.size();
        size_t texts = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            switch (calls[i].kind) {
                case DrawCall::Kind::DrawText:
                    firstText = std::min(firstText, i);
                    ++texts;
                    break;
                case DrawCall::Kind::LineTo:
                case DrawCall::Kind::Arc:
                case DrawCall::Kind::Pie:
                case DrawCall::Kind::Polygon:
                    lastFigure = i;
                    break;
                default:
                    break;
            }
        }
        EXPECT_LT(lastFigure, firstText) << int(pattern);
        EXPECT_EQ(texts, pieces) << int(pattern);
    }
}

TEST(DrawGridPageTiles, IndirectPrintsTheMirroredRecord) {
    // Division 1 keeping only B (upper left, colour 7) prints as division 2 keeping only its
    // upper-right half, in the same colour, at the mirrored place.
    CTileRaster design;
    ASSERT_TRUE(design.Create(0, 4 * 2, 4 * 1));
    // Column 0 holds a whole tile of colour 5. Column 1 holds division 1 with code 1, so only its
    // second piece, colour 7, is kept.
    design.SetTile(0, 0, TileRecord::WholeTile(5));
    design.SetTile(1, 0, {1, 1, {6, 7, 0, 0}, {}});
    const GridPlateBounds plate{0, 0, 2, 1};
    // Indirect printing reverses the columns, so the divided tile is drawn at the first place, x
    // 2064, and the whole tile one pitch to its right.
    const auto places =
        WalkGridPage(Walk(PavingPattern::Squares, LayingMethod::Indirect, plate, {0, 0, 2, 1}, 1));
    CRecordingDC dc;
    const GridPens pens{CPen(PS_SOLID, 80, 0), CPen(PS_SOLID, 108, 0xffffff), 80};
    DrawGridPageTiles(dc, places, design, PavingPattern::Squares, LayingMethod::Indirect, pens,
                      LetterStyle(true));
    // The whole tile is drawn as a rectangle, so the single polygon is the kept half.
    const auto polygons = dc.Calls(DrawCall::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const int x = 2064;
    const int y = -2064;
    // The kept piece is the upper-right triangle of the first place.
    EXPECT_EQ(polygons[0].points,
              (std::vector<CPoint>{{x, y}, {x + 2660, y}, {x + 2660, y - 2660}}));
    EXPECT_EQ(polygons[0].brush.colour, LetterStyle::ColourOf(7));
    const auto rectangles = dc.Calls(DrawCall::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].rect.left, x + 2660);
    EXPECT_EQ(rectangles[0].brush.colour, LetterStyle::ColourOf(5));
}

}  // namespace
