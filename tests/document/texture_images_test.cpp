// The tile images of textured palettes: where their files are looked for, how they are turned
// and cut, which are kept between passes, and what a missing, unreadable or hostile file costs.
#include "document/texture_support.h"

#include "model/text/text_table.h"

#include <QFile>

namespace {

// A picture of kSize + 2 loses a one-pixel border on each side, leaving exactly kSize pixels, so
// the tile pixels can be compared one for one with the inner part of the picture.
constexpr int kSize = 32;  // tile size; the pictures are 34 x 34, so the resize keeps them

// Each case gives a palette name, the folder its files must be found in once every dash is
// dropped, and whether its files are stored scrambled, as the Textured10 and Textured25 kinds
// expect here.
TEST_F(TextureTest, FilesAreLookedForByKindInTheFolderWithoutDashes) {
    struct Case {
        const char* name;
        PaletteKind kind;
        const char* folder;
        bool scrambled;
    };
    const Case cases[] = {
        {"Galets", PaletteKind::Textured1, "Galets", false},
        {"Terre-cuite", PaletteKind::Textured10, "Terrecuite", true},
        {"-Op-al-ine-", PaletteKind::Textured25, "Opaline", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->FreeTextures();
        SetPalette(c.name, c.kind, {"R1"});
        SetDesign({"00"});
        // The texture value 13 splits as 13 / 4 = 3 for the variant slot and 13 % 4 = 1 quarter
        // turn; variant 3 is read from 4.bmp, so both 1.bmp and 4.bmp are written below.
        SetTextures(4 * 3 + 1, 0, 0, 0);  // variant 3 (1 for Textured1: always 1.bmp), a turn
        const QString base = QStringLiteral("Palettes/%1/R1/").arg(c.folder);
        const RgbImage first = GradientPicture(kSize + 2, 10);
        const RgbImage fourth = GradientPicture(kSize + 2, 40);
        WriteTexture(base + "1.bmp", first, c.scrambled);
        WriteTexture(base + "4.bmp", fourth, c.scrambled);
        ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
        // Textured1 always reads 1.bmp into slot 0, while the other kinds read 4.bmp into slot 3,
        // and both are turned once before the border is cut.
        const bool one = c.kind == PaletteKind::Textured1;
        const RgbImage turned = RotateQuarterTurns((one ? first : fourth).View(), 1);
        EXPECT_EQ(PixelsOf(TileImage(0, one ? 0 : 3, 1)), InnerPixels(turned));
        // Both cells of "00" share colour and texture value, so one tile image serves them.
        EXPECT_EQ(LoadedTiles(), 1);
    }
}

TEST_F(TextureTest, TurnsAreClockwiseAndTheBorderIsCut) {
    SetPalette("Galets", PaletteKind::Textured1, {"R1"});
    const int n = kSize + 2;
    const RgbImage picture = GradientPicture(n);
    WriteTexture("Palettes/Galets/R1/1.bmp", picture, false);
    SetDesign({"0"});
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        SetTextures(turns, 0, 0, 0);
        ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
        const CTileRaster& tile = TileImage(0, 0, turns);
        ASSERT_EQ(tile.width, kSize);
        ASSERT_EQ(tile.height, kSize);
        // Tile pixel (x, y), top row first, from the picture turned clockwise, border cut.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The tile pixel is first moved one pixel in to skip the cut border, then each
                // clockwise turn is undone by mapping (x, y) to (y, n - 1 - x); with n = 34 and
                // one turn, tile pixel (0, 0) becomes (1, 1) and then picture pixel (1, 32), the
                // bottom-left of the inner area.
                int sx = x + 1, sy = y + 1;
                for (int k = 0; k < turns; ++k) {  // undo one clockwise turn
                    const int px = sy, py = n - 1 - sx;
                    sx = px;
                    sy = py;
                }
                const uint8_t* want = picture.PixelAt(sx, sy);
                // Tile data is three bytes per pixel in rows of kSize pixels, with no padding
                // between rows.
                const uint8_t* got = tile.data + (size_t(y) * kSize + x) * 3;
                ASSERT_TRUE(std::equal(want, want + 3, got)) << x << "," << y;
            }
        }
    }
}

