#include "model/tile_raster.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

// Header (columns - 1, rows - 1, tile size - 1, pattern, display, flags, extra width, extra
// height), then a design of whole and divided tiles.
FUZZ_SEEDS(fuzz_render) {
    for (uint8_t pattern = 0; pattern < 8; ++pattern) {
        CTileRaster design = DesignFromPicture({"1122", "1.22", "2211"});
        design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
        design.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 0, 0, 0, 0);
        design.SetTile(2, 1, 0, 6, 3, 4, 5, 6, 0, 0, 0, 0);
        QByteArray bytes;
        for (const uint8_t b : {uint8_t(3), uint8_t(2), uint8_t(9), pattern, uint8_t(pattern % 3),
                                uint8_t(0x15), uint8_t(3), uint8_t(5)})
            bytes.append(char(b));
        bytes.append(reinterpret_cast<const char*>(design.data), design.count);
        seeds.Add(bytes);
        // Tiles of 64 pixels with textures on.
        bytes[2] = char(63);
        bytes[5] = char(0x55);
        seeds.Add(bytes);
    }
}
