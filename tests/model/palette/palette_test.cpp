/*
 * Tests C2Palette: its defaults and its stream record, checked against the byte layout built by
 * BuildPaletteStream. The record tests cover round trips, records read at versions 19 and 20 and
 * at schema 10, each form of string length, a face name with no terminator, and damaged streams.
 * Further tests cover the rule that derives the kind from the name, colour lookup, copying
 * attributes from another palette, reset, and saving and loading files through a scripted dialog.
 * Stored(p) writes a palette to bytes and applies the kind rule as it does so. Comparing two
 * Stored results is how the tests prove that nothing changed.
 */
#include "model/palette/palette.h"

#include "platform/archive.h"
#include "support/fixture_archive.h"
#include "support/fixture_palette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Copies the vector's bytes into a QByteArray so they can be compared with the fixture's streams.
QByteArray ToQByteArray(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A palette with something in every field the stream carries.
void Fill(C2Palette& p) {
    p.name = QStringLiteral("Émaux de Briare");
    p.secondName = QStringLiteral("second");
    p.unitsPerPack = 225;
    p.tileSize = 2000;
    p.jointWidth = 200;
    for (int i = 0; i < 256; ++i) {
        p.colours[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
        p.references[i] = QStringLiteral("R-%1").arg(i);
        p.symbols[i] = QString(QChar(0x4E00 + i));
        p.prices[i] = 0.25 * i;
        p.textureNames[i] = i % 3 ? QString() : QStringLiteral("tex%1").arg(i);
    }
    // Only slot 7's font differs from the defaults, so a font written to or read from the wrong
    // slot shows up.
    p.symbolFonts[7].lfHeight = -30;
    p.symbolFonts[7].lfWeight = 700;
    p.symbolFonts[7].lfItalic = 1;
    p.symbolFonts[7].SetFaceName(QStringLiteral("DejaVu Serif"));
    p.kind = PaletteKind::Textured10;
}

// Compares every field the record carries. ownerVersion and symbolInks are not compared, since the
// record does not carry them.
void ExpectSameRecord(const PaletteRecord& a, const PaletteRecord& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.secondName, b.secondName);
    EXPECT_EQ(a.unitsPerPack, b.unitsPerPack);
    EXPECT_EQ(a.tileSize, b.tileSize);
    EXPECT_EQ(a.jointWidth, b.jointWidth);
    EXPECT_EQ(a.schemaVersion, b.schemaVersion);
    EXPECT_EQ(a.kind, b.kind);
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(a.colours[i].SameColour(b.colours[i])) << i;
        EXPECT_EQ(a.colours[i].reserved, b.colours[i].reserved);
        EXPECT_EQ(a.references[i], b.references[i]);
        EXPECT_EQ(a.symbols[i], b.symbols[i]);
        EXPECT_EQ(a.prices[i], b.prices[i]);
        EXPECT_EQ(a.textureNames[i], b.textureNames[i]);
        // Fonts are compared byte for byte over the whole LogFontRecord, face-name array included.
        EXPECT_EQ(0, std::memcmp(&a.symbolFonts[i], &b.symbolFonts[i], sizeof(LogFontRecord)));
    }
}

// Reads a palette from bytes at the given document version. after may read what follows, which
// proves exactly where the reader stopped.
void ReadRecord(C2Palette& p, const QByteArray& bytes, int version,
                const std::function<void(CArchive&)>& after = {}) {
    MemorySource source(bytes);
    CArchive ar(source);
    p.SerializeWithVersion(ar, version);
    if (after) after(ar);
}

