// The picture page of a design laid in a textured tile palette, printed through File > Print
// into a PDF file: its tiles show their texture images as the screen does, and flat colours
// once textured tiles are switched off.
#include "document/texture_support.h"
#include "grid_test_support.h"
#include "print_frame_support.h"

#include <QImage>
#include <QPrinter>

#include <algorithm>

namespace {

class PrintedTextureTest : public TextureTest {
  protected:
    // The picture page printed to a PDF file and read back as a picture at 60 dpi.
    QImage PrintPicture(const QString& name) {
        doc->settings.format = int(PaperFormat::A4);
        window.printer = false;
        ScriptedPrintDialogs dialogs;
        dialogs.pdfName = PictureFolder() + "/" + name + ".pdf";
        QFile::remove(dialogs.pdfName);
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_EQ(OnFilePrint(*doc, printer, dialogs), PrintOutcome::Printed);
        const QStringList pngs = PdfToPngs(dialogs.pdfName, PictureFolder() + "/" + name, 60);
        return pngs.size() == 1 ? QImage(pngs[0]) : QImage();
    }
    // How far the colour runs across the middle of the first tile (3 x 2 tiles in the middle
    // of the sheet): the greatest spread of a channel along a line through it.
    int SpreadInFirstTile(const QImage& page) {
        QRect picture;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 240 && y < page.height() - 60)
                    picture |= QRect(x, y, 1, 1);
        if (picture.isEmpty()) return -1;
        const int y = picture.top() + picture.height() / 4;
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int x = picture.left() + picture.width() / 15;
             x < picture.left() + picture.width() / 4; ++x) {
            const QRgb p = page.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int k = 0; k < 3; ++k)
                low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
        }
        return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    }
};

TEST_F(PrintedTextureTest, ThePicturePageShowsTheTexturesOfTheTiles) {
    SetPalette("Galets", PaletteKind::Textured1, {"R0", "R1"});
    WriteTexture("Palettes/Galets/R0/1.bmp", GradientPicture(34, 40), false);
    WriteTexture("Palettes/Galets/R1/1.bmp", GradientPicture(34, 220), false);
    SetDesign({"010", "101"});
    doc->tileColourCount = 2;
    doc->designLoaded = 1;
    doc->zoom = 32;
    doc->title = QStringLiteral("Textures");

    doc->settings.TextureCarreaux = 1;
    const QImage textured = PrintPicture("print_picture_textured");
    if (textured.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    doc->settings.TextureCarreaux = 0;
    const QImage flat = PrintPicture("print_picture_flat");
    ASSERT_FALSE(flat.isNull());

    // Flat, a tile is one colour; textured, the shades of its texture image run across it.
    EXPECT_LT(SpreadInFirstTile(flat), 25);
    EXPECT_GT(SpreadInFirstTile(textured), 80);
}

}  // namespace
