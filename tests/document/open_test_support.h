// What the tests of opening, importing and the colour commands share: files written into a
// temporary folder, pictures encoded by the image library, and the state of a document that
// an open that fails must leave exactly as it was.
#pragma once

#include "document_test_support.h"
#include "platform/imaging_test_support.h"
#include "support/fixture_design.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

inline std::vector<uint8_t> RasterCells(const CTileRaster& raster) {
    if (!raster.data) return {};
    return std::vector<uint8_t>(raster.data, raster.data + raster.ByteCount());
}

// Gives the document a design from a text picture (see fixture_design.h), in both rasters, with
// these design colours.
inline void LoadPictureDesign(CPavelorDoc& doc, const std::vector<std::string>& picture,
                              const std::vector<PaletteEntry>& colours) {
    doc.columns = int(picture[0].size());
    doc.rows = int(picture.size());
    doc.designRaster = DesignFromPicture(picture);
    doc.undoRaster = DesignFromPicture(picture);
    for (size_t i = 0; i < colours.size(); ++i) doc.designPalette.colours[i] = colours[i];
    doc.designColourCount = int(colours.size());
    doc.designLoaded = 1;
}

// Everything an open may change.
struct OpenedState {
    QString documentName, path;
    int columns = 0, rows = 0, designColourCount = 0, tileColourCount = 0, fileVersion = 0;
    int designLoaded = 0, needsSaving = 0, imageChanged = 0, paletteChanged = 0;
    std::vector<uint8_t> design, undoCopy;
    std::vector<uint8_t> designColours, tileColours;
    QString palettefile;

    explicit OpenedState(const CPavelorDoc& doc)
        : documentName(doc.documentName),
          path(doc.path),
          columns(doc.columns),
          rows(doc.rows),
          designColourCount(doc.designColourCount),
          tileColourCount(doc.tileColourCount),
          fileVersion(doc.fileVersion),
          designLoaded(doc.designLoaded),
          needsSaving(doc.needsSaving),
          imageChanged(doc.undo.imageChanged),
          paletteChanged(doc.undo.paletteChanged),
          design(RasterCells(doc.designRaster)),
          undoCopy(RasterCells(doc.undoRaster)),
          palettefile(doc.settings.palettefile) {
        for (const PaletteEntry& e : doc.designPalette.colours)
            designColours.insert(designColours.end(), {e.red, e.green, e.blue, e.reserved});
        for (const PaletteEntry& e : doc.tilePalette.colours)
            tileColours.insert(tileColours.end(), {e.red, e.green, e.blue, e.reserved});
    }
    friend bool operator==(const OpenedState&, const OpenedState&) = default;
};

class OpenTest : public DocumentTest {
  protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }
    QString WritePicture(const QString& name, const RgbImage& image, const char* coder = "PNG") {
        return Write(name, imaging_test::EncodeAs(image, coder));
    }
    // The tile colour of each tile, through the design palette, as 0xRRGGBB.
    static std::vector<uint32_t> TileColours(const CPavelorDoc& doc) {
        std::vector<uint32_t> out;
        for (int r = 0; r < doc.rows; ++r) {
            for (int c = 0; c < doc.columns; ++c) {
                TileRecord t;
                doc.designRaster.GetTile(c, r, t);
                const PaletteEntry& e = doc.designPalette.colours[t.colour[0]];
                out.push_back(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
            }
        }
        return out;
    }
    static std::vector<uint32_t> PixelColours(const RgbImage& image) {
        std::vector<uint32_t> out;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.PixelAt(x, y);
                out.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        return out;
    }

    QTemporaryDir dir;
};
