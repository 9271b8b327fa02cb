/*
 * Builds BMP bytes in memory. The cells are packed into rows, with the first cell of each byte in
 * its highest bits, and each row is padded to a multiple of 4 bytes. Then come the 14-byte file
 * header, an info block of infoSize bytes, the colour table as blue, green, red and zero, and the
 * pixels, all written little-endian. Each header field takes the value a consistent file would
 * have unless the layout overrides it, and truncate cuts bytes from the end.
 */
#include "support/fixture_bmp.h"

namespace {

void Put16(QByteArray& out, uint32_t v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

int BmpStride(int width, int bits) {
    // For example, width 5 at 4 bits is 20 bits, which rounds up to 3 bytes and is then padded to
    // 4.
    return ((width * bits + 7) / 8 + 3) / 4 * 4;
}

QByteArray BuildIndexedBmp(const BmpLayout& layout) {
    const int stride = BmpStride(layout.width, layout.bits);
    QByteArray pixels(stride * layout.height, '\0');
    // Widths above 8 bits give 0 here, so no cell is packed and the rows stay zero.
    const int perByte = layout.bits <= 8 ? 8 / layout.bits : 0;
    for (int y = 0; y < layout.height && perByte > 0; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const size_t k = size_t(y) * layout.width + x;
            const uint8_t v = k < layout.cells.size() ? layout.cells[k] : 0;
            // At 4 bits, x = 0 shifts by 4 into the high nibble and x = 1 by 0 into the low one.
            const int shift = 8 - layout.bits * (x % perByte + 1);
            char& byte = pixels[y * stride + x / perByte];
            byte = char(uint8_t(byte) | uint8_t(v << shift));
        }
    }
    const uint32_t tableBytes = uint32_t(layout.colours.size()) * 4;
    const uint32_t infoSize = uint32_t(layout.infoSize);
    const uint32_t offBits =
        layout.offBits >= 0 ? uint32_t(layout.offBits) : 14 + infoSize + tableBytes;
    const uint32_t total = 14 + infoSize + tableBytes + uint32_t(pixels.size());

    QByteArray out;
    out.append("BM");
    Put32(out, layout.fileSize >= 0 ? uint32_t(layout.fileSize) : total);
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, infoSize);
    Put32(out, uint32_t(layout.width));
    // Only the written field changes; the pixel rows still follow layout.height.
    Put32(out, uint32_t(layout.heightField != -1 ? layout.heightField : layout.height));
    Put16(out, 1);
    Put16(out, uint32_t(layout.bits));
    Put32(out, uint32_t(layout.compression));
    Put32(out, uint32_t(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, layout.clrUsed >= 0 ? uint32_t(layout.clrUsed) : uint32_t(layout.colours.size()));
    Put32(out, 0);
    // The 40 bytes of fields above are written whatever infoSize says; this pads only an infoSize
    // above 40.
    for (uint32_t i = 40; i < infoSize; ++i) out.append('\0');
    for (uint32_t c : layout.colours) {
        out.append(char(c & 0xFF));          // blue
        out.append(char((c >> 8) & 0xFF));   // green
        out.append(char((c >> 16) & 0xFF));  // red
        out.append('\0');
    }
    while (uint32_t(out.size()) < offBits) out.append('\0');
    out.append(pixels);
    if (layout.truncate > 0) out.chop(layout.truncate);
    return out;
}
