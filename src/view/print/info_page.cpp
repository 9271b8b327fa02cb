/*
 * Lays out and draws the information pages, with y measured downward from the top edge as negative
 * print units. Page 1 starts with ten header lines of document facts below the date, and every
 * page then lists colour blocks of a swatch and up to three text lines. The placement helpers
 * (first block y, pitch, extent) feed InfoColoursOnPage, which both InfoPageColours and
 * InfoPageCount use, so the drawn ranges and the page count agree. PrintInfoPage selects its
 * brush, pen, font, text colour and background mode, draws, and then restores them.
 */
#include "view/print/info_page.h"

#include "document/pavelor_doc.h"
#include "document/report/information_texts.h"
#include "model/text/text_table.h"
#include "view/print/page_fonts.h"
#include "view/print/print_metrics.h"

#include <algorithm>

namespace {

// Page 1 carries ten header lines, two text units apart, below the date.
constexpr int kHeaderLines = 10;
// The text index of the label that comes before the total cost in the last header line.
constexpr int kCostText = 3434;

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Returns exactly kHeaderLines (ten) strings. Adding or removing a line must change kHeaderLines
// too, or page 1's first colour block would overlap the header.
QStringList HeaderLines(const CPavelorDoc& doc) {
    const DocumentSettings& s = doc.settings;
    const QString tiles = LoadText(343);
    const GridRealSize size = GridRealSizeOf(doc);
    // Small-unit lengths print with three decimals in imperial units and one otherwise.
    const int decimals = s.unites == int(UnitSystem::Imperial) ? 3 : 1;
    // All five class totals are printed as whole numbers, three on the ninth line and two on the
    // tenth.
    const std::array<double, 5>& totals = doc.statistics.classTotals;
    return {
        QStringLiteral("%1 = %2").arg(LoadText(344), doc.title),
        QStringLiteral("%1 = %2, %3 = %4")
            .arg(LoadText(346), doc.tilePalette.name, LoadText(348),
                 QString::number(doc.designColourCount)),
        QStringLiteral("%1 = %2 %3, %4 = %5 %3")
            .arg(LoadText(341), QString::number(doc.columns), tiles, LoadText(342),
                 QString::number(doc.rows)),
        QStringLiteral("%1 = %2, %3 = %4 x %5 %6")
            .arg(LoadText(530), QString::number(doc.plateCount), LoadText(347),
                 QString::number(doc.PlateWidth()), QString::number(doc.PlateHeight()), tiles),
        QStringLiteral("%1 = %2 (%3) x %4 (%5) %6, %7 = %8 %6\u00b2")
            .arg(LoadText(531), Fixed(size.width, 3), LoadText(532), Fixed(size.height, 3),
                 LoadText(533), doc.largeUnitName, LoadText(534), Fixed(size.area, 3)),
        QStringLiteral("%1 %2 %3, %4 = %5 %3")
            .arg(LoadText(535), Fixed(SmallUnitLength(doc, s.taillecar), decimals),
                 doc.smallUnitName, LoadText(536),
                 Fixed(SmallUnitLength(doc, s.intercar), decimals)),
        LoadText(LayingMethodText(s.filet)),
        LoadText(LabelModeText(s.impression)),
        QStringLiteral("%1 : %2 = %3, %4 = %5, %6 = %7")
            .arg(LoadText(575), LoadText(552), Fixed(totals[0], 0), LoadText(864),
                 Fixed(totals[1], 0), LoadText(865), Fixed(totals[2], 0)),
        // The totals end with the cost of every piece.
        QStringLiteral("%1 : %2 = %3, %4 = %5, %6 = %7")
            .arg(LoadText(575), LoadText(866), Fixed(totals[3], 0), LoadText(867),
                 Fixed(totals[4], 0), LoadText(kCostText), CostText(doc, doc.statistics.totalCost)),
    };
}

// The block's top is at y, with the swatch at the left margin and the text column starting two
// swatch widths to its right. The lines sit at y, y - 2u and y - 4u.
void DrawColourBlock(CDC& dc, const CPavelorDoc& doc, const PrintMetrics& m, int colour, int y) {
    const int u = m.textUnit;
    const int sw = m.swatchSize;
    const size_t j = size_t(colour);
    // In symbol mode the colour's stored symbol font is used at label height; otherwise the plain
    // label font is used.
    const bool symbols = PrintLabelMode(doc.settings.impression) == PrintLabelMode::Symbol;
    const LogFontRecord font = symbols
                                   ? PageSymbolFont(doc.designPalette.symbolFonts[j], m)
                                   : PageLabelFont(m);
    DrawPageSwatch(dc, m, m.margin, y, ColorRefOf(doc.designPalette.colours[j]),
                   ColourLabel(doc, colour), font);
    const int x = m.margin + 2 * sw;
    dc.TextOut(x, y, QStringLiteral("%1 %2, %3")
                         .arg(LoadText(540), ColourNameText(doc, colour),
                              ColourCostText(doc, colour)));
    dc.TextOut(x, y - 2 * u, QStringLiteral("(%1)").arg(WholeAndHalvesText(doc.statistics, colour)));
    const QString quarters = QuartersText(doc.statistics, colour);
    // The quarters line is left out when its text is empty, but the block still keeps the full
    // pitch.
    if (!quarters.isEmpty()) dc.TextOut(x, y - 4 * u, QStringLiteral("(%1)").arg(quarters));
}

}  // namespace

