// Whole laying-grid pages: what one page draws, and real PDFs of the grid pages of a small
// design (written into the build folder's pictures/, with PNGs made by pdftoppm when it is
// installed), measured to print tiles at their real size.
#include "grid_test_support.h"

#include "model/palette/palette.h"
#include "platform/drawing_painter.h"
#include "platform/drawing_recorder.h"
#include "view/print/grid_label_style.h"
#include "view/print/grid_page.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Metric A4, tile size 2500 and joint width 160.
GridPageJob MetricJob(PavingPattern pattern, int designRows, int jointPen = 80) {
    GridPageJob job;
    job.frame = {21000, 29700, 1000, 0, 600};
    const GridPageCapacity capacity = GridTilesPerPage(pattern, 2660, 21000, 29700, 1000);
    job.frame.gridMargin = capacity.gridMargin;
    job.tilesAcross = capacity.tilesAcross;
    job.tilesDown = capacity.tilesDown;
    job.fonts = GridPageFontsFor(2500, 600, PrintFont(562));
    job.pens = {CPen(PS_SOLID, jointPen, 0),
                CPen(PS_SOLID, RoundToInt(jointPen * 1.35), MakeColorRef(255, 255, 255)), jointPen};
    job.pattern = pattern;
    job.designRows = designRows;
    job.pitch = 2660;
    job.gridWord = "Grid";
    job.title = "Garden";
    job.when = QDateTime(QDate(2026, 3, 7), QTime(9, 5));
    return job;
}

CTileRaster WholeDesign(int columns, int rows) {
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            design.SetTile(c, r, TileRecord::WholeTile(uint8_t((c + r) % 3)));
    }
    return design;
}

QStringList Texts(const CRecordingDC& dc) {
    QStringList texts;
    for (const DrawCall& call : dc.Calls(DrawCall::Kind::DrawText)) texts << call.text;
    return texts;
}

TEST(DrawGridPage, MiddlePageOfATwelveByTwelvePlate) {
    // Plate 3 spans the job's pages 10 to 18; page 14 is its fifth: columns 5-9, rows 4-7.
    GridPageJob job = MetricJob(PavingPattern::Squares, 12);
    job.tilesAcross = 5;
    job.tilesDown = 4;
    job.rulers = true;
    const CTileRaster design = WholeDesign(12, 12);
    CRecordingDC dc;
    const CPen pagePen(PS_DOT, 1, MakeColorRef(9, 9, 9));
    dc.SelectObject(pagePen);
    ASSERT_TRUE(DrawGridPage(dc, job, {3, {0, 0, 12, 12}, 10}, 14, design, LetterStyle()));
    const QStringList texts = Texts(dc);
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts[0], "Grid 3 (5)");
    EXPECT_EQ(texts[1], "Garden - 07/03/26 09:05");
    EXPECT_EQ(texts.mid(2, 4), (QStringList{"4", "6", "2", "8"}));
    // No rulers away from the plate's first row and column; then one label per tile.
    EXPECT_EQ(texts.size(), 6 + 20);
    const auto rectangles = dc.Calls(DrawCall::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 20u);
    const int inset = job.frame.gridMargin + job.frame.margin;
    EXPECT_EQ(rectangles[0].rect, (CRect{inset, -inset, inset + 2660, -inset - 2660}));
    EXPECT_EQ(rectangles[0].pen, job.pens.joint);
    EXPECT_EQ(dc.GetCurrentPen(), pagePen);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(DrawGridPage, FirstPageCarriesTheRulers) {
    GridPageJob job = MetricJob(PavingPattern::Squares, 3);
    job.rulers = true;
    const CTileRaster design = WholeDesign(2, 3);
    CRecordingDC dc;
    ASSERT_TRUE(DrawGridPage(dc, job, {1, {0, 0, 2, 3}, 1}, 1, design, LetterStyle()));
    // A plate on one page: no neighbours; numbers over both columns and beside all three rows.
    EXPECT_EQ(Texts(dc).mid(2, 5), (QStringList{"1", "1", "2", "3", "2"}));
}

TEST(DrawGridPage, PageOutsideThePlateDrawsNothing) {
    const GridPageJob job = MetricJob(PavingPattern::Squares, 12);
    const CTileRaster design = WholeDesign(12, 12);
    for (const int page : {0, 9, 20}) {
        CRecordingDC dc;
        EXPECT_FALSE(DrawGridPage(dc, job, {3, {0, 0, 12, 12}, 10}, page, design, LetterStyle()));
        EXPECT_TRUE(dc.Calls().empty()) << page;
    }
}

// ---------------------------------------------------------------------------------------------
// Real PDFs.

