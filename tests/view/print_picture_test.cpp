// Real printed pages: the grid pages of small designs and the picture page written as PDF
// files through QPrinter, turned into PNGs (pictures/ in the build folder) and measured there;
// and the print, preview and set-up commands with scripted dialogs.
#include "grid_test_support.h"
#include "print_frame_support.h"

#include "view/print/picture_page.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The centres of the dark runs of a pixel row.
std::vector<double> DarkRunCentres(const QImage& image, int y) {
    std::vector<double> centres;
    int start = -1;
    // The loop runs one step past the last pixel, where `dark` is false, so a run that reaches the
    // right edge is still closed. A run over pixels 10 to 13 closes at x = 14 and gives a centre
    // of (10 + 13) / 2 = 11.5.
    for (int x = 0; x <= image.width(); ++x) {
        // A pixel counts as dark when its grey level is below 128, half of the 0 to 255 range, so
        // anti-aliased line edges lighter than mid-grey are left out of the run.
        const bool dark = x < image.width() && qGray(image.pixel(x, y)) < 128;
        if (dark && start < 0) start = x;
        if (!dark && start >= 0) {
            centres.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// Each test starts from A4 paper with `gridPrint` set to 1. The picture-page tests set `gridPrint`
// back to 0 after loading their design.
class PrintedPagesTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        doc->settings.unites = 0;
        doc->settings.format = int(PaperFormat::A4);
        doc->gridPrint = 1;
    }
};

TEST_F(PrintedPagesTest, GridPagesOfSquaresAndHexagonsAsPdf) {
    for (const PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        const QString name = pattern == PavingPattern::Squares ? "squares" : "hexagons";
        SCOPED_TRACE(name.toStdString());
        LoadDesign(9, 12);
        // Only the two plates added next remain: one over rows 0 to 7 and one over rows 7 to 12.
        doc->plates.clear();
        AddPlate(0, 0, 9, 7);
        AddPlate(0, 7, 9, 12);
        doc->pavingPattern = pattern;
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        const QString pdf = PictureFolder() + "/print_grid_" + name + ".pdf";
        QFile::remove(pdf);
        const auto printer = PdfPrinter(pdf);
        ASSERT_EQ(PrintJobPages(*doc, *printer, PrintJobKind::GridPages), PrintOutcome::Printed);
        // The second plate is the last one printed, so its `lastPage` is used as the page count of
        // the whole job.
        const int pages = doc->plates[1]->lastPage;
        EXPECT_GE(pages, 2);
        // Lines and text, not page-sized bitmaps.
        EXPECT_LT(QFileInfo(pdf).size(), 200 * 1024 * pages);

        const QStringList pngs = PdfToPngs(pdf, PictureFolder() + "/print_grid_" + name, 60);
        if (pngs.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(pngs.size(), pages);
        for (const QString& png : pngs) {
            const QImage image(png);
            ASSERT_FALSE(image.isNull()) << png.toStdString();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
            // More dark pixels than one row is wide shows the page holds drawn lines or text and
            // is not blank.
            EXPECT_GT(dark, image.width()) << png.toStdString();
        }
    }
}

TEST_F(PrintedPagesTest, ATileOfTwentyFiveMillimetresMeasuresTwentyFiveOnThePage) {
    // Tile 2420 and joint 80: a pitch of 25 mm between the joint lines.
    LoadDesign(3, 3);
    AddPlate(0, 0, 3, 3);
    doc->settings.taillecar = 2420;
    doc->settings.intercar = 80;
    doc->settings.regles = 0;
    const QString pdf = PictureFolder() + "/print_grid_25mm.pdf";
    QFile::remove(pdf);
    const auto printer = PdfPrinter(pdf);
    ASSERT_EQ(PrintJobPages(*doc, *printer, PrintJobKind::GridPages), PrintOutcome::Printed);

    const int dpi = 254;  // 10 pixels a millimetre
    const QStringList pngs = PdfToPngs(pdf, PictureFolder() + "/print_grid_25mm", dpi);
    if (pngs.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(pngs.size(), 1);
    const QImage image(pngs[0]);
    // A row through the tiles crosses four joint lines, 25 mm apart.
    int measured = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<double> runs = DarkRunCentres(image, y);
        // Only rows with exactly four dark runs spanning at least 600 pixels (60 mm) are measured:
        // the rows that cross the four vertical joint lines. Rows on horizontal lines or through
        // text give other counts and are skipped.
        if (runs.size() != 4 || runs[3] - runs[0] < 600) continue;
        // At 254 dpi a 25 mm pitch is 250 pixels. The 1.5-pixel tolerance is 0.15 mm.
        for (int i = 1; i < 4; ++i) EXPECT_NEAR(runs[size_t(i)] - runs[size_t(i) - 1], 250, 1.5);
        ++measured;
    }
    EXPECT_GT(measured, 500);  // three tile rows of 25 mm, less the horizontal lines
}

TEST_F(PrintedPagesTest, PicturePageThroughThePrintCommandWithoutAPrinter) {
    LoadDesign(30, 20);
    doc->zoom = 12;
    doc->gridPrint = 0;
    // With no printer, the print command writes the PDF file itself, and the check below shows no
    // print dialog was opened.
    window.printer = false;
    ScriptedPrintDialogs dialogs;
    dialogs.pdfName = PictureFolder() + "/print_picture.pdf";
    QFile::remove(dialogs.pdfName);
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(OnFilePrint(*doc, printer, dialogs), PrintOutcome::Printed);
    EXPECT_EQ(dialogs.printDialogs, 0);
    // The printer's page size is taken from the document's paper format, which is A4 here.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    const QStringList pngs = PdfToPngs(dialogs.pdfName, PictureFolder() + "/print_picture", 50);
    if (pngs.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(pngs.size(), 1);
    const QImage image(pngs[0]);
    // The design's colours fill the middle of the sheet: neither paper nor joints.
    int coloured = 0;
    // Only the middle half of the centre row is sampled. A pixel counts as coloured when its red,
    // green and blue differ, so white paper and any grey are not counted.
    for (int x = image.width() / 4; x < 3 * image.width() / 4; ++x) {
        const QRgb p = image.pixel(x, image.height() / 2);
        coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
    }
    // More than width / 4 of the width / 2 sampled pixels must be coloured, which is over half of
    // them.
    EXPECT_GT(coloured, image.width() / 4);
}

// The sheet of the printed file, in millimetres: the first page's media box.
QSizeF PdfPageMm(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Only the first `/MediaBox` in the file is matched, which is taken as the first page's sheet.
    const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(file.readAll()));
    // An unreadable file or a missing box returns an empty size, so the size checks in the caller
    // fail instead of passing.
    if (!m.hasMatch()) return {};
    // Width is x2 − x1 and height is y2 − y1, each in points. An A4 box of 595 by 842 points gives
    // about 209.9 by 297.0 mm.
    const double mmPerPoint = 25.4 / 72;
    return {(m.captured(3).toDouble() - m.captured(1).toDouble()) * mmPerPoint,
            (m.captured(4).toDouble() - m.captured(2).toDouble()) * mmPerPoint};
}

// Every paper format prints on its sheet, upright: A1 and A0 as A4 to A2.
TEST_F(PrintedPagesTest, EachPaperFormatPrintsOnItsUprightSheet) {
    struct Case {
        PaperFormat format;
        double widthMm, lengthMm;
    };
    const Case cases[] = {
        {PaperFormat::A4, 210, 297}, {PaperFormat::Letter, 215.9, 279.4},
        {PaperFormat::A3, 297, 420}, {PaperFormat::A2, 420, 594},
        {PaperFormat::A1, 594, 841}, {PaperFormat::A0, 841, 1189},
    };
    LoadDesign(6, 4);
    doc->gridPrint = 0;
    window.printer = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        doc->settings.format = int(c.format);
        ScriptedPrintDialogs dialogs;
        dialogs.pdfName =
            PictureFolder() + QStringLiteral("/print_paper_%1.pdf").arg(int(c.format));
        QFile::remove(dialogs.pdfName);
        QPrinter printer(QPrinter::HighResolution);
        ASSERT_EQ(OnFilePrint(*doc, printer, dialogs), PrintOutcome::Printed);
        const QSizeF sheet = PdfPageMm(dialogs.pdfName);
        // The 1 mm tolerance covers the rounding of the sheet to whole points.
        EXPECT_NEAR(sheet.width(), c.widthMm, 1);
        EXPECT_NEAR(sheet.height(), c.lengthMm, 1);
    }
}

TEST_F(PrintedPagesTest, PrintPreviewAndSetUpCommands) {
    LoadDesign(8, 8);
    doc->gridPrint = 0;
    window.printer = true;
    ScriptedPrintDialogs dialogs;
    const QString pdf = PictureFolder() + "/print_preview.pdf";
    QFile::remove(pdf);
    const auto printer = PdfPrinter(pdf);

    // A refused print dialog cancels the job: no file is written, and exactly one dialog was
    // shown.
    dialogs.accept = false;
    EXPECT_EQ(OnFilePrint(*doc, *printer, dialogs), PrintOutcome::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(dialogs.printDialogs, 1);

    // Preview paints onto the same printer, so the PDF file appears and one preview is counted.
    EXPECT_EQ(OnFilePrintPreview(*doc, *printer, dialogs), PrintOutcome::Printed);
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));

    // The set-up keeps the document's paper format.
    doc->settings.format = int(PaperFormat::A3);
    // The printer is first set to Letter, so that reaching A3 afterwards shows the set-up applied
    // the document's format.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    dialogs.accept = true;
    EXPECT_EQ(OnFilePrintSetup(*doc, *printer, dialogs), PrintOutcome::Printed);
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A3);
    window.printer = false;
    EXPECT_EQ(OnFilePrintSetup(*doc, *printer, dialogs), PrintOutcome::Printed);
    // After the two set-up calls, with and without a printer, exactly one page set-up dialog has
    // been counted.
    EXPECT_EQ(dialogs.pageSetups, 1);
}

