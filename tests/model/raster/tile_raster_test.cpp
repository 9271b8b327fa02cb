/*
 * Checks CTileRaster, a buffer of width x height cells, either mode 0 with one byte per cell (a
 * design keeps each tile as a 4 x 4 block of these bytes) or mode 1 with three RGB bytes per cell.
 * The tests cover creation, attached storage, moves, the store of kept large buffers, byte and RGB
 * fills, clipped rectangles, tile records, conversion from older record layouts and the
 * document-file record. Routines given a raster whose fields no longer fit its buffer leave it
 * alone, and the tests restore those fields afterwards to see the buffer unchanged. Designs are
 * built and read back with DesignFromPicture and PictureOfDesign, one character per tile.
 */
#include "model/raster/tile_raster.h"

#include "platform/archive.h"
#include "support/fixture_design.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kRed{255, 0, 0};
constexpr RgbColour kBlue{0, 0, 255};
constexpr RgbColour kBlack{0, 0, 0};

// Reads a mode-1 pixel from rows of width x 3 bytes with no padding, channels in red, green, blue
// order.
RgbColour PixelAt(const CTileRaster& r, int x, int y) {
    const uint8_t* p = r.data + (size_t(y) * r.width + x) * 3;
    return {p[0], p[1], p[2]};
}

// A mode-1 raster drawn as text: one character per pixel, memory row 0 first.
std::vector<std::string> Picture(const CTileRaster& r) {
    std::vector<std::string> rows;
    for (int y = 0; y < r.height; ++y) {
        std::string row;
        for (int x = 0; x < r.width; ++x) {
            const RgbColour c = PixelAt(r, x, y);
            // Any colour other than the three used here shows as '?', so a stray write is visible.
            row += c == kRed ? 'R' : c == kBlue ? 'B' : c == kWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A mode-1 raster filled white, the background that every RGB test draws on.
CTileRaster WhiteRgb(int w, int h) {
    CTileRaster r;
    r.Create(1, w, h);
    r.FillRgb(kWhite);
    return r;
}

TEST(TileRaster, DefaultCreateAndFree) {
    CTileRaster r;
    // A default raster describes 160 x 160 mode-0 cells but owns no buffer until Create is called.
    EXPECT_EQ(r.width, 160);
    EXPECT_EQ(r.height, 160);
    EXPECT_EQ(r.count, 25600);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.allocated, 0);
    EXPECT_EQ(r.data, nullptr);
    // Free on a raster without a buffer leaves data null.
    r.Free();
    EXPECT_EQ(r.data, nullptr);

    ASSERT_TRUE(r.Create(1, 10, 5));
    EXPECT_EQ(r.count, 50);
    EXPECT_EQ(r.ByteCount(), 150u);
    EXPECT_EQ(r.allocated, 1);
    uint8_t* first = r.data;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(r.Create(0, 5, 4));  // smaller: the buffer is kept
    EXPECT_EQ(r.data, first);
    EXPECT_EQ(r.count, 20);

    // Larger than the buffer: a new one, so nothing is written past the old one.
    ASSERT_TRUE(r.Create(1, 100, 100));
    EXPECT_EQ(r.ByteCount(), 30000u);
    r.FillRgb(kRed);
    EXPECT_EQ(PixelAt(r, 99, 99), kRed);

    // A failed Create leaves no buffer and allocated at 0: here a negative width, then 70000 x
    // 70000 = 4.9e9 cells, more than an int32 count can hold.
    EXPECT_FALSE(r.Create(0, -1, 5));
    EXPECT_EQ(r.data, nullptr);
    EXPECT_FALSE(r.Create(0, 70000, 70000));
    EXPECT_EQ(r.allocated, 0);
    // Only modes 0 and 1 have cells: any other is refused and owns nothing.
    EXPECT_FALSE(r.Create(2, 4, 4));
    EXPECT_EQ(r.data, nullptr);
    EXPECT_FALSE(r.Valid());
}

// Fields changed by hand past what the buffer holds: every routine sees an invalid raster and
// touches nothing (the sanitizer build catches a write past the buffer).
TEST(TileRaster, FieldsPastTheBufferMakeTheRasterInvalid) {
    struct Edit {
        const char* what;
        void (*apply)(CTileRaster&);
    };
    const Edit edits[] = {
        {"wider", [](CTileRaster& r) { r.width = 9, r.count = 9 * r.height; }},
        {"more rows", [](CTileRaster& r) { r.height = 50, r.count = 50 * r.width; }},
        {"count not width x height", [](CTileRaster& r) { r.count = 3; }},
        {"unknown mode", [](CTileRaster& r) { r.mode = 2; }},
        {"negative size", [](CTileRaster& r) { r.width = -4, r.count = -4 * r.height; }},
        {"foreign pointer", [](CTileRaster& r) { r.data += 1; }},
    };
    // Each edit is applied to a fresh raster and every fill, copy and tile routine is then called
    // on it; once the real fields are restored, the buffer must be as it was.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        CTileRaster rgb = WhiteRgb(4, 3);
        uint8_t* const buffer = rgb.data;
        e.apply(rgb);
        EXPECT_FALSE(rgb.Valid());
        rgb.FillRgb(kRed);
        rgb.FillRgbExcept(kRed, kBlue);
        rgb.FillRowRgb(2, kRed);
        rgb.FillRect(kRed, CRect{0, 40, 9, 0});
        rgb.SetPixelRgb(3, 2, kRed);
        // The target is big enough for every edited size, so only the source's invalid fields can
        // stop the copy.
        CTileRaster copy = WhiteRgb(8, 50);
        rgb.CopyRgbTo(copy);
        EXPECT_EQ(PixelAt(copy, 7, 49), kWhite);
        rgb.data = buffer;
        // The fields of WhiteRgb(4, 3), put back by hand.
        rgb.width = 4, rgb.height = 3, rgb.count = 12, rgb.mode = 1;
        EXPECT_EQ(Picture(rgb), (std::vector<std::string>{"....", "....", "...."}));

        // A one-row design of tiles 1 and 2 is an 8 x 4 byte raster, which is why those are the
        // fields restored below.
        CTileRaster design = DesignFromPicture({"12"});
        uint8_t* const cells = design.data;
        e.apply(design);
        TileRecord t{7, 7, {7, 7, 7, 7}, {7, 7, 7, 7}};
        design.SetTile(1, 0, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0);
        design.FillBytes(9);
        design.ReplaceByte(0, 9);
        EXPECT_FALSE(design.GetTile(1, 1, t));
        EXPECT_EQ(design.PresentRunWidth(0, 0), 0);
        design.data = cells;
        design.width = 8, design.height = 4, design.count = 32, design.mode = 0;
        EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"12"}));
    }
}

