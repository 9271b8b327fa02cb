/*
 * Tests the tile moves (leading row and column shifts, resampling, mirroring of one tile, and the
 * block copy) against plain walks written with the raster's cell and tile accessors, on fixed
 * cases and on random rasters from fixed seeds. A design keeps one tile per 4 x 4 block of cells,
 * so RandomDesign and Blank size their rasters in multiples of four. The random tests start the
 * fast and the plain raster from the same bytes through CopyCellsTo and compare every byte, so a
 * write outside the expected cells also fails. Each refusal test checks both the false result and
 * that no byte changed.
 */
#include "model/regions/tile_moves.h"

#include "model/raster/numeric.h"
#include "model/regions/piece_cells.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A mode-0 raster whose cells are all distinct and none 0: cell k holds k + 1.
CTileRaster DistinctCells(int width, int height) {
    CTileRaster r;
    r.Create(0, width, height);
    // The cast keeps values distinct only while count stays under 256; the rasters used here have
    // 120 and 192 cells, so every cell is distinct and nonzero and a 0 can only mean a cleared
    // cell.
    for (int k = 0; k < r.count; ++k) r.data[k] = uint8_t(k + 1);
    return r;
}

// Copies count bytes from data, so gtest can print which cell of two rasters differs; the rasters
// passed here are all mode 0.
std::vector<uint8_t> Bytes(const CTileRaster& r) {
    return std::vector<uint8_t>(r.data, r.data + r.count);
}

// A design of random bytes in every cell (the cells outside the records too).
CTileRaster RandomDesign(int columns, int rows, std::mt19937& random) {
    CTileRaster r;
    // Four cells per tile side, so this raster holds exactly columns x rows tiles.
    r.Create(0, 4 * columns, 4 * rows);
    for (int k = 0; k < r.count; ++k) r.data[k] = uint8_t(random());
    return r;
}

// ---- Shifts ----

enum class Shift { DropRows, DropColumns, InsertRows, InsertColumns };

// Pairs each shift function with its kind, so one loop can test all four against ShiftedCell.
struct ShiftOp {
    const char* name;
    Shift shift;
    void (*apply)(CTileRaster&, int);
};

const ShiftOp kShifts[] = {
    {"DropLeadingRows", Shift::DropRows, DropLeadingRows},
    {"DropLeadingColumns", Shift::DropColumns, DropLeadingColumns},
    {"InsertLeadingRows", Shift::InsertRows, InsertLeadingRows},
    {"InsertLeadingColumns", Shift::InsertColumns, InsertLeadingColumns},
};

// What cell (x, y) holds after the shift, from the cells before it; 0 where nothing moves in.
uint8_t ShiftedCell(const CTileRaster& before, Shift shift, int64_t n, int x, int y) {
    // Any n of 0 or below, INT_MIN included, must leave the raster as it was.
    if (n <= 0) return before.GetByte(x, y);
    // 64 bits keep y + n exact: with n = INT_MAX and y = 9 an int would overflow, while here the
    // sum simply lies past the height and gives 0.
    int64_t sx = x, sy = y;
    switch (shift) {
        case Shift::DropRows:
            // Dropping n leading rows moves row y + n up to row y; for n = 4 row 0 holds what row
            // 4 held.
            sy += n;
            break;
        case Shift::DropColumns:
            sx += n;
            break;
        case Shift::InsertRows:
            // Inserting moves row y - n down to row y; rows y < n read a negative source and come
            // out 0.
            sy -= n;
            break;
        case Shift::InsertColumns:
            sx -= n;
            break;
    }
    // Sources past the far edge give the zeros that dropping leaves at the end; negative sources
    // give the zeros that inserting leaves at the start.
    if (sx < 0 || sy < 0 || sx >= before.width || sy >= before.height) return 0;
    return before.GetByte(int(sx), int(sy));
}

