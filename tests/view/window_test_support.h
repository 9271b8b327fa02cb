// What the window tests share: the document tests' profile in memory and shipped files, in
// English, and a design built in code.
#pragma once

#include "document/document_test_support.h"

// The document tests' set-up with English texts.
class WindowTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetLanguage(QStringLiteral("409"));
    }
};

// A design of columns x rows whole tiles in `colours` colours laid in diagonal bands, with
// one tile in five cut into pieces of the neighbouring colours; the tile palette holds every
// other design colour (references "T<i>", symbols "s<i>").
inline void BuildDesign(CPavelorDoc& doc, int columns, int rows, int colours) {
    doc.columns = columns;
    doc.rows = rows;
    for (CTileRaster* raster : {&doc.designRaster, &doc.undoRaster}) {
        raster->Create(0, 4 * columns, 4 * rows);
        raster->FillBytes(0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int k = ((c + r) / 3) % colours;
                const int division = (c * 7 + r) % 5 == 0 ? 1 + (c + r) % 6 : 0;
                const int next = (k + 1) % colours;
                raster->SetTile(c, r, 0, division, k, next, k, next, 0, 0, 0, 0);
            }
    }
    for (int i = 0; i < 256; ++i) {
        PaletteEntry& e = doc.designPalette.colours[size_t(i)];
        e.red = uint8_t(40 + (i * 97) % 200);
        e.green = uint8_t(30 + (i * 57) % 210);
        e.blue = uint8_t(60 + (i * 31) % 190);
    }
    doc.designColourCount = colours;
    doc.tileColourCount = (colours + 1) / 2;
    for (int i = 0; i < doc.tileColourCount; ++i) {
        doc.tilePalette.colours[size_t(i)] = doc.designPalette.colours[size_t(2 * i)];
        doc.tilePalette.references[size_t(i)] = QStringLiteral("T%1").arg(i);
        doc.tilePalette.symbols[size_t(i)] = QStringLiteral("s%1").arg(i);
    }
    doc.designLoaded = 1;
    doc.platesUpToDate = 0;
}