// On page 1 the header lines sit at -2u through -20u, so blocks start at -(2 + 20 + 2)u = -24u;
// later pages start at -2u. For example, u = 10 gives -240 on page 1 and -20 after.
int InfoPageFirstBlockY(const PrintMetrics& m, int page) {
    return page == 1 ? -(2 + 2 * kHeaderLines + 2) * m.textUnit : -2 * m.textUnit;
}

int InfoBlockPitch(const PrintMetrics& m) {
    return 6 * m.textUnit;
}

int InfoBlockExtent(const PrintMetrics& m) {
    // The third line's text reaches five text units down, the swatch its own size.
    return std::max(5 * m.textUnit, m.swatchSize);
}

int InfoColoursOnPage(const PrintMetrics& m, int page) {
    if (m.textUnit <= 0) return 0;
    // A block at firstY - k * pitch fits while k * pitch <= room. For example, with u = 10, swatch
    // 30 and height 1000, page 2 gives room = 1000 - 20 - 50 = 930, so 930 / 60 + 1 = 16 blocks.
    // Page 1 gives 710, so 12 blocks.
    const int room = m.pageHeight + InfoPageFirstBlockY(m, page) - InfoBlockExtent(m);
    return room < 0 ? 0 : room / InfoBlockPitch(m) + 1;
}

PageColourRange InfoPageColours(const PrintMetrics& m, int page, int coloursInUse) {
    if (page < 1) return {};
    const int first = InfoColoursOnPage(m, 1);
    const int later = InfoColoursOnPage(m, 2);
    // Page k >= 2 follows page 1's colours and k - 2 full later pages. With first = 12 and later =
    // 16, page 3 is 28 .. 44. Clamping to coloursInUse gives an empty range past the end.
    const int begin = page == 1 ? 0 : first + (page - 2) * later;
    const int end = page == 1 ? first : begin + later;
    return {std::min(begin, coloursInUse), std::min(end, coloursInUse)};
}

int InfoPageCount(const PrintMetrics& m, int coloursInUse) {
    const int first = InfoColoursOnPage(m, 1);
    const int later = InfoColoursOnPage(m, 2);
    // The header of page 1 ends one text unit below its last line.
    if (later <= 0 || m.pageHeight < (2 * kHeaderLines + 1) * m.textUnit) return 0;
    // This is ceiling division over later pages. For 30 colours with first = 12 and later = 16,
    // rest is 18, so the count is 1 + 33 / 16 = 3. Zero colours still give one page.
    const int rest = std::max(0, coloursInUse - first);
    return 1 + (rest + later - 1) / later;
}

void PrintInfoPage(CDC& dc, const CPavelorDoc& doc, const PrintMetrics& m, int page,
                   const QDateTime& when) {
    const int u = m.textUnit;
    const CBrush oldBrush = dc.SelectObject(CBrush::Stock(WHITE_BRUSH));
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, m.jointPenWidth, MakeColorRef(0, 0, 0)));
    const LogFontRecord oldFont = dc.SelectObject(PageLabelFont(m));
    const COLORREF oldText = dc.SetTextColor(MakeColorRef(0, 0, 0));
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    // The date box is five text units wide at the right margin. DrawPageDate leaves the text font
    // selected, so the header and block lines are one text unit high.
    DrawPageDate(dc, m,
                 CRect{m.pageWidth - 5 * u - m.margin, -m.margin, m.pageWidth - m.margin,
                       -m.margin - u},
                 when);
    if (page == 1) {
        // The header lines step from -2u down to -20u, which matches the offset in
        // InfoPageFirstBlockY.
        int y = -2 * u;
        for (const QString& line : HeaderLines(doc)) {
            dc.TextOut(m.margin, y, line);
            y -= 2 * u;
        }
    }
    const std::vector<int> colours = ColoursInUse(doc);
    // The range comes from the same layout as InfoPageCount, so each colour in use prints on
    // exactly one page.
    const PageColourRange range = InfoPageColours(m, page, int(colours.size()));
    int y = InfoPageFirstBlockY(m, page);
    for (int k = range.first; k < range.end; ++k) {
        DrawColourBlock(dc, doc, m, colours[size_t(k)], y);
        y -= InfoBlockPitch(m);
    }

    // Everything is restored in reverse order of selection.
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
