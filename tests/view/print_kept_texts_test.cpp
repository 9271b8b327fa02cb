// A print job keeps the texts it writes laid out from page to page: its grid pages are the
// very PDF pages that writing every text anew makes, in all eight patterns, with the labels
// as numbers and as symbols, whole and divided tiles alike.
#include "print_frame_support.h"

#include "platform/drawing_painter.h"
#include "platform/text_layout_cache.h"
#include "view/print/print_frame.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

class PrintKeptTextsTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        LoadDesign(30, 24);
        // Divided tiles among the whole ones, so that the labels take every font size.
        for (int c = 0; c < doc->columns; ++c)
            for (int r = 0; r < doc->rows; ++r) {
                const uint8_t division = uint8_t((c + 2 * r) % 7);
                if (division == 0) continue;
                const TileRecord tile{
                    0,
                    division,
                    {uint8_t(c % 4), uint8_t(r % 4), uint8_t((c + r) % 4), uint8_t((c * r) % 4)},
                    {}};
                doc->designRaster.SetTile(c, r, tile);
                doc->undoRaster.SetTile(c, r, tile);
            }
        // Symbols of one and of two characters, in the print face and in a face of their own.
        const char* symbols[4] = {"A", "b2", "%", "Zz"};
        for (int i = 0; i < 4; ++i) {
            doc->designPalette.symbols[size_t(i)] = QString::fromLatin1(symbols[i]);
            doc->designPalette.symbolFonts[size_t(i)] =
                MakeLogFont(-200, i % 2 ? QStringLiteral("DejaVu Serif") : QString(), i == 3);
        }
        doc->settings.unites = 0;
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        AddPlate(0, 0, doc->columns, doc->rows);
        doc->gridPrint = 1;
    }

    // The job's grid pages in a PDF, each text written anew or from `texts`; without the
    // date of making, which is all that may differ between two writings.
    QByteArray GridPdf(TextLayoutCache* texts, int& pages) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QPageSize::A4));
            PrintFrame frame(*doc, PrintJobKind::GridPages);
            frame.when = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
            if (frame.Prepare(writer.widthMM(), writer.heightMM()) != PrintRefusal::None) return {};
            pages = frame.PageCount();
            QPainter painter(&writer);
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) writer.newPage();
                CPainterDC dc(painter, texts);
                frame.DrawPage(dc, page);
            }
        }
        static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(buffer.data()).replace(date, QString()).toLatin1();
    }
};

TEST_F(PrintKeptTextsTest, GridPagesAreThePagesOfTextsWrittenAnew) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        for (const PrintLabelMode mode : {PrintLabelMode::ColourIndex, PrintLabelMode::Symbol}) {
            SCOPED_TRACE("pattern " + std::to_string(p) + ", labels " + std::to_string(int(mode)));
            doc->pavingPattern = PavingPattern(p);
            doc->settings.impression = int(mode);
            int plainPages = 0;
            int keptPages = 0;
            const QByteArray plain = GridPdf(nullptr, plainPages);
            TextLayoutCache texts;
            const QByteArray kept = GridPdf(&texts, keptPages);
            ASSERT_GT(plainPages, 1);
            EXPECT_EQ(keptPages, plainPages);
            EXPECT_TRUE(kept == plain) << kept.size() << " bytes against " << plain.size();
            // Most labels and ruler numbers were written from kept layouts.
            EXPECT_GT(texts.KeptDraws(), 100);
        }
    }
}

}  // namespace