// The texture values 4, 8, 12 and 16 name variants 1 to 4 for pieces A to D, but a whole tile
// shows only piece A, so one source and one tile image, in slot 1 with no turn, are loaded.
TEST_F(TextureTest, AWholeTileLoadsPieceAOnly) {
    SetPalette("Opaline", PaletteKind::Textured25, {"R1"});
    for (int v = 1; v <= 5; ++v)
        WriteTexture(QStringLiteral("Palettes/Opaline/R1/%1.bmp").arg(v),
                     GradientPicture(kSize + 2, uint8_t(v)), true);
    SetDesign({"0"});
    SetTextures(4, 8, 12, 16);
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(LoadedTiles(), 1);
    EXPECT_EQ(LoadedSources(), 1);
    EXPECT_EQ(TileImage(0, 1, 0).allocated, 1);

    // Quartered, all four pieces count.
    TileRecord t;
    doc->designRaster.GetTile(0, 0, t);
    // Once the tile is quartered, each piece shows a different variant, so four tile images are
    // built.
    t.division = uint8_t(TileDivision::Quarters);
    doc->designRaster.SetTile(0, 0, t);
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(LoadedTiles(), 4);
}

// Switching the tile palette to Custom makes the next build load nothing and free the two tile
// images it made before.
TEST_F(TextureTest, CustomPaletteLoadsNothingAndFreesEveryTileImage) {
    SetPalette("Galets", PaletteKind::Textured1, {"R1", "R2"});
    WriteTexture("Palettes/Galets/R1/1.bmp", GradientPicture(20), false);
    WriteTexture("Palettes/Galets/R2/1.bmp", GradientPicture(20), false);
    SetDesign({"01"});
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    ASSERT_EQ(LoadedTiles(), 2);
    doc->tilePalette.kind = PaletteKind::Custom;
    EXPECT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(LoadedTiles(), 0);
    // The build also carries the tile palette's kind over to the design palette.
    EXPECT_EQ(doc->designPalette.kind, PaletteKind::Custom);
}

// R1 has no file, so the build returns 0, but the R0 and R2 pieces still get their images.
TEST_F(TextureTest, AMissingFileCostsOnlyItsOwnPiecesAndIsTriedAgain) {
    SetPalette("Galets", PaletteKind::Textured1, {"R0", "R1", "R2"});
    WriteTexture("Palettes/Galets/R0/1.bmp", GradientPicture(20, 1), false);
    WriteTexture("Palettes/Galets/R2/1.bmp", GradientPicture(20, 2), false);
    SetDesign({"012", "210"});
    EXPECT_EQ(doc->BuildTileTextures(kSize), 0);
    EXPECT_EQ(TileImage(0, 0, 0).allocated, 1);
    EXPECT_EQ(TileImage(1, 0, 0).allocated, 0);
    EXPECT_EQ(TileImage(2, 0, 0).allocated, 1);
    EXPECT_TRUE(doc->textureBook.pendingMessages.isEmpty());  // missing: no message

    // The missing file is not remembered as failed: once it is written, the next build reads it
    // and all three tiles load.
    WriteTexture("Palettes/Galets/R1/1.bmp", GradientPicture(20, 3), false);
    EXPECT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(LoadedTiles(), 3);
}

// The file starts with "BM" but is not a readable picture. Over three passes, the build never
// shows a message, and ShowTextureMessages shows the failure only after the first pass, so one
// message is shown in all.
TEST_F(TextureTest, AnUnreadableFileIsReportedOnceAndNeverWhileDrawing) {
    SetPalette("Galets", PaletteKind::Textured1, {"R0", "R1"});
    WriteTexture("Palettes/Galets/R0/1.bmp", GradientPicture(20), false);
    const QString bad = program + "Palettes/Galets/R1/1.bmp";
    QDir().mkpath(QFileInfo(bad).path());
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM this is not a picture at all");
    file.close();
    SetDesign({"01"});
    for (int pass = 0; pass < 3; ++pass) {
        const qsizetype shown = window.messages.size();
        EXPECT_EQ(doc->BuildTileTextures(kSize), 0);
        EXPECT_EQ(window.messages.size(), shown);  // nothing shown while drawing
        EXPECT_EQ(TileImage(0, 0, 0).allocated, 1);
        doc->ShowTextureMessages();
    }
    ASSERT_EQ(window.messages.size(), 1);
    // The message is text 908 followed by " : " and the full path of the file.
    EXPECT_EQ(window.messages[0], LoadText(908) + " : " + bad);
}

