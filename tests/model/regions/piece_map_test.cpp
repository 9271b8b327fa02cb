#include "model/regions/piece_map.h"

#include "model/regions/piece_cells.h"
#include "model/regions/region_fill.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A design of one tile of the given division with piece colours 10, 11, 12, 13.
CTileRaster OneTile(int division, int absent = 0) {
    CTileRaster design = DesignFromPicture({"0"});
    design.SetTile(0, 0, absent, division, 10, 11, 12, 13, 0, 0, 0, 0);
    return design;
}

// Map cells as letters: colour 10 + k becomes 'A' + k, other colours '?'. Rows top first.
std::vector<std::string> Letters(const PieceMap& map) {
    std::vector<std::string> rows;
    for (int y = 0; y < map.Height(); ++y) {
        std::string row;
        for (int x = 0; x < map.Width(); ++x) {
            const int c = map.Colour(x, y);
            row += c >= 10 && c <= 13 ? char('A' + c - 10) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> MarkPicture(const PieceMap& map) {
    std::vector<std::string> rows;
    for (int y = 0; y < map.Height(); ++y) {
        std::string row;
        for (int x = 0; x < map.Width(); ++x) row += map.IsMarked(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

PieceMap MapOf(const CTileRaster& design) {
    PieceMap map;
    EXPECT_TRUE(map.Create(design.TileColumns(), design.TileRows()));
    ExpandToPieceMap(design, map, design.TileColumns(), design.TileRows());
    return map;
}

TEST(PieceMap, ExpandWritesThePieceCellsOfEveryDivision) {
    const std::vector<std::vector<std::string>> expected = {
        {"AAAA", "AAAA", "AAAA", "AAAA"},  // whole
        {"BBBA", "BBBA", "BBAA", "BAAA"},  // halves rising
        {"AAAA", "BBAA", "BBBA", "BBBB"},  // halves falling
        {"AAAA", "AAAA", "BBBB", "BBBB"},  // halves horizontal
        {"BBAA", "BBAA", "BBAA", "BBAA"},  // halves vertical
        {"BBDD", "BBDD", "AACC", "AACC"},  // quarters
        {"DCCC", "DDCA", "DBAA", "BBBA"},  // triangles
    };
    for (int division = 0; division < kTileDivisionCount; ++division) {
        // Absent pieces are written like present ones.
        const PieceMap map = MapOf(OneTile(division, 16));
        EXPECT_EQ(Letters(map), expected[division]) << "division " << division;
    }
}

TEST(PieceMap, ExpandLeavesTheBlockOfAnUnknownDivisionAndClearsMarks) {
    CTileRaster design = DesignFromPicture({"12"});
    design.SetTile(1, 0, 0, 7, 5, 5, 5, 5, 0, 0, 0, 0);
    PieceMap map;
    ASSERT_TRUE(map.Create(2, 1));
    map.colours.FillBytes(200);
    map.Mark(6, 2);
    ExpandToPieceMap(design, map, 2, 1);
    EXPECT_EQ(map.Colour(0, 0), 1);
    EXPECT_EQ(map.Colour(5, 3), 200);
    EXPECT_FALSE(map.IsMarked(6, 2));
}

TEST(PieceMap, ExpandAndCollectStayInsideSmallMapsAndDesigns) {
    const CTileRaster design = DesignFromPicture({"123", "456"});
    PieceMap map;
    ASSERT_TRUE(map.Create(1, 1));
    ExpandToPieceMap(design, map, 3, 2);  // more tiles than the map holds
    EXPECT_EQ(map.Colour(3, 3), 1);
    CTileRaster small = DesignFromPicture({"9"});
    PieceMap big = MapOf(design);
    CollectFromPieceMap(small, big, 3, 2);
    EXPECT_EQ(PictureOfDesign(small), (std::vector<std::string>{"1"}));
}

TEST(PieceMap, ClickOnTheLowerRightOfARisingHalfMarksItsColour) {
    CTileRaster design = DesignFromPicture({"555", "777"});
    design.SetTile(1, 0, 0, 1, 5, 7, 5, 7, 0, 0, 0, 0);
    PieceMap map = MapOf(design);
    ASSERT_TRUE(MarkRegion(map, 4 + 3, 3));  // bottom-right cell of tile (1, 0)
    EXPECT_EQ(MarkPicture(map), (std::vector<std::string>{
                                    ".......#####",
                                    ".......#####",
                                    "......######",
                                    ".....#######",
                                    "............",
                                    "............",
                                    "............",
                                    "............",
                                }));
    EXPECT_EQ(map.MarkedPieces(1, 0, 1), 0x1);
}

TEST(PieceMap, FillFollowsASerpentineAndStopsAtCorners) {
    // The 1s snake through the 2s; the 1 at the bottom right touches the snake only at a corner.
    CTileRaster design = DesignFromPicture({
        "11111",
        "22221",
        "11111",
        "12222",
        "21112",
    });
    PieceMap map = MapOf(design);
    ASSERT_TRUE(MarkRegion(map, 0, 0));
    map.ReplaceMarked(3);
    CollectFromPieceMap(design, map, 5, 5);
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{
                                           "33333",
                                           "22223",
                                           "33333",
                                           "32222",
                                           "21112",
                                       }));
}

TEST(PieceMap, RegionsOfColour255AreKeptApart) {
    // Two areas of colour 255 (the 'x' tiles) and one of colour 3.
    CTileRaster design = DesignFromPicture({"x3x", "x3x"});
    for (int c = 0; c < 3; c += 2)
        for (int r = 0; r < 2; ++r) design.SetTile(c, r, TileRecord::WholeTile(255));
    PieceMap map = MapOf(design);
    ASSERT_TRUE(MarkRegion(map, 0, 0));
    map.ReplaceMarked(4);
    CollectFromPieceMap(design, map, 3, 2);
    TileRecord t;
    design.GetTile(0, 1, t);
    EXPECT_EQ(t.colour[0], 4);
    design.GetTile(1, 0, t);
    EXPECT_EQ(t.colour[0], 3);
    design.GetTile(2, 0, t);
    EXPECT_EQ(t.colour[0], 255);

    // Removing the colour-3 region leaves the colour-255 column alone.
    map = MapOf(design);
    ASSERT_TRUE(MarkRegion(map, 5, 0));
    ToggleRegionPieces(design, map, 3, 2);
    EXPECT_EQ(PictureOfDesign(design)[0].substr(0, 2), "4.");
    design.GetTile(2, 0, t);
    EXPECT_EQ(t.absent, 0);
    EXPECT_FALSE(MarkRegion(map, 12, 0));
    EXPECT_FALSE(MarkRegion(map, -1, 0));
}

TEST(PieceMap, FillOfTheUpperHalfChangesPieceAOnly) {
    CTileRaster design = DesignFromPicture({"1", "2"});
    design.SetTile(0, 1, 0, 3, 1, 2, 1, 2, 7, 7, 7, 7);
    PieceMap map = MapOf(design);
    ASSERT_TRUE(MarkRegion(map, 0, 0));  // the whole tile above and the upper half below
    map.ReplaceMarked(9);
    CollectFromPieceMap(design, map, 1, 2);
    TileRecord t;
    design.GetTile(0, 1, t);
    EXPECT_EQ(t, (TileRecord{0, 3, {9, 2, 9, 2}, {7, 7, 7, 7}}));
    design.GetTile(0, 0, t);
    EXPECT_EQ(t, TileRecord::WholeTile(9));
}

TEST(PieceMap, CollectKeepsATileWhosePieceCellsDisagree) {
    CTileRaster design = OneTile(int(TileDivision::Quarters), 5);
    PieceMap map = MapOf(design);
    map.colours.SetByte(0, 0, 40);  // one cell of piece B
    map.colours.SetByte(3, 3, 41);  // all of piece C
    map.colours.SetByte(2, 3, 41);
    map.colours.SetByte(2, 2, 41);
    map.colours.SetByte(3, 2, 41);
    CollectFromPieceMap(design, map, 1, 1);
    TileRecord t;
    design.GetTile(0, 0, t);
    EXPECT_EQ(t, (TileRecord{5, 5, {10, 11, 12, 13}, {0, 0, 0, 0}}));
    map.colours.SetByte(0, 0, 11);
    CollectFromPieceMap(design, map, 1, 1);
    design.GetTile(0, 0, t);
    EXPECT_EQ(t, (TileRecord{5, 5, {10, 11, 41, 13}, {0, 0, 0, 0}}));
}

// Marks the cells of the given pieces of tile (0, 0) and toggles it.
int Toggle(int division, int absent, uint8_t pieces, uint16_t extraCells = 0) {
    CTileRaster design = OneTile(division, absent);
    PieceMap map = MapOf(design);
    const uint16_t cells = PieceCells::CellsOfPieces(division, pieces) | extraCells;
    for (int cell = 0; cell < 16; ++cell) {
        if (cells & (1u << cell)) map.Mark(cell % 4, cell / 4);
    }
    ToggleRegionPieces(design, map, 1, 1);
    TileRecord t;
    design.GetTile(0, 0, t);
    EXPECT_EQ(t.division, division);
    EXPECT_EQ(t.colour[2], 12);
    return t.absent;
}

TEST(PieceMap, ToggleTable) {
    constexpr uint8_t A = 1, B = 2, C = 4, D = 8;
    struct Case {
        int division;
        int absent;
        uint8_t marked;
        int expected;
    };
    const Case cases[] = {
        {0, 0, A, 16},
        {0, 16, A, 0},
        {0, 5, A, 16},  // any code other than 16 counts as present
        {1, 0, A, 1},
        {1, 0, B, 2},
        {1, 1, A, 0},
        {1, 2, A, 16},
        {1, 16, A, 2},
        {2, 0, A, 3},
        {3, 0, A, 3},
        {3, 3, B, 16},
        {4, 0, A, 2},  // right half removed: only the left half shows
        {4, 2, A, 0},
        {4, 16, B, 2},
        {5, 0, A | B, 2},
        {5, 0, A | D, 0},  // a pair without a code
        {5, 0, B | C, 0},
        {5, 2, A | B, 0},
        {5, 1, A | B, 16},
        {5, 16, A | B, 1},
        {5, 0, A, 9},
        {5, 9, A, 0},
        {5, 5, A, 16},
        {5, 16, D, 8},
        {5, 6, A, 6},  // neither all, the unmarked, the marked nor none: stays
        {5, 0, B | C | D, 5},
        {6, 0, A | B | C, 8},
        {6, 0, C | D, 1},
        {6, 16, A | C, 3},
        {5, 0, A | B | C | D, 16},  // a divided tile wholly inside the region
        {5, 16, A | B | C | D, 0},
        {5, 5, A | B | C | D, 5},
        {2, 3, A | B, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Toggle(c.division, c.absent, c.marked), c.expected)
            << "division " << c.division << " absent " << c.absent << " marked " << int(c.marked);
    }
    // A block with a marked cell but no wholly marked piece keeps its code.
    EXPECT_EQ(Toggle(5, 0, 0, 0x1), 0);
}

TEST(PieceMap, ToggleTwiceRestoresEveryHandledState) {
    for (int division = 1; division < kTileDivisionCount; ++division) {
        const int pieces = AbsentPieces::PieceCount(division);
        for (uint8_t marked = 1; marked < (1u << pieces) - 1; ++marked) {
            const int once = Toggle(division, 0, marked);
            if (once == 0) continue;  // a pair without a code
            EXPECT_EQ(Toggle(division, once, marked), 0)
                << "division " << division << " marked " << int(marked);
        }
    }
}

TEST(PieceMap, RemovingARegionTwiceRestoresTheDesign) {
    CTileRaster design = DesignFromPicture({"1122", "1.22", "2211"});
    design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);  // lower right 1, upper left 2
    const std::vector<uint8_t> before(design.data, design.data + design.count);
    for (int pass = 0; pass < 2; ++pass) {
        PieceMap map = MapOf(design);
        ASSERT_TRUE(MarkRegion(map, 8, 8));  // the 1s at the bottom right and piece A beside them
        ToggleRegionPieces(design, map, 4, 3);
        if (pass == 0) {
            EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"1122", "1.22", "2?.."}));
            TileRecord t;
            design.GetTile(1, 2, t);
            EXPECT_EQ(t.absent, 1);  // the rising half keeps only its upper-left 2
        }
    }
    EXPECT_EQ(std::vector<uint8_t>(design.data, design.data + design.count), before);
}

