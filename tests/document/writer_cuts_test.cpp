// Every file the document writes, cut short by a real file-size limit at points through the
// whole file, the last bytes included, and refused by a read-only folder: the write reports its
// failure with the system's reason (to the user, where the program tells the user) and the
// earlier file stays byte for byte as it was, alone.
#include "document/dialogs/dialog.h"
#include "document/report/text_report.h"
#include "file_test_support.h"
#include "model/text/text_table.h"
#include "report_support.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace {

struct ChosenPalette : PaletteFileDialog {
    QString path;
    QString Ask(const PaletteFileRequest&) override { return path; }
};

class WriterCuts : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        // Enough tiles and colours that each file spans several buffers of the layers below.
        std::vector<std::string> picture;
        for (int r = 0; r < 60; ++r) {
            std::string row;
            for (int c = 0; c < 80; ++c) row += char('0' + (r / 6 + c / 9) % 8);
            picture.push_back(row);
        }
        Load(picture, 8);
        doc->zoom = 6;
        doc->jointsShown = 0;
        doc->paletteFileDialog = &paletteDialog;
        doc->exportFileName = [this](const QString&) { return exportName; };
    }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    void Put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(PutFile(path, bytes)); }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // A writer, as the user starts it: whether it reported success, and (through told)
    // whether it showed the user a message.
    struct Writer {
        const char* name;
        const char* file;
        bool tellsUser;  // a failure is shown to the user
        std::function<bool()> write;
        // The part of the file that a later write gives again (the report's date may move).
        std::function<QByteArray(const QByteArray&)> stable = [](const QByteArray& b) { return b; };
        // What the message says besides the reason, when the user can do something about it.
        int adviceOnFullDisk = -1;
        int adviceInReadOnlyFolder = -1;
    };
    LimitedWrite Run(const ChildConditions& conditions, const Writer& writer) {
        return RunWriterInChild(conditions, [&](std::string& told) {
            window.messages.clear();
            const bool succeeded = writer.write();
            told = window.messages.join('\n').toStdString();
            return succeeded;
        });
    }
    LimitedWrite Run(uint64_t limit, const Writer& writer) {
        ChildConditions conditions;
        conditions.fileSizeLimit = limit;
        return Run(conditions, writer);
    }
    // A failed write: what the user was told names the system's reason (and what to do).
    static void ExpectTheReason(const LimitedWrite& run, const Writer& writer, int error,
                                int advice) {
        EXPECT_EQ(run.toldUser, writer.tellsUser) << run.told;
        if (!writer.tellsUser) return;
        EXPECT_NE(run.told.find(std::strerror(error)), std::string::npos) << run.told;
        if (advice >= 0) {
            EXPECT_NE(run.told.find(LoadText(advice).toStdString()), std::string::npos) << run.told;
        }
    }
    void ExpectEveryCutKeepsTheEarlierFile(const Writer& writer) {
        SCOPED_TRACE(writer.name);
        const QString target = File(writer.file);
        const QByteArray earlier = QByteArray("the earlier file, which must survive\n").repeated(9);
        Put(target, earlier);
        // The whole file, written in a child too, so that this document stays as it is.
        const LimitedWrite whole = Run(uint64_t(1) << 40, writer);
        ASSERT_TRUE(whole.succeeded);
        ASSERT_FALSE(whole.toldUser) << whole.told;
        const QByteArray full = ReadAll(target);
        ASSERT_NE(full, earlier);
        const std::vector<uint64_t> cuts = CutPoints(uint64_t(full.size()));
        ASSERT_GE(cuts.size(), 5u) << "a file of " << full.size() << " bytes";
        for (uint64_t cut : cuts) {
            SCOPED_TRACE(cut);
            Put(target, earlier);
            const LimitedWrite run = Run(cut, writer);
            EXPECT_TRUE(run.ended);
            EXPECT_FALSE(run.succeeded);
            ExpectTheReason(run, writer, EFBIG, writer.adviceOnFullDisk);
            const QByteArray kept = ReadAll(target);
            EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes";
            EXPECT_EQ(Files(), QStringList{QString::fromUtf8(writer.file)});
        }
        // Room for the whole file and not a byte more: the cuts above were the only obstacle.
        Put(target, earlier);
        const LimitedWrite room = Run(uint64_t(full.size()), writer);
        EXPECT_TRUE(room.succeeded);
        EXPECT_FALSE(room.toldUser) << room.told;
        EXPECT_TRUE(writer.stable(ReadAll(target)) == writer.stable(full));
        QFile::remove(target);
    }
    // The folder may not be written to, by root either: the earlier file stays, alone.
    void ExpectAReadOnlyFolderKeepsTheEarlierFile(const Writer& writer) {
        SCOPED_TRACE(writer.name);
        const QString target = File(writer.file);
        const QByteArray earlier = QByteArray("the earlier file, in a folder locked since\n");
        Put(target, earlier);
        const QFileDevice::Permissions open = QFile::permissions(dir.path());
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::ExeOwner));
        ChildConditions conditions;
        conditions.asOrdinaryUser = true;
        const LimitedWrite run = Run(conditions, writer);
        QFile::setPermissions(dir.path(), open);
        EXPECT_TRUE(run.ended);
        EXPECT_FALSE(run.succeeded);
        ExpectTheReason(run, writer, EACCES, writer.adviceInReadOnlyFolder);
        EXPECT_TRUE(ReadAll(target) == earlier);
        EXPECT_EQ(Files(), QStringList{QString::fromUtf8(writer.file)});
        QFile::remove(target);
    }
    std::vector<Writer> Writers() {
        return {
            {"document save", "x.pv2", true,
             [this] {
                 doc->path = File("x.pv2");
                 doc->undo.imageChanged = 1;
                 doc->needsSaving = 1;
                 return doc->DoFileSave() && doc->needsSaving == 0;
             },
             [](const QByteArray& b) { return b; }, kTextRoomOnTheDisk, kTextAnotherFolder},
            {"tile palette save", "mine.pal", true,
             [this] {
                 paletteDialog.path = File("mine.pal");
                 doc->tilePaletteChanged = 1;
                 doc->SaveTilePalette();
                 return doc->tilePaletteChanged == 0;
             }},
            {"text report", "x_T.txt", true,
             [this] {
                 doc->WriteTextReport();
                 // Where the report went is said on success.
                 window.messages.removeOne(LoadText(ReportTexts::kWritten).arg(File("x_T.txt")));
                 return window.messages.isEmpty();
             },
             // Below the date line.
             [](const QByteArray& b) { return b.mid(b.indexOf('\n')); }},
            {"exported PNG picture", "x.png", true, [this] { return Export("x.png"); }},
            {"exported BMP picture", "x.bmp", true, [this] { return Export("x.bmp"); }},
            {"exported JPEG picture", "x.jpg", true, [this] { return Export("x.jpg"); }},
            // The order file is written on the way to printing, which goes on without a word.
            {"order file", "x.pv2.xml", false, [this] { return doc->WriteOrderFile(); }},
        };
    }
    bool Export(const char* name) {
        exportName = File(name);
        doc->OnExportDesign();
        return window.messages.isEmpty();
    }

    static constexpr int kTextAnotherFolder = 3100;
    static constexpr int kTextRoomOnTheDisk = 3101;
    ChosenPalette paletteDialog;
    QString exportName;
};

TEST_F(WriterCuts, EveryWriterFailsWholeAndKeepsTheEarlierFile) {
    // The text report's file name dialog is answered with its proposal.
    ScopedDialogScript script([](CDialog&) { return IDOK; });
    for (const Writer& writer : Writers()) ExpectEveryCutKeepsTheEarlierFile(writer);
}

TEST_F(WriterCuts, AReadOnlyFolderRefusesEveryWriterWhichSaysWhy) {
    ScopedDialogScript script([](CDialog&) { return IDOK; });
    for (const Writer& writer : Writers()) ExpectAReadOnlyFolderKeepsTheEarlierFile(writer);
}

}  // namespace
