#include "model/regions/recolour.h"

#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TileRecord TileAt(const CTileRaster& design, int c, int r) {
    TileRecord t;
    design.GetTile(c, r, t);
    return t;
}

// A target design of the same size, filled with a marker tile so untouched tiles show.
CTileRaster TargetFor(const CTileRaster& source) {
    CTileRaster target;
    target.Create(0, source.width, source.height);
    for (int c = 0; c < source.TileColumns(); ++c)
        for (int r = 0; r < source.TileRows(); ++r)
            target.SetTile(c, r, TileRecord{3, 4, {99, 99, 99, 99}, {1, 1, 1, 1}});
    return target;
}

std::vector<std::string> Smoothed(const std::vector<std::string>& picture, int window) {
    const CTileRaster source = DesignFromPicture(picture);
    CTileRaster target = TargetFor(source);
    SmoothInto(source, target, window, source.TileColumns(), source.TileRows());
    return PictureOfDesign(target);
}

TEST(Recolour, ReplacePieceColourChangesOnlyMatchingPieces) {
    CTileRaster design = DesignFromPicture({"55", "25"});
    design.SetTile(1, 0, 12, 5, 5, 5, 2, 5, 1, 2, 3, 4);
    ReplacePieceColour(design, 5, 7);
    EXPECT_EQ(TileAt(design, 1, 0), (TileRecord{12, 5, {7, 7, 2, 7}, {1, 2, 3, 4}}));
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"7?", "27"}));
}