TEST(TileMoves, ShiftsMoveEveryCellAndClearWhatIsLeftWithoutLeavingTheRaster) {
    const int w = 12, h = 10;
    const CTileRaster before = DistinctCells(w, h);
    for (const ShiftOp& op : kShifts) {
        const bool rows = op.shift == Shift::DropRows || op.shift == Shift::InsertRows;
        const int e = rows ? h : w;
        // Counts inside the raster, the whole extent e (everything cleared), past it, negative,
        // and the int extremes, which must not overflow or read outside the buffer.
        for (const int n : {0, 1, 4, e - 4, e - 1, e, e + 4, -1, INT_MIN, INT_MAX}) {
            CTileRaster r = DistinctCells(w, h);
            op.apply(r, n);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(r.GetByte(x, y), ShiftedCell(before, op.shift, n, x, y))
                        << op.name << " n " << n << " at " << x << ", " << y;
        }
    }
}

// Each row of a column shift must move on its own: nothing from row 1 may spill into the end of
// row 0, or from row 2 past the buffer.
TEST(TileMoves, ColumnShiftsTreatTheFirstAndLastRowAlike) {
    // Rows a0 .. a11, b0 .. b11, c0 .. c11.
    auto make = [] {
        CTileRaster r;
        r.Create(0, 12, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 12; ++x) r.SetByte(x, y, uint8_t(16 * (y + 1) + x));
        return r;
    };
    auto row = [](int y, int from, int to) {  // cells y:from .. y:to - 1
        std::vector<uint8_t> v;
        for (int x = from; x < to; ++x) v.push_back(uint8_t(16 * (y + 1) + x));
        return v;
    };
    const std::vector<uint8_t> zeros(4, 0);
    CTileRaster dropped = make();
    DropLeadingColumns(dropped, 4);
    CTileRaster inserted = make();
    InsertLeadingColumns(inserted, 4);
    for (int y = 0; y < 3; ++y) {
        // Dropping four columns leaves columns 4 to 11, then four zeros.
        std::vector<uint8_t> d = row(y, 4, 12);
        d.insert(d.end(), zeros.begin(), zeros.end());
        // Inserting four columns gives four zeros, then columns 0 to 7; columns 8 to 11 fall off
        // the end.
        std::vector<uint8_t> i = zeros;
        const std::vector<uint8_t> kept = row(y, 0, 8);
        i.insert(i.end(), kept.begin(), kept.end());
        EXPECT_EQ(std::vector<uint8_t>(dropped.data + 12 * y, dropped.data + 12 * y + 12), d);
        EXPECT_EQ(std::vector<uint8_t>(inserted.data + 12 * y, inserted.data + 12 * y + 12), i);
    }
}

// The four leading rows or columns are lost by the drop, while every other cell comes back to its
// place: row 5 goes to row 1 and returns to row 5, and rows 0 to 3 come back as 0.
TEST(TileMoves, DropThenInsertRestoresAllButTheLeadingCells) {
    const CTileRaster before = DistinctCells(16, 12);
    for (const bool rows : {true, false}) {
        CTileRaster r = DistinctCells(16, 12);
        (rows ? DropLeadingRows : DropLeadingColumns)(r, 4);
        (rows ? InsertLeadingRows : InsertLeadingColumns)(r, 4);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(r.GetByte(x, y), (rows ? y : x) < 4 ? 0 : before.GetByte(x, y));
    }
}

// A raster with no buffer must stay without one, and a mode-1 raster must keep every byte, checked
// against the repeating 1, 2, 3 written by FillRgb.
TEST(TileMoves, ShiftsLeaveRastersWithoutCellsAlone) {
    CTileRaster empty;  // no buffer
    for (const ShiftOp& op : kShifts) op.apply(empty, 4);
    EXPECT_EQ(empty.data, nullptr);
    CTileRaster rgb;
    rgb.Create(1, 4, 4);
    rgb.FillRgb({1, 2, 3});
    for (const ShiftOp& op : kShifts) op.apply(rgb, 2);
    for (size_t k = 0; k < rgb.ByteCount(); ++k) EXPECT_EQ(rgb.data[k], k % 3 + 1);
}

// ---- Resampling ----

