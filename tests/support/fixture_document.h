// Document files built field by field (not through the document's writer), for any version
// from 19 to 23: tests of the reader see exactly the bytes described here, and the boundary
// of every field is known so that a file can be cut at each one.
#pragma once

#include "support/fixture_palette.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct DocumentFileLayout {
    int32_t version = 23;
    int32_t columns = 3;
    int32_t rows = 2;
    int32_t designColourCount = 2;
    int32_t carplaquex = 12;
    int32_t carplaquey = 12;
    int32_t jointsShown = 1;
    int32_t platesShown = 0;
    int32_t taillecar = 2500;
    int32_t intercar = 160;
    int32_t coljoint = 1;
    int32_t colfond = 0;
    int32_t filet = 1;
    int32_t impression = 0;
    int32_t unites = 0;
    int32_t format = 0;
    int32_t direction = 0;
    int32_t decalage = 0;
    int32_t regles = 1;
    QString money = QStringLiteral("Euros");
    QString secondMoney = QStringLiteral("Euros");
    QString palettefile = QStringLiteral("Ceramique.pal");
    // The image header, in the file's order.
    int32_t biWidth = 3;
    int32_t biHeight = 2;
    int32_t biSizeImage = 6;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint16_t biBitCount = 8;
    int32_t biClrImportant = 0;
    int32_t biClrUsed = 0;
    int32_t biCompression = 0;
    uint16_t biPlanes = 1;
    int32_t biSize = 40;
    // Blend records: value of field k (0 selected, 1 start, 2 step, 3 mode, 4.. percentages)
    // of colour c is blendBase + c * 54 + k; all 0 when blendBase is 0.
    int32_t blendBase = 0;
    int32_t blendSteps = 4;
    int32_t blendOrientation = 0;
    int32_t blendSelectedCount = 0;
    // From version 20.
    int32_t pavingPattern = 0;
    int32_t numerosgrille = 1;
    int32_t grillescouleur = 0;
    // The raster record: mode 0, (record size x columns) by (record size x rows) cells, unless
    // overridden; cell i holds uint8_t(cellSeed + 7 i). The allocated flag (from version 21).
    int32_t rasterMode = 0;
    int32_t rasterWidth = -1;   // -1: record size x columns
    int32_t rasterHeight = -1;  // -1: record size x rows
    int32_t rasterAllocated = 1;
    uint8_t cellSeed = 0;
    // When not empty, the cells of the raster record instead (a design of real tiles).
    std::vector<uint8_t> cells;
    PaletteStreamLayout palette;
    // From version 22 and 23.
    int32_t zoom = 8;
    std::array<QString, 8> customer;
    int32_t orderMarker = 0;
};

// Tiles per side of a record at a version: 2 below 20, 3 at 20, 4 from 21.
int FixtureRecordSize(int version);

// A spec with a distinct value in every field (no two fields share a value where the type
// allows), for round trips that catch swapped fields.
DocumentFileLayout DistinctDocumentLayout(int version);

struct DocumentFieldEnd {
    std::string field;
    int offset;  // bytes of the file up to the end of this field
};

struct BuiltDocument {
    QByteArray bytes;
    std::vector<DocumentFieldEnd> fieldEnds;  // in file order
};

BuiltDocument BuildDocument(const DocumentFileLayout& spec);
inline QByteArray BuildDocumentFile(const DocumentFileLayout& spec) {
    return BuildDocument(spec).bytes;
}

// The cells the raster record of a spec holds.
std::vector<uint8_t> FixtureRasterCells(const DocumentFileLayout& spec);

// Writes the document of `spec` to `path` with the cells of its raster record left as a hole of
// zero bytes (a sparse file): a whole document of a design of any size, for almost no disk and
// no memory. False when the file cannot be written.
bool WriteDocumentWithHollowCells(const QString& path, const DocumentFileLayout& spec);