TEST(Recolour, SmoothIntoTakesTheMostFrequentColour) {
    struct Case {
        std::vector<std::string> picture;
        int window;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A single 4 among 9s.
        {{"999", "949", "999"}, 3, {"999", "999", "999"}},
        // Window 2 has radius 1 like window 3; window 1 keeps every colour.
        {{"999", "949", "999"}, 2, {"999", "999", "999"}},
        {{"999", "949", "999"}, 1, {"999", "949", "999"}},
        // Windows are cut at the border; on a tie the colour met first wins.
        {{"1122", "1122", "3344"}, 3, {"1122", "1122", "1122"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Smoothed(c.picture, c.window), c.expected);
}

TEST(Recolour, SmoothIntoBreaksTiesByTheColourMetFirstColumnByColumn) {
    // 1 and 2 four times each and 3 once in the centre's window: column by column 2 comes
    // first, row by row 1 would. The second picture is the first turned over its diagonal.
    EXPECT_EQ(Smoothed({"311", "212", "221"}, 3)[1][1], '2');
    EXPECT_EQ(Smoothed({"322", "112", "121"}, 3)[1][1], '1');
}

TEST(Recolour, SmoothIntoCountsOnlyTheFirstEightColours) {
    // Column 0 holds 1..5 and column 1 starts with 6, 7, 8: the 9s that fill the rest are the
    // ninth colour met in the centre tile's 5 x 5 window and are not counted.
    const std::vector<std::string> picture = {"16999", "27999", "38999", "49999", "59999"};
    EXPECT_EQ(Smoothed(picture, 5)[2][2], '1');
    EXPECT_EQ(Smoothed(picture, 3)[2][2], '9');
}

TEST(Recolour, SmoothIntoMakesWholeTilesAndKeepsWhatWasAbsent) {
    CTileRaster source = DesignFromPicture({"1.1", "111"});
    source.SetTile(0, 0, 0, 5, 1, 2, 3, 4, 5, 6, 7, 8);  // quarters, all present
    source.SetTile(2, 0, 5, 5, 1, 2, 3, 4, 0, 0, 0, 0);  // quarters, only A shown
    source.SetTile(0, 1, 3, 0, 1, 1, 1, 1, 0, 0, 0, 0);  // a whole tile with a stray code
    CTileRaster target = TargetFor(source);
    SmoothInto(source, target, 3, 3, 2);
    EXPECT_EQ(TileAt(target, 0, 0), TileRecord::WholeTile(1));
    EXPECT_EQ(TileAt(target, 1, 0).absent, 16);
    EXPECT_EQ(TileAt(target, 2, 0), (TileRecord{16, 0, {1, 1, 1, 1}, {0, 0, 0, 0}}));
    EXPECT_EQ(TileAt(target, 0, 1).absent, 16);
    EXPECT_EQ(TileAt(target, 1, 1), TileRecord::WholeTile(1));
    // The source is only read.
    EXPECT_EQ(TileAt(source, 0, 0), (TileRecord{0, 5, {1, 2, 3, 4}, {5, 6, 7, 8}}));
}

TEST(Recolour, SmoothIntoStaysInsideBothRasters) {
    const CTileRaster source = DesignFromPicture({"12", "34"});
    CTileRaster target = DesignFromPicture({"9"});
    SmoothInto(source, target, 3, 5, 5);
    EXPECT_EQ(PictureOfDesign(target), (std::vector<std::string>{"1"}));
}

TEST(Recolour, GenerateTrianglesCutsTilesWhereNeighboursMeetAlongADiagonal) {
    // Above and left 1, right and below 2: rising, B = 1, A = 2. Above and right 1, left and
    // below 2: falling, A = 1, B = 2.
    CTileRaster rising = DesignFromPicture({"111", "172", "222"});
    GenerateTriangles(rising);
    EXPECT_EQ(TileAt(rising, 1, 1), (TileRecord{0, 1, {2, 1, 7, 7}, {0, 0, 0, 0}}));
    EXPECT_EQ(PictureOfDesign(rising), (std::vector<std::string>{"111", "1?2", "222"}));

    CTileRaster falling = DesignFromPicture({"111", "271", "222"});
    falling.SetTile(1, 1, 0, 0, 7, 7, 5, 6, 1, 2, 3, 0);
    GenerateTriangles(falling);
    EXPECT_EQ(TileAt(falling, 1, 1), (TileRecord{0, 2, {1, 2, 5, 6}, {1, 2, 3, 0}}));

    // Equal colours on both sides, a 2 x 2 design, and a quartered or straight-halved
    // neighbour change nothing.
    for (const std::vector<std::string>& picture :
         {std::vector<std::string>{"111", "111", "111"}, std::vector<std::string>{"12", "21"}}) {
        CTileRaster design = DesignFromPicture(picture);
        const std::vector<std::string> before = PictureOfDesign(design);
        GenerateTriangles(design);
        EXPECT_EQ(PictureOfDesign(design), before);
    }
    for (int division : {3, 4, 5, 6}) {
        CTileRaster design = DesignFromPicture({"111", "172", "222"});
        design.SetTile(2, 1, 0, division, 2, 2, 2, 2, 0, 0, 0, 0);
        GenerateTriangles(design);
        EXPECT_EQ(TileAt(design, 1, 1), TileRecord::WholeTile(7)) << "division " << division;
    }
}

TEST(Recolour, GenerateTrianglesSeesTheTilesItHasAlreadyCut) {
    // Tile (1, 1) becomes rising with A = 2; tile (1, 2) below then sees 2 on its upper edge
    // and, with 2 on the left and 3 right and below, becomes rising too.
    CTileRaster design = DesignFromPicture({"111", "172", "223", "333"});
    GenerateTriangles(design);
    EXPECT_EQ(TileAt(design, 1, 1).division, 1);
    EXPECT_EQ(TileAt(design, 1, 2), (TileRecord{0, 1, {3, 2, 2, 2}, {0, 0, 0, 0}}));
}

TEST(Recolour, GenerateTrianglesKeepsTheShownPiecesOfACutTile) {
    struct Case {
        int division;
        int absent;
        int expected;  // the code of the new rising half
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 16, 16},
        {0, 7, 16},  // a stray code on a whole tile hides it
        {1, 1, 1},
        {1, 2, 2},
        {2, 3, 16},  // a falling half cell set is not a rising one
        {5, 0, 0},
        {5, 5, 16},
        // Triangles, as drawn: the rising half's lower right is the right and bottom
        // triangles (A, B), its upper left the top and left ones (C, D).
        {6, 12, 2},
        {6, 9, 1},
        {6, 10, 1},
        {6, 11, 2},
        {6, 5, 16},
    };
    for (const Case& c : cases) {
        CTileRaster design = DesignFromPicture({"111", "172", "222"});
        design.SetTile(1, 1, c.absent, c.division, 7, 7, 7, 7, 0, 0, 0, 0);
        GenerateTriangles(design);
        const TileRecord t = TileAt(design, 1, 1);
        EXPECT_EQ(t.division, 1);
        EXPECT_EQ(t.absent, c.expected) << "division " << c.division << " absent " << c.absent;
    }
}

// A design of columns x rows tiles in a few colours, with divided tiles (division values past
// the seven included), absent pieces and stray bytes in every cell outside the records.
CTileRaster RandomDesign(std::mt19937& random, int columns, int rows, int colours) {
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    for (int i = 0; i < design.count; ++i) design.data[i] = uint8_t(random());
    const uint8_t absentCodes[] = {0, 0, 0, 0, 0, 16, 1, 2, 5, 9, 12, 13};
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            TileRecord t;
            // Mostly whole tiles and diagonal halves, which the triangles read.
            const unsigned kind = random() % 32;
            t.division = uint8_t(kind < 20   ? 0
                                 : kind < 26 ? 1 + kind % 2
                                 : kind < 30 ? kind - 23  // 3 to 6
                                             : 7 + kind % 2);
            t.absent = absentCodes[random() % std::size(absentCodes)];
            for (uint8_t& colour : t.colour) colour = uint8_t(1 + random() % colours);
            for (uint8_t& texture : t.texture) texture = uint8_t(random());
            design.SetTile(c, r, t);
        }
    return design;
}

