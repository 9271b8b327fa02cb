// The printing frame: page metrics, page counts, the grid job filled from the document, and
// the refusals that print nothing.
#include "print_frame_support.h"

#include "platform/drawing_recorder.h"
#include "view/print/print_frame.h"
#include "view/print/print_metrics.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PrintMetrics, UnitsCapsAndPageSize) {
    struct Case {
        int unites, joint;
        PrintLabelMode mode;
        int widthMm, heightMm;
        int pageWidth, pageHeight, margin, pen, textUnit, swatch;
    };
    // Units 0 count hundredths of a millimetre, so 210 x 297 mm is 21000 x 29700; units 1 count
    // thousandths of an inch, so 210 mm is 8268. The joint pen is the whole joint width in colour
    // fill (160, 63) and half of it otherwise (80, 31).
    const Case cases[] = {
        {0, 160, PrintLabelMode::ColourIndex, 210, 297, 21000, 29700, 1000, 80, 600, 1000},
        {0, 160, PrintLabelMode::Symbol, 210, 297, 21000, 29700, 1000, 80, 600, 1000},
        {0, 160, PrintLabelMode::ColourFill, 210, 297, 21000, 29700, 1000, 160, 600, 1000},
        {0, 50, PrintLabelMode::TileNumber, 100, 50, 10000, 5000, 1000, 50, 600, 1000},
        {1, 63, PrintLabelMode::ColourIndex, 210, 297, 8268, 11693, 393, 31, 236, 400},
        {1, 63, PrintLabelMode::ColourFill, 210, 297, 8268, 11693, 393, 63, 236, 400},
    };
    for (const Case& c : cases) {
        const PrintMetrics m = PrintMetricsFor(c.unites, c.joint, c.mode, c.widthMm, c.heightMm);
        SCOPED_TRACE(testing::Message() << "unites " << c.unites << " mode " << int(c.mode));
        EXPECT_EQ(m.pageWidth, c.pageWidth);
        EXPECT_EQ(m.pageHeight, c.pageHeight);
        EXPECT_EQ(m.margin, c.margin);
        EXPECT_EQ(m.jointPenWidth, c.pen);
        EXPECT_EQ(m.textUnit, c.textUnit);
        EXPECT_EQ(m.swatchSize, c.swatch);
    }
    // MM_HIMETRIC and MM_HIENGLISH are the GDI mapping modes of those same two units.
    EXPECT_EQ(PrintMapMode(0), MM_HIMETRIC);
    EXPECT_EQ(PrintMapMode(1), MM_HIENGLISH);
}

TEST(PrintMetrics, InformationAndPaletteCounts) {
    // A4 in hundredths of a millimetre, with a text unit of 600.
    PrintMetrics m = PrintMetricsFor(0, 160, PrintLabelMode::ColourIndex, 210, 297);
    // Information pages: blocks of 6 text units from y = -24u on page 1 and -2u after it, the
    // last reaching 5u down: 4 colours on the first page, 8 on each next one.
    EXPECT_EQ(CountInfoPages(0, m), 1);
    EXPECT_EQ(CountInfoPages(4, m), 1);
    EXPECT_EQ(CountInfoPages(5, m), 2);
    EXPECT_EQ(CountInfoPages(12, m), 2);
    EXPECT_EQ(CountInfoPages(13, m), 3);
    // The metrics also keep the count last worked out: 3 pages for the 13 colours just above.
    EXPECT_EQ(m.pageCount, 3);
    // Palette pages: lines 1500 apart from y = -1800, the last swatch ending above -29700: 18.
    EXPECT_EQ(CountPalettePages(18, m), 1);
    EXPECT_EQ(CountPalettePages(19, m), 2);
    // 37 is 18 + 18 + 1, so one swatch spills onto a third page.
    EXPECT_EQ(CountPalettePages(37, m), 3);
    // A page that holds no line counts no page rather than dividing by zero.
    PrintMetrics tiny = PrintMetricsFor(0, 160, PrintLabelMode::ColourIndex, 10, 10);
    EXPECT_EQ(CountInfoPages(3, tiny), 0);
    EXPECT_EQ(CountPalettePages(3, tiny), 0);
    EXPECT_EQ(tiny.pageCount, 0);
}

