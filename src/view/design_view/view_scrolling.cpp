#include "view/design_view/view_scrolling.h"

#include "model/patterns/pattern_geometry.h"

#include <algorithm>

namespace {

int Clamp(int value, int last) {
    return std::clamp(value, 0, std::max(0, last));
}

// The view's rows are the rows as drawn. Where their pitch is more than the stored metrics'
// (odd zooms of the patterns whose rows overlap by half a tile), the stored row metrics are
// taken over the view's pixels scaled down by the ratio of the two; elsewhere the ratio is 1.
double RowScale(PavingPattern pattern, int zoom) {
    const PatternGeometry& geometry = GeometryOf(pattern);
    const double drawn = DrawnRowPitch(geometry, zoom);
    const double stored = geometry.rowPitch(zoom);
    return drawn > stored && stored > 0 ? stored / drawn : 1.0;
}

// The rows within `pixels` of the view at the zoom.
int RowsIn(PavingPattern pattern, int zoom, int pixels, int trim) {
    return PatternRowsIn(pattern, zoom, int(pixels * RowScale(pattern, zoom)), trim);
}

int VisibleRows(const ViewGeometry& g, int trim) {
    return RowsIn(g.pattern, g.zoom, g.clientHeight, trim);
}

// The height of the design's rows in the view.
double DrawnHeight(const ViewGeometry& g) {
    return PatternHeightReal(int(g.pattern), g.zoom, g.rows, 0) / RowScale(g.pattern, g.zoom);
}

int VisibleColumns(const ViewGeometry& g, int trim) {
    return PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, trim);
}

// The last first column or row the view scrolls to: where the last page of the design fits.
// The last page starts at column columns - H1, and at row rows - V0 for narrow rows or
// rows - V1 - 1 for overlapping ones. At least 0.
int LastColumn(const ViewGeometry& g) {
    return std::max(0, g.columns - VisibleColumns(g, 1));
}

int LastRow(const ViewGeometry& g) {
    int last =
        HasOverlappingRows(g.pattern) ? g.rows - VisibleRows(g, 1) - 1 : g.rows - VisibleRows(g, 0);
    // Scrolled onto the lower row of a pair of rows, the drawing starts a row higher and would
    // end a row short: the last page starts on the next pair.
    const PatternGeometry& geometry = GeometryOf(g.pattern);
    if (last > 0 && last < g.rows - 1 && FirstDrawnRow(geometry, last, g.rows) < last) ++last;
    return std::max(0, last);
}

// The first visible row or column after a step from `from`: a line, a page back or on, the
// thumb's position, the start or the last page; never beyond 0 .. last.
int Step(ScrollCode code, int from, int thumb, int pageBack, int pageOn, int last) {
    int next = from;
    switch (code) {
        case ScrollCode::LineUp:
            next = from - 1;
            break;
        case ScrollCode::LineDown:
            next = from + 1;
            break;
        case ScrollCode::PageUp:
            next = from - pageBack;
            break;
        case ScrollCode::PageDown:
            next = from + pageOn;
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            next = thumb;
            break;
        case ScrollCode::Top:
            next = 0;
            break;
        case ScrollCode::Bottom:
            next = last;
            break;
        case ScrollCode::EndScroll:
            break;
    }
    return Clamp(next, last);
}

}  // namespace

bool HasOverlappingRows(PavingPattern pattern) {
    switch (pattern) {
        case PavingPattern::Squares45:
        case PavingPattern::Hexagons:
        case PavingPattern::Scales1:
        case PavingPattern::Scales2:
            return true;
        default:
            return false;
    }
}

ScrollBarSetting HorizontalBar(const ViewGeometry& g, int firstColumn) {
    if (PatternWidth(g.pattern, g.zoom, g.columns, 0) <= g.clientWidth) return {};
    const int last = LastColumn(g);
    return {true, last, VisibleColumns(g, 0), Clamp(firstColumn, last)};
}

ScrollBarSetting VerticalBar(const ViewGeometry& g, int firstRow) {
    if (RoundToInt(DrawnHeight(g)) <= g.clientHeight) return {};
    const int last = LastRow(g);
    return {true, last, VisibleRows(g, 0), Clamp(firstRow, last)};
}

int ScrollRow(const ViewGeometry& g, ScrollCode code, int r, int thumb) {
    const int v0 = VisibleRows(g, 0);
    const int v1 = VisibleRows(g, 1);
    return Step(code, r, thumb, v1, HasOverlappingRows(g.pattern) ? v1 : v0, LastRow(g));
}

int ScrollColumn(const ViewGeometry& g, ScrollCode code, int c, int thumb) {
    const int h1 = VisibleColumns(g, 1);
    return Step(code, c, thumb, h1, h1, LastColumn(g));
}

ViewOrigin RecentreAfterZoomOut(const ViewGeometry& g, ViewOrigin origin) {
    const int before = g.zoom + 2;
    const int columnShift = PatternColumnsIn(g.pattern, before, g.clientWidth, 0) -
                            PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, 0);
    const int rowShift =
        RowsIn(g.pattern, before, g.clientHeight, 0) - RowsIn(g.pattern, g.zoom, g.clientHeight, 0);
    return {std::max(0, origin.column + columnShift), std::max(0, origin.row + rowShift)};
}
