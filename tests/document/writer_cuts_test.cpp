// Every file the document writes, cut short by a real file-size limit at points through the
// whole file, the last bytes included: the write reports its failure (to the user, where the
// program tells the user) and the earlier file stays byte for byte as it was, alone.
#include "document/dialogs/dialog.h"
#include "file_test_support.h"
#include "report_support.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>

#include <functional>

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
    };
    LimitedWrite Run(uint64_t limit, const Writer& writer) {
        return RunUnderFileSizeLimit(limit, [&](bool& told) {
            window.messages.clear();
            const bool succeeded = writer.write();
            told = !window.messages.isEmpty();
            return succeeded;
        });
    }
    void ExpectEveryCutKeepsTheEarlierFile(const Writer& writer) {
        SCOPED_TRACE(writer.name);
        const QString target = File(writer.file);
        const QByteArray earlier = QByteArray("the earlier file, which must survive\n").repeated(9);
        Put(target, earlier);
        // The whole file, written in a child too, so that this document stays as it is.
        const LimitedWrite whole = Run(uint64_t(1) << 40, writer);
        ASSERT_TRUE(whole.succeeded);
        ASSERT_FALSE(whole.toldUser);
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
            EXPECT_EQ(run.toldUser, writer.tellsUser);
            const QByteArray kept = ReadAll(target);
            EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes";
            EXPECT_EQ(Files(), QStringList{QString::fromUtf8(writer.file)});
        }
        // Room for the whole file and not a byte more: the cuts above were the only obstacle.
        Put(target, earlier);
        const LimitedWrite room = Run(uint64_t(full.size()), writer);
        EXPECT_TRUE(room.succeeded);
        EXPECT_FALSE(room.toldUser);
        EXPECT_TRUE(writer.stable(ReadAll(target)) == writer.stable(full));
        QFile::remove(target);
    }

    ChosenPalette paletteDialog;
    QString exportName;
};

TEST_F(WriterCuts, EveryWriterFailsWholeAndKeepsTheEarlierFile) {
    // The text report's file name dialog is answered with its proposal.
    ScopedDialogScript script([](CDialog&) { return IDOK; });
    const Writer writers[] = {
        {"document save", "x.pv2", true,
         [this] {
             doc->path = File("x.pv2");
             doc->undo.imageChanged = 1;
             doc->needsSaving = 1;
             return doc->DoFileSave() && doc->needsSaving == 0;
         }},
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
             return window.messages.isEmpty();
         },
         // Below the date line.
         [](const QByteArray& b) { return b.mid(b.indexOf('\n')); }},
        {"exported PNG picture", "x.png", true,
         [this] {
             exportName = File("x.png");
             doc->OnExportDesign();
             return window.messages.isEmpty();
         }},
        {"exported BMP picture", "x.bmp", true,
         [this] {
             exportName = File("x.bmp");
             doc->OnExportDesign();
             return window.messages.isEmpty();
         }},
        // The order file is written on the way to printing, which goes on without a word.
        {"order file", "x.pv2.xml", false, [this] { return doc->WriteOrderFile(); }},
    };
    for (const Writer& writer : writers) ExpectEveryCutKeepsTheEarlierFile(writer);
}

}  // namespace
