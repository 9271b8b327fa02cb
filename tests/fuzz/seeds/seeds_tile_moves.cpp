#include "model/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

// Header of 26 bytes (columns - 1, rows - 1, shift, count, factor, direction, resampling size,
// block left, top, right, bottom, target left, top, copy mode, first colour, steps, orientation,
// click x, click y, palette kind, two bytes of chosen colours, four shares), then a design of
// whole and divided tiles.
FUZZ_SEEDS(fuzz_tile_moves) {
    for (uint8_t mode = 0; mode < 3; ++mode) {
        CTileRaster design = DesignFromPicture({"11122", "1.122", "22111", "11211"});
        design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
        design.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 1, 2, 3, 0);
        design.SetTile(2, 1, 0, 6, 1, 4, 1, 6, 0, 0, 0, 0);
        design.SetTile(4, 3, 2, 2, 1, 3, 0, 0, 0, 0, 0, 0);
        QByteArray bytes;
        for (const uint8_t b :
             {uint8_t(4), uint8_t(3), uint8_t(mode), uint8_t(4), uint8_t(24 + 8 * mode),
              uint8_t(mode % 2), uint8_t(0x35), uint8_t(5), uint8_t(4), uint8_t(8), uint8_t(7),
              uint8_t(4), uint8_t(5), mode, uint8_t(10), uint8_t(4 + mode), uint8_t(mode % 2),
              uint8_t(1), uint8_t(1), uint8_t(mode), uint8_t(0x06), uint8_t(0), uint8_t(120),
              uint8_t(60), uint8_t(20), uint8_t(90)})
            bytes.append(char(b));
        bytes.append(reinterpret_cast<const char*>(design.data), design.count);
        seeds.Add(bytes);
    }
}
