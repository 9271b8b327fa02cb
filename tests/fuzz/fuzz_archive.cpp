// The archive reader and the raster record on arbitrary bytes: the first byte chooses what is
// read, the rest is the archive.
#include "model/raster/tile_raster.h"
#include "platform/archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no choosing byte, and size - 1 would wrap around.
    if (size == 0) return 0;
    MemorySource source(data + 1, size - 1);
    CArchive ar(source);
    try {
        // The first byte picks the reading: a byte of 7, for one, gives 7 % 4 = 3 and so the
        // default mix of reads.
        switch (data[0] % 4) {
            case 0:
                // This loop ends only through an exception, which leaves the switch when it is an
                // ArchiveError.
                for (;;) (void)ar.ReadString();
            case 1: {
                CTileRaster raster;
                // Two records in a row, so the second starts wherever the first one stopped
                // reading.
                raster.Serialize(ar, 23);
                raster.Serialize(ar, 23);
                break;
            }
            case 2: {
                CTileRaster raster;
                raster.Serialize(ar, 20);
                break;
            }
            default:
                for (;;) {
                    // Each further byte of the archive chooses the next read, so the kinds of
                    // reads interleave in any order.
                    switch (ar.ReadByte() % 5) {
                        case 0:
                            (void)ar.ReadInt32();
                            break;
                        case 1:
                            (void)ar.ReadUInt16();
                            break;
                        case 2:
                            (void)ar.ReadDouble();
                            break;
                        case 3:
                            (void)ar.ReadString();
                            break;
                        default: {
                            // Room for 300 bytes covers any count one byte can give, at most 255.
                            uint8_t block[300];
                            ar.ReadBytes(block, ar.ReadByte());
                            break;
                        }
                    }
                }
        }
    } catch (const ArchiveError&) {
    }
    return 0;
}