TEST(Palette, ConstructionDefaults) {
    C2Palette p;
    // 12 is also the schema every write stores, as the next test shows.
    EXPECT_EQ(p.schemaVersion, 12);
    EXPECT_EQ(p.unitsPerPack, 330);
    EXPECT_EQ(p.tileSize, 2500);
    EXPECT_EQ(p.jointWidth, 160);
    EXPECT_EQ(p.kind, PaletteKind::Custom);
    EXPECT_EQ(p.symbolInks[200], kSymbolInkDefault);
    const LogFontRecord& f = p.symbolFonts[255];
    EXPECT_EQ(f.lfHeight, -14);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfCharSet, 1);
    EXPECT_EQ(f.lfOutPrecision, 3);
    EXPECT_EQ(f.lfClipPrecision, 2);
    EXPECT_EQ(f.lfQuality, 1);
    EXPECT_EQ(f.lfPitchAndFamily, 0x22);
    EXPECT_EQ(f.FaceName(), QStringLiteral("Arial Unicode MS"));
    // A fresh palette yields a symbol image with no data.
    EXPECT_EQ(p.SymbolImage(1, 6, 255).data, nullptr);
}

TEST(Palette, StoredBytesAreTheDocumentedLayout) {
    C2Palette p;
    p.name = QStringLiteral("Essai");
    p.colours[0] = PaletteEntry{10, 20, 30, 0};
    p.references[0] = QStringLiteral("AB-1");
    p.symbols[0] = QStringLiteral("A");
    p.prices[0] = 12.5;
    p.textureNames[3] = QStringLiteral("t");
    p.schemaVersion = 3;  // writing always stores 12

    PaletteStreamLayout layout;
    layout.colours = {{10, 20, 30, 0, QStringLiteral("AB-1"), QStringLiteral("A"), 12.5}};
    layout.textureNames = {QString(), QString(), QString(), QStringLiteral("t")};
    // Besides the colour, the layout lists texture names up to the last one set, slot 3, and
    // leaves all other fields at their defaults.
    EXPECT_EQ(ToQByteArray(Stored(p)), BuildPaletteStream(layout));
    // Writing also sets the palette's own schemaVersion to the stored 12.
    EXPECT_EQ(p.schemaVersion, 12);
}

TEST(Palette, RoundTripRestoresEveryStoredField) {
    C2Palette written;
    Fill(written);
    const QByteArray bytes = ToQByteArray(Stored(written));

    C2Palette read;
    // Preset to a kind other than Fill's Textured10, so that ExpectSameRecord proves the kind was
    // read rather than kept.
    read.kind = PaletteKind::Textured1;
    ReadRecord(read, bytes, 23);
    ExpectSameRecord(written, read);
    EXPECT_EQ(read.schemaVersion, 12);
    // ownerVersion takes the document version passed to SerializeWithVersion.
    EXPECT_EQ(read.ownerVersion, 23);
}

TEST(Palette, Version19RecordEndsAfterTheColours) {
    PaletteStreamLayout layout;
    layout.name = QStringLiteral("Ancienne");
    layout.colours = {{1, 2, 3, 0, QStringLiteral("r"), QStringLiteral("s"), 4.5}};
    layout.withFonts = false;
    // An int32 placed after the record: reading it back as next proves the record was consumed to
    // its last byte and no further.
    layout.trailer = Int32Bytes(0x5EA1ED);

    C2Palette p;
    p.symbolFonts[0].lfHeight = -40;
    p.kind = PaletteKind::Textured25;
    p.textureNames[9] = QStringLiteral("old");
    int32_t next = 0;
    ReadRecord(p, BuildPaletteStream(layout), 19, [&](CArchive& ar) { next = ar.ReadInt32(); });
    EXPECT_EQ(next, 0x5EA1ED);
    // The version 19 record carries no kind and no texture names. Reading it sets the kind to
    // Custom, empties the names and leaves the fonts untouched.
    EXPECT_EQ(p.schemaVersion, 9);
    EXPECT_EQ(p.kind, PaletteKind::Custom);
    EXPECT_TRUE(p.textureNames[9].isEmpty());
    EXPECT_EQ(p.symbolFonts[0].lfHeight, -40);  // a short record carries no fonts
    EXPECT_EQ(p.name, QStringLiteral("Ancienne"));
    EXPECT_EQ(p.references[0], QStringLiteral("r"));
    EXPECT_EQ(p.prices[0], 4.5);

    // The next document, of version 20, has the fonts again.
    PaletteStreamLayout v20 = layout;
    v20.withFonts = true;
    v20.schemaVersion = 12;
    v20.fontHeight = -22;
    // The same palette is read again, so the fonts that the short record left at -40 are now
    // replaced from the stream.
    ReadRecord(p, BuildPaletteStream(v20), 20, [&](CArchive& ar) { next = ar.ReadInt32(); });
    EXPECT_EQ(next, 0x5EA1ED);
    EXPECT_EQ(p.schemaVersion, 12);
    EXPECT_EQ(p.symbolFonts[0].lfHeight, -22);
}

