/*
 * These tests check that ComputeStatistics counts each tile's pieces by colour into the class its
 * division selects, and that it totals the classes and counts present tiles and tiles with absent
 * pieces. They also check the per-colour costs and ColourInUse. Each test builds a design from a
 * picture, overrides some tiles with explicit records and reads the document's statistics block.
 */
#include "document_test_support.h"
#include "support/fixture_design.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

class StatisticsTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
    }
    void Load(const std::vector<std::string>& picture) {
        // The width comes from the first row, so the picture must contain at least one row.
        doc->columns = int(picture[0].size());
        doc->rows = int(picture.size());
        doc->designRaster = DesignFromPicture(picture);
    }
    std::unique_ptr<CPavelorDoc> doc;
};

// The pieces (0 = A .. 3 = D) that count for a division and absent code, as the counting
// rules list them.
std::set<int> CountedPieces(int division, int code) {
    // For division 1, code 2 leaves only piece A counted. Divisions 7 and 8 count nothing.
    auto in = [code](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    std::set<int> pieces;
    auto add = [&](int piece, bool counted) {
        if (counted) pieces.insert(piece);
    };
    switch (division) {
    case 0: add(0, true); break;
    case 1: add(0, in({0, 2})); add(1, in({0, 1})); break;
    case 2:
    case 3: add(0, in({0, 4})); add(1, in({0, 3})); break;
    case 4: add(0, in({0, 1})); add(1, in({0, 2})); break;
    case 5:
    case 6:
        add(0, in({0, 1, 3, 5, 10, 11, 12}));
        add(1, in({0, 1, 4, 6, 9, 11, 12}));
        add(2, in({0, 2, 3, 7, 9, 10, 12}));
        add(3, in({0, 2, 4, 8, 9, 10, 11}));
        break;
    default: break;
    }
    return pieces;
}

TEST_F(StatisticsTest, EveryDivisionAndAbsentCodeCountsItsPresentPiecesInItsClass) {
    for (int division = 0; division <= 8; ++division) {
        for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 255}) {
            SCOPED_TRACE(division * 1000 + code);
            Load({"1"});
            doc->designRaster.SetTile(0, 0, TileRecord{uint8_t(code), uint8_t(division),
                                                       {11, 12, 13, 14}, {0, 0, 0, 0}});
            doc->ComputeStatistics();
            const ColourStatistics& s = doc->statistics;
            // The array is indexed by division, so halves and quarters share a class. Divisions 7
            // and 8 expect no pieces, so they never index it.
            const std::array<int32_t, 256>* classes[] = {&s.whole,          &s.diagonalHalves,
                                                         &s.diagonalHalves, &s.straightHalves,
                                                         &s.straightHalves, &s.quarters,
                                                         &s.quarterTriangles};
            // Code 16 marks the whole tile absent, so no pieces are counted for any division.
            const std::set<int> expected = code == 16 ? std::set<int>{}
                                                      : CountedPieces(division, code);
            double counted = 0;
            for (double total : s.classTotals) counted += total;
            EXPECT_EQ(counted, double(expected.size()));
            for (int piece : expected)
                EXPECT_EQ((*classes[division])[size_t(11 + piece)], 1) << "piece " << piece;
            EXPECT_EQ(s.presentTiles, code == 16 ? 0 : 1);
            // Any code other than 0 marks the tile as having absent pieces.
            EXPECT_EQ(s.tilesWithAbsentPieces, code == 0 ? 0 : 1);
        }
    }
}

TEST_F(StatisticsTest, ColoursAndCostsOfADesign) {
    // Colour 3 whole twice, colour 5 as halves, colour 7 only in wholly absent tiles.
    Load({"33.", "1.."});
    doc->designRaster.SetTile(2, 1, TileRecord{3, 3, {5, 5, 0, 0}, {0, 0, 0, 0}});
    // This tile is wholly absent, so its colour 7 is not counted and ColourInUse(7) is false.
    doc->designRaster.SetTile(2, 0, TileRecord{16, 0, {7, 7, 7, 7}, {0, 0, 0, 0}});
    doc->designPalette.unitsPerPack = 4;
    doc->designPalette.prices[3] = 10;
    doc->designPalette.prices[5] = 2;
    doc->designPalette.prices[1] = 1;
    doc->ComputeStatistics();
    const ColourStatistics& s = doc->statistics;
    EXPECT_EQ(s.whole[3], 2);
    EXPECT_EQ(s.whole[1], 1);
    EXPECT_EQ(s.straightHalves[5], 1);  // code 3: B absent
    // Three whole tiles and one half tile are present. The blank at (1,1), the half tile and the
    // wholly absent tile make three tiles with absent pieces.
    EXPECT_EQ(s.presentTiles, 4);
    EXPECT_EQ(s.tilesWithAbsentPieces, 3.0);
    EXPECT_EQ(s.classTotals, (std::array<double, 5>{3, 1, 0, 0, 0}));
    // Cost is pieces times price divided by units per pack: 2 × 10 / 4 = 5 for colour 3, 1 × 2 / 4
    // = 0.5 for colour 5 and 1 × 1 / 4 = 0.25 for colour 1, which totals 5.75.
    EXPECT_DOUBLE_EQ(s.cost[3], 5.0);
    EXPECT_DOUBLE_EQ(s.cost[5], 0.5);
    EXPECT_DOUBLE_EQ(s.totalCost, 5.75);
    EXPECT_TRUE(doc->ColourInUse(3));
    EXPECT_TRUE(doc->ColourInUse(5));
    EXPECT_FALSE(doc->ColourInUse(7));
    EXPECT_FALSE(doc->ColourInUse(-1));

    // With zero units per pack all costs come out as 0, while the counts stay the same. s is a
    // reference, so it sees the recomputed values.
    doc->designPalette.unitsPerPack = 0;
    doc->ComputeStatistics();
    EXPECT_EQ(s.whole[3], 2);
    EXPECT_EQ(s.totalCost, 0);
    EXPECT_EQ(s.cost[3], 0);
}

TEST_F(StatisticsTest, ADesignOfAbsentTilesCountsNothing) {
    Load({"...", "..."});
    doc->ComputeStatistics();
    const ColourStatistics& s = doc->statistics;
    EXPECT_EQ(s.presentTiles, 0);
    // Every blank tile counts as a tile with absent pieces.
    EXPECT_EQ(s.tilesWithAbsentPieces, 6.0);
    EXPECT_EQ(s.classTotals, (std::array<double, 5>{}));
    EXPECT_EQ(s.totalCost, 0);
    for (int c = 0; c < 256; ++c) EXPECT_FALSE(doc->ColourInUse(c));
}

}  // namespace
