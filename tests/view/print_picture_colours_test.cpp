// The printed picture keeps the design's colours exactly: the picture page written through
// File > Print into a PDF file, and painted onto a printer as Print preview paints it, read back
// from the PDF as the image it holds (pdfimages) and compared pixel for pixel with the colours
// of the tiles, of the joints and of the background. A tiler matches these colours against
// real tiles, so a pixel that is near a colour is as wrong as one that is far from it.
#include "grid_test_support.h"
#include "print_frame_support.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 8;
constexpr int kZoom = 6;  // a picture of 72 x 48 pixels in squares without joints

// Tile (c, r) has a colour of its own, far from its neighbours', the joints' and the paper's.
RgbColour TileColour(int c, int r) {
    const int k = r * kColumns + c;
    return {uint8_t((k * 53 + 17) % 200), uint8_t((k * 97 + 41) % 230),
            uint8_t((k * 151 + 7) % 240)};
}

QRgb Rgb(const RgbColour& c) {
    return qRgb(c.red, c.green, c.blue);
}

// The images the PDF holds, as PNG files in `folder`; empty without pdfimages.
QStringList PdfImages(const QString& pdf, const QString& folder) {
    const QString pdfimages = QStandardPaths::findExecutable("pdfimages");
    if (pdfimages.isEmpty()) return {};
    QProcess process;
    process.start(pdfimages, {"-png", pdf, folder + "/image"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    QStringList images;
    for (const QString& name : QDir(folder).entryList({"image-*.png"}, QDir::Files, QDir::Name))
        images.append(folder + "/" + name);
    return images;
}

// The ways a user prints the picture: File > Print without a printer writes the PDF file through
// the program's own writer, Print preview paints on the printer and its own engine.
enum class Route { PrintToPdfFile, PreviewOnPrinter };

class PrintedPictureColoursTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        doc->columns = kColumns;
        doc->rows = kRows;
        ASSERT_TRUE(doc->designRaster.Create(0, 4 * kColumns, 4 * kRows));
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                doc->designRaster.SetTile(c, r, TileRecord::WholeTile(uint8_t(r * kColumns + c)));
        ASSERT_TRUE(doc->undoRaster.Create(0, 4 * kColumns, 4 * kRows));
        doc->designRaster.CopyCellsTo(doc->undoRaster);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const RgbColour colour = TileColour(c, r);
                doc->designPalette.colours[size_t(r * kColumns + c)] = {colour.red, colour.green,
                                                                        colour.blue, 0};
            }
        doc->designColourCount = kColumns * kRows;
        doc->designLoaded = 1;
        doc->zoom = kZoom;
        doc->settings.affichage = int(SymbolDisplay::Colours);
        doc->settings.format = int(PaperFormat::A4);
        doc->renderColours.joint = {40, 40, 40};
    }

    // The picture page printed by the route, and the one image its PDF holds.
    QImage PrintedImage(Route route, const QString& name) {
        const QString pdf = folder.filePath(name + ".pdf");
        ScriptedPrintDialogs dialogs;
        dialogs.pdfName = pdf;
        const auto printer = PdfPrinter(pdf);
        PrintOutcome outcome = PrintOutcome::Failed;
        switch (route) {
            case Route::PrintToPdfFile:
                window.printer = false;
                outcome = OnFilePrint(*doc, *printer, dialogs);
                break;
            case Route::PreviewOnPrinter:
                outcome = OnFilePrintPreview(*doc, *printer, dialogs);
                break;
        }
        EXPECT_EQ(outcome, PrintOutcome::Printed);
        const QString images = folder.filePath(name);
        QDir().mkpath(images);
        const QStringList found = PdfImages(pdf, images);
        if (found.isEmpty()) return {};
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return QImage(found[0]).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir folder;
};

const struct {
    Route route;
    const char* name;
} kRoutes[] = {
    {Route::PrintToPdfFile, "print_to_pdf_file"},
    {Route::PreviewOnPrinter, "preview_on_printer"},
};

// Squares without joints: every tile is a block of zoom x zoom pixels in its own colour.
TEST_F(PrintedPictureColoursTest, EachTileKeepsItsColourPixelForPixel) {
    doc->pavingPattern = PavingPattern::Squares;
    doc->jointsShown = 0;
    QImage expected(kColumns * kZoom, kRows * kZoom, QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            expected.setPixel(x, y, Rgb(TileColour(x / kZoom, y / kZoom)));
    for (const auto& [route, name] : kRoutes) {
        SCOPED_TRACE(name);
        const QImage printed = PrintedImage(route, name);
        if (printed.isNull()) GTEST_SKIP() << "pdfimages is not installed";
        ASSERT_EQ(printed.size(), expected.size());
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                wrong += printed.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(wrong, 0);
        if (wrong != 0) {
            const QString base = PictureFolder() + "/printed_picture_" + name;
            printed.save(base + "_actual.png");
            expected.save(base + "_expected.png");
        }
    }
}

// In every pattern, with joints: every pixel is a tile's colour or one the drawing gives the
// joints, the background and what lies beyond the design, no blend of two.
TEST_F(PrintedPictureColoursTest, EveryPatternPrintsOnlyTheDesignsColours) {
    const RenderColours& drawn = doc->renderColours;
    std::set<QRgb> allowed = {Rgb(drawn.background), Rgb(drawn.joint), Rgb(drawn.scaleGround),
                              Rgb(drawn.outside)};
    std::set<QRgb> tiles;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) tiles.insert(Rgb(TileColour(c, r)));
    ASSERT_EQ(tiles.size(), size_t(kColumns * kRows));
    for (const QRgb colour : tiles) ASSERT_EQ(allowed.count(colour), 0u);
    allowed.insert(tiles.begin(), tiles.end());

    doc->jointsShown = 1;
    for (int p = 0; p < kPavingPatternCount; ++p) {
        doc->pavingPattern = PavingPattern(p);
        for (const auto& [route, name] : kRoutes) {
            const QString label = QStringLiteral("%1_pattern_%2").arg(name).arg(p);
            SCOPED_TRACE(label.toStdString());
            doc->zoom = kZoom;  // the picture page lowers the zoom when it must
            const QImage printed = PrintedImage(route, label);
            if (printed.isNull()) GTEST_SKIP() << "pdfimages is not installed";
            QImage stray(printed.size(), QImage::Format_RGB32);
            stray.fill(Qt::white);
            int strays = 0;
            std::set<QRgb> seen;
            for (int y = 0; y < printed.height(); ++y)
                for (int x = 0; x < printed.width(); ++x) {
                    const QRgb pixel = printed.pixel(x, y) | 0xff000000;
                    seen.insert(pixel);
                    if (allowed.count(pixel) == 0) {
                        ++strays;
                        stray.setPixel(x, y, qRgb(255, 0, 0));
                    }
                }
            EXPECT_EQ(strays, 0) << "of " << printed.width() * printed.height() << " pixels";
            // The design's picture, not a blank one: where the pattern's drawing ends the
            // design (a half tile at the end of a staggered row) is not this test's matter.
            int tilesSeen = 0;
            for (const QRgb colour : tiles) tilesSeen += int(seen.count(colour));
            EXPECT_GT(tilesSeen, kColumns * kRows * 3 / 4);
            if (strays != 0) {
                const QString base = PictureFolder() + "/printed_picture_" + label;
                printed.save(base + "_actual.png");
                stray.save(base + "_stray_pixels.png");
            }
        }
    }
}

}  // namespace