// Each case first writes a readable picture where a plain joining of folder, name and reference
// would land. The build must then read nothing and leave the program folder's entries as they
// were.
TEST_F(TextureTest, HostileNamesAreNeverRead) {
    struct Case {
        const char* name;
        const char* reference;
        const char* planted;  // where the path would point, below the program folder
    };
    const Case cases[] = {
        {"..", "R", "R/1.bmp"},
        {".-.", "R", "R/1.bmp"},
        {"a/b", "R", "Palettes/a/b/R/1.bmp"},
        {"a\\b", "R", "Palettes/a\\b/R/1.bmp"},
        {"C:x", "R", "Palettes/C:x/R/1.bmp"},
        {"-", "R", "Palettes/R/1.bmp"},
        {"Galets", "..", "Palettes/1.bmp"},
        {"Galets", "../../R", "R/1.bmp"},
        {"Galets", "a/b", "Palettes/Galets/a/b/1.bmp"},
        {"Galets", "a\\b", "Palettes/Galets/a\\b/1.bmp"},
        {"Galets", "C:x", "Palettes/Galets/C:x/1.bmp"},
        {"Galets", "R\n", "Palettes/Galets/R\n/1.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.reference);
        doc->FreeTextures();
        WriteTexture(QString::fromUtf8(c.planted), GradientPicture(20), false);
        SetPalette(QString::fromUtf8(c.name), PaletteKind::Textured1,
                   {QString::fromUtf8(c.reference)});
        SetDesign({"0"});
        // Taking the listing before the build shows whether the build created any file or folder.
        const QStringList before = QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(doc->BuildTileTextures(kSize), 0);
        EXPECT_EQ(LoadedSources(), 0);
        EXPECT_EQ(LoadedTiles(), 0);
        EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
}

// Only the palette name changes, so the kept images must not be reused just because colour and
// reference match.
TEST_F(TextureTest, ASwitchOfTilePaletteReloadsTheImages) {
    // Two ranges with the same colour and reference; only their folders differ.
    SetPalette("Galets", PaletteKind::Textured1, {"R1"});
    const RgbImage pebbles = GradientPicture(kSize + 2, 11);
    const RgbImage other = GradientPicture(kSize + 2, 99);
    WriteTexture("Palettes/Galets/R1/1.bmp", pebbles, false);
    WriteTexture("Palettes/Mes Texture/R1/1.bmp", other, false);
    SetDesign({"0"});
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(PixelsOf(TileImage(0, 0, 0)), InnerPixels(pebbles));
    doc->tilePalette.name = "Mes Texture";
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    EXPECT_EQ(PixelsOf(TileImage(0, 0, 0)), InnerPixels(other));
}

// Picture sizes 24 + 3v + c differ for each file, so every source is resized to the 20 and 32
// pixel tiles, not just cropped.
TEST_F(TextureTest, KeptImagesAreReadOnceAndEqualAFreshBuild) {
    SetPalette("Terre cuite", PaletteKind::Textured10, {"R0", "R1", "R2"});
    auto writeAll = [&](int blue) {
        for (int c = 0; c < 3; ++c)
            for (int v = 1; v <= 10; ++v)
                WriteTexture(QStringLiteral("Palettes/Terre cuite/R%1/%2.bmp").arg(c).arg(v),
                             GradientPicture(24 + 3 * v + c, uint8_t(blue + 20 * v + c)), true);
    };
    writeAll(0);
    SetDesign({"0120", "2101", "1.02"});
    // The fixed seed gives the same scattered texture values on every run.
    RandomState random{12345, 6789};
    auto scatter = [&](int firstColumn) {
        for (int col = firstColumn; col < doc->columns; ++col)
            for (int row = 0; row < doc->rows; ++row)
                RandomizeTileTextures(doc->designRaster, col, row, random, PaletteKind::Textured10);
    };
    scatter(0);
    ASSERT_EQ(doc->BuildTileTextures(20), 1);
    std::vector<std::vector<uint8_t>> first;
    for (int t = 0; t < TextureCache::kTileEntries; ++t)
        first.push_back(PixelsOf(*doc->textureCache.Tile(t)));
    // The files change: a second pass keeps every image and reads nothing.
    writeAll(7);
    ASSERT_EQ(doc->BuildTileTextures(20), 1);
    for (int t = 0; t < TextureCache::kTileEntries; ++t)
        ASSERT_EQ(PixelsOf(*doc->textureCache.Tile(t)), first[size_t(t)]) << t;
    // At another size and with new texture values the images are made again.
    scatter(2);
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);

    // The fresh document gets the same palettes, design and read sources but no tile images, so
    // its build makes every tile from scratch for comparison.
    CPavelorDoc fresh(&window);
    fresh.tilePalette.name = doc->tilePalette.name;
    fresh.tilePalette.kind = doc->tilePalette.kind;
    fresh.tilePalette.colours = doc->tilePalette.colours;
    fresh.tilePalette.references = doc->tilePalette.references;
    fresh.designPalette.colours = doc->designPalette.colours;
    fresh.designRaster.Create(0, doc->designRaster.width, doc->designRaster.height);
    doc->designRaster.CopyCellsTo(fresh.designRaster);
    fresh.columns = doc->columns;
    fresh.rows = doc->rows;
    // The sources are copied with their paths so that the fresh build works from the pictures as
    // first read, not from the rewritten files.
    for (int s = 0; s < TextureCache::kSourceEntries; ++s)  // the sources, as read before
        if (doc->textureCache.Source(s)->allocated == 1) {
            CTileRaster& target = *fresh.textureCache.Source(s);
            const CTileRaster& from = *doc->textureCache.Source(s);
            target.Create(1, from.width, from.height);
            from.CopyRgbTo(target);
            fresh.textureBook.sourcePaths[size_t(s)] = doc->textureBook.sourcePaths[size_t(s)];
        }
    ASSERT_EQ(fresh.BuildTileTextures(kSize), 1);
    int compared = 0;
    for (int t = 0; t < TextureCache::kTileEntries; ++t) {
        const CTileRaster& kept = *doc->textureCache.Tile(t);
        const CTileRaster& made = *fresh.textureCache.Tile(t);
        if (made.allocated != 1) continue;
        ASSERT_EQ(PixelsOf(kept), PixelsOf(made)) << t;
        ++compared;
    }
    // Requiring more than ten compared tiles keeps the test from passing with almost no tile
    // images built.
    EXPECT_GT(compared, 10);

    // The plain load of one image gives the same pixels as the pass.
    for (int t = 0; t < TextureCache::kTileEntries; ++t) {
        const CTileRaster& made = *fresh.textureCache.Tile(t);
        if (made.allocated != 1) continue;
        const TextureTileOrigin& origin = fresh.textureBook.tiles[size_t(t)];
        // Each source owns four tile slots, one per quarter turn, so slot t belongs to source t /
        // 4.
        const int source = t / 4;
        CTileRaster tile;
        tile.Create(1, kSize, kSize);
        // A direct LoadTexture with the recorded path and turns must give the same pixels as the
        // pass made.
        ASSERT_EQ(
            fresh.LoadTexture(origin.path, fresh.textureCache.Source(source), &tile, origin.turns),
            1);
        ASSERT_EQ(PixelsOf(tile), PixelsOf(made)) << t;
    }
}

}  // namespace

