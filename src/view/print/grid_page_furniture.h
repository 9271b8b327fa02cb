// What a laying-grid page carries around its tiles: the header with the plate and page, the
// date line, the numbers of the neighbouring pages with their arrows, and the ruler numbers.
// Print units, y growing upward; the page's fonts come from the printing frame.
#pragma once

#include "platform/drawing.h"
#include "view/print/grid_layout.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The measures of a page: printable width and height, page margin, the strips around the grid
// and the text unit.
struct GridPageFrame {
    int pageWidth = 0;
    int pageHeight = 0;
    int margin = 0;
    int gridMargin = 0;
    int textUnit = 0;
};

// The fonts of the page: the margin font (header, ruler and neighbour numbers), the date font
// and the label font selected between them.
struct GridPageFonts {
    LogFontRecord margin;
    LogFontRecord date;
    LogFontRecord label;
};

// The page's fonts in the print face for a tile size and text unit: the margin font italic
// and trunc((tileSize / 2) x 0.8) high, the date font (2 x textUnit) / 3, the label font as
// given.
GridPageFonts GridPageFontsFor(int tileSize, int textUnit, const LogFontRecord& label);

// "<word> <plate> (<page>)", the word being UI text 539.
QString GridPageHeaderText(const QString& word, int plateNumber, int pageInPlate);
// "<title> - dd/mm/yy hh:mm".
QString GridPageDateText(const QString& title, const QDateTime& when);

// The header left-aligned and the date line right-aligned in the band above the grid.
void DrawGridPageHeader(CDC& dc, const GridPageFrame& frame, const GridPageFonts& fonts,
                        const QString& header, const QString& dateLine);

enum class GridSide { Left, Right, Up, Down };

// The box of a neighbour's number and its arrow: a shaft to the tip and two heads from it.
struct GridNeighbourMark {
    CRect box;
    CPoint shaftStart;
    CPoint tip;
    CPoint head1;
    CPoint head2;
};
GridNeighbourMark GridNeighbourMarkOf(const GridPageFrame& frame, GridSide side);

// The number and arrow of every neighbour that exists, the arrows in the current pen.
void DrawGridNeighbours(CDC& dc, const GridPageFrame& frame, const GridPageFonts& fonts,
                        const GridNeighbours& neighbours);

// The column numbers over the plate's first row and the row numbers beside its first column.
void DrawGridRulers(CDC& dc, const std::vector<GridTilePlace>& places, const GridPageFonts& fonts);
