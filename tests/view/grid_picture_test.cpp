// Pictures of laying-grid tiles drawn through the painter drawing layer, written into the
// build folder (pictures/) to be looked at: one sheet of every division in every pattern, as a
// PNG and as a PDF (and the PDF's first page as a PNG when pdftoppm is installed), and small
// pages of mixed tiles per pattern.
#include "grid_test_support.h"

#include "platform/drawing_painter.h"
#include "view/print/grid_layout.h"
#include "view/print/grid_outlines.h"
#include "view/print/grid_page_tiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Coordinates here are in MM_HIMETRIC units, hundredths of a millimetre with y growing upwards.
constexpr int kPitch = 2660;  // a 25 mm tile and a 1.6 mm joint, in hundredths of a millimetre
// Each sheet cell is 3724 wide, so tiles stand apart with room for their labels.
constexpr int kCell = kPitch * 7 / 5;
// The white pen's width, 108, is 80 x 1.35 rounded, the same ratio the page tests use for their
// joint pens.
const GridPens kPens = {CPen(PS_SOLID, 80, 0), CPen(PS_SOLID, 108, MakeColorRef(255, 255, 255)),
                        80};

// Triangles appear once with each orientation; every other pattern only with pointsDown set.
struct Variant {
    PavingPattern pattern;
    bool pointsDown;
};
const Variant kVariants[] = {
    {PavingPattern::Squares, true},       {PavingPattern::Squares45, true},
    {PavingPattern::Circles, true},       {PavingPattern::Triangles, true},
    {PavingPattern::Triangles, false},    {PavingPattern::Hexagons, true},
    {PavingPattern::Scales1, true},       {PavingPattern::Scales2, true},
    {PavingPattern::CrossedJoints, true},
};
// Nine variants give the sheet's nine rows.
constexpr int kVariantCount = int(std::size(kVariants));
// Tile divisions 0 to 6 give the sheet's seven columns.
constexpr int kDivisions = 7;

// Every division (across) in every pattern (down), the pieces of a tile labelled A to D.
void DrawDivisionSheet(CDC& dc, bool fill) {
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    // Labels are drawn 420 high; with fill set, pieces get a colour per design colour.
    const LetterStyle style(fill, 420);
    for (int v = 0; v < kVariantCount; ++v) {
        for (int division = 0; division < kDivisions; ++division) {
            // A quarter cell of border, then a cell per division across and a cell per variant
            // downwards, downwards meaning more negative y. For example, variant 2 at division 3
            // sits at (12103, -8379).
            const GridTileOrigin origin{kCell / 4 + division * kCell, -kCell / 4 - v * kCell,
                                        kPitch, kVariants[v].pointsDown};
            // Piece colours 0 to 3 make the labels A to D.
            const TileRecord tile{0, uint8_t(division), {0, 1, 2, 3}, {0, 0, 0, 0}};
            // Outlines collect the labels and DrawGridLabels draws them afterwards, so the text
            // lands over the outlines and fills.
            std::vector<GridLabel> labels;
            DrawGridTileOutlines(dc, origin, tile, kVariants[v].pattern, kPens, style, labels);
            DrawGridLabels(dc, labels, style);
        }
    }
}

// The sheet is 270 mm by 345 mm: (3724 x 7 + 931) / 100 + 1 and (3724 x 9 + 931) / 100 + 1. The +
// 1 makes up for the truncating division.
constexpr int kSheetWidthMm = (kCell * kDivisions + kCell / 4) / 100 + 1;
constexpr int kSheetHeightMm = (kCell * kVariantCount + kCell / 4) / 100 + 1;

