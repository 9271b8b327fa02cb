// What the texture tests share: a document over a temporary program folder, texture files
// written there, and the comparison of tile images.
#pragma once

#include "document/document_test_support.h"
#include "model/palette/texture_scramble.h"
#include "platform/imaging/imaging.h"
#include "support/fixture_design.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// A picture whose every pixel differs from every other: red by column, green by row.
inline RgbImage GradientPicture(int side, uint8_t blue = 128) {
    RgbImage image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            p[0] = uint8_t(7 * x);
            p[1] = uint8_t(7 * y);
            p[2] = blue;
        }
    }
    return image;
}

class TextureTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + u'/';
        doc = std::make_unique<CPavelorDoc>(&window);  // reads the texts of the program folder
        SetProgramFolder(program);
    }
    void TearDown() override {
        doc.reset();
        DocumentTest::TearDown();
    }

    // Writes a texture file below the program folder, scrambled unless plain.
    void WriteTexture(const QString& relative, const RgbImage& picture, bool scrambled) {
        RgbImage stored = picture;
        if (scrambled) ScrambleTexturePixels(stored.pixels.data(), stored.pixels.size() / 3);
        const QString path = program + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(WriteBmp24File(path, stored.View())) << qPrintable(path);
    }
    // Tile palette of this name and kind; colour i is (10 i + 5, 40, 200 - i) with reference
    // references[i]. The design palette holds the same colours.
    void SetPalette(const QString& name, PaletteKind kind, const QStringList& references) {
        doc->tilePalette.name = name;
        doc->tilePalette.kind = kind;
        for (int i = 0; i < C2Palette::kColours; ++i) {
            doc->tilePalette.references[i] = i < references.size() ? references[i] : QString();
            doc->tilePalette.colours[i] = {uint8_t(10 * i + 5), 40, uint8_t(200 - i), 0};
            doc->designPalette.colours[i] = doc->tilePalette.colours[i];
        }
        doc->designColourCount = int(references.size());
    }
    void SetDesign(const std::vector<std::string>& picture) {
        doc->designRaster = DesignFromPicture(picture);
        doc->columns = doc->designRaster.TileColumns();
        doc->rows = doc->designRaster.TileRows();
    }
    // Every tile of the design gets these four texture values.
    void SetTextures(int a, int b, int c, int d) {
        for (int col = 0; col < doc->columns; ++col) {
            for (int row = 0; row < doc->rows; ++row) {
                TileRecord t;
                doc->designRaster.GetTile(col, row, t);
                t.texture[0] = uint8_t(a);
                t.texture[1] = uint8_t(b);
                t.texture[2] = uint8_t(c);
                t.texture[3] = uint8_t(d);
                doc->designRaster.SetTile(col, row, t);
            }
        }
    }
    // The tile image of tile colour c, variant and turns.
    const CTileRaster& TileImage(int c, int variant, int turns) {
        const PaletteKind kind = doc->tilePalette.kind;
        const PaletteEntry& e = doc->tilePalette.colours[c];
        return *doc->textureCache.Tile(TextureTileIndex(kind, {e.red, e.green, e.blue}, turns,
                                                        variant, doc->tilePalette.colours));
    }
    int LoadedTiles() {
        int n = 0;
        for (int t = 0; t < TextureCache::kTileEntries; ++t)
            n += doc->textureCache.Tile(t)->allocated == 1;
        return n;
    }
    int LoadedSources() {
        int n = 0;
        for (int s = 0; s < TextureCache::kSourceEntries; ++s)
            n += doc->textureCache.Source(s)->allocated == 1;
        return n;
    }

    QTemporaryDir dir;
    QString program;
    std::unique_ptr<CPavelorDoc> doc;
};

// The pixels of a mode-1 raster, for comparisons.
inline std::vector<uint8_t> PixelsOf(const CTileRaster& raster) {
    if (raster.allocated != 1 || !raster.data) return {};
    return {raster.data, raster.data + raster.ByteCount()};
}

// The centre s x s of a picture of (s + 2) x (s + 2), as a tile image holds it.
inline std::vector<uint8_t> InnerPixels(const RgbImage& picture) {
    std::vector<uint8_t> inner;
    for (int y = 1; y + 1 < picture.height; ++y)
        for (int x = 1; x + 1 < picture.width; ++x)
            inner.insert(inner.end(), picture.PixelAt(x, y), picture.PixelAt(x, y) + 3);
    return inner;
}
