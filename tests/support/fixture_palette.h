// Palette streams built byte by byte (not through the archive writer), so tests of the reader
// see exactly the bytes they describe: short records, other schema versions, every form of the
// string length, damaged and cut files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct PaletteColourLayout {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t reserved = 0;
    QString reference;
    QString symbol;
    double price = 0;
};

struct PaletteStreamLayout {
    QString name = QStringLiteral("Essai");
    QString secondName;
    int32_t unitsPerPack = 330;
    int32_t tileSize = 2500;
    int32_t jointWidth = 160;
    // Colours 0, 1, ...; the rest of the 256 records are black with empty texts.
    std::vector<PaletteColourLayout> colours;
    // Blocks 7 and 8 (schema version and fonts); without them the record ends after the colours.
    bool withFonts = true;
    int32_t schemaVersion = 12;
    // Every font record: this height, the default font otherwise.
    int32_t fontHeight = -14;
    // The face name buffer: when fullFaceName is set all 32 units hold letters (no terminator).
    QString faceName = QStringLiteral("Arial Unicode MS");
    bool fullFaceName = false;
    // Blocks 9 and 10, written when withFonts is set and schemaVersion is 11 or more.
    int32_t kind = 0;
    std::vector<QString> textureNames;
    // Bytes after the record (a sentinel standing for the document's next field).
    QByteArray trailer;
    // Bytes cut from the end of the whole stream, trailer included.
    int truncate = 0;
};

// The string in the archive's UTF-16 form: FF FE FF, the length (one byte below 255, else FF
// and 16 bits below FFFE, else FF FF FF and 32 bits), then the units.
QByteArray ArchiveStringBytes(const QString& text);
QByteArray Int32Bytes(int32_t value);
QByteArray BuildPaletteStream(const PaletteStreamLayout& layout);
// Where block 7 (the schema version) begins in a stream of this layout.
int PaletteSchemaOffset(const PaletteStreamLayout& layout);
