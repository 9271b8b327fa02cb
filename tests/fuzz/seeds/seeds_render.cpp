#include "model/raster/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Header (see fuzz_render.cpp): columns - 1, rows - 1, tile size - 1 and joint width, pattern,
// display, flags, screen width, screen height, bands and palette kind; then the design's cells.
QByteArray Seed(std::initializer_list<int> header, const CTileRaster& design) {
    QByteArray bytes;
    for (const int b : header) bytes.append(char(uint8_t(b)));
    bytes.append(reinterpret_cast<const char*>(design.data), design.count);
    return bytes;
}

constexpr int kPatterns = 8;

// Colours of the fuzz target's palette by what they draw: even ones below 40 have texture tiles
// of their own (0 and 2 in every variant), those below 48 carry symbols, 1 is the Scales1
// ground, the others are plain.
constexpr uint8_t kColours[] = {2, 4, 0, 7, 10, 30, 1, 200, 13, 38, 120, 45, 6, 250};

// A design of `columns` x `rows` tiles: runs of whole tiles of one colour, the same on most
// rows (so that rows of tiles share their line patterns and output rows repeat), broken by
// divided tiles, absent pieces and absent tiles. `salt` varies the mix from seed to seed.
CTileRaster MixedDesign(int columns, int rows, int salt) {
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    design.FillBytes(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int run = (c + salt) / 5 + (r == 1 ? 1 : 0);
            const uint8_t colour = kColours[size_t(run + salt) % std::size(kColours)];
            TileRecord t = TileRecord::WholeTile(colour);
            const int k = (c * 7 + r * 3 + salt) % 23;
            if (k < 6) {
                t.division = uint8_t(1 + (c + r + salt) % 6);
                for (int piece = 1; piece < 4; ++piece)
                    t.colour[piece] =
                        kColours[size_t(run + piece * 3 + salt) % std::size(kColours)];
            }
            if (k == 7) t.absent = AbsentPieces::WholeTile;
            if (k == 3 || k == 9) t.absent = uint8_t(1 + (c + salt) % 15);
            for (int piece = 0; piece < 4; ++piece)
                t.texture[piece] = uint8_t((c * 5 + piece * 11 + salt) % 104);
            design.SetTile(c, r, t);
        }
    return design;
}

// The header byte of a tile size and a joint width (of the target's four).
int TileSizeByte(int s, int jointWidth) {
    return (s - 1) + 64 * jointWidth;
}

}  // namespace

FUZZ_SEEDS(fuzz_render) {
    CTileRaster small = DesignFromPicture({"1122", "1.22", "2211"});
    small.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
    small.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 0, 0, 0, 0);
    small.SetTile(2, 1, 0, 6, 3, 4, 5, 6, 0, 0, 0, 0);
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        // A small screen over the small design: 63 x 35 pixels of tiles of 10, scrolled one
        // column and row in, joints and seam joints, in two bands, textures of one variant.
        seeds.Add(Seed({3, 2, 9, pattern, pattern % 3, 0x17, 62, 34, 1 + 8 * 3}, small));
        // Tiles of 64 pixels with textures on, unscrolled, on 72 x 48 pixels.
        seeds.Add(Seed({3, 2, 63, pattern, pattern % 3, 0x41, 71, 47, 0 + 8 * 3}, small));
    }
    // Every tile size with every pattern on a small screen a few tiles wide and high: the
    // templates, stamps and texture runs of each size, every display, palette kind, joint width
    // and scroll position among them. The input holds the first rows of the design, which the
    // target repeats down the rest.
    for (int s = 1; s <= 64; ++s)
        for (int pattern = 0; pattern < kPatterns; ++pattern) {
            const int i = (s - 1) * kPatterns + pattern;
            const int firstColumn = i % 3, firstRow = i / 3 % 3;
            const int width = std::min(72, std::max(16, 2 * s + 5 + i % 7));
            // A row and a half of tiles, for the overlapping patterns' rows; tiles larger than
            // the stamps' draw as those of 32 pixels do: past their first half row and the
            // next row's top only.
            const int height =
                std::min(48, s > 32 ? s / 2 + 8 + i % 5 : std::max(8, s + s / 2 + 2 + i % 5));
            // Every sixth design ends before the screen does: the outside beyond it shows.
            const bool endsEarly = i % 6 == 5;
            const int columns =
                std::clamp(endsEarly ? width / s - 1 : width / s + 3 + firstColumn, 1, 256);
            const int rows = std::clamp(endsEarly ? height / s : height / s + 3 + firstRow, 1, 32);
            const int flags = (i % 5 != 4 ? 0x01 : 0) | (i % 2 ? 0x02 : 0) | firstColumn << 2 |
                              firstRow << 4 | (i % 4 != 3 ? 0x40 : 0);
            const int kind = i / 3 % 4;
            const CTileRaster design = MixedDesign(columns, std::min(rows, 3), i);
            seeds.Add(Seed({columns - 1, rows - 1, TileSizeByte(s, i / 7 % 4), pattern, i % 3,
                            flags, width - 1, height - 1, i % 8 + 8 * kind},
                           design));
        }
    // Wide screens a few rows high over designs as wide, as the program draws them: the line
    // patterns of the shortcuts repeat along their rows, for tile sizes of one, two and more
    // words a row.
    const int sizes[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 21, 32, 48, 64};
    int i = 0;
    for (const int s : sizes)
        for (int pattern = 0; pattern < kPatterns; ++pattern, ++i) {
            const int widthByte = i * 37 % 256;
            const int width = 768 + widthByte;
            const int height = std::min(12, s + 1 + i % 4);
            const int columns = std::min(256, width / s + 2);
            const int rows = std::min(32, height / s + 2);
            const int flags = 0x80 | (i % 3 != 2 ? 0x01 : 0) | (i % 4 == 1 ? 0x02 : 0) |
                              (i % 3) << 2 | (i / 3 % 2) << 4 | (i % 2 ? 0x40 : 0);
            const CTileRaster design = MixedDesign(columns, std::min(rows, 2), i * 5);
            seeds.Add(Seed({columns - 1, rows - 1, TileSizeByte(s, i / 5 % 4), pattern, i % 3,
                            flags, widthByte, height - 1, i % 8 + 8 * (i / 2 % 4)},
                           design));
        }
}
