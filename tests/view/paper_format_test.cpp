/*
 * Checks how a paper format number from the document settings becomes a Qt page size, and what
 * applying it does to a printer. PageSizeOfPaperFormat gives a valid size for each known format
 * and an invalid one for any other number. SetPaperFormat sets that size on the printer, keeps the
 * printer's paper when the size is invalid, and sets portrait in both cases. A null printer is
 * accepted and changes nothing.
 */
#include "view/paper_format.h"

#include "document/document_settings.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PaperFormatTest, EachFormatAsksForItsPaperInPortrait) {
    struct Case {
        PaperFormat format;
        QPageSize::PageSizeId id;
        // The expected portrait sizes in millimetres, the width being the shorter side; Letter is
        // 8.5 x 11 inches, so 215.9 x 279.4.
        double widthMm, lengthMm;
    };
    const Case cases[] = {
        {PaperFormat::A4, QPageSize::A4, 210, 297},
        {PaperFormat::Letter, QPageSize::Letter, 215.9, 279.4},
        {PaperFormat::A3, QPageSize::A3, 297, 420},
        {PaperFormat::A2, QPageSize::A2, 420, 594},
        {PaperFormat::A1, QPageSize::A1, 594, 841},
        {PaperFormat::A0, QPageSize::A0, 841, 1189},
    };
    // Gives the PDF printers below a folder for their output file, removed when the test ends.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        const QPageSize size = PageSizeOfPaperFormat(int(c.format));
        ASSERT_TRUE(size.isValid());
        EXPECT_EQ(size.id(), c.id);
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Half a millimetre of tolerance absorbs rounding in Qt's conversion of each size to
        // millimetres.
        EXPECT_NEAR(mm.width(), c.widthMm, 0.5);
        EXPECT_NEAR(mm.height(), c.lengthMm, 0.5);

        // The user's other choices stay as they were.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString output = dir.filePath(QStringLiteral("out.pdf"));
        printer.setOutputFileName(output);
        // Landscape is set first so that the portrait check below shows SetPaperFormat changed the
        // orientation.
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setCopyCount(3);
        printer.setColorMode(QPrinter::GrayScale);
        printer.setDocName(QStringLiteral("design"));
        SetPaperFormat(&printer, int(c.format));
        EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(size));
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(printer.copyCount(), 3);
        EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
        EXPECT_EQ(printer.outputFileName(), output);
        EXPECT_EQ(printer.docName(), "design");
    }
}

TEST(PaperFormatTest, AnUnknownFormatKeepsThePaperAndSetsPortrait) {
    // A negative, a small and a large number, none of them one of the formats tested above.
    for (int format : {-1, 6, 99}) {
        EXPECT_FALSE(PageSizeOfPaperFormat(format).isValid());
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // B5 is not one of the formats, so finding it still there afterwards shows the paper was
        // left alone.
        printer.setPageSize(QPageSize(QPageSize::B5));
        printer.setPageOrientation(QPageLayout::Landscape);
        SetPaperFormat(&printer, format);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::B5);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
    SetPaperFormat(nullptr, int(PaperFormat::A3));  // no printer installed: nothing happens
}

}  // namespace