// Pitch 2660 (tile 2500, joint 160): a 170 x 150 mm page holds 5 x 4 tiles.
class GridJobTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        // 2500 + 160 gives the pitch of 2660 checked on the job below.
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        doc->settings.unites = 0;
        doc->gridPrint = 1;
    }
};

// At 5 x 4 tiles a page, plate 1 (12 x 12 tiles) takes 3 x 3 = 9 pages, plate 2 (12 x 5) 3 x 2 = 6
// and plate 3 (12 x 7) 3 x 2 = 6. Pages are numbered only across the plates in the range; the
// others keep -1, and a range that names no plate gives NoPages.
TEST_F(GridJobTest, PlatesAreNumberedAcrossPagesInTheChosenRange) {
    LoadDesign(24, 12);
    AddPlate(0, 0, 12, 12);
    AddPlate(12, 0, 24, 5);
    AddPlate(12, 5, 24, 12);
    struct Case {
        int from, to;
        int pages;
        std::vector<std::pair<int, int>> ranges;  // each plate's first and last printed page
    };
    const Case cases[] = {
        {1, 3, 9 + 6 + 6, {{1, 9}, {10, 15}, {16, 21}}},
        {2, 2, 6, {{-1, -1}, {1, 6}, {-1, -1}}},
        {4, 9, 0, {{-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        // Clears the page numbers the previous case's Prepare wrote into the plates, so plates
        // outside this range read -1.
        doc->ResetPlatePages();
        doc->printFrom = c.from;
        doc->printTo = c.to;
        PrintFrame frame(*doc, PrintJobKind::GridPages);
        EXPECT_EQ(frame.Prepare(170, 150),
                  c.pages ? PrintRefusal::None : PrintRefusal::NoPages);
        EXPECT_EQ(frame.PageCount(), c.pages);
        EXPECT_EQ(frame.Metrics().tilesAcross, 5);
        EXPECT_EQ(frame.Metrics().tilesDown, 4);
        // Prepare stores the margin in the document, the same for every range.
        EXPECT_EQ(doc->printMargin, 1064);
        for (size_t i = 0; i < doc->plates.size(); ++i) {
            EXPECT_EQ(doc->plates[i]->firstPage, c.ranges[i].first) << "plate " << i + 1;
            EXPECT_EQ(doc->plates[i]->lastPage, c.ranges[i].second) << "plate " << i + 1;
        }
    }
}

TEST_F(GridJobTest, PageFiveOfATwelveByTwelvePlate) {
    LoadDesign(12, 12);
    AddPlate(0, 0, 12, 12);
    // Turns the rulers on, so the text count below shows that none is drawn on an inner page.
    doc->settings.regles = 1;
    PrintFrame frame(*doc, PrintJobKind::GridPages);
    // A fixed time makes the date line predictable: day/month/two-digit year, hours:minutes.
    frame.when = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    ASSERT_EQ(frame.Prepare(170, 150), PrintRefusal::None);
    ASSERT_EQ(frame.PageCount(), 9);

    CRecordingDC dc;
    // Page 5 is the middle one of the 3 x 3 pages, so the pages left and right are 4 and 6, those
    // above and below 2 and 8.
    ASSERT_TRUE(frame.DrawPage(dc, 5));
    // Drawing a page leaves the DC in MM_TEXT, whatever mode it used while drawing.
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);  // given back
    QStringList texts;
    for (const DrawCall& call : dc.Calls(DrawCall::Kind::DrawText)) texts.append(call.text);
    // The header reads the plate number and then the page number in brackets.
    EXPECT_TRUE(texts.contains(LoadText(539) + " 1 (5)")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Essai - 04/03/26 05:06"));
    for (const char* neighbour : {"4", "6", "2", "8"}) EXPECT_TRUE(texts.contains(neighbour));
    // Page 5 shows the plate's columns 5-9 and rows 4-7: 20 tiles. The texts are the header,
    // the date, four neighbours and a label a tile, no ruler number (the plate's first row and
    // column are on other pages).
    EXPECT_EQ(dc.Calls(DrawCall::Kind::Rectangle).size(), 20u);
    EXPECT_EQ(texts.size(), 2 + 4 + 20);
    // The map mode is that of the units while drawing: every figure is in print units.
    for (const DrawCall& call : dc.Calls(DrawCall::Kind::MapMode)) {
        if (call.value != MM_TEXT) {
            EXPECT_EQ(call.value, MM_HIMETRIC);
        }
    }
    // The pens and fonts of the job come from the document's settings.
    const GridPageJob job = GridPageJobOf(*doc, frame.Metrics(), frame.when);
    // Outside colour fill the joint pen is half the 160 joint, 80 wide, in colour 0.
    EXPECT_EQ(job.pens.joint, CPen(PS_SOLID, 80, 0));
    EXPECT_EQ(job.pens.white.width, 108);
    EXPECT_EQ(job.fonts.margin.lfHeight, 1000);
    EXPECT_EQ(job.fonts.date.lfHeight, 400);
    EXPECT_EQ(job.fonts.label.lfHeight, 1125);  // b = 2: RoundToInt(1250 x 0.9)
    EXPECT_EQ(job.pitch, 2660);

    // Page numbers outside 1 to 9 draw nothing and report false.
    EXPECT_FALSE(frame.DrawPage(dc, 0));
    EXPECT_FALSE(frame.DrawPage(dc, 10));
}

TEST_F(GridJobTest, ColourFillPrintsTheFullJointInTheJointColour) {
    LoadDesign(3, 3);
    AddPlate(0, 0, 3, 3);
    doc->settings.impression = int(PrintLabelMode::ColourFill);
    PrintFrame frame(*doc, PrintJobKind::GridPages);
    ASSERT_EQ(frame.Prepare(170, 150), PrintRefusal::None);
    const GridPageJob job = GridPageJobOf(*doc, frame.Metrics(), {});
    // Colour fill draws the whole 160 joint, in the document's joint colour.
    EXPECT_EQ(job.pens.joint, CPen(PS_SOLID, 160, doc->renderColours.joint.ToColorRef()));
}

TEST_F(GridJobTest, PagesTooSmallForOneTileAreRefused) {
    LoadDesign(4, 4);
    AddPlate(0, 0, 4, 4);
    struct Case {
        int widthMm, heightMm, taillecar, intercar;
    };
    const Case cases[] = {
        {20, 20, 2500, 160},        // the margins leave nothing
        {50, 50, 2500, 160},        // room, but less than one pitch
        {210, 297, 50000, 160},     // a pitch larger than the printable area
        {210, 297, 0, 0},           // no pitch at all
        {0, 0, 2500, 160},          // no printable area
    };
    // Each case must leave the job with no pages, the plate's first page at -1 and not a single
    // recorded drawing call.
    for (const Case& c : cases) {
        doc->settings.taillecar = c.taillecar;
        doc->settings.intercar = c.intercar;
        doc->ResetPlatePages();
        PrintFrame frame(*doc, PrintJobKind::GridPages);
        EXPECT_EQ(frame.Prepare(c.widthMm, c.heightMm), PrintRefusal::PageTooSmall)
            << c.widthMm << " x " << c.heightMm << " pitch " << c.taillecar + c.intercar;
        EXPECT_EQ(frame.PageCount(), 0);
        EXPECT_EQ(doc->plates[0]->firstPage, -1);
        CRecordingDC dc;
        EXPECT_FALSE(frame.DrawPage(dc, 1));
        EXPECT_TRUE(dc.Calls().empty());
    }
}

TEST_F(GridJobTest, ARefusedJobWritesNoFileAndSaysWhy) {
    LoadDesign(4, 4);
    AddPlate(0, 0, 4, 4);
    // A pitch of 500000 is wider than any printable area, so Prepare refuses the page size.
    doc->settings.taillecar = 500000;
    const QTemporaryDir folder;
    const QString path = folder.filePath("refused.pdf");
    const auto printer = PdfPrinter(path);
    // Both refusals come before any page is written, so the PDF path never exists.
    EXPECT_EQ(PrintJobPages(*doc, *printer, PrintJobKind::GridPages), PrintOutcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(path));
    // Each refusal adds one message: 2392 for the page size, 2391 for the plate range.
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0], LoadText(2392));

    doc->settings.taillecar = 2500;
    // With the page size fixed, the range now names no plate, which is refused for another reason.
    doc->printFrom = doc->printTo = 7;  // no such plate
    EXPECT_EQ(PrintJobPages(*doc, *printer, PrintJobKind::GridPages), PrintOutcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(window.messages.size(), 2);
    EXPECT_EQ(window.messages[1], LoadText(2391));
}

TEST_F(GridJobTest, WithoutAPrinterTheFlaggedJobGoesToTheNamedPdf) {
    LoadDesign(6, 6);
    AddPlate(0, 0, 6, 6);
    doc->pathName = QStringLiteral("/somewhere/Motif.pv2");
    // With the window reporting no printer, a flagged job asks for a PDF file name instead.
    window.printer = false;
    const QTemporaryDir folder;
    ScriptedPrintDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);

    // Cancelled: nothing is written.
    EXPECT_EQ(PrintFlaggedJob(*doc, printer, dialogs), PrintOutcome::Cancelled);
    ASSERT_EQ(dialogs.proposals.size(), 1);
    // The proposed name is the document's path with .pdf in place of its extension.
    EXPECT_EQ(dialogs.proposals[0], "/somewhere/Motif.pdf");
    EXPECT_EQ(window.messageLine, LoadText(2390));

    dialogs.pdfName = folder.filePath("grids.pdf");
    EXPECT_EQ(PrintFlaggedJob(*doc, printer, dialogs), PrintOutcome::Printed);
    EXPECT_GT(QFileInfo(dialogs.pdfName).size(), 0);
    EXPECT_EQ(dialogs.printDialogs, 0);  // flagged jobs show no print dialog
    // The printed job writes its page numbers into the plate as well.
    EXPECT_EQ(doc->plates[0]->firstPage, 1);
    EXPECT_EQ(doc->plates[0]->lastPage, 1);
}

TEST_F(GridJobTest, PrintingChangesNoSavedData) {
    LoadDesign(5, 5);
    AddPlate(0, 0, 5, 5);
    // Symbol mode with a symbol and a font on each colour, so both jobs draw symbols and could
    // touch the fonts.
    doc->settings.impression = int(PrintLabelMode::Symbol);
    for (int i = 0; i < 4; ++i) {
        doc->designPalette.symbols[size_t(i)] = QString(QChar('A' + i));
        doc->designPalette.symbolFonts[size_t(i)] = MakeLogFont(-300, QStringLiteral("Serif"));
    }
    doc->zoom = 40;
    const auto fonts = doc->designPalette.symbolFonts;
    const auto tileFonts = doc->tilePalette.symbolFonts;
    // Copies of the fonts, settings and zoom, compared after both jobs.
    const DocumentSettings settings = doc->settings;
    const QTemporaryDir folder;
    const auto grid = PdfPrinter(folder.filePath("symbols.pdf"));
    EXPECT_EQ(PrintJobPages(*doc, *grid, PrintJobKind::GridPages), PrintOutcome::Printed);
    // Clearing the grid flag so the picture job runs with the document's flags as a picture print
    // would have them.
    doc->gridPrint = 0;
    const auto picture = PdfPrinter(folder.filePath("picture.pdf"));
    EXPECT_EQ(PrintJobPages(*doc, *picture, PrintJobKind::Picture), PrintOutcome::Printed);
    for (size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(doc->designPalette.symbolFonts[i].lfHeight, fonts[i].lfHeight) << i;
        EXPECT_EQ(doc->designPalette.symbolFonts[i].FaceName(), fonts[i].FaceName()) << i;
        EXPECT_EQ(doc->tilePalette.symbolFonts[i].lfHeight, tileFonts[i].lfHeight) << i;
    }
    EXPECT_EQ(doc->settings, settings);
    EXPECT_EQ(doc->zoom, 40);
    // Neither job marks the document as needing a save.
    EXPECT_EQ(doc->needsSaving, 0);
}

TEST_F(GridJobTest, JobKindFollowsTheFlagsInOrder) {
    struct Case {
        int information, grid, palette;
        PrintJobKind kind;
    };
    // The flags are checked in the order information, grid, palette, and the first one set
    // decides; with none set the job is the picture.
    const Case cases[] = {
        {1, 1, 1, PrintJobKind::InformationPages}, {0, 1, 1, PrintJobKind::GridPages},
        {0, 0, 1, PrintJobKind::PalettePages},     {0, 0, 0, PrintJobKind::Picture},
    };
    for (const Case& c : cases) {
        doc->informationPrint = c.information;
        doc->gridPrint = c.grid;
        doc->palettePrint = c.palette;
        EXPECT_EQ(PrintJobKindOf(*doc), c.kind);
    }
}

}  // namespace