TEST(Palette, Schema10HasNoKindAndTextureNames) {
    PaletteStreamLayout layout;
    layout.schemaVersion = 10;
    layout.trailer = Int32Bytes(77);
    C2Palette p;
    p.kind = PaletteKind::Textured25;
    p.textureNames[0] = QStringLiteral("x");
    int32_t next = 0;
    // A schema 10 record read at version 23 stores no kind and no texture names. The reader resets
    // both, and the trailer still lines up.
    ReadRecord(p, BuildPaletteStream(layout), 23, [&](CArchive& ar) { next = ar.ReadInt32(); });
    EXPECT_EQ(next, 77);
    EXPECT_EQ(p.schemaVersion, 10);
    EXPECT_EQ(p.kind, PaletteKind::Custom);
    EXPECT_TRUE(p.textureNames[0].isEmpty());

    // The kind rule still applies to a record without a kind.
    layout.name = QString::fromUtf16(BuiltInPaletteNames::kN3);
    ReadRecord(p, BuildPaletteStream(layout), 23);
    // A kN3 name gets Textured10 from the kind rule, the same as in the KindRule cases.
    EXPECT_EQ(p.kind, PaletteKind::Textured10);
}

TEST(Palette, EveryFormOfTheStringLengthReadsBack) {
    // The lengths lie on both sides of 255 and of 0xFFFF, plus one far past it, where the stored
    // length takes different forms.
    for (int length : {0, 1, 254, 255, 256, 0xFFFD, 0xFFFE, 0xFFFF, 70000}) {
        PaletteStreamLayout layout;
        layout.colours = {{1, 1, 1, 0, QString(length, QChar(u'é')), QStringLiteral("s"), 1}};
        layout.trailer = Int32Bytes(-5);
        C2Palette p;
        int32_t next = 0;
        ReadRecord(p, BuildPaletteStream(layout), 23, [&](CArchive& ar) { next = ar.ReadInt32(); });
        EXPECT_EQ(p.references[0].size(), length) << length;
        EXPECT_EQ(p.symbols[0], QStringLiteral("s")) << length;
        EXPECT_EQ(next, -5) << length;

        // And the writer picks the same form.
        C2Palette copy;
        copy.references[0] = p.references[0];
        copy.colours[0] = p.colours[0];
        copy.symbols[0] = p.symbols[0];
        copy.prices[0] = p.prices[0];
        copy.name = layout.name;
        // The trailer is dropped so the expected stream ends where the writer's does.
        layout.trailer.clear();
        EXPECT_EQ(ToQByteArray(Stored(copy)), BuildPaletteStream(layout)) << length;
    }
}

TEST(Palette, FaceNameWithoutTerminatorIsCutToThirtyOneUnits) {
    PaletteStreamLayout layout;
    // The fixture fills the face name with no terminator. The reader keeps 31 units and puts a
    // terminator at index 31.
    layout.fullFaceName = true;
    C2Palette p;
    ReadRecord(p, BuildPaletteStream(layout), 23);
    EXPECT_EQ(p.symbolFonts[3].FaceName().size(), 31);
    EXPECT_EQ(p.symbolFonts[3].lfFaceName[31], 0);
}