// The first piece colour of every tile of row 0 (or column 0) of the design.
std::vector<int> FirstRowColours(const CTileRaster& d) {
    // Target row 0 reads source row 0 at every factor, since j = 0 maps to 0, so colour[0] here
    // names the source column read.
    std::vector<int> v;
    for (int c = 0; c < d.TileColumns(); ++c) {
        TileRecord t;
        d.GetTile(c, 0, t);
        v.push_back(t.colour[0]);
    }
    return v;
}

std::vector<int> FirstColumnColours(const CTileRaster& d) {
    std::vector<int> v;
    for (int r = 0; r < d.TileRows(); ++r) {
        TileRecord t;
        d.GetTile(0, r, t);
        v.push_back(t.colour[0]);
    }
    return v;
}

// Every byte is 0xEE, so any cell the resample writes or leaves stands out.
CTileRaster Blank(int columns, int rows) {
    CTileRaster d;
    d.Create(0, 4 * columns, 4 * rows);
    d.FillBytes(0xEE);
    return d;
}

// Row r of the picture is the digits from r on, so the tile at column c, row r shows character c +
// r; row 0 and column 0 therefore name the source index read.
TEST(TileMoves, ResampleReadsTheSourceTilesOfItsFactorAndClampsToTheLastOne) {
    // Column c and row r of the source both carry colour c + r, so row 0 and column 0 show the
    // source positions read.
    std::vector<std::string> picture;
    const std::string digits = "0123456789abcdefghij";
    for (int r = 0; r < 10; ++r) picture.push_back(digits.substr(size_t(r), 10));
    const CTileRaster source = DesignFromPicture(picture);
    struct Case {
        double factor;
        int direction;
        std::vector<int> read;  // for targets 0, 1, 2, ...
    };
    // Each list follows ReferenceResample: direction 1 multiplies the target index by the factor,
    // any other direction divides, and indices past the last tile clamp to 9; with factor 2 and
    // direction 1, target 5 gives 10, which clamps to 9.
    const Case cases[] = {
        {2, 1, {0, 2, 4, 6, 8, 9, 9}},        // i x 2, then the last column
        {2, 0, {0, 1, 1, 2, 2, 3, 3}},        // i / 2 rounded up
        {0.5, 0, {0, 2, 4, 6, 8, 9, 9}},      // i / 0.5
        {1, 1, {0, 1, 2, 3, 4, 5, 6}},        // one to one
        {1.0 / 3, 1, {0, 1, 1, 1, 2, 2, 2}},  // 3 x (1/3) reads 1, not 2: the tolerance
        {1e-300, 0, {0, 9, 9, 9, 9, 9, 9}},   // huge quotients saturate and clamp
        {1e300, 1, {0, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        CTileRaster target = Blank(7, 7);
        // The target holds 7 x 7 tiles, so every target tile is written.
        ASSERT_TRUE(ResampleFrom(target, source, 7, 7, c.factor, c.direction));
        EXPECT_EQ(FirstRowColours(target), c.read) << c.factor << " / " << c.direction;
        EXPECT_EQ(FirstColumnColours(target), c.read) << c.factor << " / " << c.direction;
    }
}

// Only the first piece colour of each source tile reaches the target, as a whole present tile.
TEST(TileMoves, ResampleMakesWholePresentTilesOfTheFirstPieceAndKeepsTheRest) {
    CTileRaster source = DesignFromPicture({"1.", "34"});
    source.SetTile(0, 1, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4);  // divided, pieces absent, textures
    CTileRaster target = Blank(3, 3);
    // Two columns and two rows into a 3 x 3 target: column 2 and row 2 must keep 0xEE.
    ASSERT_TRUE(ResampleFrom(target, source, 2, 2, 1, 1));
    TileRecord t;
    target.GetTile(1, 0, t);
    EXPECT_EQ(t, TileRecord::WholeTile(0));  // the absent tile comes back present
    target.GetTile(0, 1, t);
    EXPECT_EQ(t, TileRecord::WholeTile(7));
    // Outside columns x rows, and the cells beside the records, nothing changes.
    target.GetTile(2, 0, t);
    EXPECT_EQ(t.colour[0], 0xEE);
    target.GetTile(0, 2, t);
    EXPECT_EQ(t.absent, 0xEE);
    // Tile (0, 0) was written, yet cells (2, 2) and (3, 3) of its block must keep 0xEE: a record
    // fills only part of its 4 x 4 block.
    EXPECT_EQ(target.GetByte(2, 2), 0xEE);
    EXPECT_EQ(target.GetByte(3, 3), 0xEE);
}

// The resampling written plainly with the tile accessors.
void ReferenceResample(CTileRaster& target, const CTileRaster& source, int columns, int rows,
                       double factor, int direction) {
    // Writes no clipping of its own: the caller passes counts already limited to the target, and a
    // count of 0 or -1 runs no loop.
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const double fx = direction == 1 ? factor * i : i / factor;
            const double fy = direction == 1 ? factor * j : j / factor;
            int sx = RoundToInt(fx + 0.5), sy = RoundToInt(fy + 0.5);
            if (sx >= source.TileColumns()) sx = source.TileColumns() - 1;
            if (sy >= source.TileRows()) sy = source.TileRows() - 1;
            TileRecord t;
            source.GetTile(sx, sy, t);
            target.SetTile(i, j, TileRecord::WholeTile(t.colour[0]));
        }
    }
}

