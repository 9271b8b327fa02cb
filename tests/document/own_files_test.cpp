// The files written beside a design (the text report, the order file, the exported picture,
// the tile palette) never replace the design's own file, nor the picture it was made from; the
// design itself is never saved over that picture: not under the same name, nor through a
// symbolic link that leads there.
#include "document/dialogs/dialog.h"
#include "document/dialogs/text_dialogs.h"
#include "document/report/text_report.h"
#include "file_test_support.h"
#include "model/text/text_table.h"
#include "report_support.h"
#include "support/scripted_save_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <functional>

namespace {

struct ChosenPalette : PaletteFileDialog {
    QString path;
    QString Ask(const PaletteFileRequest&) override { return path; }
};

class OwnFiles : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        Load({"0011", "2233"}, 4);
        doc->zoom = 4;
        doc->exportFileName = [this](const QString&) { return exportName; };
        doc->paletteFileDialog = &paletteDialog;
        doc->saveDialog = &saveDialog;
    }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString Put(const char* name, const QByteArray& bytes) {
        EXPECT_TRUE(PutFile(File(name), bytes));
        return File(name);
    }
    void SavePalette(const QString& name) {
        paletteDialog.path = name;
        doc->tilePaletteChanged = 1;
        doc->SaveTilePalette();
    }
    void SaveAs(const QString& name) {
        saveDialog.answer = name;
        doc->OnFileSaveAs();
    }
    QString exportName;
    ChosenPalette paletteDialog;
    ScriptedSaveDialog saveDialog;
};

TEST_F(OwnFiles, ALinkOntoTheDesignOrItsPictureIsRefusedWithAMessage) {
    // The dialogs: the report's proposed name taken, the grid printing cancelled.
    ScopedDialogScript script(
        [](CDialog& d) { return dynamic_cast<CFTexte*>(&d) ? IDOK : IDCANCEL; });
    const QByteArray design = "the design's own file";
    const QByteArray photo = "the picture it was made from";
    doc->path = Put("x.pv2", design);
    doc->openedFile = Put("photo.png", photo);
    struct Case {
        const char* writer;
        const char* target;  // where the writer writes, made a link to `onto`
        const char* onto;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"text report", "x_T.txt", "x.pv2", [this] { doc->WriteTextReport(); }},
        {"text report", "x_T.txt", "photo.png", [this] { doc->WriteTextReport(); }},
        {"order file", "x.pv2.xml", "x.pv2", [this] { doc->OnPrintGrids(); }},
        {"order file", "x.pv2.xml", "photo.png", [this] { doc->OnPrintGrids(); }},
        {"exported picture", "x.png", "x.pv2",
         [this] {
             exportName = File("x.png");
             doc->OnExportDesign();
         }},
        {"exported picture", "x.png", "photo.png",
         [this] {
             exportName = File("x.png");
             doc->OnExportDesign();
         }},
        {"tile palette", "mine.pal", "x.pv2", [this] { SavePalette(File("mine.pal")); }},
        {"tile palette", "mine.pal", "photo.png", [this] { SavePalette(File("mine.pal")); }},
        {"design saved as", "copy.pv2", "photo.png", [this] { SaveAs(File("copy.pv2")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + " onto " + c.onto);
        const QString link = File(c.target);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(File(c.onto), link));
        window.messages.clear();
        c.run();
        EXPECT_EQ(window.messages.size(), 1);
        EXPECT_EQ(ReadAll(doc->path), design);
        EXPECT_EQ(ReadAll(doc->openedFile), photo);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        QFile::remove(link);
    }
    // Named as the files themselves, without a link, they are refused all the same.
    struct Named {
        const char* writer;
        std::function<void(const QString&)> write;
        // The design's name is not one it writes at: the design's save writes there, an
        // export gets ".png" added.
        bool skipsDesignName;
    };
    const Named named[] = {
        {"tile palette", [this](const QString& name) { SavePalette(name); }, false},
        {"design saved as", [this](const QString& name) { SaveAs(name); }, true},
        {"exported picture",
         [this](const QString& name) {
             exportName = name;
             doc->OnExportDesign();
         },
         true},
    };
    for (const Named& writer : named) {
        for (const char* own : {"x.pv2", "photo.png"}) {
            if (writer.skipsDesignName && QByteArray(own) == "x.pv2") continue;
            SCOPED_TRACE(std::string(writer.writer) + " named " + own);
            const auto& write = writer.write;
            window.messages.clear();
            write(File(own));
            ASSERT_EQ(window.messages.size(), 1);
            EXPECT_TRUE(window.messages[0].contains(File(own))) << qPrintable(window.messages[0]);
            EXPECT_EQ(ReadAll(doc->path), design);
            EXPECT_EQ(ReadAll(doc->openedFile), photo);
        }
    }
    EXPECT_EQ(doc->path, File("x.pv2")) << "a refused save leaves the design where it was";
    EXPECT_EQ(doc->tilePaletteChanged, 1) << "a refused palette is not saved";

    // Without the links the same writers write their own files, and say nothing but where
    // the report went.
    window.messages.clear();
    doc->WriteTextReport();
    EXPECT_EQ(window.messages, QStringList{LoadText(ReportTexts::kWritten).arg(File("x_T.txt"))});
    window.messages.clear();
    doc->OnPrintGrids();
    exportName = File("x.png");
    doc->OnExportDesign();
    SavePalette(File("mine.pal"));
    EXPECT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
    for (const char* written : {"x_T.txt", "x.pv2.xml", "x.png", "mine.pal"})
        EXPECT_TRUE(QFileInfo(File(written)).isFile()) << written;
    EXPECT_EQ(ReadAll(doc->path), design);
    EXPECT_EQ(doc->tilePaletteChanged, 0);
    SaveAs(File("copy.pv2"));
    EXPECT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
    EXPECT_EQ(doc->path, File("copy.pv2"));
    EXPECT_EQ(ReadAll(doc->openedFile), photo);
}

TEST_F(OwnFiles, AnImportedPictureIsNotOverwrittenByItsOwnReport) {
    // A picture whose name ends in .txt, imported, then its report named after it.
    const QString picture = dir.filePath("photo.txt");
    QImage image(5, 4, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    image.setPixelColor(2, 1, Qt::yellow);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QByteArray before = ReadAll(picture);
    ASSERT_TRUE(doc->OnOpenDocument(picture));
    // The imported picture has no file of its own yet: the report's file is chosen.
    doc->reportFileName = [this](const QString&) { return dir.filePath("photo"); };
    window.messages.clear();
    doc->WriteTextReport();
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(picture)) << qPrintable(window.messages[0]);
    EXPECT_EQ(ReadAll(picture), before);
}

}  // namespace