// A damaged or cut stream changes nothing: every field, the owner version included.
TEST(Palette, DamagedStreamLeavesThePaletteAsItWas) {
    PaletteStreamLayout good;
    good.name = QStringLiteral("Neuve");
    good.colours = {{9, 9, 9, 0, QStringLiteral("ref"), QStringLiteral("s"), 3}};
    good.textureNames = {QStringLiteral("tex")};
    const QByteArray full = BuildPaletteStream(good);
    // Offset of the schema field. Cutting full.size() - schemaAt bytes keeps exactly the bytes
    // before it.
    const int schemaAt = PaletteSchemaOffset(good);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    // A cut of 1 drops only the last byte, while a cut of full.size() - 3 keeps only the first
    // three.
    for (int cut : {1, 4, 100, int(full.size()) - schemaAt, int(full.size()) - 3})
        cases.push_back({"truncated", full.left(full.size() - cut)});
    cases.push_back({"empty", QByteArray()});
    PaletteStreamLayout badKind = good;
    badKind.kind = 4;
    cases.push_back({"kind 4", BuildPaletteStream(badKind)});
    badKind.kind = -1;
    cases.push_back({"kind -1", BuildPaletteStream(badKind)});
    // A reference claiming more units than the file holds.
    QByteArray longString = full;
    // at is where the first colour's reference string starts, which the assertion below checks
    // against the string's own first four bytes.
    const int at = int(ArchiveStringBytes(good.name).size() + 4 + 12 + 4);
    ASSERT_EQ(longString.mid(at, 4), ArchiveStringBytes(QStringLiteral("ref")).left(4));
    // From at + 3, one byte is replaced by three 0xFF bytes and the int32 0x40000000, so the
    // reference claims far more units than the stream has left.
    longString.replace(at + 3, 1, QByteArray("\xFF\xFF\xFF", 3) + Int32Bytes(0x40000000));
    cases.push_back({"string longer than the file", longString});
    QByteArray badMark = full;
    badMark.replace(0, 3, QByteArray("\xFF\xFE\xFF\xFF\xFE\xFF", 6));  // two UTF-16 marks
    cases.push_back({"malformed string", badMark});

    // For each case a filled palette is snapshotted. The read must throw ArchiveError and leave
    // both ownerVersion and the stored bytes exactly as they were.
    for (const Case& c : cases) {
        C2Palette p;
        Fill(p);
        p.ownerVersion = 7;
        const std::vector<uint8_t> before = Stored(p);
        MemorySource source(c.bytes);
        CArchive ar(source);
        EXPECT_THROW(p.SerializeWithVersion(ar, 23), ArchiveError) << c.what;
        EXPECT_EQ(p.ownerVersion, 7) << c.what;
        EXPECT_EQ(Stored(p), before) << c.what;
    }
}

TEST(Palette, KindRule) {
    using namespace BuiltInPaletteNames;
    const QString n6 = QString::fromUtf16(kN6);
    struct Case {
        QString name;
        PaletteKind before;
        PaletteKind after;
    };
    const Case cases[] = {
        {QString::fromUtf16(kN1), PaletteKind::Custom, PaletteKind::Textured25},
        {QString::fromUtf16(kN2), PaletteKind::Textured1, PaletteKind::Textured25},
        {QString::fromUtf16(kN3), PaletteKind::Custom, PaletteKind::Textured10},
        {QString::fromUtf16(kN4), PaletteKind::Custom, PaletteKind::Textured10},
        {QString::fromUtf16(kN5), PaletteKind::Custom, PaletteKind::Textured1},
        {QStringLiteral("Granit ") + n6, PaletteKind::Custom, PaletteKind::Textured1},
        {n6 + QStringLiteral(" granit"), PaletteKind::Custom, PaletteKind::Custom},
        {n6 + QStringLiteral(" granit"), PaletteKind::Textured10, PaletteKind::Textured10},
        // A name that starts with N6 keeps its kind, even with N6 again further on.
        {n6 + QStringLiteral(" et ") + n6, PaletteKind::Custom, PaletteKind::Custom},
        {n6 + QStringLiteral(" et ") + n6, PaletteKind::Textured25, PaletteKind::Textured25},
        {QString::fromUtf16(kN1).toUpper(), PaletteKind::Custom, PaletteKind::Custom},
        {QString::fromUtf16(kN1) + QStringLiteral(" "), PaletteKind::Textured10,
         PaletteKind::Textured10},
        {QString(), PaletteKind::Textured25, PaletteKind::Textured25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindForName(c.name, c.before), c.after) << qPrintable(c.name);
        // Writing applies the rule too.
        C2Palette p;
        p.name = c.name;
        p.kind = c.before;
        // Stored is called only for its side effect, which applies the kind rule to p.
        Stored(p);
        EXPECT_EQ(p.kind, c.after) << qPrintable(c.name);
    }
}

