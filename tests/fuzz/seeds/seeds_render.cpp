#include "model/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

#include <initializer_list>

namespace {

// Header (see fuzz_render.cpp): columns - 1, rows - 1, tile size - 1, pattern, display, flags,
// screen width, screen height, bands and palette kind; then the design's cells.
QByteArray Seed(std::initializer_list<int> header, const CTileRaster& design) {
    QByteArray bytes;
    for (const int b : header) bytes.append(char(uint8_t(b)));
    bytes.append(reinterpret_cast<const char*>(design.data), design.count);
    return bytes;
}

// A design as wide as a screen: runs of whole tiles of a few colours, the same on most rows
// (so that rows of tiles share their line patterns and output rows repeat), broken by divided
// tiles, absent pieces and absent tiles.
CTileRaster WideDesign(int columns, int rows) {
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    design.FillBytes(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const uint8_t colour = uint8_t(2 + (c / 13 + (r == 5 ? 1 : 0)) % 5);
            TileRecord t = TileRecord::WholeTile(colour);
            if (c % 17 == 8) {
                t.division = uint8_t(1 + c / 17 % 6);
                t.colour[1] = uint8_t(colour + 6);
                t.colour[2] = uint8_t(colour + 12);
                t.colour[3] = uint8_t(colour + 18);
            }
            if (c % 29 == 11) t.absent = 16;
            if (c % 31 == 20) t.absent = uint8_t(1 + c % 12);
            for (int k = 0; k < 4; ++k) t.texture[k] = uint8_t((c + k) % 40);
            design.SetTile(c, r, t);
        }
    return design;
}

}  // namespace

FUZZ_SEEDS(fuzz_render) {
    CTileRaster small = DesignFromPicture({"1122", "1.22", "2211"});
    small.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
    small.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 0, 0, 0, 0);
    small.SetTile(2, 1, 0, 6, 3, 4, 5, 6, 0, 0, 0, 0);
    const CTileRaster wide = WideDesign(250, 8);
    for (int pattern = 0; pattern < 8; ++pattern) {
        // A small screen over the small design: 63 x 35 pixels of tiles of 10, scrolled one
        // column and row in, joints and seam joints, in two bands, textures of one variant.
        seeds.Add(Seed({3, 2, 9, pattern, pattern % 3, 0x17, 62, 34, 1 + 8 * 3}, small));
        // Tiles of 64 pixels with textures on, unscrolled, on 96 x 64 pixels.
        seeds.Add(Seed({3, 2, 63, pattern, pattern % 3, 0x41, 95, 63, 0 + 8 * 3}, small));
        // A wide screen over the wide design, a few rows high, one of three kinds by pattern:
        // 1788 pixels of tiles of 8 in colours, 1600 of tiles of 16 with symbols and textures
        // of ten variants, or 768 of tiles of 3 with seam joints (the outside beyond the
        // design's 750).
        const std::initializer_list<int> wideHeaders[] = {
            {249, 7, 7, pattern, 0, 0x81, 255, 9, 2},
            {249, 7, 15, pattern, 2, 0xC1, 208, 11, 3 + 8 * 2},
            {249, 7, 2, pattern, 1, 0x83, 0, 8, 0},
        };
        seeds.Add(Seed(wideHeaders[pattern % 3], wide));
    }
}
