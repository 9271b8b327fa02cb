/*
 * Tests how CXmlDocument::SaveToFile writes its text. The checks cover the file's exact bytes, the
 * one-line summary or system error that Result() reports, and whether xmllint and QXmlStreamReader
 * accept the output. Each test builds a document with AddElement or SetDocumentText, saves it into
 * its own QTemporaryDir, and reads the file back with ReadAll.
 */
#include "order/xml/xml_document.h"
#include "xml_checks.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace XmlAddFlags;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // An unopenable file yields a marker instead of empty bytes, so a file that was never written
    // cannot pass the empty-file check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(XmlSave, WritesUtf8WithoutMarkOrDeclaration) {
    QTemporaryDir dir;
    const QString path = dir.filePath("order.xml");
    CXmlDocument doc;
    doc.AddElement("R", "", 0);
    doc.AddElement("V", QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), AsChild);
    ASSERT_TRUE(doc.SaveToFile(path));
    // The output has CRLF after each tag line, with no byte-order mark and no XML declaration.
    const QByteArray expected = "<R>\r\n<V>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</V>\r\n</R>\r\n";
    EXPECT_EQ(ReadAll(path), expected);
    // Result counts UTF-16 units of Text() against UTF-8 bytes written.
    EXPECT_EQ(doc.Result(), QString("%1 wide chars to %2 bytes").arg(doc.Text().size()).arg(expected.size()));
    EXPECT_EQ(XmllintErrors(path), "");
}

TEST(XmlSave, SurrogatesOutOfTheirPairBecomeQuestionMarks) {
    // A parsed text may hold them; values never do.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.xml");
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    CXmlDocument doc;
    // There are 13 units: the leading low is lone, the first high is followed by another high, the
    // second high pairs with the low, and the final high ends the text. That gives three question
    // marks, one four-byte sequence and 15 bytes.
    doc.SetDocumentText(QString("<a>") + low + "x" + high + high + low + "</a>" + high);
    ASSERT_TRUE(doc.SaveToFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("<a>?x?\xF0\x9F\x98\x80</a>?"));
    EXPECT_EQ(doc.Result(), "13 wide chars to 15 bytes");
}

TEST(XmlSave, LongTextsKeepPairsWhereverTheyFall) {
    // Long texts are converted a piece at a time; pairs and lone units around the pieces'
    // ends must come out as in a short text.
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xml");
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    // Each offset moves the pair and the lone units to a different position within the text. For
    // example, 32766 gives 65537 units and 32766*2+4+3 = 65539 bytes.
    for (int at : {32766, 32767, 32768, 65535}) {
        SCOPED_TRACE(at);
        QString text = QString(at, u'a') + high + low + QString(at, u'b') + high + "c" + low;
        QByteArray expected = QByteArray(at, 'a') + "\xF0\x9F\x98\x80" + QByteArray(at, 'b') + "?c?";
        CXmlDocument doc;
        doc.SetDocumentText(text);
        ASSERT_TRUE(doc.SaveToFile(path));
        EXPECT_EQ(ReadAll(path), expected);
        EXPECT_EQ(doc.Result(), QString("%1 wide chars to %2 bytes").arg(text.size()).arg(expected.size()));
    }
}

TEST(XmlSave, EmptyTextGivesAnEmptyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.xml");
    CXmlDocument doc;
    ASSERT_TRUE(doc.SaveToFile(path));
    // Even an empty document creates the file.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ReadAll(path), QByteArray());
    EXPECT_EQ(doc.Result(), "0 wide chars to 0 bytes");
}

TEST(XmlSave, MissingFolderFailsWithTheSystemsMessage) {
    QTemporaryDir dir;
    CXmlDocument doc;
    doc.AddElement("R", "", 0);
    EXPECT_FALSE(doc.SaveToFile(dir.filePath("missing/order.xml")));
    EXPECT_EQ(doc.Result(), "No such file or directory");
    EXPECT_FALSE(doc.SaveToFile(dir.path()));
    // Saving to a directory must fail, and its message must stay on a single line.
    EXPECT_FALSE(doc.Result().contains('\n'));
}

TEST(XmlSave, FailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("order.xml");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    CXmlDocument doc;
    doc.AddElement("R", QString(100000, u'x'), 0);
    // Files of this process may not grow past 4 KB for a moment: the write fails midway.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, the over-limit write returns an error ("File too large") instead of
    // the process being killed.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = doc.SaveToFile(path);
    // The limit and the handler are restored before any check, so a failed expectation cannot
    // leave them lowered for the second save or later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(doc.Result(), "File too large");
    EXPECT_EQ(ReadAll(path), QByteArray("previous"));
    // Only order.xml may remain, so no partly written file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"order.xml"}) << "no leftovers";

    ASSERT_TRUE(doc.SaveToFile(path));
    // The 9 extra bytes are "<R>", "</R>" and one CRLF.
    EXPECT_EQ(ReadAll(path).size(), 100000 + 9);
}

TEST(XmlSave, HostileValuesStayWellFormedAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.xml");
    const QStringList values = {
        "<&>\"'", "]]>", QString("a") + QChar(0xD800) + "b", QString("\x0B\x01") + QChar(0),
        QString("\xF0\x9F\x98\x80"), "&amp;", "</R>"};
    CXmlDocument doc;
    doc.AddElement("R", "", 0);
    for (const QString& v : values) {
        doc.AddElement("V", v, AsChild);
        doc.AddElement("C", v, AsChild | Cdata);
    }
    ASSERT_TRUE(doc.SaveToFile(path));
    EXPECT_EQ(XmllintErrors(path), "");

    QXmlStreamReader reader(QString::fromUtf8(ReadAll(path)));
    QStringList read;
    while (!reader.atEnd()) {
        // Skipping R means the list holds only the V and C texts, in pairs.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() != u"R")
            read << reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Lone surrogates, control characters and NUL each read back as a question mark. The CDATA
    // copy of "]]>" still reads back intact.
    const QStringList expected = {"<&>\"'", "<&>\"'", "]]>", "]]>", "a?b", "a?b", "???", "???",
                                  "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "&amp;", "&amp;",
                                  "</R>", "</R>"};
    EXPECT_EQ(read, expected);
}

}  // namespace
