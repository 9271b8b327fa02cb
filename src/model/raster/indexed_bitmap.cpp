// The reader of indexed-colour BMP files, the form of the older documents.
#include "model/raster/tile_raster.h"

#include <QIODevice>

#include <cstring>
#include <vector>

namespace {

// BMP fields are stored low byte first, so they are read that way whatever the host order.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Loops because read may return fewer bytes than asked; a return of 0 or less before size bytes
// are in counts as failure.
bool ReadExactly(QIODevice& file, uint8_t* out, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(reinterpret_cast<char*>(out + done), size - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

}  // namespace

// Returns 1 after filling header, raster and palette, or 0 with all three left as they were, since
// every check comes before the first write to them.
int ReadIndexedBitmap(QIODevice& file, BitmapInfoHeader& header, CTileRaster& raster,
                      PaletteTable& palette) {
    // The later seeks jump back to the colour table and the pixel data, so a device without random
    // access is refused.
    if (!file.isOpen() || file.isSequential() || !file.seek(0)) return 0;
    const qint64 fileSize = file.size();

    uint8_t head[kFileHeaderSize + kInfoHeaderSize];
    if (!ReadExactly(file, head, sizeof head)) return 0;
    const uint32_t fileBytes = U32(head + 2);  // bfSize
    const uint32_t offBits = U32(head + 10);
    const uint8_t* info = head + kFileHeaderSize;
    BitmapInfoHeader h;
    h.biSize = U32(info);
    h.biWidth = int32_t(U32(info + 4));
    h.biHeight = int32_t(U32(info + 8));
    h.biPlanes = U16(info + 12);
    h.biBitCount = U16(info + 14);
    h.biCompression = U32(info + 16);
    h.biSizeImage = U32(info + 20);
    h.biXPelsPerMeter = int32_t(U32(info + 24));
    h.biYPelsPerMeter = int32_t(U32(info + 28));
    h.biClrUsed = U32(info + 32);
    h.biClrImportant = U32(info + 36);

    // Only what can be read correctly: uncompressed, bottom-up, 1, 2, 4 or 8 bits.
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return 0;
    if (h.biSize < kInfoHeaderSize || h.biCompression != 0) return 0;
    if (h.biWidth <= 0 || h.biHeight <= 0) return 0;
    // A biClrUsed of 0 means the full table for the depth, e.g. 16 entries for 4 bits.
    const uint32_t colours = h.biClrUsed != 0 ? h.biClrUsed : (1u << bits);
    if (colours > 256) return 0;

    // The colour table follows the information header.
    const qint64 tableAt = qint64(kFileHeaderSize) + h.biSize;
    // The table, 4 bytes per colour, must lie wholly inside the file.
    if (tableAt + qint64(colours) * 4 > fileSize || !file.seek(tableAt)) return 0;
    uint8_t table[256 * 4];
    if (!ReadExactly(file, table, qint64(colours) * 4)) return 0;

    // Every row is padded to a multiple of 4 bytes; all rows must be in the file.
    const qint64 width = h.biWidth;
    const qint64 height = h.biHeight;
    // The raster counts its cells in 32 bits, so larger images are refused before anything is
    // allocated.
    if (width * height > INT32_MAX) return 0;
    const qint64 rowBytes = (width * bits + 7) / 8;
    // Example: a width of 10 at 4 bits needs (40 + 7) / 8 = 5 bytes, padded to a stride of 8.
    const qint64 stride = (rowBytes + 3) / 4 * 4;
    const qint64 dataEnd = std::min<qint64>(fileSize, fileBytes);
    // The test subtracts rather than adds, so a large offBits cannot overflow; the data must end
    // by the smaller of the real size and the size the header claims.
    if (offBits > dataEnd || stride * height > dataEnd - offBits) return 0;
    if (!file.seek(offBits)) return 0;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(size_t(stride * height));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!ReadExactly(file, pixels.data(), qint64(pixels.size()))) return 0;

    CTileRaster cells;
    if (!cells.Create(0, int(width), int(height))) return 0;
    // Rows keep file order, so with a positive height cell row 0 is the bottom row of the picture.
    for (qint64 y = 0; y < height; ++y) {
        const uint8_t* in = pixels.data() + y * stride;
        uint8_t* out = cells.data + y * width;
        if (bits == 8) {
            std::memcpy(out, in, size_t(width));
            continue;
        }
        // The cells of a byte come from its high bits down.
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        for (qint64 x = 0; x < width; ++x) {
            // For 2 bits, 4 cells per byte, x at offsets 0..3 in its byte takes shifts 6, 4, 2 and
            // 0.
            const int shift = 8 - bits * (int(x % perByte) + 1);
            out[x] = uint8_t((in[x / perByte] >> shift) & mask);
        }
    }

    // Success: hand everything over at once.
    for (int k = 0; k < 256; ++k) {
        // A table entry is stored blue, green, red, reserved, so the entry takes its bytes in the
        // order 2, 1, 0, 3; slots past colours are cleared.
        palette[k] = k < int(colours) ? PaletteEntry{table[4 * k + 2], table[4 * k + 1],
                                                     table[4 * k], table[4 * k + 3]}
                                      : PaletteEntry{};
    }
    raster.Free();
    raster = std::move(cells);
    // Cells are now one byte each, so the header handed back reports 8 bits whatever the file's
    // depth.
    h.biBitCount = 8;
    header = h;
    return 1;
}
