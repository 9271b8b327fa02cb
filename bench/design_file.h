// A saved design for the benchmarks that open one: an imported picture in 256 distinct
// colours, edited (every eighth tile cut, in turn by each division, some with absent pieces),
// written as the program saves it.
#pragma once

#include "document/pavelor_doc.h"
#include "platform/archive.h"

#include <QFile>
#include <QString>

#include <cstdlib>

// Lays the edited picture into the document's undo copy and working design.
inline void LayBenchDesign(CPavelorDoc& doc, int columns, int rows) {
    doc.columns = columns;
    doc.rows = rows;
    for (CTileRaster* raster : {&doc.undoRaster, &doc.designRaster}) {
        raster->Create(0, 4 * columns, 4 * rows);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const uint8_t c = uint8_t(column * 7 + row * 3);
                TileRecord tile = TileRecord::WholeTile(c);
                if ((column + row) % 8 == 0) {
                    tile.division = uint8_t((column / 8) % kTileDivisionCount);
                    tile.absent = uint8_t(row % 3);
                    tile.colour[1] = uint8_t(c + 1);
                    tile.colour[2] = uint8_t(c + 2);
                }
                raster->SetTile(column, row, tile);
            }
    }
    for (int k = 0; k < 256; ++k)
        doc.designPalette.colours[size_t(k)] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 3), 0};
    doc.designColourCount = 256;
    doc.imageHeader.biWidth = columns;
    doc.imageHeader.biHeight = rows;
    doc.imageHeader.biSizeImage = uint32_t(columns) * uint32_t(rows);
}

// Writes the document's design to path as File Save does (the undo copy).
inline void SaveBenchDesign(CPavelorDoc& doc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    DeviceSink sink(file);
    CArchive archive(sink);
    doc.Serialize(archive);
    archive.Flush();
}

// A document file of columns x rows tiles at path, written by a document of its own.
inline void WriteBenchDesignFile(const QString& path, int columns, int rows) {
    CPavelorDoc doc;
    LayBenchDesign(doc, columns, rows);
    SaveBenchDesign(doc, path);
}