TEST(TileRaster, AttachedStorageIsViewedNotOwned) {
    uint8_t storage[12] = {};
    CTileRaster view;
    // 2 x 3 RGB pixels need 18 of the 12 bytes, mode 2 is refused, and 2 x 2 RGB pixels need
    // exactly 12.
    EXPECT_FALSE(view.Attach(storage, sizeof storage, 1, 2, 3));  // 18 bytes do not fit
    EXPECT_FALSE(view.Valid());
    EXPECT_FALSE(view.Attach(storage, sizeof storage, 2, 2, 2));
    ASSERT_TRUE(view.Attach(storage, sizeof storage, 1, 2, 2));
    EXPECT_TRUE(view.Holds(1));
    EXPECT_EQ(view.allocated, 0);
    view.FillRgb(kRed);
    // Byte 9 is the red of the fourth pixel and byte 11 is its blue.
    EXPECT_EQ(storage[9], 255);
    EXPECT_EQ(storage[11], 0);
    view.Free();  // the storage stays the caller's
    EXPECT_EQ(view.data, nullptr);
}

TEST(TileRaster, MoveTransfersTheBuffer) {
    CTileRaster a;
    a.Create(0, 8, 8);
    a.FillBytes(9);
    // The move leaves the source without a buffer, so only b frees it.
    CTileRaster b = std::move(a);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.allocated, 0);
    EXPECT_EQ(b.GetByte(7, 7), 9);
}