QImage Canvas(int widthMm, int heightMm, int dpi) {
    // Millimetres to pixels: 270 mm at 150 dpi is 1594.49, rounded to 1594.
    QImage image(int(std::lround(widthMm * dpi / 25.4)), int(std::lround(heightMm * dpi / 25.4)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // Starting from pure white matters because Inked treats any other pixel as ink.
    image.fill(Qt::white);
    return image;
}

// Whether some pixel of the rectangle (device pixels) differs from white.
bool Inked(const QImage& image, const QRect& rect) {
    // Bounds are inclusive, and pixels outside the image are skipped, so a rect overhanging the
    // canvas still works.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

TEST(GridPicture, EveryDivisionInEveryPattern) {
    const int dpi = 150;
    for (const bool fill : {false, true}) {
        QImage image = Canvas(kSheetWidthMm, kSheetHeightMm, dpi);
        {
            CPainterDC dc(image);
            DrawDivisionSheet(dc, fill);
        }
        const QString path =
            PictureFolder() + (fill ? "/grid_outlines_filled.png" : "/grid_outlines.png");
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        // Every cell of the sheet holds a drawn tile.
        const double pixels = dpi / 2540.0;
        for (int v = 0; v < kVariantCount; ++v) {
            for (int division = 0; division < kDivisions; ++division) {
                // The same cell origin as in DrawDivisionSheet, in device pixels with y growing
                // downwards. Only the tile's pitch-sized square is checked.
                const QRect cell(int((kCell / 4 + division * kCell) * pixels),
                                 int((kCell / 4 + v * kCell) * pixels), int(kPitch * pixels),
                                 int(kPitch * pixels));
                EXPECT_TRUE(Inked(image, cell)) << "pattern row " << v << " division " << division;
            }
        }
    }
}

TEST(GridPicture, DivisionSheetAsVectorPdf) {
    const QString pdfPath = PictureFolder() + "/grid_outlines.pdf";
    {
        QPdfWriter writer(pdfPath);
        // The page is the sheet's size in millimetres with no margins, so the drawing's
        // coordinates map straight onto it.
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(kSheetWidthMm, kSheetHeightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        CPainterDC dc(writer);
        ASSERT_TRUE(dc.IsActive());
        DrawDivisionSheet(dc, false);
    }
    const QFileInfo pdf(pdfPath);
    ASSERT_TRUE(pdf.exists());
    // Lines and text, not a page-sized bitmap.
    EXPECT_LT(pdf.size(), 200 * 1024);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString pngBase = PictureFolder() + "/grid_outlines_pdf";
    QProcess process;
    process.start(pdftoppm, {"-png", "-r", "100", "-singlefile", pdfPath, pngBase});
    ASSERT_TRUE(process.waitForFinished(60000));
    // On failure, pdftoppm's error output is shown.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(pngBase + ".png"));
}

// A small page of mixed tiles per pattern, staggered and stepped as printed.
TEST(GridPicture, PagesOfMixedTiles) {
    const int columns = 5;
    const int rows = 5;
    CTileRaster design;
    ASSERT_TRUE(design.Create(0, 4 * columns, 4 * rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Divisions cycle through 0 to 6 over the design.
            const int division = (c + 2 * r) % 7;
            design.SetTile(
                c, r,
                {uint8_t((c * r) % 5 == 3 ? 1 : 0),
                 uint8_t(division),
                 {uint8_t(c % 4), uint8_t((c + 1) % 4), uint8_t(r % 4), uint8_t((r + 2) % 4)},
                 {}});
        }
    }
    const int dpi = 100;
    // A block is (2660 x 7) / 100 = 186 mm square, room for five tiles plus a pitch either side;
    // the sheet holds four blocks across and two down.
    const int blockMm = (kPitch * (columns + 2)) / 100;
    QImage sheet = Canvas(blockMm * 4, blockMm * 2, dpi);
    QPainter painter(&sheet);
    for (int p = 0; p < kPavingPatternCount; ++p) {
        const PavingPattern pattern = PavingPattern(p);
        // The walk covers the whole 5 x 5 design on one page, with margins of 500.
        const GridPageWalk walk{pattern,
                                LayingMethod::Direct,
                                rows,
                                kPitch,
                                500,
                                500,
                                {0, 0, columns, rows},
                                {0, 0, columns, rows}};
        QImage block = Canvas(blockMm, blockMm, dpi);
        {
            CPainterDC dc(block);
            dc.SetMapMode(MM_HIMETRIC);
            dc.SetBkMode(TRANSPARENT);
            DrawGridPageTiles(dc, WalkGridPage(walk), design, pattern, LayingMethod::Direct, kPens,
                              LetterStyle(false, 420));
        }
        EXPECT_TRUE(Inked(block, block.rect())) << "pattern " << p;
        // Patterns fill the sheet left to right, four per row.
        painter.drawImage((p % 4) * block.width(), (p / 4) * block.height(), block);
    }
    // The painter is ended before the sheet is saved.
    painter.end();
    const QString path = PictureFolder() + "/grid_pages.png";
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
}

}  // namespace
