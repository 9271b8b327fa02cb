/*
 * Builds the fonts and strings of the text around a grid page and draws it: the header and date
 * line, the neighbour page numbers with their arrows, and the ruler numbers. Each drawing function
 * selects the margin or date font only for its own text and ends with the label font selected, so
 * tile labels drawn afterwards find it in place. Arrow geometry is worked out apart from the
 * drawing, in print units with y growing upward, so every position below the page's top edge is
 * negative.
 */
#include "view/print/grid_page_furniture.h"

#include "model/raster/numeric.h"
#include "view/print/grid_label_style.h"

namespace {

// DT_VCENTER has effect only together with DT_SINGLELINE; column numbers leave out DT_VCENTER and
// so sit at the top of their box.
constexpr unsigned kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

// Writes the text in the margin font and selects the label font again.
void WriteInMarginFont(CDC& dc, const GridPageFonts& fonts, const QString& text, const CRect& box,
                       unsigned format) {
    dc.SelectObject(fonts.margin);
    dc.DrawText(text, box, format);
    dc.SelectObject(fonts.label);
}

}  // namespace

// tileSize / 2 is integer division done before the 0.8 factor: tileSize 101 gives 50, then 40.0, a
// margin font 40 high; textUnit 30 gives a date font (60) / 3 = 20 high.
GridPageFonts GridPageFontsFor(int tileSize, int textUnit, const LogFontRecord& label) {
    return {PrintFont(TruncateToInt((tileSize / 2) * 0.8), true), PrintFont((2 * textUnit) / 3),
            label};
}

// The page number counts within the plate: plate 3, page 2 gives "<word> 3 (2)".
QString GridPageHeaderText(const QString& word, int plateNumber, int pageInPlate) {
    return QStringLiteral("%1 %2 (%3)").arg(word).arg(plateNumber).arg(pageInPlate);
}

// The two-argument arg fills %1 and %2 in a single pass, so a % sequence inside the title is not
// substituted again.
QString GridPageDateText(const QString& title, const QDateTime& when) {
    return QStringLiteral("%1 - %2").arg(title, when.toString(QStringLiteral("dd/MM/yy HH:mm")));
}

void DrawGridPageHeader(CDC& dc, const GridPageFrame& frame, const GridPageFonts& fonts,
                        const QString& header, const QString& dateLine) {
    // The band runs from the top edge (0) down to -margin and starts one and a half margins plus
    // the grid strip in: margin 200 and gridMargin 100 put its left edge at 300 + 100 = 400.
    const CRect band{3 * frame.margin / 2 + frame.gridMargin, 0, frame.pageWidth, -frame.margin};
    dc.SelectObject(fonts.margin);
    dc.DrawText(header, band, DT_SINGLELINE);
    dc.SelectObject(fonts.date);
    dc.DrawText(dateLine, band, DT_SINGLELINE | DT_RIGHT);
    dc.SelectObject(fonts.label);
}

// Left and right boxes are 2u high, centred on the page's mid-height; top and bottom boxes are 2u
// wide, centred across the page. Each arrow sits a text unit outside its box, below it for the
// sides and left of it for top and bottom.
GridNeighbourMark GridNeighbourMarkOf(const GridPageFrame& f, GridSide side) {
    const int W = f.pageWidth;
    const int H = f.pageHeight;
    const int m = f.margin;
    const int gm = f.gridMargin;
    const int u = f.textUnit;
    GridNeighbourMark mark;
    switch (side) {
        case GridSide::Left:
        case GridSide::Right: {
            mark.box = side == GridSide::Left ? CRect{m, u - H / 2, m + gm, -u - H / 2}
                                              : CRect{W - gm, u - H / 2, W, -u - H / 2};
            const int bw = mark.box.Width();
            const int bh = mark.box.Height();
            const int ya = mark.box.bottom - u;
            const int toward = side == GridSide::Left ? -1 : 1;  // the tip's side
            const int near =
                side == GridSide::Left ? mark.box.right - bw / 8 : mark.box.left + bw / 8;
            const int far =
                side == GridSide::Left ? mark.box.left + bw / 8 : mark.box.right - bw / 8;
            mark.shaftStart = {near, ya};
            mark.tip = {far, ya};
            mark.head1 = {far - toward * (bw / 3), ya - bh / 3};
            mark.head2 = {far - toward * (bw / 3), ya + bh / 3};
            break;
        }
        case GridSide::Up:
        case GridSide::Down: {
            mark.box = side == GridSide::Up ? CRect{W / 2 - u, -m, W / 2 + u, -m - gm}
                                            : CRect{W / 2 - u, gm - H, W / 2 + u, -H};
            const int bw = mark.box.Width();
            const int bh = mark.box.Height();
            const int xa = mark.box.left - u;
            // CRect::Height is bottom - top, which is negative here, so tip.y + bh / 3 puts the
            // heads of the up arrow below its tip and tip.y - bh / 3 puts those of the down arrow
            // above it.
            if (side == GridSide::Up) {
                mark.shaftStart = {xa, mark.box.bottom + bw / 8};
                mark.tip = {xa, mark.box.top + bw / 8};
                mark.head1 = {xa - bw / 3, mark.tip.y + bh / 3};
                mark.head2 = {xa + bw / 3, mark.tip.y + bh / 3};
            } else {
                mark.shaftStart = {xa, mark.box.top - bw / 8};
                mark.tip = {xa, mark.box.bottom + bw / 8};
                mark.head1 = {xa - bw / 3, mark.tip.y - bh / 3};
                mark.head2 = {xa + bw / 3, mark.tip.y - bh / 3};
            }
            break;
        }
    }
    return mark;
}

void DrawGridNeighbours(CDC& dc, const GridPageFrame& frame, const GridPageFonts& fonts,
                        const GridNeighbours& neighbours) {
    const std::pair<GridSide, int> sides[] = {{GridSide::Left, neighbours.left},
                                              {GridSide::Right, neighbours.right},
                                              {GridSide::Up, neighbours.up},
                                              {GridSide::Down, neighbours.down}};
    for (const auto& [side, page] : sides) {
        // -1 marks a side without a neighbour; any other value, 0 included, is written.
        if (page == -1) continue;
        const GridNeighbourMark mark = GridNeighbourMarkOf(frame, side);
        WriteInMarginFont(dc, fonts, QString::number(page), mark.box, kCentred);
        dc.MoveTo(mark.shaftStart);
        dc.LineTo(mark.tip);
        dc.MoveTo(mark.tip);
        dc.LineTo(mark.head1);
        dc.MoveTo(mark.tip);
        dc.LineTo(mark.head2);
    }
}

// Numbers are 1-based and come from the place's column and row, not its source column; a place
// gets a number only where it carries a box for one.
void DrawGridRulers(CDC& dc, const std::vector<GridTilePlace>& places, const GridPageFonts& fonts) {
    for (const GridTilePlace& place : places) {
        if (place.columnNumberBox) {
            WriteInMarginFont(dc, fonts, QString::number(place.column + 1), *place.columnNumberBox,
                              DT_SINGLELINE | DT_CENTER);
        }
        if (place.rowNumberBox) {
            WriteInMarginFont(dc, fonts, QString::number(place.row + 1), *place.rowNumberBox,
                              kCentred);
        }
    }
}
