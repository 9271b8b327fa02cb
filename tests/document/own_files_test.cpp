// The files written beside a design (the text report, the order file, the exported picture)
// never replace the design's own file, nor the picture it was made from: not under the same
// name, nor through a symbolic link that leads there.
#include "document/dialogs/dialog.h"
#include "document/dialogs/text_dialogs.h"
#include "file_test_support.h"
#include "report_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <functional>

namespace {

class OwnFiles : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        Load({"0011", "2233"}, 4);
        doc->zoom = 4;
        doc->exportFileName = [this](const QString&) { return exportName; };
    }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString Put(const char* name, const QByteArray& bytes) {
        EXPECT_TRUE(PutFile(File(name), bytes));
        return File(name);
    }
    QString exportName;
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
    // Without the links the same writers write their own files, and say nothing.
    window.messages.clear();
    doc->WriteTextReport();
    doc->OnPrintGrids();
    exportName = File("x.png");
    doc->OnExportDesign();
    EXPECT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
    for (const char* written : {"x_T.txt", "x.pv2.xml", "x.png"})
        EXPECT_TRUE(QFileInfo(File(written)).isFile()) << written;
    EXPECT_EQ(ReadAll(doc->path), design);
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
    ScopedDialogScript script([](CDialog& d) {
        if (auto* name = dynamic_cast<CFTexte*>(&d)) name->fileName = QStringLiteral("photo");
        return IDOK;
    });
    window.messages.clear();
    doc->WriteTextReport();
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(picture)) << qPrintable(window.messages[0]);
    EXPECT_EQ(ReadAll(picture), before);
}

}  // namespace