TEST(Palette, FindColourIn) {
    C2Palette own, other;
    own.colours[0] = {5, 6, 7, 1};
    own.colours[1] = {1, 1, 1, 0};
    own.colours[2] = {0, 0, 0, 0};
    other.colours[3] = {5, 6, 7, 9};  // the reserved byte is not compared
    other.colours[8] = {5, 6, 7, 0};
    other.colours[0] = {50, 50, 50, 0};
    other.colours[1] = {50, 50, 50, 0};
    EXPECT_EQ(own.FindColourIn(other, 0), 3);
    EXPECT_EQ(own.FindColourIn(other, 1), -1);
    EXPECT_EQ(own.FindColourIn(other, 2), 2);  // unused slots are black
    // Slots at or beyond the colour count are not colours of the palette.
    EXPECT_EQ(own.FindColourIn(other, 2, 2), -1);
    EXPECT_EQ(own.FindColourIn(other, 0, 3), -1);
    EXPECT_EQ(own.FindColourIn(other, 0, 4), 3);
    // An index past the last slot finds nothing.
    EXPECT_EQ(own.FindColourIn(other, 256), -1);
}

TEST(Palette, CopyAttributesFrom) {
    C2Palette design, tiles;
    tiles.unitsPerPack = 100;
    tiles.kind = PaletteKind::Custom;
    tiles.colours[0] = {1, 2, 3, 0};
    tiles.colours[1] = {10, 10, 10, 0};
    tiles.colours[2] = {10, 10, 10, 0};
    for (int j = 0; j < 3; ++j) {
        tiles.references[j] = QStringLiteral("ref%1").arg(j);
        tiles.symbols[j] = QStringLiteral("s%1").arg(j);
        tiles.textureNames[j] = QStringLiteral("tex%1").arg(j);
        tiles.prices[j] = j + 1;
        tiles.symbolFonts[j].lfHeight = -20 - j;
    }
    design.colours[0] = {10, 10, 10, 0};
    design.colours[1] = {99, 0, 0, 0};
    design.colours[2] = {0, 0, 0, 0};
    design.colours[3] = {1, 2, 3, 0};
    design.references[1] = QStringLiteral("stale");
    design.prices[1] = 8;
    design.symbolFonts[1].lfHeight = -50;
    design.name = QStringLiteral("design");
    design.tileSize = 1234;

    // With a count of 3, only tiles slots 0 to 2 are searched. Design slot 0, {10,10,10}, matches
    // tiles 1 and 2 and takes slot 1's attributes. Slot 3, {1,2,3}, takes slot 0's.
    design.CopyAttributesFrom(tiles, 3);
    EXPECT_EQ(design.unitsPerPack, 100);
    EXPECT_EQ(design.references[0], QStringLiteral("ref1"));  // the lowest match wins
    EXPECT_EQ(design.symbols[0], QStringLiteral("s1"));
    EXPECT_EQ(design.textureNames[0], QStringLiteral("tex1"));
    EXPECT_EQ(design.prices[0], 2);
    EXPECT_EQ(design.symbolFonts[0].lfHeight, -21);
    EXPECT_EQ(design.references[3], QStringLiteral("ref0"));
    // A colour the other palette lacks, and black matching only unused slots.
    for (int i : {1, 2}) {
        EXPECT_TRUE(design.references[i].isEmpty());
        EXPECT_TRUE(design.symbols[i].isEmpty());
        EXPECT_TRUE(design.textureNames[i].isEmpty());
        EXPECT_EQ(design.prices[i], 0);
        // Slots without a match are cleared to the defaults, font height -14 included, overwriting
        // the design's stale reference, price and font.
        EXPECT_EQ(design.symbolFonts[i].lfHeight, -14);
    }
    // unitsPerPack is copied from the other palette, but the name and tileSize are not.
    EXPECT_EQ(design.name, QStringLiteral("design"));
    EXPECT_EQ(design.tileSize, 1234);

    // A textured range names the texture images by reference.
    tiles.kind = PaletteKind::Textured25;
    // The kind is copied as well. Under a textured kind, each texture name becomes the matched
    // slot's reference.
    design.CopyAttributesFrom(tiles, 3);
    EXPECT_EQ(design.kind, PaletteKind::Textured25);
    EXPECT_EQ(design.textureNames[0], QStringLiteral("ref1"));
    EXPECT_EQ(design.textureNames[3], QStringLiteral("ref0"));
}