// A large raster's buffer, once freed, serves the next raster of the same size: zeroed again,
// whatever it held, while a raster of another size gets its own; at most two are kept.
TEST(TileRaster, LargeBuffersAreKeptForTheSameSizeAndComeBackZeroed) {
    // Empties the store first so that earlier tests cannot affect the byte counts.
    ReleaseKeptBuffers();
    const int side = 4 * 1024;  // 16 MiB of cells
    CTileRaster first;
    ASSERT_TRUE(first.Create(0, side, side));
    first.FillBytes(0xA5);
    const uint8_t* storage = first.data;
    first.Free();
    // The freed buffer is kept rather than released, and counted by its size in bytes.
    EXPECT_EQ(KeptBufferBytes(), size_t(side) * side);

    CTileRaster other;
    ASSERT_TRUE(other.Create(0, side, side / 2));  // another size: a buffer of its own
    EXPECT_NE(other.data, storage);
    CTileRaster again;
    ASSERT_TRUE(again.Create(0, side, side));
    EXPECT_EQ(again.data, storage);
    // Reusing a kept buffer takes it out of the store.
    EXPECT_EQ(KeptBufferBytes(), 0u);
    const std::vector<uint8_t> zeros(size_t(side) * side, 0);
    EXPECT_EQ(std::memcmp(again.data, zeros.data(), zeros.size()), 0);

    CTileRaster third;
    // An RGB raster of side x side / 4 pixels at three bytes each: 12 MiB.
    ASSERT_TRUE(third.Create(1, side, side / 4));
    for (CTileRaster* r : {&again, &other, &third}) r->Free();
    // The buffers are freed in the order again, other, third; the total is other's 8 MiB plus
    // third's 12 MiB, so again's 16 MiB buffer is not one of the two kept.
    EXPECT_EQ(KeptBufferBytes(), size_t(side) * side / 2 + size_t(side) * side / 4 * 3);
    ReleaseKeptBuffers();
    EXPECT_EQ(KeptBufferBytes(), 0u);
}

TEST(TileRaster, ByteFillsReplaceAndCopies) {
    CTileRaster a;
    a.Create(0, 6, 3);
    a.FillBytes(4);
    a.SetByte(2, 1, 7);
    // Every byte equal to 4 becomes 5; the 7 written earlier stays.
    a.ReplaceByte(4, 5);
    EXPECT_EQ(a.GetByte(0, 0), 5);
    EXPECT_EQ(a.GetByte(2, 1), 7);

    CTileRaster same;
    same.Create(0, 6, 3);
    a.CopyCellsTo(same);
    EXPECT_EQ(std::memcmp(a.data, same.data, 18), 0);
}

