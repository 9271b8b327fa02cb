#include "model/plates/plate.h"

#include "model/raster/numeric.h"
#include "platform/drawing.h"

#include <algorithm>

void CPlaque::Serialize(CArchive&) {}

int CPlaque::Draw(CDC& dc, int a, int columns, int rows, bool outlineBlack, bool numbersShown,
                  int firstVisibleColumn, int firstVisibleRow, int xOffset, int yOffset, bool thick,
                  int divisor) {
    const COLORREF colour = outlineBlack ? 0 : outlineColour;

    // The offset patterns stop a column (and most of them a row) short of the design's edge.
    double lastColumn = endColumn;
    double lastRow = endRow;
    const auto p = PavingPattern(pattern);
    if (p != PavingPattern::Squares) {
        lastColumn = std::min(endColumn, double(columns - 1));
        const bool fullRows = p == PavingPattern::Triangles || p == PavingPattern::CrossedJoints;
        lastRow = std::min(endRow, double(fullRows ? rows : rows - 1));
    }
    const int first = RoundToInt(firstColumn);
    const int top = RoundToInt(firstRow);
    const int end = RoundToInt(lastColumn);
    const int bottom = RoundToInt(lastRow);
    // A plate that starts at or beyond the last column or row that can be drawn holds nothing
    // to outline: drawing it would give an inverted rectangle.
    if (end <= first || bottom <= top || first >= columns || top >= rows) return 1;

    const double s = RoundToInt(double(a) / divisor);
    const int k = thick ? 2 : 1;
    // The bottom edge goes one (thick: two) pixels below the last row where the pattern stops
    // a row short of the design, and as far above it everywhere else, so that the outline of
    // a plate at the design's bottom edge stays inside the design.
    const int u = bottom == rows - 1 ? k : -k;
    // Columns are measured from the design's left edge: the width of a negative count is 0 in
    // the offset patterns, which would draw the edge of a plate scrolled partly off the left
    // at the view's border.
    const int scrolledOff = PatternWidth(pattern, s, firstVisibleColumn, 0);
    const int x1 = PatternWidth(pattern, s, first, 0) - scrolledOff + xOffset + k;
    const int x2 = PatternWidth(pattern, s, end, 0) - scrolledOff + xOffset - k;
    const int y1 = PatternHeight(pattern, s, top - firstVisibleRow, 0) + yOffset + k;
    const int y2 = PatternHeight(pattern, s, bottom - firstVisibleRow, 0) + yOffset + u;

    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, thick ? 4 : 2, colour));
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y1);
    dc.LineTo(x2, y2);
    dc.LineTo(x1, y2);
    dc.LineTo(x1, y1);

    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    if (numbersShown) {
        const LogFontRecord oldFont = dc.SelectObject(MakeLogFont(a * 5 / 2));
        dc.DrawText(QString::asprintf("%d", number), CRect{x1, y1, x2, y2},
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        dc.SelectObject(oldFont);
    }
    dc.SelectObject(oldPen);
    dc.SetTextColor(0);
    return 1;
}