TEST(PicturePlacement, ZoomFitsTheViewAndThePictureFitsThePage) {
    struct Case {
        int columns, rows, zoom, viewHeight;
        int expectedZoom;
    };
    const Case cases[] = {
        {10, 10, 8, 1000, 8},    // fits at the screen's zoom
        {300, 100, 8, 1000, 3},  // lowered to the view's height
        {2000, 50, 8, 1000, 1},  // more columns than pixels: at least 1
        {20, 20, 8, 0, 1},       // no view height
    };
    for (const Case& c : cases) {
        // The page is 9000 by 13000 at 1200 by 1200, and the picture must fit inside it above the
        // footer.
        const PicturePlacement p = PlacePicture(PavingPattern::Squares, c.columns, c.rows, c.zoom,
                                                c.viewHeight, 9000, 13000, 1200, 1200);
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        EXPECT_EQ(p.zoom, c.expectedZoom);
        EXPECT_GE(p.target.left, 0);
        EXPECT_GE(p.target.top, 0);
        EXPECT_LE(p.target.right, 9000);
        EXPECT_LE(p.target.bottom, 13000 - kPictureFooterHeight);
        // Centred across or down, whichever side does not touch the page.
        EXPECT_TRUE(p.target.left == 9000 - p.target.right ||
                    std::abs(p.target.left - (9000 - p.target.right)) <= 1 ||
                    std::abs(p.target.top - (13000 - kPictureFooterHeight - p.target.bottom)) <= 1);
        // The target rectangle keeps the width-to-height ratio of the drawn picture within 0.01.
        EXPECT_NEAR(double(p.target.right - p.target.left) / (p.target.bottom - p.target.top),
                    double(p.drawnWidth) / p.drawnHeight, 0.01);
    }
    // A design with no columns gives an empty target.
    EXPECT_TRUE(PlacePicture(PavingPattern::Squares, 0, 5, 8, 1000, 9000, 13000, 1200, 1200)
                    .target.IsRectEmpty());
    // A page only 60 high also gives an empty target.
    EXPECT_TRUE(PlacePicture(PavingPattern::Squares, 5, 5, 8, 1000, 9000, 60, 1200, 1200)
                    .target.IsRectEmpty());
}

}  // namespace
