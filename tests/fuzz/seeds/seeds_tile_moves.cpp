#include "model/raster/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

// Header of 26 bytes (columns - 1, rows - 1, shift, count, factor, direction, resampling size,
// block left, top, right, bottom, target left, top, copy mode, first colour, steps, orientation,
// click x, click y, palette kind, two bytes of chosen colours, four shares), then a design of
// whole and divided tiles.
FUZZ_SEEDS(fuzz_tile_moves) {
    for (uint8_t m = 0; m < 3; ++m) {
        CTileRaster design = DesignFromPicture({"11122", "1.122", "22111", "11211"});
        design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
        design.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 1, 2, 3, 0);
        design.SetTile(2, 1, 0, 6, 1, 4, 1, 6, 0, 0, 0, 0);
        design.SetTile(4, 3, 2, 2, 1, 3, 0, 0, 0, 0, 0, 0);
        const uint8_t header[26] = {
            4,   3,  m,  4,  uint8_t(24 + 8 * m), uint8_t(m % 2), 0x35, 5, 4, 8,    7,
            4,   5,  m,  10, uint8_t(4 + m),      uint8_t(m % 2), 1,    1, m, 0x06, 0,
            120, 60, 20, 90};
        QByteArray bytes(reinterpret_cast<const char*>(header), sizeof header);
        bytes.append(reinterpret_cast<const char*>(design.data), design.count);
        seeds.Add(bytes);
    }
}
