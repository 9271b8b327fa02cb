/*
 * Writes a design's order file as XML beside its path, with ".xml" added, and checks the result
 * from several sides. It must match a golden file byte for byte, pass xmllint, come out identical
 * when written again, and give back every value to a standard XML reader. The fixture fills the
 * document with names and details full of characters that XML must escape or cannot hold. It also
 * runs inside a temporary current folder, so the relative design name is written there. Further
 * cases cover a pending resize, empty details, a carriage return in the address, and writes that
 * must fail without leaving a file.
 */
#include "order_test_support.h"
#include "support/test_folders.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <utility>

namespace {

// The design's own name: quotes stay, "&", "<", ">" become entities.
const QString kPath = QStringLiteral("o'k & <b> \"q\".pv2");

// Every element's text by its path ("PAVELOR/INFORMATIONS_CLIENT/NOM"), as an XML reader
// gives it; "!" holds the reader's error.
std::map<QString, QString> ReadBack(const QByteArray& bytes) {
    // Each element path maps to the concatenation of all text read under that exact path.
    std::map<QString, QString> values;
    QXmlStreamReader reader(bytes);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            // Indexing the map creates an entry on each start tag, so an empty element still reads
            // back as "".
            values[path.join('/')];
        } else if (reader.isEndElement()) {
            // Closing an element drops its name so later siblings get the right path.
            path.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            values[path.join('/')] += reader.text().toString();
        }
    }
    // A parse error is stored under a path no element can have, so the tests can tell a malformed
    // file from a missing value.
    if (reader.hasError()) values[QStringLiteral("!")] = reader.errorString();
    return values;
}

class OrderFileTest : public OrderTest {
  protected:
    void SetUp() override {
        OrderTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousFolder = QDir::currentPath();
        // kPath is relative, so the order file lands in the temporary folder; TearDown restores
        // the previous folder.
        QDir::setCurrent(dir.path());
        MakeDocument(2, 1);
        doc->path = kPath;
        // Cell bytes 100, 105, ... 255: most above 127.
        for (int i = 0; i < 32; ++i) doc->undoRaster.data[i] = uint8_t(100 + 5 * i);
        doc->designRaster.Create(0, 8, 4);
        // Both rasters hold the same bytes, so the written cells are the same whichever raster the
        // writer reads.
        std::copy(doc->undoRaster.data, doc->undoRaster.data + 32, doc->designRaster.data);
        doc->settings.unites = 1;
        doc->settings.money = QStringLiteral("Dollars & <cents>");
        doc->settings.palettefile = QStringLiteral("Céramique.pal");
        doc->settings.decalage = 1;
        CustomerInfo& c = doc->customer;
        c.name = QStringLiteral("A & B <C> \"D\" 'E'");
        // The text contains "]]>", the sequence that ends a CDATA section.
        c.firstName = QStringLiteral("]]> é");
        c.address = QStringLiteral("12 rue d'ici\tbis");
        c.postCode.clear();
        // U+000B is not allowed in XML 1.0 and is expected to read back as "?".
        c.city = QStringLiteral("x") + QChar(0x0B) + QStringLiteral("y");
        // A valid surrogate pair followed by a lone high surrogate: the pair must survive and the
        // lone half becomes "?".
        c.country = QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xD800) + QStringLiteral("z");
        c.telephone = QStringLiteral("+33 (0)1 23");
        c.email = QStringLiteral("a@b.c");
    }
    void TearDown() override {
        QDir::setCurrent(previousFolder);
        OrderTest::TearDown();
    }
    QString OrderFile() const { return dir.filePath(kPath + QStringLiteral(".xml")); }

    QTemporaryDir dir;
    QString previousFolder;
};

