// Pages saved as a PDF file are written whole or not at all: a file cut by a real file-size
// limit at points through the whole PDF, its last bytes included, or refused by a read-only
// folder leaves the earlier PDF byte for byte as it was, alone, and the message names the
// system's reason; a name that is the design's own file, or a link onto it or onto the picture
// it was made from, is refused and that file kept. Without an earlier PDF the message speaks
// of none.
#include "print_frame_support.h"

#include "document/file_test_support.h"
#include "model/text/text_table.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

class PdfFileTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetLanguage(QStringLiteral("409"));
        ASSERT_TRUE(dir.isValid());
        // Enough pages that the PDF spans many buffers of the layers below.
        LoadDesign(40, 30);
        doc->settings.unites = 0;
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        AddPlate(0, 0, 40, 30);
        doc->gridPrint = 1;
        doc->path = dir.filePath(QStringLiteral("design.pv2"));
        doc->pathName = doc->path;
        doc->openedFile = dir.filePath(QStringLiteral("photo.png"));
        ASSERT_TRUE(PutFile(doc->path, "the design's own bytes"));
        ASSERT_TRUE(PutFile(doc->openedFile, "the picture's own bytes"));
    }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Prints the grid pages into `target` as the print commands do. The child shows no
    // progress: a window painted there would wait for the painting threads it has not got.
    PrintOutcome Print(const QString& target, PrintProgress* progress = nullptr) {
        window.messages.clear();
        const auto printer = PdfPrinter(target);
        // One date on every page, so that each print of the job makes the same bytes.
        PrintFrame frame(*doc, PrintJobKind::GridPages);
        frame.when = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
        return PrintFramePages(frame, *doc, *printer, PrintUse::Output, progress);
    }
    // The same in a child under the conditions: whether it printed, and what it told.
    LimitedWrite PrintInChild(const ChildConditions& conditions, const QString& target) {
        return RunWriterInChild(conditions, [&](std::string& told) {
            struct Unseen final : PrintProgress {
                bool Pages(int, int) override { return true; }
            } unseen;
            const PrintOutcome outcome = Print(target, &unseen);
            told = window.messages.join('\n').toStdString();
            return outcome == PrintOutcome::Printed;
        });
    }
    static void ExpectTheReason(const LimitedWrite& run, const QString& target, int error) {
        EXPECT_TRUE(run.toldUser);
        EXPECT_NE(run.told.find(LoadText(PrintTexts::kPdfNotWritten).arg(target).toStdString()),
                  std::string::npos)
            << run.told;
        EXPECT_NE(run.told.find(std::strerror(error)), std::string::npos) << run.told;
    }
    QTemporaryDir dir;
    const QByteArray earlier = QByteArray("%PDF-1.4 the earlier pages, which must survive\n");
};

TEST_F(PdfFileTest, EveryCutKeepsTheEarlierPdf) {
    const QString target = File("grids.pdf");
    // The whole PDF, here first (the fonts are found once) and then in a child.
    ASSERT_EQ(Print(target), PrintOutcome::Printed);
    ASSERT_TRUE(window.messages.isEmpty()) << window.messages.join('\n').toStdString();
    ASSERT_TRUE(PutFile(target, earlier));
    const LimitedWrite whole = PrintInChild({}, target);
    ASSERT_TRUE(whole.succeeded) << whole.told;
    const QByteArray full = ReadAll(target);
    ASSERT_TRUE(full.startsWith("%PDF-"));
    ASSERT_GT(full.size(), 70000) << "the PDF should span several buffers";
    EXPECT_TRUE(full.trimmed().endsWith("%%EOF"));

    for (const uint64_t cut : CutPoints(uint64_t(full.size()))) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(PutFile(target, earlier));
        ChildConditions limited;
        limited.fileSizeLimit = cut;
        const LimitedWrite run = PrintInChild(limited, target);
        EXPECT_TRUE(run.ended);
        EXPECT_FALSE(run.succeeded);
        ExpectTheReason(run, target, EFBIG);
        EXPECT_TRUE(ReadAll(target) == earlier);
        EXPECT_EQ(Files(), (QStringList{"design.pv2", "grids.pdf", "photo.png"}));
    }
    // Room for the whole PDF and not a byte more: the cuts were the only obstacle.
    ChildConditions room;
    room.fileSizeLimit = uint64_t(full.size());
    const LimitedWrite fits = PrintInChild(room, target);
    EXPECT_TRUE(fits.succeeded) << fits.told;
    EXPECT_EQ(ReadAll(target).size(), full.size());
}

TEST_F(PdfFileTest, AReadOnlyFolderKeepsTheEarlierPdfAndSaysWhy) {
    const QString target = File("grids.pdf");
    ASSERT_TRUE(PutFile(target, earlier));
    const QFileDevice::Permissions open = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ChildConditions conditions;
    conditions.asOrdinaryUser = true;
    const LimitedWrite run = PrintInChild(conditions, target);
    QFile::setPermissions(dir.path(), open);
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.succeeded);
    ExpectTheReason(run, target, EACCES);
    EXPECT_TRUE(ReadAll(target) == earlier);
    EXPECT_EQ(Files(), (QStringList{"design.pv2", "grids.pdf", "photo.png"}));
}

// A disk that fills before the first PDF of the name is whole: no file is left, and the
// message speaks of no earlier file.
TEST_F(PdfFileTest, AFailedFirstPdfSpeaksOfNoEarlierFile) {
    const QString target = File("grids.pdf");
    ChildConditions limited;
    limited.fileSizeLimit = 4096;
    const LimitedWrite run = PrintInChild(limited, target);
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.told, QStringLiteral("The pages could not be saved as %1.\n%2")
                            .arg(target, QString::fromUtf8(std::strerror(EFBIG)))
                            .toStdString());
    EXPECT_EQ(Files(), (QStringList{"design.pv2", "photo.png"}));
}

TEST_F(PdfFileTest, TheDesignsOwnFilesAreRefused) {
    struct Case {
        const char* what;
        QString target;
        QString linkTo;  // the target is made a symbolic link onto this file
    };
    const Case cases[] = {
        {"the design's name", doc->path, {}},
        {"the design's name in other letters", File("DESIGN.PV2"), {}},
        {"the picture's name", doc->openedFile, {}},
        {"a link onto the design", File("link to design.pdf"), doc->path},
        {"a link onto the picture", File("link to photo.pdf"), doc->openedFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.linkTo.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.linkTo, c.target));
        }
        EXPECT_EQ(Print(c.target), PrintOutcome::Refused);
        EXPECT_EQ(window.messages,
                  QStringList{LoadText(PrintTexts::kPdfIsOwnFile).arg(c.target)});
        EXPECT_EQ(ReadAll(doc->path), QByteArray("the design's own bytes"));
        EXPECT_EQ(ReadAll(doc->openedFile), QByteArray("the picture's own bytes"));
        if (!c.linkTo.isEmpty()) {
            EXPECT_EQ(QFileInfo(c.target).symLinkTarget(), c.linkTo);
            QFile::remove(c.target);
        }
    }
    EXPECT_EQ(Files(), (QStringList{"design.pv2", "photo.png"}));
}

}  // namespace
