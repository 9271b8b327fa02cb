/*
 * Tests reading and storing the design file: a support builder turns a DocumentFileLayout into
 * file bytes, LoadDocumentBytes reads them into a CPavelorDoc, and the checks compare each field
 * read, the bytes Stored writes back, and the defaults versions 19 to 22 take for fields they
 * lack. Refused input must throw ArchiveError or report one message, and a DocumentSnapshot taken
 * beforehand must still match, so a failed read changes nothing. The fixture keeps a temporary
 * folder for the files ReadDocumentFile opens from disk. OpenPrevious first loads a different
 * design, so fields kept from it can be told apart from fresh defaults.
 */
#include "document/document_file.h"
#include "document_test_support.h"
#include "model/raster/limits.h"
#include "model/text/string_table.h"
#include "support/fixture_document.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Copies ByteCount bytes from data, so rasters compare by content rather than by pointer.
std::vector<uint8_t> Cells(const CTileRaster& raster) {
    return std::vector<uint8_t>(raster.data, raster.data + raster.ByteCount());
}

std::vector<uint8_t> AsVector(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The spaces only group the bytes for reading and are removed before decoding.
QByteArray FromHex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

class DocumentFileTest : public DocumentTest {
  protected:
    // A document that already holds a design, as the one open when another is read.
    void OpenPrevious(CPavelorDoc& doc) {
        // Font height -30 and this customer name differ from what the tested files hold, so any of
        // them that survives a read shows up.
        DocumentFileLayout previous = DistinctDocumentLayout(23);
        previous.palette.fontHeight = -30;
        previous.customer[0] = QStringLiteral("Previous customer");
        LoadDocumentBytes(doc, BuildDocumentFile(previous));
    }
    // Each call reuses design.pv2 and truncates it, so every case overwrites the bytes of the case
    // before.
    QString WriteFile(const QByteArray& bytes) {
        const QString file = dir.filePath(QStringLiteral("design.pv2"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }
    QTemporaryDir dir;
};

// Version 23 carries every field; each one the builder wrote must arrive in its document member,
// and storing must give back the builder's bytes.
TEST_F(DocumentFileTest, ReadTakesEveryFieldAndStoringWritesTheSameBytes) {
    const DocumentFileLayout spec = DistinctDocumentLayout(23);
    const QByteArray file = BuildDocumentFile(spec);
    CPavelorDoc doc(&window);
    LoadDocumentBytes(doc, file);

    EXPECT_EQ(doc.columns, 5);
    EXPECT_EQ(doc.rows, 3);
    EXPECT_EQ(doc.designColourCount, 4);
    const DocumentSettings& s = doc.settings;
    EXPECT_EQ(s.carplaquex, 10);
    EXPECT_EQ(s.carplaquey, 11);
    EXPECT_EQ(doc.jointsShown, 0);
    EXPECT_EQ(doc.platesShown, 1);
    EXPECT_EQ(s.taillecar, 2400);
    EXPECT_EQ(s.intercar, 170);
    EXPECT_EQ(s.coljoint, 3);
    EXPECT_EQ(s.colfond, 2);
    EXPECT_EQ(s.filet, 0);
    EXPECT_EQ(s.impression, 2);
    EXPECT_EQ(s.unites, 1);
    EXPECT_EQ(s.format, 5);
    EXPECT_EQ(s.direction, 6);
    EXPECT_EQ(s.decalage, 7);
    EXPECT_EQ(s.regles, 9);
    EXPECT_EQ(s.money, "Livres");  // the second of the two values
    EXPECT_EQ(s.palettefile, "Verre-Mosaique.pal");
    EXPECT_EQ(doc.fileVersion, 23);
    const BitmapInfoHeader& h = doc.imageHeader;
    // Listed in the order the file stores them, so 101 to 111 run in file order; the hex of the
    // next test shows bit count and planes as two bytes and the rest as four.
    const std::vector<int64_t> header = {h.biWidth,         h.biHeight,        h.biSizeImage,
                                         h.biXPelsPerMeter, h.biYPelsPerMeter, h.biBitCount,
                                         h.biClrImportant,  h.biClrUsed,       h.biCompression,
                                         h.biPlanes,        h.biSize};
    EXPECT_EQ(header,
              (std::vector<int64_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
    // The builder gives each colour 54 values, base 1000 + c * 54: selected, start, step, mode,
    // then 50 percentages. For c = 200 the base is 11800 and percentages[49][200] is 11853;
    // colours 0, 1, 200 and 255 with steps 0 and 49 cover both ends of each array.
    for (int c : {0, 1, 200, 255}) {
        const int base = 1000 + c * 54;
        EXPECT_EQ(doc.blend.selected[c], base);
        EXPECT_EQ(doc.blend.start[c], base + 1);
        EXPECT_EQ(doc.blend.step[c], base + 2);
        EXPECT_EQ(doc.blend.mode[c], base + 3);
        for (int step : {0, 49}) EXPECT_EQ(doc.blend.percentages[step][c], base + 4 + step);
    }
    EXPECT_EQ(doc.blend.steps, 13);
    EXPECT_EQ(doc.blend.orientation, 1);
    EXPECT_EQ(doc.blend.selectedCount, 14);
    EXPECT_EQ(doc.pavingPattern, PavingPattern::Hexagons);
    EXPECT_EQ(s.numerosgrille, 15);
    EXPECT_EQ(s.grillescouleur, 16);
    EXPECT_EQ(doc.undoRaster.width, 20);
    EXPECT_EQ(doc.undoRaster.height, 12);
    // The tiles read land in the undo raster.
    EXPECT_EQ(Cells(doc.undoRaster), FixtureRasterCells(spec));
    EXPECT_EQ(doc.designPalette.name, "Essai distinct");
    EXPECT_EQ(doc.designPalette.unitsPerPack, 18);
    EXPECT_EQ(doc.designPalette.colours[1].blue, 50);
    EXPECT_EQ(doc.designPalette.references[1], "R-2");
    EXPECT_EQ(doc.designPalette.prices[0], 2.5);
    EXPECT_EQ(doc.designPalette.kind, PaletteKind::Textured10);
    EXPECT_EQ(doc.designPalette.textureNames[1], "tex1");
    EXPECT_EQ(doc.zoom, 19);
    const CustomerInfo& c = doc.customer;
    EXPECT_EQ((std::array<QString, 8>{c.name, c.firstName, c.address, c.postCode, c.city, c.country,
                                      c.telephone, c.email}),
              spec.customer);
    EXPECT_EQ(doc.orderMarker, kOrderMarker);

    // The builder's second currency differs from the first; the document writes its one
    // value twice.
    DocumentFileLayout same = spec;
    same.money = same.secondMoney;
    // Equal bytes mean storing is the exact inverse of reading for a version 23 file.
    EXPECT_EQ(Stored(doc), AsVector(BuildDocumentFile(same)));
}

// The document is set field by field without any read, so the stored head comes from the members
// alone.
TEST_F(DocumentFileTest, StoringWritesTheFixedFieldsInTheirOrderAndWidths) {
    CPavelorDoc doc;
    doc.columns = 5;
    doc.rows = 3;
    doc.designColourCount = 4;
    doc.settings.carplaquex = 10;
    doc.settings.carplaquey = 11;
    doc.jointsShown = 0;
    doc.platesShown = 1;
    doc.settings.taillecar = 2400;
    doc.settings.intercar = 170;
    doc.settings.coljoint = 3;
    doc.settings.colfond = 2;
    doc.settings.filet = 0;
    doc.settings.impression = 2;
    doc.settings.unites = 1;
    doc.settings.format = 5;
    doc.settings.direction = 6;
    doc.settings.decalage = 7;
    doc.settings.regles = 9;
    doc.settings.money = QStringLiteral("Livres");
    doc.settings.palettefile = QStringLiteral("P.pal");
    doc.fileVersion = 19;
    doc.imageHeader = BitmapInfoHeader{111, 101, 102, 110, 106, 109, 103, 104, 105, 108, 107};
    // Integers are four bytes little-endian (0x960 is 2400, 0xaa is 170). Each string is the bytes
    // fffeff, a one-byte character count (06 for "Livres"), then two bytes per character; the
    // money string appears twice and 0x17 is the version 23.
    const QByteArray expected = FromHex(
        "05000000 03000000 04000000 0a000000 0b000000 00000000 01000000 60090000 aa000000"
        "03000000 02000000 00000000 02000000 01000000 05000000 06000000 07000000 09000000"
        "fffeff06 4c006900 76007200 65007300 fffeff06 4c006900 76007200 65007300"
        "fffeff05 50002e00 70006100 6c00"
        "17000000"
        "65000000 66000000 67000000 68000000 69000000 6a00 6b000000 6c000000 6d000000 6e00"
        "6f000000");
    const std::vector<uint8_t> stored = Stored(doc);
    // Only the head up to the image header is compared; blend, raster and palette are not preset
    // here.
    ASSERT_GE(stored.size(), size_t(expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + expected.size()),
              AsVector(expected));
    // Storing writes the current version and updates fileVersion from the 19 set above.
    EXPECT_EQ(doc.fileVersion, 23);
}

TEST_F(DocumentFileTest, FieldsAnOlderVersionLacksTakeTheirDefaults) {
    // numerosgrille and grillescouleur fall back to the user's own settings.
    SetProfile("numerosgrille", 0);
    SetProfile("grillescouleur", 1);
    // Each version is read over the previous design, so a missing field must take its default and
    // not keep the previous value.
    for (int version = 19; version <= 23; ++version) {
        SCOPED_TRACE(version);
        CPavelorDoc doc(&window);
        OpenPrevious(doc);
        const DocumentFileLayout spec = DistinctDocumentLayout(version);
        LoadDocumentBytes(doc, BuildDocumentFile(spec));

        // The raster is record cells per tile each way, and the record size depends on the
        // version.
        const int record = FixtureRecordSize(version);
        EXPECT_EQ(doc.fileVersion, version);
        EXPECT_EQ(doc.undoRaster.width, record * spec.columns);
        EXPECT_EQ(doc.undoRaster.height, record * spec.rows);
        EXPECT_EQ(Cells(doc.undoRaster), FixtureRasterCells(spec));
        EXPECT_EQ(doc.designPalette.ownerVersion, version);
        // Version 20 brings the pattern, the two grid settings, and the palette's kind and texture
        // names.
        const bool patterned = version >= 20;
        EXPECT_EQ(doc.pavingPattern, patterned ? PavingPattern::Hexagons : PavingPattern::Squares);
        EXPECT_EQ(doc.settings.numerosgrille, patterned ? 15 : 0);
        EXPECT_EQ(doc.settings.grillescouleur, patterned ? 16 : 1);
        // Below 20 the palette record has no fonts, kind or texture names.
        EXPECT_EQ(doc.designPalette.symbolFonts[0].lfHeight, -14);
        EXPECT_EQ(doc.designPalette.kind,
                  patterned ? PaletteKind::Textured10 : PaletteKind::Custom);
        EXPECT_EQ(doc.designPalette.textureNames[0], patterned ? "tex0" : "");
        // Below 22 the file holds no zoom; here it starts at 2.
        EXPECT_EQ(doc.zoom, version >= 22 ? 19 : 2);
        EXPECT_EQ(doc.customer.name, version >= 23 ? "Nom" : "");
        EXPECT_EQ(doc.customer.email, version >= 23 ? "a@b.fr" : "");
        // Below 23 there is neither customer nor order marker, so both are empty or 0.
        EXPECT_EQ(doc.orderMarker, version >= 23 ? kOrderMarker : 0);
    }
}

// Version 21 has no zoom, so it comes from the profile: affichage 2 gives 20, neither the file's
// 19 nor the previous document's.
TEST_F(DocumentFileTest, OlderVersionWithoutZoomStartsAtTheSymbolZoom) {
    SetProfile("affichage", 2);
    CPavelorDoc doc(&window);
    OpenPrevious(doc);
    LoadDocumentBytes(doc, BuildDocumentFile(DistinctDocumentLayout(21)));
    EXPECT_EQ(doc.zoom, 20);
}

// Each cut is at offset 0 or 1, at the end of each field, or one byte short of the next field's
// end. Fields ending at 4 and 8 give cuts 4 and 7, so both a clean cut between fields and a field
// missing its last byte are tried.
TEST_F(DocumentFileTest, AFileCutAtAnyFieldLeavesTheDocumentAsItWas) {
    for (int version = 19; version <= 23; ++version) {
        SCOPED_TRACE(version);
        const BuiltDocument built = BuildDocument(DistinctDocumentLayout(version));
        CPavelorDoc doc(&window);
        OpenPrevious(doc);
        const DocumentSnapshot before(doc);
        std::vector<int> cuts = {0, 1};
        for (size_t i = 0; i + 1 < built.fieldEnds.size(); ++i) {
            cuts.push_back(built.fieldEnds[i].offset);
            cuts.push_back(built.fieldEnds[i + 1].offset - 1);  // inside the next field
        }
        for (int cut : cuts) {
            SCOPED_TRACE(cut);
            EXPECT_THROW(LoadDocumentBytes(doc, built.bytes.left(cut)), ArchiveError);
            // ASSERT stops this version at the first cut that leaked a change, since later
            // snapshots would all differ.
            ASSERT_EQ(DocumentSnapshot(doc), before);
        }
        // The whole file reads.
        EXPECT_NO_THROW(LoadDocumentBytes(doc, built.bytes));
    }
}

// Each damage breaks one value of an otherwise readable version 23 file; the read must refuse it
// and leave the previous design whole.
TEST_F(DocumentFileTest, AFileThatDescribesNoSaneDesignIsRefused) {
    const std::vector<std::pair<const char*, std::function<void(DocumentFileLayout&)>>> damages = {
        {"no columns", [](DocumentFileLayout& s) { s.columns = 0; }},
        {"negative rows", [](DocumentFileLayout& s) { s.rows = -3; }},
        {"raster wider than the size",
         [](DocumentFileLayout& s) { s.rasterWidth = 4 * s.columns + 4; }},
        {"raster lower than the size", [](DocumentFileLayout& s) { s.rasterHeight = 4; }},
        {"raster of RGB cells", [](DocumentFileLayout& s) { s.rasterMode = 1; }},
        {"raster without cells", [](DocumentFileLayout& s) { s.rasterAllocated = 0; }},
        {"zoom 0", [](DocumentFileLayout& s) { s.zoom = 0; }},
        {"negative zoom", [](DocumentFileLayout& s) { s.zoom = -8; }},
        {"pattern 8", [](DocumentFileLayout& s) { s.pavingPattern = 8; }},
        {"pattern -1", [](DocumentFileLayout& s) { s.pavingPattern = -1; }},
    };
    CPavelorDoc doc(&window);
    OpenPrevious(doc);
    const DocumentSnapshot before(doc);
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        DocumentFileLayout spec = DistinctDocumentLayout(23);
        damage(spec);
        EXPECT_THROW(LoadDocumentBytes(doc, BuildDocumentFile(spec)), ArchiveError);
        ASSERT_EQ(DocumentSnapshot(doc), before);
    }
}

// The edge values are taken: zoom 100000 is clamped to kMaxTilePixels, 50 blend steps and pattern
// 7 are kept (8 is refused above), and a 1 by 1 design is accepted.
TEST_F(DocumentFileTest, LimitsOfTheSaneValuesAreTaken) {
    CPavelorDoc doc(&window);
    DocumentFileLayout spec = DistinctDocumentLayout(23);
    spec.zoom = 100000;
    spec.blendSteps = 50;
    spec.pavingPattern = 7;
    spec.columns = spec.rows = 1;
    LoadDocumentBytes(doc, BuildDocumentFile(spec));
    EXPECT_EQ(doc.zoom, kMaxTilePixels);
    EXPECT_EQ(doc.blend.steps, 50);
    EXPECT_EQ(doc.pavingPattern, PavingPattern::CrossedJoints);
}

TEST_F(DocumentFileTest, PaletteFileOfADocumentStaysInsideThePalettesFolder) {
    const std::vector<std::pair<QString, QString>> names = {
        {"Ceramique.pal", "Ceramique.pal"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Palettes\\..\\Autre.pal", "Autre.pal"},
        {"D:Autre.pal", "Autre.pal"},
        {"/abs/olute.pal", "olute.pal"},
        {"..", DefaultPaletteFile()},
        {"Palettes/", DefaultPaletteFile()},
        {"", DefaultPaletteFile()},
    };
    CPavelorDoc doc(&window);
    for (const auto& [stored, taken] : names) {
        SCOPED_TRACE(stored.toStdString());
        DocumentFileLayout spec = DistinctDocumentLayout(23);
        spec.palettefile = stored;
        LoadDocumentBytes(doc, BuildDocumentFile(spec));
        EXPECT_EQ(doc.settings.palettefile, taken);
    }
}

// Every file that cannot be read whole is refused with the open-failure line naming it and,
// under it, why: empty, not a design file at all, of a newer version, or damaged.
TEST_F(DocumentFileTest, ReadingAFileReportsEveryFailureWithItsReasonAndChangesNothing) {
    // Version 22 gives a whole file that reads, and cutting it gives the damaged cases.
    const QByteArray whole = BuildDocumentFile(DistinctDocumentLayout(22));
    DocumentFileLayout newer = DistinctDocumentLayout(23);
    // Version 31 is above the 23 this code writes; even the file cut in half is reported as newer,
    // not as damaged.
    newer.version = 31;
    const QByteArray newerFile = BuildDocumentFile(newer);
    CPavelorDoc doc(&window);
    OpenPrevious(doc);
    const DocumentSnapshot before(doc);
    // Every message starts with this line, and a missing string table entry would make the checks
    // meaningless.
    const QString openFailed = LoadText(kStringOpenFailed);
    ASSERT_FALSE(openFailed.isEmpty());
    struct Case {
        const char* what;
        QByteArray bytes;
        QString reason;
    };
    // Reasons by string number: 3004 empty, 3105 not a design, 3106 damaged, 3107 newer, filled
    // with the file's version then 23.
    const Case cases[] = {
        {"empty", QByteArray(), LoadText(3004)},
        {"a short text", "not a design at all", LoadText(3105)},
        {"a long text", QByteArray("Lorem ipsum dolor sit amet, consectetur.\r\n").repeated(40),
         LoadText(3105)},
        {"bytes of no design", QByteArray(5000, char(0xFF)), LoadText(3105)},
        {"cut short by one byte", whole.left(whole.size() - 1), LoadText(3106)},
        {"cut short after its head", whole.left(400), LoadText(3106)},
        {"a newer version, cut where this one reads it", newerFile.left(newerFile.size() / 2),
         LoadText(3107).arg(31).arg(23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.messages.clear();
        const QString file = WriteFile(c.bytes);
        EXPECT_FALSE(doc.ReadDocumentFile(file));
        // The failure's sentence, the file on a line of its own, then why.
        const QString shown = openFailed + "\n" + file + "\n" + c.reason;
        EXPECT_EQ(window.messages, QStringList{shown});
        EXPECT_EQ(DocumentSnapshot(doc), before);
    }
    window.messages.clear();
    // The missing file's message is checked only for naming the path, not for its full text.
    const QString missing = dir.filePath(QStringLiteral("missing.pv2"));
    EXPECT_FALSE(doc.ReadDocumentFile(missing));
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(missing));
    EXPECT_EQ(DocumentSnapshot(doc), before);

    // The message list is not cleared, so a size of 1 shows the successful read adds none.
    EXPECT_TRUE(doc.ReadDocumentFile(WriteFile(whole)));
    EXPECT_EQ(window.messages.size(), 1);
    EXPECT_EQ(doc.fileVersion, 22);
}

// The open's working design and undo copy, made without a second raster where it can, equal
// what the plain making gives (a copy of the tiles read; older records converted), whatever
// undo copy was there: none, one too small, or one with room that held another design.
TEST(OpenedDesign, EqualsThePlainWorkingDesignAndItsUndoCopy) {
    // Three record sizes, each with no undo raster (side 0), one too small for the 7 by 5 design
    // (side 2), and one with room (side 64) filled with 0xEE to show stale bytes never leak into
    // the result.
    const int columns = 7, rows = 5;
    for (int record : {2, 3, 4}) {
        for (int undoSide : {0, 2, 64}) {
            SCOPED_TRACE(testing::Message() << "record " << record << ", undo " << undoSide);
            CTileRaster cells;
            ASSERT_TRUE(cells.Create(0, record * columns, record * rows));
            // i * 37 + record wraps at 256, giving each record size its own cell pattern.
            for (int i = 0; i < cells.count; ++i) cells.data[i] = uint8_t(i * 37 + record);
            // The plain path works on a copy, so cells stays as read for MakeOpenedDesign below.
            CTileRaster plainCells;
            ASSERT_TRUE(plainCells.Create(0, cells.width, cells.height));
            cells.CopyCellsTo(plainCells);
            CTileRaster plainDesign;
            ASSERT_TRUE(MakeWorkingDesign(plainCells, record, plainDesign));

            CTileRaster undo;
            if (undoSide > 0) {
                ASSERT_TRUE(undo.Create(0, undoSide, undoSide));
                undo.FillBytes(0xEE);
            }
            CTileRaster design;
            ASSERT_TRUE(MakeOpenedDesign(cells, record, undo, design));
            EXPECT_EQ(design.width, plainDesign.width);
            EXPECT_EQ(design.height, plainDesign.height);
            EXPECT_EQ(Cells(design), Cells(plainDesign));
            // The undo raster must end up with exactly the cells read, whatever it held before.
            EXPECT_EQ(undo.width, plainCells.width);
            EXPECT_EQ(undo.height, plainCells.height);
            EXPECT_EQ(Cells(undo), Cells(plainCells));
        }
    }
}

}  // namespace
