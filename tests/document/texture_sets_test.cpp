// The texture sets: the batch tool that scrambles folders of photographs, and the sets the
// build ships with the textured palettes (the tool that drew them and the loader agree).
#include "document/texture_support.h"

#include "model/patterns/pattern_masks.h"
#include "model/render/render.h"
#include "support/test_folders.h"

#include <QFile>
#include <QImage>

#include <cmath>

namespace {

// A photograph-like picture: smooth, with every channel moving.
RgbImage Photograph(int width, int height, int seed) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            // The sine and cosine keep the first two channels between 28 and 228, while the third
            // wraps modulo 256.
            p[0] = uint8_t(128 + 100 * std::sin(0.11 * x + seed));
            p[1] = uint8_t(128 + 100 * std::cos(0.07 * y + seed));
            p[2] = uint8_t((3 * x + 5 * y + 40 * seed) % 256);
        }
    return image;
}

// The dash in "Op-aline" is dropped to find the Opaline folder, and the empty middle reference
// must produce nothing.
TEST_F(TextureTest, TheLibraryScramblesEveryPhotographOfEveryReference) {
    SetPalette("Op-aline", PaletteKind::Textured10, {"R1", "", "R3"});
    doc->designPalette.kind = PaletteKind::Textured10;
    std::vector<RgbImage> decoded;
    for (const char* file :
         {"Palettes/Opaline/R1/1.jpg", "Palettes/Opaline/R1/2.jpg", "Palettes/Opaline/R3/10.jpg"}) {
        const QString path = program + file;
        QDir().mkpath(QFileInfo(path).path());
        // JPEG loses detail, so the decoded pixels, not the drawn ones, are what the scrambled
        // copies must give back.
        ASSERT_TRUE(WriteJpegFile(path, Photograph(40, 30, int(decoded.size())).View(), 90));
        decoded.push_back(ReadPictureFile(path).image);
    }
    ASSERT_EQ(doc->ScrambleTextureLibrary(), 1);
    const char* const scrambled[] = {"PalettesCry/Opaline/R1/1.bmp", "PalettesCry/Opaline/R1/2.bmp",
                                     "PalettesCry/Opaline/R3/10.bmp"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(scrambled[k]);
        PictureReadResult stored = ReadPictureFile(program + scrambled[k]);
        ASSERT_TRUE(stored.Ok());
        // The stored pixels must differ from the photograph, and unscrambling must restore it
        // exactly.
        EXPECT_NE(stored.image.pixels, decoded[size_t(k)].pixels);
        UnscrambleTexturePixels(stored.image.pixels.data(), stored.image.pixels.size() / 3);
        EXPECT_EQ(stored.image.pixels, decoded[size_t(k)].pixels);
        // Each scrambled file has a copy under PalettesVerif with the same name.
        QString check = QString(scrambled[k]).replace("PalettesCry", "PalettesVerif");
        QFile checkFile(program + check);
        ASSERT_TRUE(checkFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(checkFile.read(2) == QByteArray("\xFF\xD8", 2));  // a JPEG, whatever its name
    }
    // Nothing for a variant without a photograph, and no folder for an empty reference.
    EXPECT_FALSE(QFile::exists(program + "PalettesCry/Opaline/R1/3.bmp"));
    // Only references that have photographs get a folder.
    EXPECT_EQ(QDir(program + "PalettesCry/Opaline").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"R1", "R3"}));
}