// A block copy between rasters of different widths keeps every cell in its own column.
TEST(TileRaster, CopyBlockNeverWrapsIntoTheNextRow) {
    CTileRaster wide;
    wide.Create(0, 6, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) wide.SetByte(x, y, uint8_t(10 * y + x));
    CTileRaster narrow;
    narrow.Create(0, 4, 3);
    narrow.FillBytes(99);
    // A 6 x 3 block is asked for, but only narrow's 4 columns and wide's 2 rows overlap; each row
    // is read and written at its own raster's stride.
    wide.CopyBlockTo(narrow, 6, 3);
    const uint8_t expected[3][4] = {{0, 1, 2, 3}, {10, 11, 12, 13}, {99, 99, 99, 99}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(narrow.GetByte(x, y), expected[y][x]) << x << "," << y;

    CTileRaster back;
    back.Create(0, 6, 2);
    back.FillBytes(0);
    // Copied back into the wider raster, only 4 columns per row are written, so columns 4 and 5
    // keep their 0.
    narrow.CopyBlockTo(back, 6, 2);
    EXPECT_EQ(back.GetByte(3, 1), 13);
    EXPECT_EQ(back.GetByte(4, 0), 0);  // beyond the narrow raster's row: untouched
}

TEST(TileRaster, RgbFillsAndTheKeptChannelRule) {
    CTileRaster r = WhiteRgb(3, 2);
    r.SetPixelRgb(0, 0, {0x10, 0xFF, 0xFF});
    r.SetPixelRgb(1, 0, {0x11, 0x21, 0x31});
    // FillRgbExcept skips every pixel whose red equals the kept colour's red (0x10), whatever its
    // other channels hold; all the others, the white ones included, turn blue.
    r.FillRgbExcept(kBlue, {0x10, 0x20, 0x30});
    EXPECT_EQ(PixelAt(r, 0, 0), (RgbColour{0x10, 0xFF, 0xFF}));  // red channel shared
    EXPECT_EQ(PixelAt(r, 1, 0), kBlue);
    r.FillRowRgb(1, kRed);
    EXPECT_EQ(PixelAt(r, 2, 1), kRed);
    EXPECT_EQ(PixelAt(r, 2, 0), kBlue);
    // The same rule for a single row: pixel 0's red still matches 0x10, so only pixels 1 and 2
    // turn black.
    r.FillRowRgbExcept(0, kBlack, {0x10, 0x99, 0x99});
    EXPECT_EQ(PixelAt(r, 0, 0), (RgbColour{0x10, 0xFF, 0xFF}));
    EXPECT_EQ(PixelAt(r, 1, 0), kBlack);
    r.FillRowRgb(2, kBlack);  // no such row: nothing
    r.FillRowRgb(-1, kBlack);
    EXPECT_EQ(PixelAt(r, 0, 1), kRed);
}

TEST(TileRaster, SetPixelStaysInsideTheRaster) {
    CTileRaster r = WhiteRgb(4, 3);
    r.SetPixelRgb(3, 2, kRed);
    EXPECT_EQ(PixelAt(r, 3, 2), kRed);
    // Past a row's end, before the start, below the last row: nothing written anywhere.
    r.SetPixelRgb(4, 1, kBlue);
    // Flattened, (4, 1) would be index 1 x 4 + 4 = 8, the first pixel of row 2, so the column must
    // be checked on its own.
    r.SetPixelRgb(4, 2, kBlue);
    r.SetPixelRgb(-1, 1, kBlue);
    r.SetPixelRgb(0, 3, kBlue);
    r.SetPixelRgb(0, -1, kBlue);
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"....", "....", "...R"}));

    CTileRaster notOwned;  // no buffer: nothing happens
    // Mode 1 but no buffer.
    notOwned.mode = 1;
    notOwned.SetPixelRgb(0, 0, kRed);
}

TEST(TileRaster, CopyRgbAndInset) {
    CTileRaster src = WhiteRgb(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) src.SetPixelRgb(x, y, {uint8_t(x), uint8_t(y), 0});
    CTileRaster copy = WhiteRgb(5, 4);
    src.CopyRgbTo(copy);
    EXPECT_EQ(PixelAt(copy, 4, 3), (RgbColour{4, 3, 0}));

    CTileRaster inset = WhiteRgb(3, 2);
    // Inset 1 reads the source shifted by one each way: target (0, 0) gets source (1, 1), and
    // target (2, 1) gets source (3, 2).
    src.CopyRgbInsetTo(inset, 1);
    EXPECT_EQ(PixelAt(inset, 0, 0), (RgbColour{1, 1, 0}));
    EXPECT_EQ(PixelAt(inset, 2, 1), (RgbColour{3, 2, 0}));

    CTileRaster untouched = WhiteRgb(3, 2);
    src.CopyRgbInsetTo(untouched, 3);  // 3 >= 5 - 3: nothing
    EXPECT_EQ(PixelAt(untouched, 0, 0), kWhite);
}