TEST_F(OrderFileTest, WritesTheDesignAsTheGoldenFileHolds) {
    ASSERT_TRUE(doc->WriteOrderFile());
    const QByteArray actual = ReadAll(OrderFile());
    const QByteArray expected = ReadAll(TestSuiteFolder() + "/golden/order_2x1.xml");
    // What was written goes beside the pictures of the tests, out of the program's folder.
    const QString written = QDir::cleanPath(TestBinFolder() + "/../order_2x1.actual.xml");
    // The actual bytes are saved only on a mismatch, so they can be compared with the golden file.
    if (actual != expected) {
        QFile out(written);
        if (out.open(QIODevice::WriteOnly)) out.write(actual);
    }
    EXPECT_EQ(actual, expected) << "actual written to " << qPrintable(written);

    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), OrderFile()});
    // xmllint must be on the PATH; the test waits at most 30 seconds for it and expects exit code
    // 0.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    // Written again, the file is the same to the byte.
    ASSERT_TRUE(doc->WriteOrderFile());
    // A second write must give identical bytes, so the output depends on nothing that changes
    // between calls.
    EXPECT_EQ(ReadAll(OrderFile()), actual);
}

TEST_F(OrderFileTest, AReaderGetsBackEveryValue) {
    ASSERT_TRUE(doc->WriteOrderFile());
    std::map<QString, QString> values = ReadBack(ReadAll(OrderFile()));
    QString cells;
    for (int i = 0; i < 32; ++i) cells += QString::number(100 + 5 * i) + ',';
    const QString client = QStringLiteral("PAVELOR/INFORMATIONS_CLIENT/");
    const QString data = QStringLiteral("PAVELOR/DONNEES/");
    const std::pair<QString, QString> expected[] = {
        {"PAVELOR/VERSION", "23"},
        {"PAVELOR/NOM", kPath},
        {"PAVELOR/LARGEUR", "2"},
        {"PAVELOR/HAUTEUR", "1"},
        {"PAVELOR/UNITES_DE_MESURE", "1"},
        {"PAVELOR/UNITES_MONETAIRE", "Dollars & <cents>"},
        {"PAVELOR/PALETTE", QStringLiteral("Céramique.pal")},
        {"PAVELOR/DECALAGE", "1"},
        {client + "NOM", doc->customer.name},
        {client + "PRENOM", doc->customer.firstName},
        {client + "ADRESSE", doc->customer.address},
        {client + "CODE_POSTAL", ""},
        // What XML cannot hold became "?"; the characters beside it are kept.
        {client + "VILLE", "x?y"},
        {client + "PAYS", QString::fromUtf8("\xF0\x9F\x98\x80") + "?z"},
        {client + "TELEPHONE", doc->customer.telephone},
        {client + "EMAIL", doc->customer.email},
        {data + "TYPE", "0"},
        {data + "DIM_HORIZ", "8"},
        {data + "DIM_VERT", "4"},
        {data + "NB_CARREAUX", "32"},
        {data + "LISTE_CARREAUX", ""},
        {data + "LISTE_CARREAUX/CARREAUX", cells},
    };
    // Each expected path is erased once it is checked, so whatever is left afterwards was not
    // expected.
    for (const auto& [path, value] : expected) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(values.count(path), 1u);
        EXPECT_EQ(values[path], value);
        values.erase(path);
    }
    // Container elements hold only whitespace between their children, so they read back empty and
    // are dropped here.
    values.erase(QStringLiteral("PAVELOR"));
    values.erase(QStringLiteral("PAVELOR/INFORMATIONS_CLIENT"));
    values.erase(QStringLiteral("PAVELOR/DONNEES"));
    for (const auto& [path, value] : values) ADD_FAILURE() << "unexpected " << path.toStdString();
}