// A Custom palette makes the tool return 0. With a textured kind and hostile references it returns
// 1 but writes nothing under the program folder.
TEST_F(TextureTest, TheLibraryDoesNothingForCustomPalettesOrHostileNames) {
    SetPalette("Opaline", PaletteKind::Custom, {"R1"});
    EXPECT_EQ(doc->ScrambleTextureLibrary(), 0);
    SetPalette("Opaline", PaletteKind::Textured1, {"..", "a/b", "C:x"});
    doc->designPalette.kind = PaletteKind::Textured1;
    EXPECT_EQ(doc->ScrambleTextureLibrary(), 1);
    EXPECT_TRUE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The shipped textured palettes, with the program's own folder.
class ShippedTextureTest : public TextureTest {
  protected:
    // The shipped palettes and pictures are read from the test binary folder.
    void SetUp() override {
        TextureTest::SetUp();
        SetProgramFolder(TestBinFolder() + "/");
    }
    // Loads the tile palette and lays a design of every colour (columns) and variant (rows).
    int UsePalette(const QString& file) {
        EXPECT_EQ(doc->tilePalette.LoadFile(TestBinFolder() + "/Palettes/" + file),
                  PaletteFileResult::Done);
        int used = 0;
        while (used < 256 && !doc->tilePalette.references[used].isEmpty()) ++used;
        doc->designPalette.colours = doc->tilePalette.colours;
        doc->designColourCount = used;
        const int variants = TextureVariantCount(doc->tilePalette.kind);
        doc->designRaster.Create(0, 4 * used, 4 * variants);
        doc->designRaster.FillBytes(0);
        for (int c = 0; c < used; ++c)
            for (int v = 0; v < variants; ++v) {
                TileRecord tile = TileRecord::WholeTile(uint8_t(c));
                // Variant v is combined with a turn that changes with colour and variant; for c =
                // 1 and v = 2 the value is 8 + 3 = 11.
                tile.texture[0] = uint8_t(4 * v + (c + v) % 4);
                doc->designRaster.SetTile(c, v, tile);
            }
        doc->columns = used;
        doc->rows = variants;
        return used;
    }
    // Lists every palette file that loads and is not Custom.
    static QStringList TexturedFiles() {
        QStringList files;
        const QDir folder(TestBinFolder() + "/Palettes");
        for (const QString& file : folder.entryList({QStringLiteral("*.pal")}, QDir::Files)) {
            C2Palette p;
            if (p.LoadFile(folder.filePath(file)) == PaletteFileResult::Done &&
                p.kind != PaletteKind::Custom)
                files.append(file);
        }
        return files;
    }
};

// Averages one channel over all pixels of a three-byte-per-pixel image.
double ChannelMean(const CTileRaster& image, int channel) {
    double sum = 0;
    const size_t pixels = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < pixels; ++i) sum += image.data[3 * i + channel];
    return sum / double(pixels);
}

TEST_F(ShippedTextureTest, EveryTexturedColourLoadsItsVariantsWithMeansNearItsColour) {
    const QStringList files = TexturedFiles();
    QSet<int> kinds;
    for (const QString& file : files) {
        SCOPED_TRACE(qPrintable(file));
        doc->FreeTextures();
        const int used = UsePalette(file);
        const PaletteKind kind = doc->tilePalette.kind;
        kinds.insert(int(kind));
        const int variants = TextureVariantCount(kind);
        ASSERT_EQ(doc->BuildTileTextures(16), 1);
        EXPECT_TRUE(doc->textureBook.pendingMessages.isEmpty());
        // One source must be read for every used colour and every variant.
        EXPECT_EQ(LoadedSources(), used * variants);
        for (int c = 0; c < used; ++c) {
            const PaletteEntry& e = doc->tilePalette.colours[c];
            const int want[3] = {e.red, e.green, e.blue};
            for (int v = 0; v < variants; ++v) {
                const CTileRaster& source = *doc->textureCache.Source(TextureSourceIndex(
                    kind, {e.red, e.green, e.blue}, v, doc->tilePalette.colours));
                ASSERT_EQ(source.allocated, 1) << c << " " << v;
                EXPECT_EQ(source.width, 64);
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(ChannelMean(source, ch), want[ch], 3.0) << c << " " << v;
            }
            // No file may exist for the variant just past the last one.
            const QString beyond =
                TextureFilePath(ProgramFolder(), "Palettes", doc->tilePalette.name,
                                doc->tilePalette.references[c], variants + 1);
            EXPECT_FALSE(QFile::exists(beyond)) << qPrintable(beyond);
        }
    }
    // The shipped sets must cover exactly the three textured kinds.
    EXPECT_EQ(kinds, QSet<int>({int(PaletteKind::Textured25), int(PaletteKind::Textured10),
                                int(PaletteKind::Textured1)}));
}