// Columns and rows run from -1 to 13, so negative, zero and oversized counts occur; ResampleFrom
// must clip them as the reference call does through std::min.
TEST(TileMoves, ResampleEqualsThePlainTileByTileWalk) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const CTileRaster source =
            RandomDesign(1 + int(random() % 9), 1 + int(random() % 9), random);
        const int tc = 1 + int(random() % 12), tr = 1 + int(random() % 12);
        // Factors from 0.2 to 5.1 in steps of 0.1; direction 2 takes the dividing path, like 0.
        const double factor = 0.2 + (random() % 50) / 10.0;
        const int direction = int(random() % 3);
        const int columns = int(random() % 15) - 1, rows = int(random() % 15) - 1;
        CTileRaster fast = RandomDesign(tc, tr, random);
        CTileRaster plain;
        plain.Create(0, fast.width, fast.height);
        // Both rasters start from the same random bytes, so cells a resample must not touch are
        // compared too.
        fast.CopyCellsTo(plain);
        ASSERT_TRUE(ResampleFrom(fast, source, columns, rows, factor, direction));
        ReferenceResample(plain, source, std::min(columns, tc), std::min(rows, tr), factor,
                          direction);
        ASSERT_EQ(Bytes(fast), Bytes(plain)) << "round " << round;
    }
}

TEST(TileMoves, ResampleRefusesBadFactorsAndSourcesAndChangesNothing) {
    const CTileRaster source = DesignFromPicture({"12", "34"});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero of either sign, negative, NaN and infinite factors are refused for both directions, and
    // the target must equal a fresh Blank afterwards.
    for (const double factor : {0.0, -0.0, -1.0, nan, inf, -inf}) {
        for (const int direction : {0, 1}) {
            CTileRaster target = Blank(2, 2);
            EXPECT_FALSE(ResampleFrom(target, source, 2, 2, factor, direction)) << factor;
            EXPECT_EQ(Bytes(target), Bytes(Blank(2, 2)));
        }
    }
    CTileRaster tileless;  // 3 x 3 cells: no whole tile
    // Three cells a side is under one tile, so this source holds no tile to read.
    tileless.Create(0, 3, 3);
    tileless.FillBytes(1);
    CTileRaster noCells;
    CTileRaster target = Blank(2, 2);
    EXPECT_FALSE(ResampleFrom(target, tileless, 2, 2, 1, 1));
    EXPECT_FALSE(ResampleFrom(target, noCells, 2, 2, 1, 1));
    EXPECT_FALSE(ResampleFrom(noCells, source, 2, 2, 1, 1));
    // The final byte check shows that none of the five refusals above wrote anything.
    EXPECT_FALSE(ResampleFrom(target, target, 2, 2, 1, 1));  // reading what it writes
    EXPECT_EQ(Bytes(target), Bytes(Blank(2, 2)));
}

// ---- Mirror ----

