/*
 * Checks how the document turns files into a design: the kind and design name a path gives,
 * pictures imported one whole tile per pixel, older and current documents opened, and new designs
 * made from the size dialog. Every open or new goes through CPavelorDoc::OnOpenDocument or
 * OnNewDocument against the fixture's window, which records the messages, progress steps and wait
 * depth the tests read back. Failure fixtures first open a picture and leave a pending change,
 * then compare an OpenedState snapshot taken before and after each failing call, so a refused file
 * must leave both the working design and its undo copy untouched.
 */
#include "document/dialogs/dialog.h"
#include "document/dialogs/new_pav.h"
#include "document/document_limits.h"
#include "document/document_names.h"
#include "document/report/text_report.h"
#include "platform/grid/grid_ctrl.h"
#include "open_test_support.h"
#include "support/fixture_bmp.h"
#include "support/fixture_document.h"

#include <QDir>

#include <set>

namespace {

using imaging_test::Filled;
using imaging_test::Scrambled;

// Every tile indexes a colour below the design colour count, and those colours are distinct.
void ColourCountCheck(const CPavelorDoc& doc) {
    // Colours are packed as red << 16 | green << 8 | blue, so two entries differing in any channel
    // stay apart in the set.
    std::set<uint32_t> distinct;
    for (int i = 0; i < doc.designColourCount; ++i) {
        const PaletteEntry& e = doc.designPalette.colours[size_t(i)];
        distinct.insert(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
    }
    EXPECT_EQ(int(distinct.size()), doc.designColourCount);
    // The used indices must number exactly the colour count and the largest must lie below it,
    // which together mean every index from 0 to count - 1 is used.
    std::set<int> used;
    for (int r = 0; r < doc.rows; ++r)
        for (int c = 0; c < doc.columns; ++c) {
            TileRecord t;
            doc.designRaster.GetTile(c, r, t);
            // A tile record lists the colours of all its parts, so a divided tile adds each of
            // them.
            for (uint8_t colour : t.colour) used.insert(colour);
        }
    EXPECT_EQ(int(used.size()), doc.designColourCount);
    EXPECT_LT(*used.rbegin(), doc.designColourCount);
}

TEST(DocumentNames, KindAndDesignNameComeFromTheFileNameAlone) {
    struct Case {
        const char* path;
        OpenedFileKind kind;
        const char* designName;
    };
    // Only the last dot of the file name counts: dots in folder names are ignored, the extension
    // is matched in any case, a name of only ".pv2" counts as no document, and the design name
    // swaps the extension for ".pv2" or appends it when there is none.
    const Case cases[] = {
        {"C:\\a.b\\photo.jpg", OpenedFileKind::Picture, "C:\\a.b\\photo.pv2"},
        {"C:\\pics\\photo", OpenedFileKind::Picture, "C:\\pics\\photo.pv2"},
        {"/home/u/x.pvm/cat.jpg", OpenedFileKind::Picture, "/home/u/x.pvm/cat.pv2"},
        {"/home/u/x.pv2/cat.jpg", OpenedFileKind::Picture, "/home/u/x.pv2/cat.pv2"},
        {"/d/Design.PV2", OpenedFileKind::Document, "/d/Design.pv2"},
        {"/d/old.Pvm", OpenedFileKind::OlderDocument, "/d/old.pv2"},
        {"/d/a.pv2.png", OpenedFileKind::Picture, "/d/a.pv2.pv2"},
        {"/d/.pv2", OpenedFileKind::Picture, "/d/.pv2.pv2"},
        {"/d.x/noext", OpenedFileKind::Picture, "/d.x/noext.pv2"},
        {"design.pv2", OpenedFileKind::Document, "design.pv2"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(KindOfOpenedFile(path), c.kind) << c.path;
        EXPECT_EQ(DesignNameOfPath(path), QString::fromUtf8(c.designName)) << c.path;
    }
}

TEST_F(OpenTest, EveryPictureKindImportsOneWholeTilePerPixel) {
    struct Kind {
        PictureKind kind;
        const char* coder;
        const char* name;
    };
    const Kind kinds[] = {
        {PictureKind::Jpeg, "JPEG", "p.jpg"},  {PictureKind::Bmp, "BMP", "p.bmp"},
        {PictureKind::Tiff, "TIFF", "p.tif"},  {PictureKind::Pcx, "PCX", "p.pcx"},
        {PictureKind::Psd, "PSD", "p.psd"},    {PictureKind::PhotoCd, "PCD", "p.pcd"},
        {PictureKind::Png, "PNG", "p.png"},    {PictureKind::Targa, "TGA", "p.tga"},
        {PictureKind::Wbmp, "WBMP", "p.wbmp"},
    };
    // Four flat colours in quarters: every lossy kind keeps them apart.
    RgbImage image(8, 6);
    // The left half has no red and the right half full red, the top half no green and the bottom
    // half full green, and only the bottom right quarter has blue, giving four colours.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            const bool right = x >= 4, low = y >= 3;
            p[0] = right ? 255 : 0;
            p[1] = low ? 255 : 0;
            p[2] = right && low ? 255 : 0;
        }
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.coder);
        // Kinds the image library here cannot read are skipped rather than failed.
        if (!CanReadPictureKind(k.kind)) continue;
        CPavelorDoc doc(&window);
        const QString file = WritePicture(QString::fromUtf8(k.name), image, k.coder);
        if (k.kind == PictureKind::PhotoCd) {
            // The PhotoCD writer pads to its own base size; the design follows the picture.
            ASSERT_TRUE(doc.OnOpenDocument(file));
            EXPECT_GT(doc.columns, 0);
            continue;
        }
        ASSERT_TRUE(doc.OnOpenDocument(file));
        EXPECT_EQ(doc.columns, 8);
        EXPECT_EQ(doc.rows, 6);
        EXPECT_EQ(doc.designLoaded, 1);
        EXPECT_EQ(doc.documentName, DesignNameOfPath(file));
        // A fresh import counts as unchanged, so closing at once asks nothing.
        EXPECT_EQ(doc.needsSaving, 0);
        // A lossy kind may add colours along the edges of the quarters.
        if (k.kind == PictureKind::Jpeg)
            EXPECT_GE(doc.designColourCount, 4);
        else
            EXPECT_EQ(doc.designColourCount, k.kind == PictureKind::Wbmp ? 2 : 4);
        TileRecord t;
        // Tile (7, 5) is the last one, bottom right, so the whole raster was filled.
        ASSERT_TRUE(doc.designRaster.GetTile(7, 5, t));
        EXPECT_EQ(t.division, 0);
        EXPECT_EQ(t.absent, 0);
        // After an import the undo copy starts equal to the working design.
        EXPECT_EQ(RasterCells(doc.designRaster), RasterCells(doc.undoRaster));
        // Exact colours are compared only for the kinds that keep every pixel as written.
        if (k.kind != PictureKind::Jpeg && k.kind != PictureKind::Wbmp) {
            EXPECT_EQ(TileColours(doc), PixelColours(image));
        }
    }
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(OpenTest, FewColoursStayExactAndEqualOnesMergeIntoOneEntry) {
    // Three colours; the palette of the design lists each once, used ones from 0.
    RgbImage image = Filled(5, 4, {10, 20, 30});
    // Pixel (1, 1) takes a new red and pixel (4, 3) a new blue, making three colours in all, the
    // rest staying one merged entry.
    image.PixelAt(1, 1)[0] = 200;
    image.PixelAt(4, 3)[2] = 99;
    CPavelorDoc doc(&window);
    ASSERT_TRUE(doc.OnOpenDocument(WritePicture("few.png", image)));
    EXPECT_EQ(doc.designColourCount, 3);
    EXPECT_EQ(TileColours(doc), PixelColours(image));
    // Entries past the colours in use stay black, so no stale colours follow the count.
    for (int i = 3; i < 256; ++i) {
        const PaletteEntry& e = doc.designPalette.colours[size_t(i)];
        EXPECT_EQ(e.red + e.green + e.blue, 0) << i;
    }
}

TEST_F(OpenTest, APictureOfManyColoursIsQuantisedToAtMost256) {
    const RgbImage image = Scrambled(40, 30);  // 1200 distinct colours
    CPavelorDoc doc(&window);
    ASSERT_TRUE(doc.OnOpenDocument(WritePicture("many.png", image)));
    // More than one colour shows the picture was quantised rather than flattened, and at most 256
    // fit the design's byte indices.
    EXPECT_GT(doc.designColourCount, 1);
    EXPECT_LE(doc.designColourCount, 256);
    // Every tile indexes a colour below the count, and the count's colours are distinct.
    ColourCountCheck(doc);
}

TEST_F(OpenTest, AnOlderDocumentOpensWhateverDocumentWasOpenBefore) {
    // A 2 x 1 tile design of 4 x 4 records: colours 1 and 2 of a 3-colour table.
    BmpLayout spec;
    spec.width = 8;
    spec.height = 4;
    // Index 0 of the table is never written into a colour cell, so the opened design keeps only
    // two colours after compaction.
    spec.colours = {0x000000, 0xFF0000, 0x00FF00};
    spec.cells.assign(32, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Colours A, B end the block's first row of cells, C, D start its second.
            const bool colourCell =
                (y == 0 && (x % 4 == 2 || x % 4 == 3)) || (y == 1 && (x % 4 == 0 || x % 4 == 1));
            // Cells with x below 4 belong to the first tile and take colour 1; the rest belong to
            // the second and take colour 2.
            if (colourCell) spec.cells[size_t(y) * 8 + x] = x < 4 ? 1 : 2;
        }
    const QString file = Write(QStringLiteral("old.pvm"), BuildIndexedBmp(spec));
    // Each run first loads a document of a different version, so the older document must replace
    // whatever state that left.
    for (int previousVersion : {19, 20, 23}) {
        SCOPED_TRACE(previousVersion);
        CPavelorDoc doc(&window);
        LoadDocumentBytes(doc, BuildDocumentFile(DistinctDocumentLayout(previousVersion)));
        ASSERT_TRUE(doc.OnOpenDocument(file));
        EXPECT_EQ(doc.columns, 2);
        EXPECT_EQ(doc.rows, 1);
        // The older document's name gives the design name with the current extension.
        EXPECT_EQ(doc.documentName, dir.filePath(QStringLiteral("old.pv2")));
        EXPECT_EQ(doc.designColourCount, 2);
        const std::vector<uint32_t> colours = TileColours(doc);
        EXPECT_EQ(colours.size(), 2u);
        EXPECT_EQ(std::set<uint32_t>(colours.begin(), colours.end()),
                  (std::set<uint32_t>{0xFF0000, 0x00FF00}));
    }
}

// Values the configuration and the blend options store as the user typed them open with the
// design whole; each is brought into range where it is used: plates of at least one tile, a
// blend of 1 to 50 steps.
TEST_F(OpenTest, ADocumentWithValuesTheDialogsStoreUncheckedOpensWhole) {
    const std::vector<std::string> picture = {"0120", "2211"};
    const CTileRaster tiles = DesignFromPicture(picture);
    struct Case {
        const char* name;
        int plateWidth, plateHeight, steps;
        // The plate counts follow from clamping each side to at least 1: 0 wide becomes 1 x 12,
        // giving 4 across by 1 down, 4 plates; -2 high becomes 12 x 1, 1 across by 2 down, 2
        // plates; both give 1 x 1, 4 by 2, 8 plates.
        int plates;        // 4 x 2 tiles cut into plates of at least 1 x 1
        int shownSteps;    // the rows of the blend table
        const char* size;  // the plate size the report gives
    };
    const Case cases[] = {
        {"blend steps 0", 12, 12, 0, 1, 1, "12 x 12"},
        {"blend steps 51", 12, 12, 51, 1, 50, "12 x 12"},
        {"blend steps -3", 12, 12, -3, 1, 1, "12 x 12"},
        {"plates 0 wide", 0, 12, 4, 4, 4, "1 x 12"},
        {"plates -2 high", 12, -2, 4, 2, 4, "12 x 1"},
        {"plates 0 by -2", 0, -2, 4, 8, 4, "1 x 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFileLayout spec;
        spec.columns = 4;
        spec.rows = 2;
        spec.designColourCount = 3;
        spec.carplaquex = c.plateWidth;
        spec.carplaquey = c.plateHeight;
        spec.blendSteps = c.steps;
        // The cells come straight from the picture's raster, so the file holds the design exactly
        // as the picture draws it.
        spec.cells.assign(tiles.data, tiles.data + tiles.ByteCount());
        spec.palette.colours.resize(3);
        const uint8_t rgb[3][3] = {{200, 10, 20}, {30, 40, 50}, {90, 180, 70}};
        for (size_t k = 0; k < 3; ++k) {
            spec.palette.colours[k].red = rgb[k][0];
            spec.palette.colours[k].green = rgb[k][1];
            spec.palette.colours[k].blue = rgb[k][2];
        }
        const QString file = Write(QStringLiteral("typed.pv2"), BuildDocumentFile(spec));
        CPavelorDoc doc(&window);
        window.messages.clear();
        ASSERT_TRUE(doc.OnOpenDocument(file)) << qPrintable(window.messages.join('\n'));
        EXPECT_TRUE(window.messages.empty());
        EXPECT_EQ(doc.path, file);
        EXPECT_EQ(PictureOfDesign(doc.designRaster), picture);
        EXPECT_EQ(PictureOfDesign(doc.undoRaster), picture);
        // Each expected value packs a palette entry as red << 16 | green << 8 | blue: 200, 10, 20
        // gives C80A14; the list reads the picture row by row, 0 1 2 0 then 2 2 1 1.
        const uint32_t a = 0xC80A14, b = 0x1E2832, c2 = 0x5AB446;
        EXPECT_EQ(TileColours(doc), (std::vector<uint32_t>{a, b, c2, a, c2, c2, b, b}));
        // Kept as the file holds them: a save writes them back as they were.
        EXPECT_EQ(doc.settings.carplaquex, c.plateWidth);
        EXPECT_EQ(doc.settings.carplaquey, c.plateHeight);
        EXPECT_EQ(doc.blend.steps, c.steps);
        EXPECT_EQ(doc.plateCount, c.plates);
        doc.FillBlendGrid();
        // The blend table has one row more than the clamped steps: 0 and -3 show 1 step, 51 shows
        // 50.
        EXPECT_EQ(doc.BlendGrid().GetRowCount(), c.shownSteps + 1);
        const QString report = TextReport(doc, QDateTime::currentDateTime());
        // The report prints the clamped plate size, not the stored value.
        EXPECT_TRUE(report.contains(QStringLiteral("%1 = %2 %3\n")
                                        .arg(LoadText(347), QLatin1String(c.size), LoadText(343))))
            << qPrintable(report);
    }
}

class OpenFailure : public OpenTest {
  protected:
    void SetUp() override {
        OpenTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        // Opening a picture first gives each failing call a design in place that it must not
        // disturb.
        ASSERT_TRUE(doc->OnOpenDocument(WritePicture("open.png", Scrambled(6, 5))));
        // A pending change, so that the undo copy differs from the working design.
        doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(1));
        doc->undo.imageChanged = 1;
    }
    void ExpectFailsAndChangesNothing(const QString& file, const char* what) {
        SCOPED_TRACE(what);
        const OpenedState before(*doc);
        window.messages.clear();
        EXPECT_FALSE(doc->OnOpenDocument(file));
        EXPECT_TRUE(OpenedState(*doc) == before);
        // Every failure reports exactly one message and leaves the wait nesting back at zero.
        EXPECT_EQ(window.messages.size(), 1);
        EXPECT_EQ(window.waitDepth, 0);
    }
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(OpenFailure, EveryKindOfBadFileLeavesTheOpenDesignAsItWas) {
    ExpectFailsAndChangesNothing(dir.filePath("missing.pv2"), "missing document");
    ExpectFailsAndChangesNothing(Write("empty.pv2", {}), "empty document");
    ExpectFailsAndChangesNothing(dir.filePath("missing.pvm"), "missing older document");
    ExpectFailsAndChangesNothing(Write("bad.pvm", "BM this is no bitmap"), "bad older document");
    // A default layout widened to 4 x 2 cells cannot split into 4 x 4 records.
    BmpLayout oddSize;  // 4 x 2 cells: not a whole number of 4 x 4 records
    oddSize.cells.assign(8, 1);
    ExpectFailsAndChangesNothing(Write("odd.pvm", BuildIndexedBmp(oddSize)), "partial records");
    ExpectFailsAndChangesNothing(Write("bad.png", "\x89PNG\r\n\x1a\n garbage"), "bad picture");
    ExpectFailsAndChangesNothing(dir.filePath("missing.jpg"), "missing picture");
    ExpectFailsAndChangesNothing(Write("none.png", {}), "empty picture");
}

TEST_F(OpenFailure, ADocumentCutAtAnyFieldLeavesTheOpenDesignAsItWas) {
    const BuiltDocument built = BuildDocument(DistinctDocumentLayout(23));
    for (const DocumentFieldEnd& end : built.fieldEnds) {
        // Field ends at or past the file size are skipped, since cutting there would leave the
        // file whole.
        if (end.offset >= built.bytes.size()) continue;
        // Cutting one byte before a field's end leaves that field incomplete, so every field in
        // turn is the one cut short.
        ExpectFailsAndChangesNothing(Write("cut.pv2", built.bytes.left(end.offset - 1)),
                                     end.field.c_str());
    }
}

TEST_F(OpenFailure, ADesignLargerThanTheProgramHoldsIsRefusedWithAMessage) {
    // Whole documents of every record size; the cells of the large ones are a hole of the
    // file, so that only a reader that reads them pays for them.
    struct Case {
        int version, columns, rows;
    };
    const Case refused[] = {
        {23, kMaxDesignSide + 1, 1},
        {23, 1, kMaxDesignSide + 1},
        {23, 2897, 2897},  // within the sides, past the tiles in all
        {21, 4096, 4096},
        {20, 2897, 2897},
        {19, kMaxDesignSide + 1, 2},
    };
    for (const Case& c : refused) {
        DocumentFileLayout spec = DistinctDocumentLayout(c.version);
        spec.columns = c.columns;
        spec.rows = c.rows;
        const QString file = dir.filePath(QStringLiteral("large.pv2"));
        // The hollow cells keep the file small on disk whatever the design size.
        ASSERT_TRUE(WriteDocumentWithHollowCells(file, spec));
        const std::string what = std::to_string(c.columns) + " x " + std::to_string(c.rows) +
                                 " at version " + std::to_string(c.version);
        ExpectFailsAndChangesNothing(file, what.c_str());
        ASSERT_EQ(window.messages.size(), 1);
        EXPECT_TRUE(window.messages[0].contains(file));
        // The message names the file and gives the side limit, whichever of sides or total tiles
        // was exceeded.
        EXPECT_TRUE(window.messages[0].contains(QString::number(kMaxDesignSide)))
            << qPrintable(window.messages[0]);
    }
    // The largest side still opens, and so does a design of the limit at a record of 2.
    for (const Case& c : {Case{23, kMaxDesignSide, 1}, Case{19, 1, kMaxDesignSide}}) {
        DocumentFileLayout spec = DistinctDocumentLayout(c.version);
        spec.columns = c.columns;
        spec.rows = c.rows;
        const QString file = dir.filePath(QStringLiteral("largest.pv2"));
        ASSERT_TRUE(WriteDocumentWithHollowCells(file, spec));
        window.messages.clear();
        ASSERT_TRUE(doc->OnOpenDocument(file)) << qPrintable(window.messages.join('\n'));
        EXPECT_EQ(doc->columns, c.columns);
        EXPECT_EQ(doc->rows, c.rows);
        // Each tile spans four raster cells across and down, so the rasters are four times the
        // design size.
        EXPECT_EQ(doc->designRaster.width, 4 * c.columns);
        EXPECT_EQ(doc->designRaster.height, 4 * c.rows);
        EXPECT_EQ(doc->undoRaster.width, 4 * c.columns);
    }
}

TEST_F(OpenFailure, TheMessageNamesTheFileThatFailed) {
    const QByteArray document = BuildDocument(DistinctDocumentLayout(23)).bytes;
    // Pictures, current documents and older documents all fail through different readers; each
    // must still put the path in its one message.
    const QString files[] = {
        Write("broken.tga", "not a picture at all"),
        Write("damaged.pv2", document.left(document.size() / 2)),
        Write("empty.pv2", {}),
        dir.filePath("missing.pv2"),
        Write("bad.pvm", "BM this is no bitmap"),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        window.messages.clear();
        EXPECT_FALSE(doc->OnOpenDocument(file));
        ASSERT_EQ(window.messages.size(), 1);
        EXPECT_TRUE(window.messages[0].contains(file));
    }
}

TEST_F(OpenTest, ImportAndOpenShowTheirStepsAndEndTheProgressOnEveryPath) {
    CPavelorDoc doc(&window);
    const QByteArray design = BuildDocumentFile(DistinctDocumentLayout(23));
    const struct {
        QString file;
        bool opens;
    } cases[] = {
        {WritePicture("fine.png", Scrambled(5, 4)), true},
        {Write("bad.png", "\x89PNG\r\n\x1a\n garbage"), false},
        {Write("fine.pv2", design), true},
        {Write("cut.pv2", design.left(design.size() / 2)), false},
        {dir.filePath("missing.pv2"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        window.progress.clear();
        EXPECT_EQ(doc.OnOpenDocument(c.file), c.opens);
        // Even a file that fails at once reports at least a start and an end step.
        ASSERT_GE(window.progress.size(), 2u);
        EXPECT_EQ(window.progress.front().done, 0);
        // The last step always reaches the total, so the progress closes on failures too.
        EXPECT_EQ(window.progress.back().done, window.progress.back().total);
        // Steps only ever move forward, never repeat or go back.
        for (size_t i = 1; i < window.progress.size(); ++i)
            EXPECT_GT(window.progress[i].done, window.progress[i - 1].done);
        // A picture read whole goes through every step.
        if (c.opens && c.file.endsWith(".png")) {
            // A picture that opens reports one entry per step from 0 to the total.
            EXPECT_EQ(int(window.progress.size()), window.progress.back().total + 1);
        }
    }
}

class NewDesign : public OpenTest {
  protected:
    void SetUp() override {
        OpenTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        // The screen width is set before the start-up call so every zoom below is worked out from
        // the same width.
        doc->screenWidth = 1024;
        ASSERT_TRUE(doc->OnNewDocument());  // the start-up call
    }
    bool NewOfSize(int w, int h, int result = IDOK) {
        // The script checks the dialog proposes a width of 20 each time, then puts in the size and
        // closes with the given result.
        ScopedDialogScript script([&](CDialog& d) {
            auto& dialog = dynamic_cast<CNewPav&>(d);
            EXPECT_EQ(dialog.width, 20);
            dialog.width = w;
            dialog.height = h;
            return result;
        });
        return doc->OnNewDocument();
    }
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(NewDesign, MakesAWhiteDesignOfOneColourAndWritesNoFile) {
    // The current folder is moved to the test folder so that any file a new design wrote would
    // land there, and is restored before the assertion can end the test early.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const bool made = NewOfSize(20, 20);
    QDir::setCurrent(before);
    ASSERT_TRUE(made);
    EXPECT_EQ(doc->columns, 20);
    EXPECT_EQ(doc->rows, 20);
    // Twenty columns on this screen width give a zoom of 26, while 300 columns below give 2.
    EXPECT_EQ(doc->zoom, 26);
    EXPECT_EQ(doc->designColourCount, 1);
    EXPECT_EQ(doc->designLoaded, 1);
    EXPECT_EQ(doc->needsSaving, 0);
    EXPECT_EQ(doc->documentName, QStringLiteral("New.pv2"));
    EXPECT_TRUE(doc->path.isEmpty());
    const PaletteEntry& white = doc->designPalette.colours[0];
    // The one colour of a new design is white; the entries after it stay black.
    EXPECT_EQ(white.red + white.green + white.blue, 3 * 255);
    for (int i = 1; i < 256; ++i) EXPECT_EQ(doc->designPalette.colours[size_t(i)].red, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Joints too fine for a new design's zoom go off, and come back with a zoom in or with the
// zoom of a later new design; joints the user switched off stay off.
TEST_F(NewDesign, NarrowZoomTurnsTheJointsOffUntilTheZoomAllowsThem) {
    ASSERT_TRUE(NewOfSize(300, 10));
    EXPECT_EQ(doc->zoom, 2);
    EXPECT_EQ(doc->jointsShown, 0);
    // Zooming in makes the joints wide enough to show again.
    doc->OnZoomIn();
    EXPECT_EQ(doc->jointsShown, 1);

    // A second narrow design turns them off again, and a wide-zoom design brings them back.
    ASSERT_TRUE(NewOfSize(300, 10));
    EXPECT_EQ(doc->jointsShown, 0);
    ASSERT_TRUE(NewOfSize(20, 20));
    EXPECT_EQ(doc->zoom, 26);
    EXPECT_EQ(doc->jointsShown, 1);

    // Once the user switches the joints off, no new design turns them back on.
    doc->OnToggleJoints();
    ASSERT_EQ(doc->jointsShown, 0);
    ASSERT_TRUE(NewOfSize(300, 10));
    ASSERT_TRUE(NewOfSize(20, 20));
    EXPECT_EQ(doc->jointsShown, 0);
}

TEST_F(NewDesign, ACancelledOrRefusedSizeChangesNothing) {
    // A small design is made first so each refused size has a state to leave unchanged.
    ASSERT_TRUE(NewOfSize(5, 4));
    struct Case {
        int w, h, result;
    };
    const Case cases[] = {
        {7, 7, IDCANCEL},  {0, 5, IDOK}, {5, 0, IDOK}, {-3, 5, IDOK}, {kMaxDesignSide + 1, 1, IDOK},
        {4000, 4000, IDOK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const OpenedState before(*doc);
        window.messages.clear();
        EXPECT_FALSE(NewOfSize(c.w, c.h, c.result));
        EXPECT_TRUE(OpenedState(*doc) == before);
        // A cancel says nothing, while every refused size explains itself in exactly one message.
        EXPECT_EQ(window.messages.size(), c.result == IDOK ? 1 : 0);
    }
}

TEST_F(NewDesign, AnOffsetPatternCutsTheBorderInBothRasters) {
    // Hexagons offset alternate rows, so tiles along the border cannot all be whole.
    doc->pavingPattern = PavingPattern::Hexagons;
    ASSERT_TRUE(NewOfSize(6, 5));
    EXPECT_EQ(RasterCells(doc->designRaster), RasterCells(doc->undoRaster));
    bool anyCut = false;
    // Only the last column is scanned, and one cut or absent tile there is enough.
    for (int r = 0; r < 5; ++r) {
        TileRecord t;
        doc->designRaster.GetTile(5, r, t);
        anyCut = anyCut || t.absent != 0 || t.division != 0;
    }
    EXPECT_TRUE(anyCut);
}

}  // namespace
