// What the tests of the editing commands share: a document holding a design from a text
// picture, its tile records, a snapshot of everything a refused command must leave alone, and
// pictures of designs written into the build folder.
#pragma once

#include "document/dialogs/dialog.h"
#include "document/document_test_support.h"
#include "model/raster/tile_raster.h"
#include "support/fixture_design.h"
#include "support/test_folders.h"

#include <QDir>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

using TileGrid = std::vector<std::vector<TileRecord>>;  // [row][column]

inline TileGrid Records(const CTileRaster& design, int columns, int rows) {
    TileGrid grid(size_t(rows), std::vector<TileRecord>(size_t(columns), TileRecord{}));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) design.GetTile(c, r, grid[size_t(r)][size_t(c)]);
    return grid;
}

inline std::vector<uint8_t> Cells(const CTileRaster& raster) {
    return raster.data ? std::vector<uint8_t>(raster.data, raster.data + raster.ByteCount())
                       : std::vector<uint8_t>{};
}

// Everything a refused or cancelled command must leave as it was.
struct EditSnapshot {
    std::vector<uint8_t> design, undoCopy;
    int32_t columns, rows, zoom, jointsShown, needsSaving, designColourCount;
    PaletteTable palette;
    UndoState undo;
    std::vector<uint8_t> mask;
    int32_t stamp;

    explicit EditSnapshot(const CPavelorDoc& doc)
        : design(Cells(doc.designRaster)),
          undoCopy(Cells(doc.undoRaster)),
          columns(doc.columns),
          rows(doc.rows),
          zoom(doc.zoom),
          jointsShown(doc.jointsShown),
          needsSaving(doc.needsSaving),
          designColourCount(doc.designColourCount),
          palette(doc.designPalette.colours),
          undo(doc.undo),
          mask(Cells(doc.textMask)),
          stamp(doc.Tool(EditTool::TextStamp)) {}

    bool operator==(const EditSnapshot& o) const {
        auto same = [](const UndoState& a, const UndoState& b) {
            return a.imageChanged == b.imageChanged && a.sizeChanged == b.sizeChanged &&
                   a.paletteChanged == b.paletteChanged && a.editChanged == b.editChanged &&
                   a.savedColumns == b.savedColumns && a.savedRows == b.savedRows &&
                   a.resizeFactor == b.resizeFactor && a.resizeDirection == b.resizeDirection;
        };
        bool paletteSame = true;
        for (size_t i = 0; i < palette.size(); ++i)
            paletteSame = paletteSame && palette[i].SameColour(o.palette[i]);
        return design == o.design && undoCopy == o.undoCopy && columns == o.columns &&
               rows == o.rows && zoom == o.zoom && jointsShown == o.jointsShown &&
               needsSaving == o.needsSaving && designColourCount == o.designColourCount &&
               paletteSame && same(undo, o.undo) && mask == o.mask && stamp == o.stamp;
    }
};

class EditCommandsTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
    }
    // A design from a text picture; both rasters equal, a colour for each of 36 indices.
    void Load(const std::vector<std::string>& picture) {
        doc->columns = int(picture[0].size());
        doc->rows = int(picture.size());
        doc->designRaster = DesignFromPicture(picture);
        doc->undoRaster = DesignFromPicture(picture);
        for (int i = 0; i < 36; ++i)
            doc->designPalette.colours[size_t(i)] =
                PaletteEntry{uint8_t(40 + 5 * i), uint8_t(250 - 7 * i), uint8_t((97 * i) % 256), 0};
        doc->designColourCount = 36;
        doc->designLoaded = 1;
        doc->needsSaving = 0;
    }
    TileGrid Tiles() const { return Records(doc->designRaster, doc->columns, doc->rows); }

    // The design drawn 8 pixels a tile: piece A on the upper left half, piece B on the lower
    // right one, absent tiles in grey; written into the build folder's pictures.
    void WritePicture(const QString& name) const {
        const QString folder = TestBinFolder() + "/../pictures/edit";
        ASSERT_TRUE(QDir().mkpath(folder));
        QImage image(8 * doc->columns, 8 * doc->rows, QImage::Format_RGB32);
        for (int r = 0; r < doc->rows; ++r)
            for (int c = 0; c < doc->columns; ++c) {
                TileRecord t;
                doc->designRaster.GetTile(c, r, t);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        const PaletteEntry& e =
                            doc->designPalette.colours[t.colour[x + y < 8 ? 0 : 1]];
                        image.setPixel(8 * c + x, 8 * r + y,
                                       t.absent == AbsentPieces::WholeTile
                                           ? qRgb(128, 128, 128)
                                           : qRgb(e.red, e.green, e.blue));
                    }
            }
        EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
    }

    std::unique_ptr<CPavelorDoc> doc;
};