TileRecord Tile(int absent, int division, int a, int b, int c, int d) {
    // The textures are fixed at 1 to 4, so a test can see a mirror leave them in place.
    return TileRecord{uint8_t(absent),
                      uint8_t(division),
                      {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)},
                      {1, 2, 3, 4}};
}

// Each case gives absent code, division and the four colours; a mirror may change the division,
// the absent code and the colour order together. The lower-left quarter code 5 becomes 7 left to
// right with colours (3, 4, 1, 2), and 6 top to bottom with (2, 1, 4, 3). An unknown division and
// mode None come back unchanged.
TEST(TileMoves, MirrorTurnsTheTileOverWithItsPieces) {
    struct Case {
        const char* what;
        TileRecord tile;
        TileMirror mode;
        TileRecord mirrored;
    };
    const Case cases[] = {
        {"rising half, lower right kept", Tile(2, 1, 5, 7, 5, 7), TileMirror::LeftToRight,
         Tile(3, 2, 7, 5, 5, 7)},
        {"rising half, lower right kept", Tile(2, 1, 5, 7, 5, 7), TileMirror::TopToBottom,
         Tile(4, 2, 5, 7, 5, 7)},
        {"falling half, lower left kept", Tile(3, 2, 5, 7, 0, 0), TileMirror::LeftToRight,
         Tile(2, 1, 7, 5, 0, 0)},
        {"rising half, code 3 shows nothing", Tile(3, 1, 5, 7, 0, 0), TileMirror::LeftToRight,
         Tile(2, 2, 7, 5, 0, 0)},
        {"rising half, code 4 shows nothing", Tile(4, 1, 5, 7, 0, 0), TileMirror::TopToBottom,
         Tile(2, 2, 5, 7, 0, 0)},
        {"vertical halves", Tile(1, 4, 5, 7, 0, 0), TileMirror::LeftToRight,
         Tile(2, 4, 7, 5, 0, 0)},
        {"vertical halves", Tile(1, 4, 5, 7, 0, 0), TileMirror::TopToBottom,
         Tile(1, 4, 5, 7, 0, 0)},
        {"horizontal halves", Tile(3, 3, 5, 7, 0, 0), TileMirror::TopToBottom,
         Tile(4, 3, 7, 5, 0, 0)},
        {"quarter lower left", Tile(5, 5, 1, 2, 3, 4), TileMirror::LeftToRight,
         Tile(7, 5, 3, 4, 1, 2)},
        {"quarter lower left", Tile(5, 5, 1, 2, 3, 4), TileMirror::TopToBottom,
         Tile(6, 5, 2, 1, 4, 3)},
        {"triangles without the left", Tile(12, 6, 1, 2, 3, 4), TileMirror::LeftToRight,
         Tile(9, 6, 4, 2, 3, 1)},
        {"triangles, top and right", Tile(3, 6, 1, 2, 3, 4), TileMirror::TopToBottom,
         Tile(1, 6, 1, 3, 2, 4)},
        {"whole tile absent", Tile(16, 6, 1, 2, 3, 4), TileMirror::LeftToRight,
         Tile(16, 6, 4, 2, 3, 1)},
        {"whole tile", Tile(0, 0, 9, 9, 9, 9), TileMirror::LeftToRight, Tile(0, 0, 9, 9, 9, 9)},
        {"unknown division", Tile(5, 9, 1, 2, 3, 4), TileMirror::TopToBottom,
         Tile(5, 9, 1, 2, 3, 4)},
        {"straight", Tile(5, 5, 1, 2, 3, 4), TileMirror::None, Tile(5, 5, 1, 2, 3, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MirrorTile(c.tile, c.mode), c.mirrored) << c.what << ", mode " << int(c.mode);
}

// Cells of a block whose side neighbours inside the block all belong to the same piece: well
// inside the piece, on both sides of any mirror line.
bool InsidePiece(int division, int cell) {
    // Cell k is the column and i the row of the 4 x 4 block; neighbours outside the block are
    // skipped, so an edge cell counts as inside when all its neighbours within the block share its
    // piece.
    const int k = cell % 4, i = cell / 4;
    const int p = PieceCells::PieceAt(division, cell);
    const int neighbours[4][2] = {{k - 1, i}, {k + 1, i}, {k, i - 1}, {k, i + 1}};
    for (const auto& n : neighbours) {
        if (n[0] < 0 || n[0] > 3 || n[1] < 0 || n[1] > 3) continue;
        if (PieceCells::PieceAt(division, 4 * n[1] + n[0]) != p) return false;
    }
    return true;
}

// For every division, every absent byte and both mirrors: twice gives the tile back, the textures
// stay, and each interior cell and its image show the same colour and the same present state.
TEST(TileMoves, MirrorKeepsWhatEveryPieceShowsAndTwiceGivesTheTileBack) {
    for (int division = 0; division < kTileDivisionCount; ++division) {
        for (int code = 0; code < 256; ++code) {
            for (const TileMirror mode : {TileMirror::LeftToRight, TileMirror::TopToBottom}) {
                const TileRecord tile = Tile(code, division, 10, 11, 12, 13);
                const TileRecord m = MirrorTile(tile, mode);
                ASSERT_EQ(MirrorTile(m, mode), tile) << division << "/" << code;
                EXPECT_EQ(std::memcmp(m.texture, tile.texture, 4), 0);
                const uint8_t shown = AbsentPieces::PresentMask(division, code);
                const uint8_t shownAfter = AbsentPieces::PresentMask(m.division, m.absent);
                int interior = 0;
                for (int cell = 0; cell < 16; ++cell) {
                    if (!InsidePiece(division, cell)) continue;
                    ++interior;
                    const int k = cell % 4, i = cell / 4;
                    // Left to right sends column k to 3 - k and top to bottom sends row i to 3 -
                    // i; cell 1 maps to cell 2 or to cell 13.
                    const int image =
                        mode == TileMirror::LeftToRight ? 4 * i + (3 - k) : 4 * (3 - i) + k;
                    const int p = PieceCells::PieceAt(division, cell);
                    const int q = PieceCells::PieceAt(m.division, image);
                    ASSERT_EQ(m.colour[q], tile.colour[p])
                        << division << "/" << code << " mode " << int(mode) << " cell " << cell;
                    ASSERT_EQ(bool(shownAfter & (1u << q)), bool(shown & (1u << p)))
                        << division << "/" << code << " mode " << int(mode) << " cell " << cell;
                }
                // Guards that the division has at least as many interior cells as pieces, so the
                // colour checks above were not run on almost nothing.
                EXPECT_GE(interior, AbsentPieces::PieceCount(division));
            }
        }
    }
}

// ---- Block copy ----

// The block copy written plainly: column order, each pair checked against both rasters.
void ReferenceBlit(const CTileRaster& source, CTileRaster& target, int left, int top, int right,
                   int bottom, int tl, int tt, int tr, int tb, TileMirror mode) {
    // Columns in the outer loop and rows inside: this order decides what a copy within one raster
    // reads. 64 bits keep right - left and the source positions exact for any int arguments.
    for (int64_t i = 0; i < int64_t(right) - left; ++i) {
        for (int64_t j = 0; j < int64_t(bottom) - top; ++j) {
            const int64_t sx = left + i, sy = top + j;
            // A mirrored copy counts back from the far edge, which is exclusive: with tr = 4,
            // block column 0 lands in column 3.
            const int64_t tx = mode == TileMirror::LeftToRight ? tr - 1 - i : tl + i;
            const int64_t ty = mode == TileMirror::TopToBottom ? tb - 1 - j : tt + j;
            // Pairs outside either raster are skipped one by one; the rest of the block is still
            // copied.
            if (sx < 0 || sy < 0 || sx >= source.TileColumns() || sy >= source.TileRows()) continue;
            if (tx < 0 || ty < 0 || tx >= target.TileColumns() || ty >= target.TileRows()) continue;
            TileRecord t;
            source.GetTile(int(sx), int(sy), t);
            target.SetTile(int(tx), int(ty), MirrorTile(t, mode));
        }
    }
}

TEST(TileMoves, BlitCopiesStraightOrMirroredWithTexturesUnchanged) {
    CTileRaster source = DesignFromPicture({"1234", "5678", "9abc"});
    // The replaced tile carries texture 6 last, unlike the 4 that Tile gives, so a blit that
    // rebuilt textures would fail below.
    source.SetTile(1, 0, 2, 1, 5, 7, 5, 7, 1, 2, 3, 6);  // rising half, lower right kept
    struct Case {
        TileMirror mode;
        std::vector<std::string> picture;
        int column, row;  // where the half tile lands
        TileRecord half;
    };
    const Case cases[] = {
        {TileMirror::None, {"....", ".1?3", ".567"}, 2, 1, Tile(2, 1, 5, 7, 5, 7)},
        {TileMirror::LeftToRight, {"....", ".3?1", ".765"}, 2, 1, Tile(3, 2, 7, 5, 5, 7)},
        {TileMirror::TopToBottom, {"....", ".567", ".1?3"}, 2, 2, Tile(4, 2, 5, 7, 5, 7)},
    };
    for (const Case& c : cases) {
        CTileRaster target = DesignFromPicture({"....", "....", "...."});
        // Rectangle (0, 0)-(3, 2) to (1, 1)-(4, 3); the mirrored modes use the far edges.
        ASSERT_TRUE(BlitTiles(source, target, 0, 0, 3, 2, 1, 1, 4, 3, c.mode));
        EXPECT_EQ(PictureOfDesign(target), c.picture) << int(c.mode);
        TileRecord t;
        target.GetTile(c.column, c.row, t);
        TileRecord expected = c.half;
        const uint8_t textures[4] = {1, 2, 3, 6};
        std::memcpy(expected.texture, textures, 4);
        EXPECT_EQ(t, expected) << int(c.mode);
    }
}

TEST(TileMoves, BlitSkipsTilesOutsideEitherRaster) {
    const CTileRaster source = DesignFromPicture({"123", "456", "789"});
    // A block reaching past every edge of the source into a smaller target: only the pairs
    // inside both land, and nothing is written beyond the target.
    CTileRaster target = DesignFromPicture({"..", ".."});
    ASSERT_TRUE(BlitTiles(source, target, -1, -1, 5, 5, -1, -1, 5, 5, TileMirror::None));
    EXPECT_EQ(PictureOfDesign(target), (std::vector<std::string>{"12", "45"}));
    CTileRaster mirrored = DesignFromPicture({"..", ".."});
    // Worked through: block column 1 reads source column 2 into target column 3 - 1 - 1 = 1, while
    // block column 0 would land in column 2 and block column 2 reads past the source, so only
    // column 1 changes, to rows 1 and 2 of source column 2.
    ASSERT_TRUE(BlitTiles(source, mirrored, 1, 1, 4, 4, 0, 0, 3, 0, TileMirror::LeftToRight));
    EXPECT_EQ(PictureOfDesign(mirrored), (std::vector<std::string>{".6", ".9"}));
    // Extreme positions neither overflow nor write.
    CTileRaster far = DesignFromPicture({"..", ".."});
    for (const TileMirror mode :
         {TileMirror::None, TileMirror::LeftToRight, TileMirror::TopToBottom}) {
        // Every target position lies far outside the raster, and tr - 1 - i in the mirror would
        // overflow an int; the call must succeed and write nothing.
        EXPECT_TRUE(BlitTiles(source, far, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                              INT_MIN, INT_MIN, mode));
        EXPECT_TRUE(BlitTiles(source, far, 0, 0, 3, 3, INT_MIN, 0, INT_MIN, 3, mode));
    }
    EXPECT_EQ(PictureOfDesign(far), (std::vector<std::string>{"..", ".."}));
}

TEST(TileMoves, BlitWithinOneRasterCopiesTileByTileInColumnOrder) {
    // Straight one tile to the right: each copy reads the one before it, so the first tile
    // spreads along the row; one tile up: every tile reads the one below before it changes.
    CTileRaster right = DesignFromPicture({"1234"});
    // Column 1 copies column 0, then column 2 copies the new column 1, and so on, so the first
    // tile spreads along the row.
    ASSERT_TRUE(BlitTiles(right, right, 0, 0, 3, 1, 1, 0, 0, 0, TileMirror::None));
    EXPECT_EQ(PictureOfDesign(right), (std::vector<std::string>{"1111"}));
    CTileRaster up = DesignFromPicture({"1", "2", "3", "4"});
    ASSERT_TRUE(BlitTiles(up, up, 0, 1, 1, 4, 0, 0, 0, 0, TileMirror::None));
    // Each row reads the one below before that row is overwritten, so the last row keeps its 4.
    EXPECT_EQ(PictureOfDesign(up), (std::vector<std::string>{"2", "3", "4", "4"}));
    // A mirror in place over the block itself: the second half reads the mirrored first half.
    CTileRaster inPlace = DesignFromPicture({"1234"});
    // Step by step: 1 goes to column 3, 2 to column 2, then column 2, now 2, to column 1 and
    // column 3, now 1, to column 0, giving 1221.
    ASSERT_TRUE(BlitTiles(inPlace, inPlace, 0, 0, 4, 1, 0, 0, 4, 0, TileMirror::LeftToRight));
    EXPECT_EQ(PictureOfDesign(inPlace), (std::vector<std::string>{"1221"}));
}

TEST(TileMoves, BlitEqualsThePlainColumnOrderWalk) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const int sc = 1 + int(random() % 8), sr = 1 + int(random() % 8);
        // One round in three copies within a single raster, where overlapping blocks depend on the
        // column order.
        const bool oneRaster = round % 3 == 0;
        const CTileRaster source = RandomDesign(sc, sr, random);
        CTileRaster fast = oneRaster
                               ? RandomDesign(sc, sr, random)
                               : RandomDesign(1 + int(random() % 8), 1 + int(random() % 8), random);
        CTileRaster plain;
        plain.Create(0, fast.width, fast.height);
        fast.CopyCellsTo(plain);
        // Coordinates from -3 to 10 give empty and reversed rectangles and blocks reaching past
        // either raster.
        auto coordinate = [&] { return int(random() % 14) - 3; };
        const int l = coordinate(), t = coordinate(), r = coordinate(), b = coordinate();
        const int tl = coordinate(), tt = coordinate(), tr = coordinate(), tb = coordinate();
        const TileMirror mode = TileMirror(random() % 3);
        if (oneRaster) {
            ASSERT_TRUE(BlitTiles(fast, fast, l, t, r, b, tl, tt, tr, tb, mode));
            ReferenceBlit(plain, plain, l, t, r, b, tl, tt, tr, tb, mode);
        } else {
            ASSERT_TRUE(BlitTiles(source, fast, l, t, r, b, tl, tt, tr, tb, mode));
            ReferenceBlit(source, plain, l, t, r, b, tl, tt, tr, tb, mode);
        }
        ASSERT_EQ(Bytes(fast), Bytes(plain)) << "round " << round;
    }
}

TEST(TileMoves, BlitRefusesUnknownModesAndRastersWithoutCells) {
    const CTileRaster source = DesignFromPicture({"12"});
    CTileRaster target = DesignFromPicture({".."});
    const std::vector<uint8_t> before = Bytes(target);
    // Modes outside the three named ones are refused, as are rasters without cells, and the target
    // bytes must stay as they were.
    EXPECT_FALSE(BlitTiles(source, target, 0, 0, 2, 1, 0, 0, 2, 1, TileMirror(3)));
    EXPECT_FALSE(BlitTiles(source, target, 0, 0, 2, 1, 0, 0, 2, 1, TileMirror(-1)));
    CTileRaster none;
    EXPECT_FALSE(BlitTiles(none, target, 0, 0, 2, 1, 0, 0, 2, 1, TileMirror::None));
    EXPECT_FALSE(BlitTiles(source, none, 0, 0, 2, 1, 0, 0, 2, 1, TileMirror::None));
    EXPECT_EQ(Bytes(target), before);
    // An empty rectangle is no refusal.
    EXPECT_TRUE(BlitTiles(source, target, 2, 0, 1, 1, 0, 0, 2, 1, TileMirror::None));
    EXPECT_EQ(Bytes(target), before);
}

}  // namespace