TEST(TileRaster, RectangleOutlinesAndSplits) {
    // Rectangles are given as left, top, right, bottom with top above bottom, and cover columns
    // left to right - 1 and rows bottom to top - 1; Picture prints row 0 first.
    CTileRaster r = WhiteRgb(6, 5);
    r.FillRect(kBlue, CRect{1, 4, 5, 1});  // columns 1..4, rows 1..3
    EXPECT_EQ(Picture(r),
              (std::vector<std::string>{"......", ".BBBB.", ".BBBB.", ".BBBB.", "......"}));

    r = WhiteRgb(6, 5);
    // The first colour runs along row bottom and column right - 1, the second along column left
    // and row top - 1; the mixed corners (left, bottom) and (right - 1, top - 1) take the first
    // colour.
    r.DrawTwoToneRect(kRed, kBlue, CRect{1, 4, 5, 1});
    EXPECT_EQ(Picture(r),
              (std::vector<std::string>{"......", ".RRRR.", ".B..R.", ".BBBR.", "......"}));

    r = WhiteRgb(7, 4);
    // Along each edge, the sides repeat second, first, first from the corner, so the 7-pixel and
    // 4-pixel edges both end on the second colour.
    r.DrawDashedRect(kRed, kBlue, CRect{0, 4, 7, 0});
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"BRRBRRB", "R.....R", "R.....R", "BRRBRRB"}));

    r = WhiteRgb(4, 4);
    // In row y, columns 0 to y take the first colour and the rest take the second.
    r.FillRectDiagonalSplit(kRed, kBlue, CRect{0, 4, 4, 0});
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"RBBB", "RRBB", "RRRB", "RRRR"}));
    // The mirror image: in row y, the first colour runs from column 3 - y to the right edge.
    r.FillRectAntiDiagonalSplit(kRed, kBlue, CRect{0, 4, 4, 0});
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"BBBR", "BBRR", "BRRR", "RRRR"}));
}

// Rectangles partly outside the raster are clipped on both axes: nothing wraps, nothing
// lands outside the buffer.
TEST(TileRaster, RectanglesAreClippedOnBothAxes) {
    // Each rectangle sticks out on at least one side, and the third reaches past the raster on all
    // four.
    const CRect rects[] = {{-3, 2, 2, -2}, {4, 9, 9, 3}, {-10, 10, 10, -10}, {2, 1, 9, 0}};
    for (const CRect& rect : rects) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.bottom);
        CTileRaster r = WhiteRgb(5, 4);
        r.FillRect(kRed, rect);
        r.DrawTwoToneRect(kRed, kBlue, rect);
        r.DrawDashedRect(kRed, kBlue, rect);
        r.FillRectDiagonalSplit(kRed, kBlue, rect);
        r.FillRectAntiDiagonalSplit(kRed, kBlue, rect);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const bool inside =
                    x >= rect.left && x < rect.right && y >= rect.bottom && y < rect.top;
                if (!inside) {
                    EXPECT_EQ(PixelAt(r, x, y), kWhite) << x << "," << y;
                }
            }
        }
    }
    CTileRaster r = WhiteRgb(5, 4);
    r.FillRect(kRed, CRect{3, 1, 9, 0});
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"...RR", ".....", ".....", "....."}));
}

TEST(TileRaster, TilesOutsideAreIgnored) {
    CTileRaster design = DesignFromPicture({"12", "34"});
    design.SetTile(-1, 0, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0);
    // Column width / 4 is the first tile past the right edge.
    design.SetTile(design.width / 4, 0, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0);
    design.SetTile(0, 2, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0);
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"12", "34"}));

    TileRecord t{7, 7, {7, 7, 7, 7}, {7, 7, 7, 7}};
    EXPECT_FALSE(design.GetTile(-1, 0, t));
    EXPECT_FALSE(design.GetTile(2, 0, t));
    // A failed read leaves the record as it was.
    EXPECT_EQ(t, (TileRecord{7, 7, {7, 7, 7, 7}, {7, 7, 7, 7}}));

    // A raster whose sides are no multiple of 4: a block that would reach past its last row or
    // column is no tile (its record would be read from outside the buffer).
    CTileRaster ragged;
    ASSERT_TRUE(ragged.Create(0, 7, 6));
    ragged.FillBytes(0);
    EXPECT_TRUE(ragged.GetTile(0, 0, t));
    // Tile (1, 0) would need columns 4 to 7 of 7, and tile (0, 1) rows 4 to 7 of 6.
    EXPECT_FALSE(ragged.GetTile(1, 0, t));
    EXPECT_FALSE(ragged.GetTile(0, 1, t));
    ragged.SetTile(0, 1, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9);
    // The refused SetTile wrote nothing into the partial block.
    EXPECT_EQ(ragged.GetByte(2, 4), 0);
}

