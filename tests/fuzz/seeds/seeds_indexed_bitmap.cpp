/*
 * Makes one indexed BMP seed for each bit depth 1, 2, 4 and 8. Each is 13 x 5 with a full palette
 * of one colour, and its 65 cells cycle through every index.
 */
#include "seed_writer.h"
#include "support/fixture_bmp.h"

FUZZ_SEEDS(fuzz_indexed_bitmap) {
    for (int bits : {1, 2, 4, 8}) {
        BmpLayout layout;
        layout.width = 13;
        layout.height = 5;
        layout.bits = bits;
        layout.colours.assign(size_t(1) << bits, 0x336699);
        for (int i = 0; i < 65; ++i) layout.cells.push_back(uint8_t(i % (1 << bits)));
        seeds.Add(BuildIndexedBmp(layout));
    }
}