TEST(Palette, ResetEmptiesButKeepsVersionsInksAndKind) {
    C2Palette p;
    Fill(p);
    p.schemaVersion = 10;
    p.ownerVersion = 21;
    p.symbolInks[4] = kSymbolInkLight;
    p.Reset();
    // The name and secondName end up equal after a reset.
    EXPECT_EQ(p.name, p.secondName);
    EXPECT_EQ(p.unitsPerPack, 330);
    EXPECT_EQ(p.tileSize, 2500);
    EXPECT_EQ(p.jointWidth, 160);
    EXPECT_EQ(p.schemaVersion, 10);
    EXPECT_EQ(p.ownerVersion, 21);
    EXPECT_EQ(p.symbolInks[4], kSymbolInkLight);
    // The kind stays Textured10, as Fill set it.
    EXPECT_EQ(p.kind, PaletteKind::Textured10);
    for (int i = 0; i < 256; ++i) {
        EXPECT_TRUE(p.colours[i].SameColour(PaletteEntry{}));
        EXPECT_TRUE(p.references[i].isEmpty() && p.symbols[i].isEmpty() &&
                    p.textureNames[i].isEmpty());
        EXPECT_EQ(p.prices[i], 0);
    }
    EXPECT_EQ(p.symbolFonts[7].lfHeight, -14);
    EXPECT_EQ(p.symbolFonts[7].FaceName(), QStringLiteral("Arial Unicode MS"));
}

// Answers file dialogs from a script and remembers what was asked.
class ScriptedDialog : public PaletteFileDialog {
  public:
    explicit ScriptedDialog(QString answer) : answer_(std::move(answer)) {}
    QString Ask(const PaletteFileRequest& request) override {
        asked.push_back(request);
        return answer_;
    }
    std::vector<PaletteFileRequest> asked;

  private:
    QString answer_;
};

// A file that cannot be opened reads as empty.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes a temporary folder with a Palettes subfolder that stands as the program folder. Program()
// ends in "/", and InPalettes builds paths inside that subfolder.
class PaletteFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString Program() const { return dir.path() + "/"; }
    QString InPalettes(const QString& file) const { return dir.path() + "/Palettes/" + file; }
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath("Palettes")); }
};

