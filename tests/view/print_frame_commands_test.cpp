// The print commands of the main window, and the picture page's labels: the picture shows the
// symbols of the display mode, drawn at its own zoom, and leaves the document's zoom and the
// screen's images alone.
#include "grid_test_support.h"
#include "print_frame_support.h"
#include "window_test_support.h"

#include "platform/drawing_painter.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/print_frame_commands.h"
#include "view/print/picture_page.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace C = CommandId;

class PicturePageTest : public PrintTest {};

// The pixels where two pages differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

QImage DrawPicture(CPavelorDoc& doc, int viewHeight) {
    QImage page(1200, 1700, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    {
        CPainterDC dc(painter);
        DrawPicturePage(dc, doc, viewHeight);
    }
    painter.end();
    return page;
}

TEST_F(PicturePageTest, LabelsFollowTheDisplayMode) {
    for (const PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Triangles}) {
        QImage colours;
        for (const SymbolDisplay display : {SymbolDisplay::Colours, SymbolDisplay::Symbols,
                                            SymbolDisplay::ColoursAndSymbols}) {
            LoadDesign(12, 8);
            doc->pavingPattern = pattern;
            doc->settings.affichage = int(display);
            doc->zoom = 40;
            doc->symbolImagesStale = 0;
            const int screenImageWidth = doc->designPalette.SymbolImage(0, 0, 0).width;
            const QImage page = DrawPicture(*doc, 600);
            page.save(PictureFolder() + QString("/print_picture_labels_%1_%2.png")
                                            .arg(int(pattern))
                                            .arg(int(display)));
            const std::string name =
                std::to_string(int(pattern)) + "/" + std::to_string(int(display));
            if (display == SymbolDisplay::Colours)
                colours = page;
            else  // The labels of every tile change a good part of the picture.
                EXPECT_GT(DifferentPixels(page, colours), 20000) << name;
            // The picture's images are its own: the screen keeps those of its own zoom.
            EXPECT_EQ(doc->symbolImagesStale, 0) << name;
            EXPECT_EQ(doc->designPalette.SymbolImage(0, 0, 0).width, screenImageWidth) << name;
            // The picture's own zoom (600 / 12 = 50 is above 40, so 40) never reaches the
            // document.
            EXPECT_EQ(doc->zoom, 40) << name;
        }
    }
}

// With nothing but colours the picture is the same whatever symbols the palette holds.
TEST_F(PicturePageTest, ColoursOnlyIgnoreTheSymbols) {
    LoadDesign(10, 10);
    doc->settings.affichage = int(SymbolDisplay::Colours);
    const QImage plain = DrawPicture(*doc, 500);
    for (int i = 0; i < 4; ++i) doc->designPalette.symbols[size_t(i)] = QString("Q%1").arg(i);
    EXPECT_EQ(DrawPicture(*doc, 500), plain);
}

class FramePrintTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        session = std::make_unique<PavelorSession>();
        auto scripted = std::make_unique<ScriptedPrintDialogs>();
        dialogs = scripted.get();
        printing = BindPrintCommands(session->Frame(), session->Document(), std::move(scripted));
        pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        dialogs->pdfName = pdf;
        // Where this machine has a printer, the printer writes a file all the same.
        if (session->Frame().HasPrinter()) {
            printing->Printer().setOutputFormat(QPrinter::PdfFormat);
            printing->Printer().setOutputFileName(pdf);
        }
    }
    void TearDown() override {
        printing.reset();
        session.reset();
        WindowTest::TearDown();
    }
    QTemporaryDir dir;
    std::unique_ptr<PavelorSession> session;
    ScriptedPrintDialogs* dialogs = nullptr;
    std::shared_ptr<FramePrinting> printing;
    QString pdf;
};

TEST_F(FramePrintTest, PrintPreviewAndSetUpNeedADesign) {
    for (const int command : {C::FilePrint, C::FilePrintPreview, C::FilePrintSetup})
        EXPECT_FALSE(session->Frame().RunCommand(command)) << command;
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(dialogs->previews + dialogs->printDialogs + dialogs->pageSetups, 0);
}

TEST_F(FramePrintTest, PrintWritesThePictureAndTheSetUpKeepsThePaper) {
    CPavelorDoc& doc = session->Document();
    BuildDesign(doc, 16, 12, 5);
    doc.settings.format = int(PaperFormat::A3);
    CMainFrame& frame = session->Frame();
    frame.UpdateCommandStates();

    ASSERT_TRUE(frame.RunCommand(C::FilePrint));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(printing->Printer().pageLayout().pageSize().id(), QPageSize::A3);
    if (!frame.HasPrinter()) {
        EXPECT_EQ(dialogs->proposals.size(), 1);
    }

    // A set-up that picks another paper still leaves the document's paper for the next job.
    printing->Printer().setPageSize(QPageSize(QPageSize::Letter));
    ASSERT_TRUE(frame.RunCommand(C::FilePrintSetup));
    EXPECT_EQ(dialogs->printDialogs + dialogs->pageSetups, frame.HasPrinter() ? 2 : 1);
    EXPECT_EQ(printing->Printer().pageLayout().pageSize().id(), QPageSize::A3);

    ASSERT_TRUE(frame.RunCommand(C::FilePrintPreview));
    EXPECT_EQ(dialogs->previews, 1);

    // Printing without the dialog shows no print dialog and writes the sheet again.
    QFile::remove(pdf);
    const int shown = dialogs->printDialogs;
    ASSERT_TRUE(frame.RunCommand(C::FilePrintDirect));
    EXPECT_EQ(dialogs->printDialogs, shown);
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// A cancelled PDF name prints nothing and leaves no file.
TEST_F(FramePrintTest, CancelledFileNamePrintsNothing) {
    if (session->Frame().HasPrinter()) GTEST_SKIP() << "this machine has a printer";
    BuildDesign(session->Document(), 6, 6, 3);
    session->Frame().UpdateCommandStates();
    dialogs->pdfName.clear();
    EXPECT_TRUE(session->Frame().RunCommand(C::FilePrint));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

}  // namespace