// The 60-colour set drawn flat and textured, in squares and hexagons, as the view draws it.
TEST_F(ShippedTextureTest, PictureOfTheSixtyColourSet) {
    // The set with exactly 60 used colours is the one drawn.
    QString sixty;
    for (const QString& file : TexturedFiles()) {
        C2Palette p;
        p.LoadFile(TestBinFolder() + "/Palettes/" + file);
        int used = 0;
        while (used < 256 && !p.references[used].isEmpty()) ++used;
        if (used == 60) sixty = file;
    }
    ASSERT_FALSE(sixty.isEmpty());
    UsePalette(sixty);
    // 12 x 10 tiles: every colour twice, with random texture values.
    const int columns = 12, rows = 10, s = 24;
    doc->designRaster.Create(0, 4 * columns, 4 * rows);
    RandomState random{4242, 777};
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            doc->designRaster.SetTile(c, r, TileRecord::WholeTile(uint8_t((r * columns + c) % 60)));
            RandomizeTileTextures(doc->designRaster, c, r, random, doc->tilePalette.kind);
        }
    doc->columns = columns;
    doc->rows = rows;
    ASSERT_EQ(doc->BuildTileTextures(s), 1);

    bool named[256];
    for (int k = 0; k < 256; ++k) named[k] = !doc->designPalette.textureNames[k].isEmpty();
    const int width = (columns + 1) * s, height = (rows + 1) * s;
    // The sheet holds four panels: squares flat, squares textured, hexagons flat and hexagons
    // textured, in that order.
    QImage sheet(2 * width, 2 * height, QImage::Format_RGB888);
    int panel = 0;
    for (PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        CTileRaster setA[kPatternMaskSlots], setB[kPatternMaskSlots];
        PreparePatternMasks(setA, setB, int(pattern), s, doc->tilePalette.jointWidth,
                            doc->tilePalette.tileSize);
        for (bool textures : {false, true}) {
            CTileRaster out;
            out.Create(1, width, height);
            RenderInputs in;
            in.design = &doc->designRaster;
            in.tileSize = s;
            in.columns = columns;
            in.rows = rows;
            in.pattern = pattern;
            in.maskA = &setA[int(pattern)];
            in.maskB = &setB[int(pattern)];
            in.texturesShown = textures;
            in.textureTiles = doc->textureCache.Tile(0);
            in.textureTileCount = TextureCache::kTileEntries;
            in.designColours = &doc->designPalette.colours;
            in.tileColours = &doc->tilePalette.colours;
            in.paletteKind = doc->designPalette.kind;
            in.textureNamed = named;
            out.Render(in);
            // Panels fill the left column first and then the right one, moving down a row after
            // every two.
            const int ox = (panel % 2) * width, oy = (panel / 2) * height;
            int textured = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = out.data + (size_t(y) * width + x) * 3;
                    sheet.setPixel(ox + x, oy + y, qRgb(p[0], p[1], p[2]));
                }
            // Drawn with textures, the set shows pixels of no palette colour.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = out.data + (size_t(y) * width + x) * 3;
                    bool flat = false;
                    // A pixel counts as flat when it equals one of the 60 design colours.
                    for (int k = 0; k < 60 && !flat; ++k) {
                        const PaletteEntry& e = doc->designPalette.colours[k];
                        flat = e.red == p[0] && e.green == p[1] && e.blue == p[2];
                    }
                    textured += !flat;
                }
            if (textures) {
                // With textures on, more than a third of the pixels must match no palette colour.
                EXPECT_GT(textured, width * height / 3);
            }
            ++panel;
        }
    }
    // The sheet is saved beside the test binary folder so it can be looked at.
    EXPECT_TRUE(sheet.save(TestBinFolder() + "/../texture_sets.png"));
}

}  // namespace