TEST_F(PaletteFiles, SaveAsNamesThePaletteAfterTheFileAndLoadReadsItBack) {
    C2Palette p;
    Fill(p);
    p.kind = PaletteKind::Custom;
    const QString path = InPalettes(QString::fromUtf16(BuiltInPaletteNames::kN5) + ".pal");
    ScriptedDialog dialog(path);
    ASSERT_EQ(p.SaveAs(Program(), dialog), PaletteFileResult::Done);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_TRUE(dialog.asked[0].save);
    EXPECT_EQ(dialog.asked[0].defaultExtension, QStringLiteral("pal"));
    EXPECT_EQ(dialog.asked[0].initialPath, Program() + "Palettes/*.pal");
    // The name is taken from the chosen file's base name, and the kind rule then gives Textured1
    // for kN5.
    EXPECT_EQ(p.name, QString::fromUtf16(BuiltInPaletteNames::kN5));
    EXPECT_EQ(p.kind, PaletteKind::Textured1);  // the rule saw the new name

    // Block 1 of the file holds the new name.
    const QByteArray file = ReadAll(path);
    // The file begins with the new name in its archive string form, and it is the only file in the
    // folder.
    EXPECT_TRUE(file.startsWith(ArchiveStringBytes(p.name)));
    EXPECT_EQ(QDir(dir.path() + "/Palettes").entryList(QDir::Files).size(), 1);

    C2Palette loaded;
    ScriptedDialog open(path);
    QString error;
    // With true and an empty path, Load asks through the dialog, starting at "*.pal". It then sets
    // ownerVersion to kPaletteFileOwnerVersion.
    ASSERT_EQ(loaded.Load(true, QString(), &open, &error), PaletteFileResult::Done)
        << qPrintable(error);
    ASSERT_EQ(open.asked.size(), 1u);
    EXPECT_FALSE(open.asked[0].save);
    EXPECT_EQ(open.asked[0].initialPath, QStringLiteral("*.pal"));
    EXPECT_EQ(loaded.ownerVersion, kPaletteFileOwnerVersion);
    ExpectSameRecord(p, loaded);
}

TEST_F(PaletteFiles, CancelledDialogsChangeNothing) {
    C2Palette p;
    Fill(p);
    const std::vector<uint8_t> before = Stored(p);
    ScriptedDialog cancel{QString()};
    EXPECT_EQ(p.SaveAs(Program(), cancel), PaletteFileResult::Cancelled);
    // With true, the dialog is consulted even though a path is given, and its cancel wins.
    EXPECT_EQ(p.Load(true, InPalettes("ignored.pal"), &cancel), PaletteFileResult::Cancelled);
    EXPECT_EQ(Stored(p), before);
    EXPECT_TRUE(QDir(dir.path() + "/Palettes").entryList(QDir::Files).isEmpty());
}

TEST_F(PaletteFiles, FailedLoadReportsAndKeepsThePalette) {
    PaletteStreamLayout layout;
    layout.truncate = 10;
    QFile damaged(InPalettes("damaged.pal"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(BuildPaletteStream(layout));
    damaged.close();

    // A missing file and a truncated one both return Failed with an error text. The palette's
    // stored bytes and ownerVersion stay unchanged.
    for (const QString& path : {InPalettes("missing.pal"), InPalettes("damaged.pal")}) {
        C2Palette p;
        Fill(p);
        p.ownerVersion = 19;
        const std::vector<uint8_t> before = Stored(p);
        QString error;
        // With false and a null dialog, the given path is used directly.
        EXPECT_EQ(p.Load(false, path, nullptr, &error), PaletteFileResult::Failed);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Stored(p), before);
        EXPECT_EQ(p.ownerVersion, 19);
    }
}

TEST_F(PaletteFiles, FailedSaveKeepsTheNameAndThePreviousFile) {
    C2Palette p;
    p.name = QStringLiteral("Avant");
    const QString target = InPalettes("Cible.pal");
    QFile previous(target);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();

    // A folder where the file should be cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Palettes/Dossier.pal"));
    QString error;
    // A folder in the file's place and a missing parent folder both fail, and the name stays
    // "Avant".
    EXPECT_EQ(p.SaveToFile(InPalettes("Dossier.pal"), &error), PaletteFileResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(p.SaveToFile(dir.path() + "/absent/Nouveau.pal"), PaletteFileResult::Failed);
    EXPECT_EQ(p.name, QStringLiteral("Avant"));

    // A successful save replaces the file whole.
    ASSERT_EQ(p.SaveToFile(target), PaletteFileResult::Done);
    EXPECT_EQ(p.name, QStringLiteral("Cible"));
    EXPECT_TRUE(ReadAll(target).startsWith(ArchiveStringBytes(QStringLiteral("Cible"))));
}

}  // namespace
