#include "seed_writer.h"
#include "support/fixture_bmp.h"

FUZZ_SEEDS(fuzz_indexed_bitmap) {
    for (int bits : {1, 2, 4, 8}) {
        BmpSpec spec;
        spec.width = 13;
        spec.height = 5;
        spec.bits = bits;
        spec.colours.assign(size_t(1) << bits, 0x336699);
        for (int i = 0; i < 65; ++i) spec.cells.push_back(uint8_t(i % (1 << bits)));
        seeds.Add(BuildIndexedBmp(spec));
    }
}
