/*
 * Serialises a palette record byte by byte, little-endian: two header strings and three integers,
 * 256 colour records, then the optional font and texture blocks, the trailer and an optional cut
 * from the end. HeaderAndColours is shared, so PaletteSchemaOffset measures exactly where
 * BuildPaletteStream appends the schema version.
 */
#include "support/fixture_palette.h"

#include <cstring>

namespace {

// Copies the double's bit pattern and emits it lowest byte first, so the bytes do not depend on
// the host's byte order.
void AppendDouble(QByteArray& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) out.append(char(uint8_t(bits >> (8 * i))));
}

void AppendUnit(QByteArray& out, char16_t unit) {
    out.append(char(uint8_t(unit)));
    out.append(char(uint8_t(unit >> 8)));
}

QByteArray HeaderAndColours(const PaletteStreamLayout& layout) {
    QByteArray out;
    out += ArchiveStringBytes(layout.name);
    out += ArchiveStringBytes(layout.secondName);
    out += Int32Bytes(layout.unitsPerPack);
    out += Int32Bytes(layout.tileSize);
    out += Int32Bytes(layout.jointWidth);
    for (size_t i = 0; i < 256; ++i) {
        // Positions past the given colours get a default record (zero channels, empty strings,
        // price 0), so exactly 256 records are always written.
        const PaletteColourLayout c = i < layout.colours.size() ? layout.colours[i] : PaletteColourLayout{};
        out.append(char(c.red));
        out.append(char(c.green));
        out.append(char(c.blue));
        out.append(char(c.reserved));
        out += ArchiveStringBytes(c.reference);
        out += ArchiveStringBytes(c.symbol);
        AppendDouble(out, c.price);
    }
    return out;
}

}  // namespace

QByteArray Int32Bytes(int32_t value) {
    const uint32_t v = uint32_t(value);
    QByteArray out;
    for (int i = 0; i < 4; ++i) out.append(char(uint8_t(v >> (8 * i))));
    return out;
}

QByteArray ArchiveStringBytes(const QString& text) {
    QByteArray out("\xFF\xFE\xFF", 3);
    const uint32_t n = uint32_t(text.size());
    // Example: 300 units gives FF FE FF, then FF, then 2C 01; 254 units fits the single byte FE,
    // and 65534 or more takes the 32-bit form.
    if (n < 0xFF) {
        out.append(char(n));
    } else if (n < 0xFFFE) {
        out.append('\xFF');
        AppendUnit(out, char16_t(n));
    } else {
        out.append("\xFF\xFF\xFF", 3);
        out += Int32Bytes(int32_t(n));
    }
    for (QChar ch : text) AppendUnit(out, ch.unicode());
    return out;
}

int PaletteSchemaOffset(const PaletteStreamLayout& layout) {
    return int(HeaderAndColours(layout).size());
}

QByteArray BuildPaletteStream(const PaletteStreamLayout& layout) {
    QByteArray out = HeaderAndColours(layout);
    if (layout.withFonts) {
        out += Int32Bytes(layout.schemaVersion);
        for (int i = 0; i < 256; ++i) {
            out += Int32Bytes(layout.fontHeight);
            out += Int32Bytes(0);  // width
            out += Int32Bytes(0);  // escapement
            out += Int32Bytes(0);  // orientation
            out += Int32Bytes(400);
            out.append("\x00\x00\x00\x01\x03\x02\x01\x22", 8);
            for (int k = 0; k < 32; ++k) {
                char16_t unit = 0;
                // With fullFaceName the 32 units run A to Z, then A to F, leaving no zero unit;
                // otherwise the name is padded with zero units, or cut at 32 if longer.
                if (layout.fullFaceName) {
                    unit = char16_t(u'A' + k % 26);
                } else if (k < layout.faceName.size()) {
                    unit = layout.faceName.at(k).unicode();
                }
                AppendUnit(out, unit);
            }
        }
        // Blocks 9 and 10 are written only from schema version 11; below that the font records end
        // the record.
        if (layout.schemaVersion >= 11) {
            out += Int32Bytes(layout.kind);
            for (size_t i = 0; i < 256; ++i) {
                out += ArchiveStringBytes(i < layout.textureNames.size() ? layout.textureNames[i]
                                                                       : QString());
            }
        }
    }
    out += layout.trailer;
    // The cut comes after the trailer is appended, so a truncate longer than the trailer reaches
    // into the record itself.
    if (layout.truncate > 0) out.chop(layout.truncate);
    return out;
}
