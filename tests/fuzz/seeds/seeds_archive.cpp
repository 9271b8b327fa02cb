/*
 * Builds seeds for the archive fuzz target. Each seed is one selector byte followed by whatever a
 * CArchive wrote into a memory sink. Selector 0 carries three strings: a short one, one of 300
 * units and an empty one. Selector 1 carries two tile rasters serialized at version 23, one drawn
 * and one empty. Selector 2 carries four int32 values and then 12 raw bytes. Selector 3 carries a
 * run of mixed typed values.
 */
#include "model/raster/tile_raster.h"
#include "platform/archive.h"
#include "seed_writer.h"
#include "support/fixture_design.h"

#include <QString>

namespace {

// The selector byte the target reads first, then the archive.
QByteArray Archived(uint8_t selector, const std::function<void(CArchive&)>& write) {
    MemorySink sink;
    {
        // The inner scope ends the archive's life before the sink's bytes are copied below, so
        // nothing the archive still holds is left out.
        CArchive ar(sink);
        write(ar);
    }
    QByteArray bytes(1, char(selector));
    bytes.append(reinterpret_cast<const char*>(sink.Bytes().data()),
                 qsizetype(sink.Bytes().size()));
    return bytes;
}

}  // namespace

FUZZ_SEEDS(fuzz_archive) {
    seeds.Add(Archived(0, [](CArchive& ar) {
        ar << QString("palette") << QString(300, QChar('x')) << QString();
    }));
    seeds.Add(Archived(1, [](CArchive& ar) {
        CTileRaster design = DesignFromPicture({"012", "345"});
        design.Serialize(ar, 23);
        CTileRaster empty;
        empty.Serialize(ar, 23);
    }));
    seeds.Add(Archived(2, [](CArchive& ar) {
        ar << int32_t(1) << int32_t(2) << int32_t(2) << int32_t(4);
        const uint8_t cells[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        ar.WriteBytes(cells, 12);
    }));
    seeds.Add(Archived(3, [](CArchive& ar) {
        ar << uint8_t(0) << int32_t(5) << uint8_t(2) << 1.5 << uint8_t(3) << QString("ab")
           << uint8_t(4) << uint8_t(3) << uint8_t(1) << uint8_t(2) << uint8_t(3);
    }));
}
