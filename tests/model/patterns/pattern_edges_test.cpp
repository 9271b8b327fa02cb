/*
 * Checks how ApplyPatternEdges cuts the border tiles of a plain design for each paving pattern,
 * and how ClearPatternEdges makes them whole again. Cuts turns a design into one string per row of
 * division and absent codes, and each case compares that map at small sizes. Further cases check
 * that cut pieces take piece A's colour and that forced values reset every tile first. Unknown
 * patterns and zero counts change nothing, and counts larger than the design keep their writes
 * inside it.
 */
#include "model/patterns/pattern_edges.h"

#include "model/raster/numeric.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each tile as its division digit and its absent code in hex ('g' for 16), tiles of a row
// separated by spaces: "57" is quarters showing only the lower-right quarter, "0g" an absent
// tile, "00" a whole present tile.
std::vector<std::string> Cuts(const CTileRaster& design) {
    // Rows are listed from row 0 on, and the absent code is clamped to 16, so any larger value
    // also shows as 'g'.
    std::vector<std::string> rows;
    for (int r = 0; r < design.TileRows(); ++r) {
        std::string row;
        for (int c = 0; c < design.TileColumns(); ++c) {
            TileRecord t;
            design.GetTile(c, r, t);
            if (c > 0) row += ' ';
            row += char('0' + t.division);
            row += "0123456789abcdefg"[std::min<int>(t.absent, 16)];
        }
        rows.push_back(row);
    }
    return rows;
}

CTileRaster Plain(int columns, int rows) {
    // Every cell '1' gives whole, present tiles, which read "00" in the cut map.
    return DesignFromPicture(std::vector<std::string>(rows, std::string(columns, '1')));
}

struct Case {
    PavingPattern pattern;
    int columns;
    int rows;
    std::vector<std::string> expected;
};

TEST(PatternEdges, ApplyCutsTheBorderTiles) {
    const std::vector<PavingPattern> rowCutting = {PavingPattern::Squares45, PavingPattern::Circles,
                                                   PavingPattern::Hexagons, PavingPattern::Scales1,
                                                   PavingPattern::Scales2};
    std::vector<Case> cases;
    // All five row-cutting patterns must give the same map at each size; with one column, rows 1
    // and 3 go absent whole.
    for (PavingPattern p : rowCutting) {
        cases.push_back({p, 1, 1, {"0g"}});
        cases.push_back({p, 4, 1, {"33 33 33 0g"}});
        cases.push_back({p, 1, 4, {"55", "0g", "42", "0g"}});
        cases.push_back({p, 3, 2, {"57 33 55", "34 34 0g"}});
        cases.push_back({p, 3, 3, {"33 33 0g", "41 00 42", "34 34 0g"}});
        cases.push_back({p, 3, 4, {"57 33 55", "00 00 0g", "41 00 42", "34 34 0g"}});
    }
    // For Triangles, an odd number of rows leaves row 0 absent whole, while Squares has no edge
    // tiles at all.
    const std::vector<Case> columnsOnly = {
        {PavingPattern::Triangles, 1, 1, {"0g"}},
        {PavingPattern::Triangles, 4, 1, {"0g 0g 0g 0g"}},
        {PavingPattern::Triangles, 1, 4, {"42", "0g", "42", "0g"}},
        {PavingPattern::Triangles, 3, 2, {"41 00 42", "00 00 0g"}},
        {PavingPattern::Triangles, 3, 3, {"0g 0g 0g", "41 00 42", "00 00 0g"}},
        {PavingPattern::CrossedJoints, 1, 1, {"0g"}},
        {PavingPattern::CrossedJoints, 4, 1, {"00 00 00 0g"}},
        {PavingPattern::CrossedJoints, 3, 2, {"41 00 42", "00 00 0g"}},
        {PavingPattern::CrossedJoints, 3, 3, {"00 00 0g", "41 00 42", "00 00 0g"}},
        {PavingPattern::Squares, 3, 3, {"00 00 00", "00 00 00", "00 00 00"}},
    };
    cases.insert(cases.end(), columnsOnly.begin(), columnsOnly.end());
    for (const Case& c : cases) {
        CTileRaster design = Plain(c.columns, c.rows);
        ApplyPatternEdges(design, int(c.pattern), c.columns, c.rows, -1, -1);
        EXPECT_EQ(Cuts(design), c.expected)
            << "pattern " << int(c.pattern) << ", " << c.columns << " x " << c.rows;
    }
}

TEST(PatternEdges, ApplyCopiesPieceAIntoTheCutPieces) {
    CTileRaster design = Plain(3, 2);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) design.SetTile(c, r, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    ApplyPatternEdges(design, int(PavingPattern::Circles), 3, 2, -1, -1);
    TileRecord t;
    design.GetTile(0, 0, t);  // quarters: all four from A
    // (0,0) reads "57" in the cut map (quarters), and all four colours become A's 1; the textures
    // never change.
    EXPECT_EQ(t, (TileRecord{7, 5, {1, 1, 1, 1}, {5, 6, 7, 8}}));
    design.GetTile(1, 0, t);  // halves: B from A
    EXPECT_EQ(t, (TileRecord{3, 3, {1, 1, 3, 4}, {5, 6, 7, 8}}));
    design.GetTile(2, 1, t);
    // (2,1) is absent ("0g") yet still had its B colour set from A.
    EXPECT_EQ(t, (TileRecord{16, 0, {1, 1, 3, 4}, {5, 6, 7, 8}}));
}

