// Files written whole or not at all, under a real file-size limit at every cut, through each
// way the program writes: whole byte blocks, an archive over the file's device, and the two
// picture writers.
#include "platform/atomic_file.h"
#include "platform/archive.h"
#include "platform/imaging/picture_writer.h"
#include "platform/imaging_test_support.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An unreadable file yields a marker, so a comparison against expected content fails visibly
// instead of matching empty bytes.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes that differ at every position from a shifted copy of themselves.
QByteArray Pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    // The seed separates the earlier content from what the writers produce.
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 31 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

// name labels the trace, file is the name inside the temporary folder, and write reports whether
// the whole file was written.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const QString& path)> write;
};

class AtomicFileCuts : public ::testing::Test {
  protected:
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList Files() const {
        // Hidden and system entries are listed too, so any temporary file left beside the target
        // shows up.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The writer at every cut of the file it makes: it fails, and the earlier file is as it was
    // with nothing beside it; given room for the whole file, it succeeds.
    void ExpectEveryCutKeepsTheEarlierFile(const Writer& writer) {
        SCOPED_TRACE(writer.name);
        const QString target = File(writer.file);
        // A first unlimited run learns the whole file, whose size sets the cuts and the final
        // limit.
        ASSERT_TRUE(writer.write(target));
        const QByteArray whole = ReadAll(target);
        const QByteArray earlier = Pattern(300, 5);
        for (uint64_t cut : CutPoints(uint64_t(whole.size()))) {
            SCOPED_TRACE(cut);
            Put(target, earlier);
            const LimitedWrite run =
                RunUnderFileSizeLimit(cut, [&](bool&) { return writer.write(target); });
            EXPECT_TRUE(run.ended);
            EXPECT_FALSE(run.succeeded);
            const QByteArray kept = ReadAll(target);
            EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes";
            // Only the target's own name may remain: no partial or temporary file beside it.
            EXPECT_EQ(Files(), QStringList{QString::fromUtf8(writer.file)});
        }
        Put(target, earlier);
        const LimitedWrite room = RunUnderFileSizeLimit(
            uint64_t(whole.size()), [&](bool&) { return writer.write(target); });
        EXPECT_TRUE(room.succeeded);
        EXPECT_TRUE(ReadAll(target) == whole);
        // Removing the file keeps the next writer's folder check limited to its own file.
        QFile::remove(target);
    }
    QTemporaryDir dir;
};

TEST_F(AtomicFileCuts, EveryWayOfWritingFailsWholeAtEveryCut) {
    const QByteArray block = Pattern(70000, 1);
    const RgbImage picture = imaging_test::Scrambled(90, 70);
    const Writer writers[] = {
        {"one block", "block.bin",
         [&](const QString& path) { return WriteFileAtomically(path, block); }},
        {"many small writes", "small.bin",
         [&](const QString& path) {
             AtomicFile file(path);
             if (!file.Open()) return false;
             // 70000 bytes in 100-byte pieces is 700 writes, with the last piece min-capped in
             // case the size is not a multiple.
             for (int at = 0; at < block.size(); at += 100)
                 if (!file.Write(block.constData() + at, std::min<qint64>(100, block.size() - at)))
                     return false;
             return file.Commit();
         }},
        {"an archive over the device", "archive.bin",
         [&](const QString& path) {
             AtomicFile file(path);
             if (!file.Open()) return false;
             try {
                 DeviceSink sink(file.Device());
                 CArchive archive(sink);
                 for (int i = 0; i < 20000; ++i) archive.WriteInt32(i * 3);
                 // The integers give 80000 bytes, and the non-ASCII string adds UTF-16 units past
                 // them.
                 archive.WriteString(QString(3000, u'\u00e9'));
                 archive.Flush();
             } catch (const ArchiveError&) {
                 // A sink error ends the write before Commit, so the AtomicFile is destroyed
                 // uncommitted.
                 return false;
             }
             return file.Commit();
         }},
        {"a BMP picture", "picture.bmp",
         [&](const QString& path) { return WriteBmp24File(path, picture.View()); }},
        {"a JPEG picture", "picture.jpg",
         [&](const QString& path) { return WriteJpegFile(path, picture.View(), 95); }},
    };
    for (const Writer& writer : writers) ExpectEveryCutKeepsTheEarlierFile(writer);
}

TEST_F(AtomicFileCuts, AFailureTheWriterFoundKeepsTheEarlierFileAndSaysWhy) {
    const QString target = File("kept.bin");
    Put(target, "earlier");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(Pattern(5000, 2)));
        // After Fail, further writes and the commit are refused, and the given reason becomes the
        // error string.
        file.Fail(QStringLiteral("the content could not be made"));
        EXPECT_FALSE(file.Write("more", 4));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.ErrorString(), "the content could not be made");
    }
    {
        // Abandoned without a commit: as if it never was.
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(Pattern(5000, 3)));
    }
    EXPECT_EQ(ReadAll(target), "earlier");
    EXPECT_EQ(Files(), QStringList{"kept.bin"});

    QString error;
    // A folder that does not exist must fail with a non-empty reason.
    EXPECT_FALSE(WriteFileAtomically(File("no/such/folder.bin"), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    // Under a limit the system's own reason comes back.
    const LimitedWrite cut = RunUnderFileSizeLimit(100, [&](bool& told) {
        QString why;
        const bool written = WriteFileAtomically(target, Pattern(1000, 4), &why);
        // told becomes the run's toldUser, set only when the reason is exactly the system's text.
        told = why == QLatin1String("File too large");
        return written;
    });
    EXPECT_FALSE(cut.succeeded);
    EXPECT_TRUE(cut.toldUser) << "the reason is the system's text for EFBIG";
}

TEST(WouldReplace, SameNamesAndLinksThatLeadToTheFile) {
    QTemporaryDir dir;
    const QString design = dir.filePath("design.pv2");
    const QString other = dir.filePath("other.pv2");
    for (const QString& file : {design, other}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(design, dir.filePath("report_T.txt")));
    ASSERT_TRUE(QFile::link(dir.filePath("report_T.txt"), dir.filePath("chain.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/up")));
    struct Case {
        QString a, b;
        bool same;
    };
    // Links, chained links, a link to the folder and ".." all resolve to design; two names that do
    // not exist yet compare by path alone; the empty name never matches.
    const Case cases[] = {
        {design, design, true},
        {dir.filePath("report_T.txt"), design, true},
        {dir.filePath("chain.txt"), design, true},
        {dir.filePath("sub/up/design.pv2"), design, true},
        {dir.filePath("sub/../design.pv2"), design, true},
        {other, design, false},
        {dir.filePath("DESIGN.pv2"), design, true},
        {dir.filePath("missing.txt"), design, false},
        {dir.filePath("new.pv2"), dir.filePath("./new.pv2"), true},  // neither exists yet
        {QString(), design, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WouldReplace(c.a, c.b), c.same) << qPrintable(c.a);
}

}  // namespace