// The flood as repeated passes over the raster, column by column.
void GrowByPasses(CTileRaster& r, int a, int b) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 0; x < r.width; ++x) {
            for (int y = 0; y < r.height; ++y) {
                if (r.GetByte(x, y) != a) continue;
                const int nx[4] = {x + 1, x - 1, x, x};
                const int ny[4] = {y, y, y + 1, y - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= r.width || ny[k] >= r.height) continue;
                    if (r.GetByte(nx[k], ny[k]) == b) {
                        r.SetByte(nx[k], ny[k], uint8_t(a));
                        changed = true;
                    }
                }
            }
        }
    }
}

TEST(RegionFill, GrowRegionGivesTheRegionOfRepeatedPasses) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + int(random() % 23);
        const int h = 1 + int(random() % 19);
        const int values = 2 + int(random() % 3);
        CTileRaster grown, passes;
        grown.Create(0, w, h);
        passes.Create(0, w, h);
        // Mostly b, with walls of other values and a few sources.
        for (int i = 0; i < grown.count; ++i) {
            const unsigned roll = random() % 100;
            grown.data[i] = roll < 3 ? 1 : roll < 60 ? 0 : uint8_t(2 + random() % values);
        }
        grown.CopyCellsTo(passes);
        GrowRegion(grown, 1, 0);
        GrowByPasses(passes, 1, 0);
        ASSERT_EQ(std::vector<uint8_t>(grown.data, grown.data + grown.count),
                  std::vector<uint8_t>(passes.data, passes.data + passes.count))
            << "round " << round;
    }
}