TEST(Recolour, SmoothIntoEqualsThePlainForm) {
    struct Case {
        int columns, rows;              // the source
        int askedColumns, askedRows;    // what the caller passes
        int targetColumns, targetRows;  // the target
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 1},     {1, 23, 1, 23, 1, 23},    {23, 1, 23, 1, 23, 1},
        {2, 2, 2, 2, 2, 2},     {17, 9, 17, 9, 17, 9},    {40, 31, 40, 31, 40, 31},
        {12, 10, 7, 5, 12, 10}, {12, 10, 20, 14, 12, 10}, {12, 10, 12, 10, 30, 30},
        {12, 10, 12, 10, 5, 4}, {12, 10, 0, 10, 12, 10},
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        for (int colours : {2, 3, 12}) {
            const CTileRaster source = RandomDesign(random, c.columns, c.rows, colours);
            for (int window : {-3, -1, 0, 1, 2, 3, 4, 5, 7}) {
                CTileRaster plain = RandomDesign(random, c.targetColumns, c.targetRows, 5);
                CTileRaster fast;
                fast.Create(0, plain.width, plain.height);
                std::memcpy(fast.data, plain.data, size_t(plain.count));
                SmoothIntoPlain(source, plain, window, c.askedColumns, c.askedRows);
                SmoothInto(source, fast, window, c.askedColumns, c.askedRows);
                ASSERT_EQ(std::memcmp(plain.data, fast.data, size_t(plain.count)), 0)
                    << c.columns << "x" << c.rows << " asked " << c.askedColumns << "x"
                    << c.askedRows << " into " << c.targetColumns << "x" << c.targetRows
                    << ", window " << window << ", " << colours << " colours";
            }
        }
    }
}

TEST(Recolour, GenerateTrianglesEqualsThePlainForm) {
    const int sizes[][2] = {{1, 1},  {2, 2},  {3, 3},  {1, 20},  {20, 1},
                            {3, 20}, {20, 3}, {17, 9}, {40, 31}, {64, 64}};
    std::mt19937 random(5);
    int cut = 0;
    for (const auto& size : sizes) {
        for (int colours : {2, 3, 6}) {
            CTileRaster plain = RandomDesign(random, size[0], size[1], colours);
            CTileRaster fast;
            fast.Create(0, plain.width, plain.height);
            std::memcpy(fast.data, plain.data, size_t(plain.count));
            const std::vector<uint8_t> before(plain.data, plain.data + plain.count);
            GenerateTrianglesPlain(plain);
            GenerateTriangles(fast);
            ASSERT_EQ(std::memcmp(plain.data, fast.data, size_t(plain.count)), 0)
                << size[0] << "x" << size[1] << ", " << colours << " colours";
            cut += std::memcmp(before.data(), plain.data, before.size()) != 0;
        }
    }
    // Most designs large enough are cut (else the comparison would show little).
    EXPECT_GE(cut, 12);
}

}  // namespace
