/*
 * Checks ReadIndexedBitmap, which reads an uncompressed, bottom-up indexed BMP of 1, 2, 4 or 8
 * bits from a QIODevice into a BitmapInfoHeader, a mode-0 CTileRaster of one byte per cell and a
 * PaletteTable. Test files come from BuildIndexedBmp, which writes a BmpLayout with the header
 * fields it is given, so each refusal case differs from a valid file in one field. A result of 1
 * means the file was read and 0 that it was refused; the refusal cases also check that no output
 * was touched.
 */
#include "model/raster/tile_raster.h"

#include "support/fixture_bmp.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Gathers every output of one read; ok stays 0 unless the reader reports success.
struct ReadResult {
    int ok = 0;
    BitmapInfoHeader header;
    CTileRaster raster;
    PaletteTable palette{};
};

// Reads from a copy because QBuffer takes a non-const QByteArray; the buffer is then opened
// read-only, like a file.
ReadResult Read(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    ReadResult r;
    r.ok = ReadIndexedBitmap(file, r.header, r.raster, r.palette);
    return r;
}

TEST(ReadIndexedBitmap, EightBitsWithColourTableAndPadding) {
    BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.colours = {0x102030, 0xFF8000, 0x00FF00};
    layout.cells = {0, 1, 2, 2, 1, 0};
    ReadResult r = Read(BuildIndexedBmp(layout));
    ASSERT_EQ(r.ok, 1);
    // An 8-bit file with 3 cells per row, so each stored row carries one byte of padding up to its
    // 4-byte stride.
    EXPECT_EQ(r.header.biBitCount, 8);
    EXPECT_EQ(r.header.biWidth, 3);
    ASSERT_EQ(r.raster.width, 3);
    ASSERT_EQ(r.raster.height, 2);
    EXPECT_EQ(r.raster.mode, 0);
    // Cells come back in the order BuildIndexedBmp was given them, with the padding byte at the
    // end of each row dropped.
    const uint8_t expected[6] = {0, 1, 2, 2, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.raster.data[i], expected[i]);
    // Each colour is given as 0xRRGGBB, and the table entry comes back split into its red, green
    // and blue bytes.
    EXPECT_EQ(r.palette[0].red, 0x10);
    EXPECT_EQ(r.palette[0].green, 0x20);
    EXPECT_EQ(r.palette[0].blue, 0x30);
    EXPECT_EQ(r.palette[1].red, 0xFF);
    EXPECT_EQ(r.palette[3].red, 0);  // entries past the table are cleared
}

// A 1-bit row of 10 cells has 2 data bytes and 2 of padding; cells 8 and 9 come from the
// second byte's high bits.
TEST(ReadIndexedBitmap, LowBitDepthsTakeCellsFromTheHighBitsDown) {
    for (int bits : {1, 2, 4}) {
        SCOPED_TRACE(bits);
        BmpLayout layout;
        layout.width = 10;
        layout.height = 3;
        layout.bits = bits;
        // A full table for the depth, with clrUsed 0 so that the reader takes the colour count
        // from the bit depth.
        layout.colours.assign(size_t(1) << bits, 0);
        layout.clrUsed = 0;
        const int maxValue = (1 << bits) - 1;
        // The i / 10 term shifts the values from row to row, so a row read from the wrong place
        // would show; the modulus keeps each value inside the depth's range.
        for (int i = 0; i < 30; ++i)
            layout.cells.push_back(uint8_t((i * 7 + i / 10) % (maxValue + 1)));
        EXPECT_EQ(BmpStride(10, 1), 4);
        ReadResult r = Read(BuildIndexedBmp(layout));
        ASSERT_EQ(r.ok, 1);
        // Whatever the file's depth, the header comes back as 8 bits, matching the
        // one-byte-per-cell raster.
        EXPECT_EQ(r.header.biBitCount, 8);
        for (int i = 0; i < 30; ++i) ASSERT_EQ(r.raster.data[i], layout.cells[size_t(i)]) << i;
    }
}

