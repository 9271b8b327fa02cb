/*
 * Lays out and draws the palette pages: a title line, then one line per tile colour showing a
 * swatch with its symbol, its reference and its red, green and blue values. PaletteColoursPerPage
 * sets how many lines fit. PalettePageColours and PalettePageCount both build on it and clamp the
 * colour count to 0..256, so the drawn ranges and the page count agree. PrintPalettePage saves the
 * device context's state and restores it after drawing.
 */
#include "view/print/palette_page.h"

#include "document/pavelor_doc.h"
#include "document/report/information_texts.h"
#include "model/text/text_table.h"
#include "view/print/page_fonts.h"
#include "view/print/print_metrics.h"

#include <algorithm>

namespace {

// The first swatch line stands three text units below the top edge, below the title.
int FirstLineY(const PrintMetrics& m) {
    return -3 * m.textUnit;
}

int LinePitch(const PrintMetrics& m) {
    // The pitch is one and a half swatches, so a swatch of 40 gives 60 and leaves half a swatch
    // between lines.
    return (3 * m.swatchSize) / 2;
}

}  // namespace

int PaletteColoursPerPage(const PrintMetrics& m) {
    // A swatch smaller than 2 makes the pitch 0, and returning 0 here avoids dividing by it.
    if (LinePitch(m) <= 0) return 0;
    // For example, with height 1000, u = 10 and swatch 40, room is 1000 - 30 - 40 = 930, so 930 /
    // 60 + 1 = 16 lines.
    const int room = m.pageHeight + FirstLineY(m) - m.swatchSize;
    return room < 0 ? 0 : room / LinePitch(m) + 1;
}

PageColourRange PalettePageColours(const PrintMetrics& m, int page, int tileColourCount) {
    const int t = PaletteColoursPerPage(m);
    if (page < 1 || t <= 0) return {};
    const int count = std::clamp(tileColourCount, 0, 256);
    // With t = 16 and 40 colours, page 3 is {32, 40}; pages past the last one get an empty range.
    return {std::min((page - 1) * t, count), std::min(page * t, count)};
}

int PalettePageCount(const PrintMetrics& m, int tileColourCount) {
    const int t = PaletteColoursPerPage(m);
    if (t <= 0) return 0;
    const int count = std::clamp(tileColourCount, 0, 256);
    // Zero colours still give one page carrying the title; 40 colours at t = 16 give 3 pages.
    return count <= t ? 1 : (count + t - 1) / t;
}

void PrintPalettePage(CDC& dc, const CPavelorDoc& doc, const PrintMetrics& m, int page,
                      const QDateTime& when) {
    const int u = m.textUnit;
    const int sw = m.swatchSize;
    const C2Palette& tiles = doc.tilePalette;
    const CBrush oldBrush = dc.SelectObject(CBrush::Stock(WHITE_BRUSH));
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, m.jointPenWidth, MakeColorRef(0, 0, 0)));
    const LogFontRecord oldFont = dc.SelectObject(PageTextFont(m));
    const COLORREF oldText = dc.SetTextColor(MakeColorRef(0, 0, 0));
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    // The date box is six text units wide and ends at the page's right edge, not at the margin.
    DrawPageDate(dc, m, CRect{m.pageWidth - 6 * u, -m.margin, m.pageWidth, -m.margin - u}, when);
    dc.TextOut(m.margin, -u,
               QStringLiteral("%1 %2 (%3 %4)")
                   .arg(LoadText(13), tiles.name, QString::number(doc.tileColourCount),
                        LoadText(kPalettePageColoursText)));

    const PageColourRange range = PalettePageColours(m, page, doc.tileColourCount);
    int y = FirstLineY(m);
    for (int i = range.first; i < range.end; ++i) {
        const size_t k = size_t(i);
        const PaletteEntry& c = tiles.colours[k];
        DrawPageSwatch(dc, m, m.margin, y, ColorRefOf(c), tiles.symbols[k],
                       PageSymbolFont(tiles.symbolFonts[k], m));
        // The text line is lowered a quarter swatch below the swatch's top.
        dc.TextOut(m.margin + 2 * sw, y - sw / 4,
                   QStringLiteral("%1, [%2 = %3, %4 = %5, %6 = %7]")
                       .arg(tiles.references[k], LoadText(567), QString::number(c.red),
                            LoadText(568), QString::number(c.green), LoadText(569),
                            QString::number(c.blue)));
        y -= LinePitch(m);
    }

    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