// A CR typed into the details (a pasted address from another system) reads back as the CR it
// was, alone or before an LF: a reader takes a CR written as it is for a line end.
TEST_F(OrderFileTest, ACarriageReturnOfTheDetailsReadsBackAsACarriageReturn) {
    doc->customer.address = QStringLiteral("12 rue d'ici\r\nBat. B\rfond\nporte 3");
    ASSERT_TRUE(doc->WriteOrderFile());
    const QByteArray bytes = ReadAll(OrderFile());
    // A literal CR would be normalised to LF by the reader, so each CR is written as &#13; while
    // each LF stays raw.
    EXPECT_TRUE(bytes.contains("<ADRESSE>12 rue d'ici&#13;\nBat. B&#13;fond\nporte 3</ADRESSE>"))
        << bytes.left(600).toStdString();
    std::map<QString, QString> values = ReadBack(bytes);
    EXPECT_EQ(values.count(QStringLiteral("!")), 0u) << values[QStringLiteral("!")].toStdString();
    EXPECT_EQ(values[QStringLiteral("PAVELOR/INFORMATIONS_CLIENT/ADRESSE")], doc->customer.address);
}

TEST_F(OrderFileTest, WritesTheCommittedDesignAtItsNewSize) {
    // A pending change: a resize to 3 x 2 tiles not yet committed.
    doc->columns = 3;
    doc->rows = 2;
    doc->designRaster = DesignFromPicture({"123", "456"});
    doc->undo.sizeChanged = 1;
    doc->undo.imageChanged = 1;
    ASSERT_TRUE(doc->WriteOrderFile());
    std::map<QString, QString> values = ReadBack(ReadAll(OrderFile()));
    EXPECT_EQ(values[QStringLiteral("PAVELOR/LARGEUR")], "3");
    EXPECT_EQ(values[QStringLiteral("PAVELOR/HAUTEUR")], "2");
    // Each tile is 4 x 4 cells, as in the 2 x 1 design's 8 x 4: 3 x 2 tiles give 12 x 8 = 96
    // cells.
    EXPECT_EQ(values[QStringLiteral("PAVELOR/DONNEES/DIM_HORIZ")], "12");
    EXPECT_EQ(values[QStringLiteral("PAVELOR/DONNEES/DIM_VERT")], "8");
    EXPECT_EQ(values[QStringLiteral("PAVELOR/DONNEES/NB_CARREAUX")], "96");
    const QStringList cells =
        values[QStringLiteral("PAVELOR/DONNEES/LISTE_CARREAUX/CARREAUX")].split(',');
    // The writer puts a comma after every number, so splitting 96 values gives 97 parts, the last
    // one empty.
    ASSERT_EQ(cells.size(), 97);  // a "," after the last number too
    EXPECT_EQ(cells.last(), "");
    // The committed design is written: the first cell is the first tile's.
    EXPECT_EQ(cells[0].toInt(), int(doc->undoRaster.data[0]));
    EXPECT_EQ(cells[0].toInt(), int(DesignFromPicture({"123", "456"}).data[0]));
}

TEST_F(OrderFileTest, EmptyDetailsGiveEmptyElements) {
    doc->customer = CustomerInfo();
    ASSERT_TRUE(doc->WriteOrderFile());
    const QByteArray bytes = ReadAll(OrderFile());
    // Empty details are written as self-closing tags, with CRLF line ends between elements.
    EXPECT_TRUE(bytes.contains("<INFORMATIONS_CLIENT>\r\n<NOM/>\r\n<PRENOM/>\r\n"))
        << bytes.left(600).toStdString();
    EXPECT_EQ(ReadBack(bytes).count(QStringLiteral("!")), 0u);
}

TEST_F(OrderFileTest, ADocumentWithoutAPathWritesNothing) {
    doc->path.clear();
    // Without a path there is no file name to write to: the call fails and the folder stays empty,
    // hidden files included.
    EXPECT_FALSE(doc->WriteOrderFile());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(OrderFileTest, AFolderThatCannotBeWrittenLeavesNoFile) {
    // The folder "missing" does not exist, so opening the file fails and no partial order file may
    // be left behind.
    doc->path = dir.filePath(QStringLiteral("missing/design.pv2"));
    EXPECT_FALSE(doc->WriteOrderFile());
    EXPECT_FALSE(QFile::exists(doc->path + QStringLiteral(".xml")));
}

}  // namespace