TEST(TileRaster, TileRecordLayoutInItsBlock) {
    CTileRaster design;
    design.Create(0, 8, 8);
    design.FillBytes(0xEE);
    // The ten values go into the block's first ten bytes in row order, 16 and 6 first, then 1 to
    // 4, then 5 to 8; the last six bytes keep 0xEE.
    design.SetTile(1, 1, 16, 6, 1, 2, 3, 4, 5, 6, 7, 8);
    const uint8_t expected[4][4] = {
        {16, 6, 1, 2}, {3, 4, 5, 6}, {7, 8, 0xEE, 0xEE}, {0xEE, 0xEE, 0xEE, 0xEE}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(design.GetByte(4 + x, 4 + y), expected[y][x]);
    int v[10] = {};
    // The ten-int overload returns the values in the same order.
    ASSERT_TRUE(design.GetTile(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v[i], expected[i / 4][i % 4]);
}

TEST(TileRaster, PresentRuns) {
    // '.' marks an absent tile.
    CTileRaster design = DesignFromPicture({".11111.", "1111111", "1.1..1."});
    EXPECT_EQ(design.PresentRunWidth(0, 0), 0);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(design.PresentRunWidth(c, 0), 5);
    EXPECT_EQ(design.PresentRunWidth(3, 1), 7);
    EXPECT_EQ(design.PresentRunWidth(5, 2), 1);
    // A run is the stretch of present tiles around the given one along its row or column, and an
    // absent or outside tile gives 0; (0, 1) runs down rows 1 and 2 because row 0 is absent.
    EXPECT_EQ(design.PresentRunHeight(0, 1), 2);
    EXPECT_EQ(design.PresentRunHeight(2, 0), 3);
    EXPECT_EQ(design.PresentRunHeight(1, 2), 0);
    EXPECT_EQ(design.PresentRunWidth(9, 0), 0);
}

TEST(TileRaster, StampMaskClipsToTheDesign) {
    CTileRaster design = DesignFromPicture({"0000", "0000", "0000"});
    CTileRaster mask;
    mask.Create(0, 3, 2);
    const uint8_t cells[] = {1, 0, 1, 1, 1, 0};
    std::memcpy(mask.data, cells, 6);
    // Nonzero mask cells become whole tiles of colour 5 from column 2, row 1; zero cells, and
    // cells past the design's right edge, change nothing.
    mask.StampMaskAsTiles(design, 5, 2, 1);
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"0000", "0050", "0055"}));
    // Placed at column -1, the mask's first column falls off the left edge and is skipped.
    mask.StampMaskAsTiles(design, 7, -1, 0);
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"0700", "7050", "0055"}));
}

TEST(TileRaster, BuildFromIndexRaster) {
    CTileRaster index;
    index.Create(0, 3, 2);
    const uint8_t cells[] = {1, 2, 3, 4, 5, 255};
    std::memcpy(index.data, cells, 6);
    CTileRaster design;
    design.Create(0, 12, 8);
    design.FillBytes(0);
    // Each index byte becomes a whole tile of that colour at the same column and row; 255 shows as
    // '#'.
    design.BuildFromIndexRaster(index);
    EXPECT_EQ(PictureOfDesign(design), (std::vector<std::string>{"123", "45#"}));
    TileRecord t;
    design.GetTile(2, 1, t);
    EXPECT_EQ(t, TileRecord::WholeTile(255));
}