namespace {

// The pairs the fast scan finds are those that reading each tile's record gives.
TEST(ShownTextureKeys, EqualTheKeysOfEveryTileRecord) {
    // Each tile takes 4 by 4 units of the raster, so this holds 9 columns and 7 rows of tiles.
    CTileRaster design;
    design.Create(0, 4 * 9, 4 * 7);
    RandomState random{321, 654};
    auto draw = [&](int n) { return uint8_t(int(NextRandom(random) * n) % n); };
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 7; ++r) {
            TileRecord t;
            t.absent = draw(17);
            // Damaged divisions are kept in the draw so the scan is checked on them too.
            t.division = draw(9);  // 7 and 8 are damaged divisions
            for (int p = 0; p < 4; ++p) {
                t.colour[p] = draw(256);
                t.texture[p] = draw(256);
            }
            design.SetTile(c, r, t);
        }
    // A key is colour * 256 + texture value, so one flag exists for every pair.
    std::vector<uint8_t> expected(kTextureKeys, 0);
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r) {  // the last row lies beyond the rows asked for
            TileRecord t;
            ASSERT_TRUE(design.GetTile(c, r, t));
            // Divisions above 6 are counted as division 0, giving the piece count used for the
            // expected keys.
            const int pieces = AbsentPieces::PieceCount(t.division <= 6 ? t.division : 0);
            for (int p = 0; p < pieces; ++p) expected[t.colour[p] * 256 + t.texture[p]] = 1;
        }
    // Asking for 12 columns over a 9-column raster must add no keys, and asking for 6 rows leaves
    // the seventh row out.
    EXPECT_EQ(ShownTextureKeys(design, 9 + 3, 6), expected);
}

}  // namespace