// Writes every grid page of the design (one plate) to an A4 PDF without margins; returns the
// page count.
int WritePdf(const QString& path, const GridPageJob& job, const CTileRaster& design,
             const GridPieceStyle& style) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const GridPagePlate plate{1, {0, 0, design.TileColumns(), design.TileRows()}, 1};
    const int pages = GridPaging{plate.bounds, job.tilesAcross, job.tilesDown}.PageCount();
    CPainterDC dc(writer);
    dc.SetMapMode(MM_HIMETRIC);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) writer.newPage();
        DrawGridPage(dc, job, plate, page, design, style);
    }
    return pages;
}

// The first page of a PDF as a PNG at the given resolution, or a null image without pdftoppm.
QImage RenderFirstPage(const QString& pdf, const QString& pngBase, int dpi) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) return {};
    QProcess process;
    process.start(pdftoppm, {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1",
                             "-singlefile", pdf, pngBase});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(pngBase + ".png");
}

struct Mixed {
    std::unique_ptr<C2Palette> design = std::make_unique<C2Palette>();
    std::unique_ptr<C2Palette> tiles = std::make_unique<C2Palette>();
    CTileRaster raster;

    Mixed(int columns, int rows) {
        for (int i = 0; i < 256; ++i)
            design->colours[i] = {uint8_t(40 * i), uint8_t(200 - 30 * i), 150, 0};
        raster.Create(0, 4 * columns, 4 * rows);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                raster.SetTile(c, r,
                               {0,
                                uint8_t((c + 3 * r) % 7),
                                {uint8_t(c % 5), uint8_t((c + r) % 5), uint8_t(r % 5), 4},
                                {}});
            }
        }
    }
};

TEST(GridPdf, SquaresAndHexagonsPagesOfASmallDesign) {
    const Mixed mixed(9, 11);
    for (const PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        const GridPageJob job = [&] {
            GridPageJob j = MetricJob(pattern, 11);
            j.rulers = true;
            return j;
        }();
        const GridLabelStyle style(PrintLabelMode::ColourIndex, *mixed.design, *mixed.tiles, 0,
                                   2500);
        const QString name =
            pattern == PavingPattern::Squares ? "grid_pdf_squares" : "grid_pdf_hexagons";
        const QString pdf = PictureFolder() + "/" + name + ".pdf";
        const int pages = WritePdf(pdf, job, mixed.raster, style);
        EXPECT_GE(pages, 2) << name.toStdString();
        // Vector pages: lines and text, well under 200 KB a page.
        EXPECT_LT(QFileInfo(pdf).size(), pages * 200 * 1024);
        const QImage png = RenderFirstPage(pdf, PictureFolder() + "/" + name, 100);
        if (png.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(png.width(), 827);  // 210 mm at 100 dpi
    }
}

TEST(GridPdf, TilesPrintAtTheirRealSize) {
    // Colour fill with the full joint: at 254 dpi a pixel is a tenth of a millimetre, so the
    // joints of a row of 25 mm tiles lie 26.6 mm apart with 25 mm of colour between them.
    const Mixed mixed(4, 2);
    CTileRaster design = WholeDesign(4, 2);
    const GridPageJob job = MetricJob(PavingPattern::Squares, 2, 160);
    const GridLabelStyle style(PrintLabelMode::ColourFill, *mixed.design, *mixed.tiles, 0, 2500);
    const QString pdf = PictureFolder() + "/grid_pdf_real_size.pdf";
    ASSERT_EQ(WritePdf(pdf, job, design, style), 1);
    const QImage page = RenderFirstPage(pdf, PictureFolder() + "/grid_pdf_real_size", 254);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";

    const int inset = job.frame.gridMargin + job.frame.margin;  // hundredths of a millimetre
    const int y = (inset + 2660 / 2) / 10;
    std::vector<int> starts;
    std::vector<int> ends;
    bool dark = false;
    for (int x = 0; x < page.width(); ++x) {
        const bool d = qGray(page.pixel(x, y)) < 60;
        if (d && !dark) starts.push_back(x);
        if (!d && dark) ends.push_back(x);
        dark = d;
    }
    ASSERT_EQ(starts.size(), 5u) << "five joints across four tiles";
    ASSERT_EQ(ends.size(), 5u);
    EXPECT_NEAR((starts[0] + ends[0]) / 2.0, inset / 10.0, 1.5);
    for (size_t i = 1; i < starts.size(); ++i) {
        const double centreStep = (starts[i] + ends[i]) / 2.0 - (starts[i - 1] + ends[i - 1]) / 2.0;
        EXPECT_NEAR(centreStep, 266, 1.5) << "joint " << i;
        EXPECT_NEAR(starts[i] - ends[i - 1], 250, 2) << "tile " << i;
    }
}

}  // namespace
