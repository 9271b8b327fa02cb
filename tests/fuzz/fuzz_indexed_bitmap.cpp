// The indexed BMP reader of older documents on arbitrary bytes.
#include "model/raster/tile_raster.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    BitmapInfoHeader header;
    CTileRaster raster;
    PaletteTable palette{};
    if (ReadIndexedBitmap(file, header, raster, palette) == 1) {
        // Every cell of a decoded raster is readable.
        unsigned sum = 0;
        for (int i = 0; i < raster.count; ++i) sum += raster.data[i];
        (void)sum;
    }
    return 0;
}
