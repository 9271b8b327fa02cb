/*
 * Makes four seeds for the region-tools target, one for each pattern byte 0, 1, 3 and 7. Each is a
 * six-byte header followed by the raw cells of a design drawn from three rows of characters, two
 * of whose tiles are set piece by piece.
 */
#include "model/raster/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

// Header (columns - 1, rows - 1, click x, click y, pattern, mask size), then a design.
FUZZ_SEEDS(fuzz_region_tools) {
    for (const uint8_t pattern : {0, 1, 3, 7}) {
        CTileRaster design = DesignFromPicture({"1122", "1.22", "2211"});
        design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
        design.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 0, 0, 0, 0);
        QByteArray bytes;
        for (const uint8_t b :
             {uint8_t(4), uint8_t(3), uint8_t(8), uint8_t(8), pattern, uint8_t(9 + pattern)})
            bytes.append(char(b));
        bytes.append(reinterpret_cast<const char*>(design.data), design.count);
        seeds.Add(bytes);
    }
}