TEST(PatternEdges, ClearMakesTheCutTilesWholeAgain) {
    // Pattern 0 is left out. For every other pattern, Apply then Clear must leave only '0' digits
    // and spaces, so every tile is whole and present.
    for (int p = 1; p < kPavingPatternCount; ++p) {
        for (auto [columns, rows] : {std::pair{1, 1}, {4, 1}, {1, 4}, {3, 2}, {3, 3}, {4, 5}}) {
            CTileRaster design = Plain(columns, rows);
            ApplyPatternEdges(design, p, columns, rows, -1, -1);
            ClearPatternEdges(design, p, columns, rows, -1, -1);
            for (const std::string& row : Cuts(design)) {
                EXPECT_EQ(row.find_first_not_of("0 "), row.npos)
                    << "pattern " << p << ", " << columns << " x " << rows;
            }
        }
    }
}

TEST(PatternEdges, ClearTouchesOnlyThePatternsEdgeTiles) {
    // Every tile removed by hand; Clear restores exactly the places it owns.
    auto cleared = [](PavingPattern p, int columns, int rows) {
        CTileRaster design = Plain(columns, rows);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) design.SetTile(c, r, 16, 0, 1, 2, 1, 2, 0, 0, 0, 0);
        ClearPatternEdges(design, int(p), columns, rows, -1, -1);
        return Cuts(design);
    };
    EXPECT_EQ(cleared(PavingPattern::Squares, 3, 3),
              (std::vector<std::string>{"0g 0g 0g", "0g 0g 0g", "0g 0g 0g"}));
    EXPECT_EQ(cleared(PavingPattern::Circles, 3, 4),
              (std::vector<std::string>{"00 00 00", "0g 0g 00", "00 0g 00", "00 00 00"}));
    EXPECT_EQ(cleared(PavingPattern::Triangles, 3, 4),
              (std::vector<std::string>{"00 0g 00", "0g 0g 00", "00 0g 00", "0g 0g 00"}));
    EXPECT_EQ(cleared(PavingPattern::Triangles, 3, 3),
              (std::vector<std::string>{"00 00 00", "00 0g 00", "0g 0g 00"}));
    EXPECT_EQ(cleared(PavingPattern::CrossedJoints, 3, 3),
              (std::vector<std::string>{"00 00 00", "00 0g 00", "00 00 00"}));

    // The odd top row of the triangles also takes B from A; other tiles keep their colours.
    CTileRaster design = Plain(2, 3);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) design.SetTile(c, r, 16, 0, 1, 2, 3, 4, 0, 0, 0, 0);
    ClearPatternEdges(design, int(PavingPattern::Triangles), 2, 3, -1, -1);
    TileRecord t;
    design.GetTile(0, 0, t);
    // (0,0) lies in the odd top row and gets B = A = 1, while (1,1) keeps 1, 2, 3, 4.
    EXPECT_EQ(t, (TileRecord{0, 0, {1, 1, 3, 4}, {0, 0, 0, 0}}));
    design.GetTile(1, 1, t);
    EXPECT_EQ(t, (TileRecord{0, 0, {1, 2, 3, 4}, {0, 0, 0, 0}}));
}

TEST(PatternEdges, ForcedValuesResetEveryTileFirst) {
    CTileRaster design = Plain(3, 3);
    design.SetTile(1, 1, 9, 5, 1, 1, 1, 1, 0, 0, 0, 0);
    // Forced values 0 and 0 reset tile (1,1) from "59" to "00" before the cuts; it is not an edge
    // tile of CrossedJoints, so it stays "00".
    ApplyPatternEdges(design, int(PavingPattern::CrossedJoints), 3, 3, 0, 0);
    EXPECT_EQ(Cuts(design), (std::vector<std::string>{"00 00 0g", "41 00 42", "00 00 0g"}));
    design.SetTile(1, 1, 9, 5, 1, 1, 1, 1, 0, 0, 0, 0);
    // Every tile is first set to division 6 and absent 16, then the edge tiles are made whole, so
    // only the middle tile keeps "6g".
    ClearPatternEdges(design, int(PavingPattern::CrossedJoints), 3, 3, 6, 16);
    EXPECT_EQ(Cuts(design), (std::vector<std::string>{"00 00 00", "00 6g 00", "00 00 00"}));
    // Only one forced value: nothing is forced.
    design.SetTile(1, 1, 9, 5, 1, 1, 1, 1, 0, 0, 0, 0);
    // With -1 as the second forced value nothing is reset, and the middle tile keeps "59".
    ApplyPatternEdges(design, int(PavingPattern::CrossedJoints), 3, 3, 0, -1);
    EXPECT_EQ(Cuts(design)[1], "41 59 42");
}

TEST(PatternEdges, PatternsOutsideTheRangeAndEmptyDesignsChangeNothing) {
    for (int p : {-1, 8, 100}) {
        CTileRaster design = Plain(3, 3);
        ApplyPatternEdges(design, p, 3, 3, -1, -1);
        ClearPatternEdges(design, p, 3, 3, 0, 16);
        EXPECT_EQ(Cuts(design), (std::vector<std::string>(3, "00 00 00")));
    }
    CTileRaster design = Plain(2, 2);
    // Zero columns: nothing is cut.
    ApplyPatternEdges(design, 1, 0, 2, -1, -1);
    EXPECT_EQ(Cuts(design), (std::vector<std::string>{"00 00", "00 00"}));
    // More tiles than the design holds: the cuts follow the counts given, the writes stay in.
    ApplyPatternEdges(design, 1, 5, 5, -1, -1);
    // The 2x2 design is cut as if it were 5x5: row 0's absent tile would fall at column 4, outside
    // the design, so its two tiles are only halved; row 1 keeps its "41" start.
    EXPECT_EQ(Cuts(design), (std::vector<std::string>{"33 33", "41 00"}));
    EXPECT_TRUE(IsShiftedRow(0, 2));
    EXPECT_FALSE(IsShiftedRow(0, 3));
    EXPECT_FALSE(IsShiftedRow(4, 5));
}

}  // namespace