TEST(ReadIndexedBitmap, ColourCountFromTheBitDepth) {
    BmpLayout layout;
    // Eight bits by default and clrUsed 0, so all 256 entries are read, up to and including entry
    // 255.
    layout.colours.assign(256, 0x010203);
    layout.clrUsed = 0;
    ReadResult r = Read(BuildIndexedBmp(layout));
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.palette[255].red, 1);

    // A declared count above the 256 entries an 8-bit file can index is refused.
    layout.clrUsed = 300;
    EXPECT_EQ(Read(BuildIndexedBmp(layout)).ok, 0);
}

// What cannot be read correctly is refused, and the outputs stay as they were.
TEST(ReadIndexedBitmap, RefusesWhatItCannotReadCorrectly) {
    struct Case {
        const char* what;
        BmpLayout layout;
    };
    std::vector<Case> cases;
    // Each case starts from the same valid 5 x 4 layout of cell value 1 and changes only what its
    // lambda sets.
    auto add = [&](const char* what, auto change) {
        BmpLayout layout;
        layout.width = 5;
        layout.height = 4;
        layout.cells.assign(20, 1);
        change(layout);
        cases.push_back({what, layout});
    };
    add("24 bits", [](BmpLayout& s) {
        s.bits = 24;
        s.colours.clear();
        s.clrUsed = 0;
    });
    add("16 bits", [](BmpLayout& s) { s.bits = 16; });
    add("compressed", [](BmpLayout& s) { s.compression = 1; });
    add("zero width", [](BmpLayout& s) { s.width = 0; });
    add("top-down", [](BmpLayout& s) { s.heightField = -4; });
    add("zero height", [](BmpLayout& s) { s.heightField = 0; });
    add("rows cut short", [](BmpLayout& s) { s.truncate = 3; });
    add("declared size too small", [](BmpLayout& s) { s.fileSize = 14 + 40 + 8 + 10; });
    add("offset past the end", [](BmpLayout& s) { s.offBits = 100000; });
    add("huge height", [](BmpLayout& s) { s.heightField = 0x7FFFFFFF; });
    add("small header", [](BmpLayout& s) { s.infoSize = 12; });
    add("colour table cut", [](BmpLayout& s) { s.clrUsed = 200; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = BuildIndexedBmp(c.layout);
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        // The outputs are preset to marker values (a width of 77, a 2 x 2 raster of 9s, a red of
        // 42), so any partial write before the refusal would show.
        BitmapInfoHeader header;
        header.biWidth = 77;
        CTileRaster raster;
        raster.Create(0, 2, 2);
        raster.FillBytes(9);
        PaletteTable palette{};
        palette[0].red = 42;
        EXPECT_EQ(ReadIndexedBitmap(file, header, raster, palette), 0);
        EXPECT_EQ(header.biWidth, 77);
        EXPECT_EQ(raster.width, 2);
        EXPECT_EQ(raster.GetByte(1, 1), 9);
        EXPECT_EQ(palette[0].red, 42);
    }
}

TEST(ReadIndexedBitmap, ShortHeadersFail) {
    BmpLayout layout;
    const QByteArray full = BuildIndexedBmp(layout);
    // 53 bytes is one short of the 14-byte file header plus the 40-byte info header.
    for (int size : {0, 10, 14, 53}) {
        EXPECT_EQ(Read(full.left(size)).ok, 0) << size;
    }
}

TEST(ReadIndexedBitmap, LongerInfoHeaderIsSkipped) {
    BmpLayout layout;
    // A 124-byte info header: the reader has to skip the bytes past the fields it uses to find the
    // colour table.
    layout.infoSize = 124;
    layout.colours = {0x000000, 0xABCDEF};
    layout.cells = {1, 0, 1, 0, 0, 1, 0, 1};
    ReadResult r = Read(BuildIndexedBmp(layout));
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.palette[1].red, 0xAB);
    EXPECT_EQ(r.raster.data[0], 1);
    EXPECT_EQ(r.raster.data[7], 1);
}

}  // namespace