TEST(RegionFill, GrowRegionEndsAndChangesNothingForEqualOrOutOfRangeValues) {
    CTileRaster r;
    r.Create(0, 5, 3);
    r.FillBytes(4);
    r.SetByte(2, 1, 9);
    for (auto [a, b] : {std::pair{4, 4}, {9, 9}, {256, 4}, {9, -1}}) {
        GrowRegion(r, a, b);
        EXPECT_EQ(r.GetByte(0, 0), 4);
        EXPECT_EQ(r.GetByte(2, 1), 9);
    }
    GrowRegion(r, 9, 4);
    EXPECT_EQ(r.GetByte(4, 2), 9);
}

TEST(RegionFill, MarksSpreadOnlyThroughTheirColour) {
    // A spiral of colour 1 in a field of 0, seeded at its centre.
    const std::vector<std::string> picture = {
        "1111111", "0000001", "1111101", "1000101", "1011101", "1000001", "1111111",
    };
    PieceMap map;
    ASSERT_TRUE(map.Create(2, 2));  // 8 x 8 cells; the last row and column stay 0
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) map.colours.SetByte(x, y, uint8_t(picture[y][x] - '0'));
    map.Mark(2, 4);
    map.Mark(7, 7);  // a second source in the field of 0
    GrowRegion(map, 1);
    EXPECT_EQ(MarkPicture(map), (std::vector<std::string>{
                                    "#######.",
                                    "......#.",
                                    "#####.#.",
                                    "#...#.#.",
                                    "#.###.#.",
                                    "#.....#.",
                                    "#######.",
                                    ".......#",
                                }));
    // Every marked cell spreads, the grown ones too: the 0s inside the spiral are reached
    // through the marked 1s beside them.
    GrowRegion(map, 0);
    EXPECT_EQ(MarkPicture(map), std::vector<std::string>(8, "########"));
}

}  // namespace