TEST(TileRaster, OlderLayoutsTurnRowsOverAndMendDivisions) {
    // 2 x 2 layout, 2 columns x 2 rows of tiles, stored bottom row first.
    CTileRaster old2;
    old2.Create(0, 4, 4);
    old2.FillBytes(0);
    auto put2 = [&](int c, int r, int absent, int division, int first, int second) {
        old2.SetByte(2 * c, 2 * r, uint8_t(absent));
        old2.SetByte(2 * c + 1, 2 * r, uint8_t(division));
        old2.SetByte(2 * c, 2 * r + 1, uint8_t(first));
        old2.SetByte(2 * c + 1, 2 * r + 1, uint8_t(second));
    };
    put2(0, 0, 0, 1, 4, 5);  // bottom row: a rising cut becomes a falling one
    put2(1, 0, 0, 3, 6, 7);  // horizontal halves exchange their colours
    put2(0, 1, 16, 0, 8, 8);
    put2(1, 1, 1, 2, 9, 3);
    CTileRaster target;
    target.Create(0, 8, 8);
    // Old row 0 lands in tile row 1; division 1 comes back as 2 and division 2 as 1, while 0 and 3
    // keep their numbers, and in every case here the second colour set is zero.
    old2.ConvertFrom2x2Records(target, 2, 2);
    TileRecord t;
    target.GetTile(0, 1, t);
    EXPECT_EQ(t, (TileRecord{0, 2, {4, 5, 4, 4}, {0, 0, 0, 0}}));
    target.GetTile(1, 1, t);
    EXPECT_EQ(t, (TileRecord{0, 3, {7, 6, 6, 6}, {0, 0, 0, 0}}));
    target.GetTile(0, 0, t);
    EXPECT_EQ(t, (TileRecord{16, 0, {8, 8, 8, 8}, {0, 0, 0, 0}}));
    target.GetTile(1, 0, t);
    EXPECT_EQ(t, (TileRecord{1, 1, {9, 3, 9, 9}, {0, 0, 0, 0}}));

    // 3 x 3 layout: first colour in block row 0, the two extra values dropped.
    CTileRaster old3;
    old3.Create(0, 3, 6);
    old3.FillBytes(0);
    auto put3 = [&](int r, int absent, int division, int first, int second) {
        old3.SetByte(0, 3 * r, uint8_t(absent));
        old3.SetByte(1, 3 * r, uint8_t(division));
        old3.SetByte(2, 3 * r, uint8_t(first));
        old3.SetByte(0, 3 * r + 1, uint8_t(second));
        old3.SetByte(1, 3 * r + 1, 77);
        old3.SetByte(2, 3 * r + 1, 78);
    };
    put3(0, 0, 2, 1, 2);
    put3(1, 0, 5, 3, 4);
    CTileRaster target3;
    target3.Create(0, 4, 8);
    // Also turned over: old block row 0 becomes tile row 1, its division 2 comes back as 1, and
    // division 5 stays 5.
    old3.ConvertFrom3x3Records(target3, 1, 2);
    target3.GetTile(0, 1, t);
    EXPECT_EQ(t, (TileRecord{0, 1, {1, 2, 1, 1}, {0, 0, 0, 0}}));
    target3.GetTile(0, 0, t);
    EXPECT_EQ(t, (TileRecord{0, 5, {3, 4, 3, 3}, {0, 0, 0, 0}}));
}

TEST(AbsentPieces, PresentPiecesPerDivisionAndCode) {
    // The result has one bit per present piece: A is 0x1 and B is 0x2, and for the quartered
    // divisions C is 0x4 and D is 0x8.
    EXPECT_EQ(AbsentPieces::PresentMask(0, 0), 0x1);
    EXPECT_EQ(AbsentPieces::PresentMask(0, 3), 0);
    EXPECT_EQ(AbsentPieces::PresentMask(1, 2), 0x1);  // keeps A
    EXPECT_EQ(AbsentPieces::PresentMask(1, 1), 0x2);  // keeps B
    EXPECT_EQ(AbsentPieces::PresentMask(2, 4), 0x1);
    EXPECT_EQ(AbsentPieces::PresentMask(3, 3), 0x2);
    EXPECT_EQ(AbsentPieces::PresentMask(4, 1), 0x1);
    EXPECT_EQ(AbsentPieces::PresentMask(4, 5), 0);
    EXPECT_EQ(AbsentPieces::PresentMask(5, 1), 0x3);   // A, B: the left half of quarters
    EXPECT_EQ(AbsentPieces::PresentMask(5, 4), 0xA);   // B, D: the upper half
    EXPECT_EQ(AbsentPieces::PresentMask(6, 9), 0xE);   // B, C, D
    EXPECT_EQ(AbsentPieces::PresentMask(6, 12), 0x7);  // A, B, C
    EXPECT_EQ(AbsentPieces::PresentMask(6, 13), 0);
    // Code 16 leaves no piece present, just as code 3 does at division 0.
    EXPECT_EQ(AbsentPieces::PresentMask(5, 16), 0);
}

// --- the raster record of the document file -------------------------------------------------

std::vector<uint8_t> StoreRaster(CTileRaster& r) {
    // The archive goes out of scope before the bytes are taken, and a marker int follows the
    // raster so that a test can check where the raster record ends.
    MemorySink sink;
    {
        CArchive ar(sink);
        r.Serialize(ar, 23);
        ar.WriteInt32(0x5EED);  // the record that follows
    }
    return sink.Bytes();
}

