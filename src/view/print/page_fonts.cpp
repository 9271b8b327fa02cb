/*
 * Builds the fonts the printed pages share from PrintMetrics (text at one text unit, date at two
 * thirds, labels at half a swatch) and draws the page date and a labelled swatch. Both drawing
 * helpers leave the text font selected.
 */
#include "view/print/page_fonts.h"

#include "model/raster/numeric.h"
#include "view/print/grid_label_style.h"
#include "view/print/print_metrics.h"

LogFontRecord PageTextFont(const PrintMetrics& m) {
    return PrintFont(m.textUnit);
}

LogFontRecord PageDateFont(const PrintMetrics& m) {
    // Integer division is used, so a text unit of 30 gives 20 and a text unit of 31 also gives 20.
    return PrintFont((2 * m.textUnit) / 3);
}

LogFontRecord PageLabelFont(const PrintMetrics& m) {
    return PrintFont(m.swatchSize / 2);
}

LogFontRecord PageSymbolFont(const LogFontRecord& stored, const PrintMetrics& m) {
    // The stored font keeps its face but is set to label height, default width and no rotation.
    LogFontRecord font = stored;
    font.lfHeight = m.swatchSize / 2;
    font.lfWidth = 0;
    font.lfEscapement = font.lfOrientation = 0;
    // An empty face name falls back to the plain label font.
    if (font.lfFaceName[0] == 0) return PageLabelFont(m);
    return font;
}

void DrawPageDate(CDC& dc, const PrintMetrics& m, const CRect& box, const QDateTime& when) {
    dc.SelectObject(PageDateFont(m));
    dc.DrawText(when.toString(QStringLiteral("dd/MM/yy HH:mm")), box, DT_SINGLELINE);
    dc.SelectObject(PageTextFont(m));
}

void DrawPageSwatch(CDC& dc, const PrintMetrics& m, int x, int y, COLORREF colour,
                    const QString& label, const LogFontRecord& font) {
    const CRect swatch{x, y, x + m.swatchSize, y - m.swatchSize};
    const CBrush previous = dc.SelectObject(CBrush::Solid(colour));
    dc.Rectangle(swatch);
    // The caller's brush is restored before the label is drawn.
    dc.SelectObject(previous);
    dc.SetTextColor(ContrastTextColour(colour));
    dc.SelectObject(font);
    dc.DrawText(label, swatch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(PageTextFont(m));
    dc.SetTextColor(MakeColorRef(0, 0, 0));
}
