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
    return ((width * bits + 7) / 8 + 3) / 4 * 4;
}

QByteArray BuildIndexedBmp(const BmpSpec& spec) {
    const int stride = BmpStride(spec.width, spec.bits);
    QByteArray pixels(stride * spec.height, '\0');
    const int perByte = spec.bits <= 8 ? 8 / spec.bits : 0;
    for (int y = 0; y < spec.height && perByte > 0; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const size_t k = size_t(y) * spec.width + x;
            const uint8_t v = k < spec.cells.size() ? spec.cells[k] : 0;
            const int shift = 8 - spec.bits * (x % perByte + 1);
            char& byte = pixels[y * stride + x / perByte];
            byte = char(uint8_t(byte) | uint8_t(v << shift));
        }
    }
    const uint32_t tableBytes = uint32_t(spec.colours.size()) * 4;
    const uint32_t infoSize = uint32_t(spec.infoSize);
    const uint32_t offBits =
        spec.offBits >= 0 ? uint32_t(spec.offBits) : 14 + infoSize + tableBytes;
    const uint32_t total = 14 + infoSize + tableBytes + uint32_t(pixels.size());

    QByteArray out;
    out.append("BM");
    Put32(out, spec.fileSize >= 0 ? uint32_t(spec.fileSize) : total);
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, infoSize);
    Put32(out, uint32_t(spec.width));
    Put32(out, uint32_t(spec.heightField != -1 ? spec.heightField : spec.height));
    Put16(out, 1);
    Put16(out, uint32_t(spec.bits));
    Put32(out, uint32_t(spec.compression));
    Put32(out, uint32_t(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, spec.clrUsed >= 0 ? uint32_t(spec.clrUsed) : uint32_t(spec.colours.size()));
    Put32(out, 0);
    for (uint32_t i = 40; i < infoSize; ++i) out.append('\0');
    for (uint32_t c : spec.colours) {
        out.append(char(c & 0xFF));          // blue
        out.append(char((c >> 8) & 0xFF));   // green
        out.append(char((c >> 16) & 0xFF));  // red
        out.append('\0');
    }
    while (uint32_t(out.size()) < offBits) out.append('\0');
    out.append(pixels);
    if (spec.truncate > 0) out.chop(spec.truncate);
    return out;
}