TEST(TileRasterRecord, RoundTripAndTheRecordAfterIt) {
    CTileRaster design = DesignFromPicture({"123", "456"});
    const auto bytes = StoreRaster(design);
    // Five int32 fields, then the 96 cell bytes of a 12 x 8 raster holding 3 x 2 tiles, then the
    // 4-byte marker.
    EXPECT_EQ(bytes.size(), 5 * 4 + 12 * 8 + 4u);
    MemorySource source(bytes);
    CArchive ar(source);
    CTileRaster loaded;
    loaded.Serialize(ar, 23);
    EXPECT_EQ(ar.ReadInt32(), 0x5EED);
    EXPECT_EQ(PictureOfDesign(loaded), (std::vector<std::string>{"123", "456"}));
}

TEST(TileRasterRecord, FlagZeroReadsNoCellsAndKeepsNoStaleBuffer) {
    // A raster with sizes but no buffer is stored with flag 0 and no cell bytes.
    CTileRaster empty;
    empty.width = 7;
    empty.height = 3;
    empty.count = 21;
    const auto bytes = StoreRaster(empty);
    EXPECT_EQ(bytes.size(), 5 * 4 + 4u);
    MemorySource source(bytes);
    CArchive ar(source);
    CTileRaster loaded;
    // A buffer created before loading must not survive a flag-0 record.
    loaded.Create(0, 2, 2);
    loaded.Serialize(ar, 23);
    EXPECT_EQ(ar.ReadInt32(), 0x5EED);
    EXPECT_EQ(loaded.width, 7);
    EXPECT_EQ(loaded.count, 21);
    EXPECT_EQ(loaded.allocated, 0);
    EXPECT_EQ(loaded.data, nullptr);
}

TEST(TileRasterRecord, BeforeVersion21CellsAlwaysFollow) {
    MemorySink sink;
    {
        CArchive ar(sink);
        // Version-20 records have no flag field: mode 1, width 2, height 1, count 2, then 6 RGB
        // bytes.
        ar << int32_t(1) << int32_t(2) << int32_t(1) << int32_t(2);
        const uint8_t cells[6] = {1, 2, 3, 4, 5, 6};
        ar.WriteBytes(cells, 6);
    }
    MemorySource source(sink.Bytes());
    CArchive ar(source);
    CTileRaster loaded;
    loaded.Serialize(ar, 20);
    ASSERT_EQ(loaded.mode, 1);
    EXPECT_EQ(PixelAt(loaded, 1, 0), (RgbColour{4, 5, 6}));
    // Reading consumed every byte, so no flag was looked for.
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(TileRasterRecord, DamagedRecordsThrowAndChangeNothing) {
    const struct {
        int32_t mode, width, height, count, flag;
        int cellBytes;
    } cases[] = {
        {0, -4, 4, -16, 1, 0},            // negative size
        {0, 4, 4, 15, 1, 16},             // count is not width x height
        {0, 65536, 65536, 0, 1, 0},       // overflowing product
        {0, 1000, 1000, 1000000, 1, 10},  // more cells than the file holds
        {1, 4, 4, 16, 1, 47},             // RGB cells one byte short
        {2, 2, 2, 4, 1, 12},              // a mode without cells
        {7, 2, 2, 4, 0, 0},               // likewise, with no cells following
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        MemorySink sink;
        {
            CArchive ar(sink);
            // Field order is mode, width, height, count, flag, followed by as many cell bytes as
            // the case gives.
            ar << c.mode << c.width << c.height << c.count << c.flag;
            std::vector<uint8_t> cells(size_t(c.cellBytes), 1);
            ar.WriteBytes(cells.data(), cells.size());
        }
        MemorySource source(sink.Bytes());
        CArchive ar(source);
        // Each load goes into a one-tile design, so a partial read would change its picture.
        CTileRaster loaded = DesignFromPicture({"7"});
        EXPECT_THROW(loaded.Serialize(ar, 23), ArchiveError);
        EXPECT_EQ(PictureOfDesign(loaded), (std::vector<std::string>{"7"}));
    }
}

}  // namespace
