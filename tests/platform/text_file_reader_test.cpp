/*
 * Tests a line reader made from bytes or from a file path. FromBytes reads the bytes as UTF-16
 * when they open with FF FE, and as Windows-1252 otherwise, even when they open with FE FF.
 * ReadString then hands out one line at a time, without its line end, until it returns false.
 * ReadAll drains a reader into a list so that each case compares every line at once. The file test
 * writes a real UTF-16 file and checks that a missing path and a folder both throw FileError.
 */
#include "platform/text_file_reader.h"
#include "support/fixture_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList ReadAll(TextFileReader reader) {
    QStringList lines;
    QString line;
    while (reader.ReadString(line)) lines.append(line);
    return lines;
}

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    bool utf16;
    QStringList lines;
};

}  // namespace

// Only CR LF and LF end a line: a lone CR stays in the text, a final line end adds no empty line,
// an odd last byte of UTF-16 is dropped, and a file holding only the mark gives no lines.
TEST(TextFileReader, SplitsLinesOfBothEncodings) {
    const ReaderCase cases[] = {
        {"utf16 crlf and lf",
         Utf16WithMark(QStringLiteral("un\r\ndeux\n\ntrois")),
         true,
         {"un", "deux", "", "trois"}},
        {"utf16 final line end",
         Utf16WithMark(QStringLiteral("é;€\r\n")),
         true,
         {QStringLiteral("é;€")}},
        {"utf16 odd last byte",
         Utf16WithMark(QStringLiteral("ab")) + QByteArray("c", 1),
         true,
         {"ab"}},
        {"utf16 only the mark", QByteArray("\xFF\xFE", 2), true, {}},
        {"utf16 lone cr stays", Utf16WithMark(QStringLiteral("a\rb\r\r\n")), true, {"a\rb\r"}},
        {"ansi windows-1252",
         QByteArray("caf\xE9\r\n\x80 5\n"),
         false,
         {QStringLiteral("café"), QStringLiteral("€ 5")}},
        {"big-endian mark is ansi", QByteArray("\xFE\xFF"), false, {QStringLiteral("þÿ")}},
        {"empty file", QByteArray(), false, {}},
    };
    for (const ReaderCase& c : cases) {
        TextFileReader reader = TextFileReader::FromBytes(c.bytes);
        EXPECT_EQ(reader.IsUtf16(), c.utf16) << c.name;
        EXPECT_EQ(ReadAll(reader), c.lines) << c.name;
    }
}

TEST(TextFileReader, ReadsFilesAndReportsTheOnesItCannotOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    {
        // The inner scope closes the file, so its bytes are written before the reader opens the
        // same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Utf16WithMark(QStringLiteral("1;a\r\n2;b\r\n")));
    }
    EXPECT_EQ(ReadAll(TextFileReader(path)), QStringList({"1;a", "2;b"}));

    // Opening happens in the constructor, so a failure shows as a FileError thrown there, before
    // any line is read.
    try {
        TextFileReader missing(dir.filePath("missing.fil"));
        FAIL() << "a missing file was opened";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::Cause::FileNotFound);
        EXPECT_EQ(error.fileName(), dir.filePath("missing.fil"));
    }
    try {
        TextFileReader folder(dir.path());
        FAIL() << "a folder was read as a file";
    } catch (const FileError& error) {
        // A folder fails with some cause other than FileNotFound.
        EXPECT_NE(error.cause(), FileError::Cause::FileNotFound);
    }
}
