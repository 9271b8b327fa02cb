// The information and palette pages on the recording device: which colours each page lists,
// that every one prints once and inside the page whatever its height, what the lines say; and
// both kinds printed as a PDF and turned into pictures.
#include "grid_test_support.h"
#include "print_frame_support.h"

#include "document/report/information_texts.h"
#include "platform/drawing_recorder.h"
#include "view/print/info_page.h"
#include "view/print/palette_page.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>

namespace {

// Fixed print time, so the date in the first page's corner is always the same;
// FirstPageHeaderAndColourLines expects it as "16/12/26 09:05".
const QDateTime kWhen(QDate(2026, 12, 16), QTime(9, 5));

// The red channel equals j, so a swatch's red value gives back its colour index (SwatchColours
// relies on this). For example, j = 18 gives R = 18, G = 237, B = 126, and j = 2 gives 2, 253, 14.
COLORREF ColourOf(int j) {
    return MakeColorRef(uint8_t(j), uint8_t(255 - j), uint8_t((j * 7) % 256));
}

class InfoPageTest : public PrintTest {
  protected:
    // English texts, unit setting 0, swatches labelled by colour index and a 20 x 10 design. The
    // header test checks that size as "Width = 20 tiles, Height = 10 tiles".
    void SetUp() override {
        PrintTest::SetUp();
        SetLanguage(QStringLiteral("409"));
        doc->settings.unites = 0;
        doc->settings.impression = int(PrintLabelMode::ColourIndex);
        doc->columns = 20;
        doc->rows = 10;
    }
    // n design colours in use, colour j with j + 1 whole tiles; and n tile colours.
    void Colours(int n) {
        // Cleared first, so counts left by an earlier call with a larger n do not linger on the
        // extra colours.
        doc->statistics = ColourStatistics{};
        for (int j = 0; j < 256; ++j) {
            const COLORREF c = ColourOf(j);
            const PaletteEntry entry{GetRValue(c), GetGValue(c), GetBValue(c), 0};
            doc->designPalette.colours[size_t(j)] = entry;
            doc->tilePalette.colours[size_t(j)] = entry;
            // Every colour in use gets a nonzero count (colour 0 has 1 tile), and every colour
            // from n up gets 0.
            doc->statistics.whole[size_t(j)] = j < n ? j + 1 : 0;
        }
        doc->designColourCount = n;
        doc->tileColourCount = n;
    }
    // Every page of the job drawn on one recorder, each page's calls kept apart.
    std::vector<std::vector<DrawCall>> DrawJob(PrintJobKind kind, int widthMm, int heightMm,
                                               PrintMetrics* metrics = nullptr) {
        PrintFrame frame(*doc, kind);
        frame.when = kWhen;
        std::vector<std::vector<DrawCall>> pages;
        // A refused job returns no pages, which the callers' ASSERT_FALSE(pages.empty()) reports.
        if (frame.Prepare(widthMm, heightMm) != PrintRefusal::None) return pages;
        for (int page = 1; page <= frame.PageCount(); ++page) {
            // A fresh recorder for each page, so each page's calls can be checked on their own.
            CRecordingDC dc;
            EXPECT_TRUE(frame.DrawPage(dc, page));
            pages.push_back(dc.Calls());
        }
        if (metrics) *metrics = frame.Metrics();
        return pages;
    }
};

// The swatch colours of a page's rectangles, in order.
std::vector<int> SwatchColours(const std::vector<DrawCall>& calls) {
    std::vector<int> colours;
    for (const DrawCall& call : calls)
        if (call.kind == DrawCall::Kind::Rectangle) colours.push_back(GetRValue(call.brush.colour));
    return colours;
}

TEST_F(InfoPageTest, LayoutOfAMetricPage) {
    // A page height of 27000 for 270 mm means 100 units per millimetre. The u of the comment below
    // is 600, or 45u per page.
    PrintMetrics m = PrintMetricsFor(0, 160, PrintLabelMode::ColourIndex, 190, 270);
    ASSERT_EQ(m.pageHeight, 27000);
    // Blocks of 6u from -24u (page 1) and -2u, each reaching 5u down.
    EXPECT_EQ(InfoColoursOnPage(m, 1), 3);
    EXPECT_EQ(InfoColoursOnPage(m, 2), 7);
    EXPECT_EQ(InfoPageColours(m, 1, 20), (PageColourRange{0, 3}));
    EXPECT_EQ(InfoPageColours(m, 2, 20), (PageColourRange{3, 10}));
    EXPECT_EQ(InfoPageColours(m, 3, 20), (PageColourRange{10, 17}));
    EXPECT_EQ(InfoPageColours(m, 4, 20), (PageColourRange{17, 20}));
    EXPECT_EQ(InfoPageCount(m, 20), 4);
    // 17 colours fill exactly 3 + 7 + 7, so no empty fourth page follows.
    EXPECT_EQ(InfoPageCount(m, 17), 3);
    // Palette pages: 25800 / 1500 lines of 17, the last page only below the count.
    EXPECT_EQ(PaletteColoursPerPage(m), 17);
    EXPECT_EQ(PalettePageColours(m, 1, 60), (PageColourRange{0, 17}));
    EXPECT_EQ(PalettePageColours(m, 2, 60), (PageColourRange{17, 34}));
    EXPECT_EQ(PalettePageColours(m, 3, 60), (PageColourRange{34, 51}));
    EXPECT_EQ(PalettePageColours(m, 4, 60), (PageColourRange{51, 60}));
    EXPECT_EQ(PalettePageCount(m, 17), 1);
    EXPECT_EQ(PalettePageCount(m, 18), 2);
}

// Runs every mix of unit setting, page height, colour count and job kind. The larger counts spread
// over several pages at the lower heights.
TEST_F(InfoPageTest, EveryColourPrintsOnceInsideThePage) {
    for (const int unites : {0, 1}) {
        doc->settings.unites = unites;
        for (const int heightMm : {130, 151, 270, 297, 420}) {
            for (const int n : {1, 3, 4, 10, 17, 18, 100, 256}) {
                for (const PrintJobKind kind :
                     {PrintJobKind::InformationPages, PrintJobKind::PalettePages}) {
                    SCOPED_TRACE(QStringLiteral("units %1, %2 mm, %3 colours, kind %4")
                                     .arg(unites).arg(heightMm).arg(n).arg(int(kind))
                                     .toStdString());
                    Colours(n);
                    PrintMetrics m;
                    const auto pages = DrawJob(kind, 190, heightMm, &m);
                    ASSERT_FALSE(pages.empty());
                    std::map<int, int> printed;
                    for (size_t p = 0; p < pages.size(); ++p) {
                        const std::vector<int> swatches = SwatchColours(pages[p]);
                        // No page but the first of the information pages is left empty.
                        if (p > 0) {
                            EXPECT_FALSE(swatches.empty()) << "page " << p + 1;
                        }
                        for (const int c : swatches) ++printed[c];
                        for (const DrawCall& call : pages[p]) {
                            if (call.kind == DrawCall::Kind::Rectangle) {
                                // Page coordinates run downwards from 0 at the top edge, so every
                                // rectangle must lie between -pageHeight and 0. It must also end
                                // no further right than the page width.
                                EXPECT_LE(std::max(call.rect.top, call.rect.bottom), 0);
                                EXPECT_GE(std::min(call.rect.top, call.rect.bottom), -m.pageHeight);
                                EXPECT_LE(std::max(call.rect.left, call.rect.right), m.pageWidth);
                            } else if (call.kind == DrawCall::Kind::TextOut ||
                                       call.kind == DrawCall::Kind::DrawText) {
                                // For TextOut the top of the text is its anchor point; for
                                // DrawText it is the higher edge of its rectangle.
                                const int top = call.kind == DrawCall::Kind::TextOut
                                                    ? call.points[0].y
                                                    : std::max(call.rect.top, call.rect.bottom);
                                EXPECT_LE(top, 0) << qPrintable(call.text);
                                // The text's full font height below its top must still fall inside
                                // the page.
                                EXPECT_GE(top - std::abs(call.font.lfHeight), -m.pageHeight)
                                    << qPrintable(call.text);
                            }
                        }
                    }
                    // As many distinct colours as are in use, each printed exactly once. Together
                    // these catch both a dropped colour and one repeated across a page break.
                    ASSERT_EQ(int(printed.size()), n);
                    for (const auto& [colour, times] : printed) EXPECT_EQ(times, 1) << colour;
                }
            }
        }
    }
}

// At 60 mm the information job is refused as too small under both unit settings, while the palette
// job still prepares.
TEST_F(InfoPageTest, APageTooLowForTheHeaderRefusesTheInformationJob) {
    Colours(3);
    for (const int unites : {0, 1}) {
        doc->settings.unites = unites;
        PrintFrame information(*doc, PrintJobKind::InformationPages);
        EXPECT_EQ(information.Prepare(190, 60), PrintRefusal::PageTooSmall);
        PrintFrame palette(*doc, PrintJobKind::PalettePages);
        EXPECT_EQ(palette.Prepare(190, 60), PrintRefusal::None);
    }
}

TEST_F(InfoPageTest, FirstPageHeaderAndColourLines) {
    Colours(3);
    // All tile counts are cleared, so only the counts set here show in the colour lines.
    doc->statistics.whole = {};
    doc->statistics.whole[0] = 5;
    doc->statistics.diagonalHalves[0] = 3;
    doc->statistics.diagonalHalves[1] = 3;
    doc->statistics.quarters[2] = 4;
    doc->statistics.quarterTriangles[2] = 1;
    // Colour 1 has a reference, so its line names "Ocre 7" instead of its R, G, B values.
    doc->designPalette.references[1] = QStringLiteral("Ocre 7");
    doc->statistics.cost[0] = 12.5;
    doc->statistics.cost[1] = 0.75;
    doc->statistics.totalCost = 16.25;
    doc->settings.money = QStringLiteral("Dollars");
    doc->smallUnitName = QStringLiteral("mm");
    doc->largeUnitName = QStringLiteral("m");
    const auto pages = DrawJob(PrintJobKind::InformationPages, 190, 270);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::pair<int, QString>> lines;  // y, text of the TextOut calls
    for (const DrawCall& call : pages[0])
        if (call.kind == DrawCall::Kind::TextOut) lines.push_back({call.points[0].y, call.text});
    // Ten header lines, two lines each for colours 0 and 1, and three for colour 2.
    ASSERT_EQ(lines.size(), 10u + 2 + 2 + 3);  // the third line only with quarters
    const int u = 600;
    // Header lines step by 2u from -2u down to -20u.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[size_t(i)].first, -(2 + 2 * i) * u);
    EXPECT_EQ(lines[0].second, QStringLiteral("Design = Essai"));
    EXPECT_EQ(lines[2].second, QStringLiteral("Width = 20 tiles, Height = 10 tiles"));
    EXPECT_TRUE(lines[9].second.endsWith(QStringLiteral(", Cost = 16.25 Dollars")))
        << qPrintable(lines[9].second);
    const std::vector<std::pair<int, QString>> colourLines(lines.begin() + 10, lines.end());
    const std::vector<std::pair<int, QString>> expected = {
        {-24 * u, QStringLiteral("Colour  : R = 0, G = 255, B = 0, Cost = 12.50 Dollars")},
        {-26 * u, QStringLiteral("(5 tiles + 3 diagonal halves)")},
        {-30 * u, QStringLiteral("Colour  : Ocre 7, Cost = 0.75 Dollars")},
        {-32 * u, QStringLiteral("(3 diagonal halves)")},
        {-36 * u, QStringLiteral("Colour  : R = 2, G = 253, B = 14, Cost = 0.00 Dollars")},
        {-38 * u, QStringLiteral("()")},
        {-40 * u, QStringLiteral("(4 quarters + 1 quarter triangles)")},
    };
    EXPECT_EQ(colourLines, expected);
    // The date on the first page's corner.
    bool dated = false;
    // The date is drawn with DrawText, not TextOut, so the line list above leaves it out.
    for (const DrawCall& call : pages[0])
        dated |= call.kind == DrawCall::Kind::DrawText && call.text == "16/12/26 09:05";
    EXPECT_TRUE(dated);
}

TEST_F(InfoPageTest, SwatchLabelsByLabelMode) {
    Colours(2);
    // Tile colour 0 no longer matches design colour 0, so the tile-number mode prints "?" for it.
    // Colour 1 still matches tile 1.
    doc->tilePalette.colours[0] = {9, 9, 9, 0};  // colour 0 has no tile; colour 1 is tile 1
    // Only colour 0 has a symbol, so the symbol mode prints "?" for colour 1.
    doc->designPalette.symbols[0] = QStringLiteral("\u2665");
    struct Case {
        PrintLabelMode mode;
        QStringList labels;
    };
    const Case cases[] = {
        {PrintLabelMode::ColourIndex, {"0", "1"}},
        {PrintLabelMode::ColourFill, {"0", "1"}},
        {PrintLabelMode::TileNumber, {"?", "1"}},
        {PrintLabelMode::Symbol, {"\u2665", "?"}},
    };
    for (const Case& c : cases) {
        doc->settings.impression = int(c.mode);
        const auto pages = DrawJob(PrintJobKind::InformationPages, 190, 270);
        QStringList labels;
        // Swatch labels are the centred DrawText calls; other texts on the page are drawn without
        // DT_CENTER.
        for (const DrawCall& call : pages.at(0))
            if (call.kind == DrawCall::Kind::DrawText && call.format & DT_CENTER)
                labels.append(call.text);
        EXPECT_EQ(labels, c.labels) << int(c.mode);
    }
}

TEST_F(InfoPageTest, PaletteTitleAndLines) {
    // Twenty colours at 17 per page leave colours 17 to 19 for page 2, which is the page checked
    // here.
    Colours(20);
    doc->tilePalette.name = QStringLiteral("Ceramique");
    doc->tilePalette.references[18] = QStringLiteral("Vert 3");
    doc->tilePalette.symbols[18] = QStringLiteral("V");
    const auto pages = DrawJob(PrintJobKind::PalettePages, 190, 270);
    ASSERT_EQ(pages.size(), 2u);
    QStringList texts;
    for (const DrawCall& call : pages[1])
        if (call.kind == DrawCall::Kind::TextOut || call.kind == DrawCall::Kind::DrawText)
            texts.append(call.text);
    EXPECT_TRUE(texts.contains(QStringLiteral("Palette Ceramique (20 colours)")));
    // A palette line gives the reference, then the colour's values in brackets. Colour 18's values
    // come from ColourOf, and its symbol is a separate text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Vert 3, [R = 18, G = 237, B = 126]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("V")));
    EXPECT_EQ(SwatchColours(pages[1]), (std::vector<int>{17, 18, 19}));
}

TEST_F(InfoPageTest, BothKindsAsPdfPictures) {
    Colours(12);
    doc->designPalette.references[2] = QStringLiteral("Bleu de Prusse");
    for (const auto& [kind, name] :
         {std::pair{PrintJobKind::InformationPages, "information"},
          std::pair{PrintJobKind::PalettePages, "palette"}}) {
        const QString base = PictureFolder() + QStringLiteral("/pages-") + QLatin1String(name);
        auto printer = PdfPrinter(base + QStringLiteral(".pdf"));
        PrintFrame frame(*doc, kind);
        ASSERT_EQ(PrintFramePages(frame, *doc, *printer), PrintOutcome::Printed);
        const int pages = frame.PageCount();
        // Destroys the printer so the PDF is finished on disk before it is converted.
        printer.reset();
        const QStringList pngs = PdfToPngs(base + QStringLiteral(".pdf"), base, 40);
        // No pictures at all is taken to mean the converter is missing, and the test is skipped
        // rather than failed.
        if (pngs.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(pngs.size(), pages);
        // The first page carries ink in the colours of the swatches.
        const QImage image(pngs[0]);
        ASSERT_FALSE(image.isNull());
        // ColourOf's lowest indices are nearly pure green; indices 0 to 8 pass these thresholds.
        // The scan stops at the first such pixel.
        bool green = false;
        for (int y = 0; y < image.height() && !green; ++y)
            for (int x = 0; x < image.width() && !green; ++x) {
                const QRgb p = image.pixel(x, y);
                green = qGreen(p) > 200 && qRed(p) < 40 && qBlue(p) < 60;
            }
        EXPECT_TRUE(green) << qPrintable(pngs[0]);
    }
}

}  // namespace
