/*
 * Works out the scroll bars and scroll steps in whole columns and rows from a ViewGeometry, which
 * holds the paving pattern, the zoom, the client size and the design's column and row counts.
 * LastColumn and LastRow bound every result. The bars take them as their maximum. ScrollRow and
 * ScrollColumn clamp each step to them. A design that fits the client gets no bar at all.
 * RecentreAfterZoomOut moves the origin by the change in visible columns and rows that a zoom step
 * brings.
 */
#include "view/view/view_scrolling.h"

#include <algorithm>

namespace {

// A negative last counts as 0, so the result always lies in 0 .. max(0, last). For example, value
// 7 with last -2 gives 0.
int Clamp(int value, int last) {
    return std::clamp(value, 0, std::max(0, last));
}

// The pattern's row count in the client height is rounded to a whole row here, while the column
// count below comes back already whole.
int VisibleRows(const ViewGeometry& g, int trim) {
    return RoundToInt(PatternRowsIn(g.pattern, g.zoom, g.clientHeight, trim));
}

int VisibleColumns(const ViewGeometry& g, int trim) {
    return PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, trim);
}

// The last first column or row the view scrolls to: where the last page of the design fits.
// The first column of the last page is columns - H1; rows overlap, so the last page's first
// row is rows - V1 - 1 for overlapping rows and rows - V0 for narrow ones. At least 0.
int LastColumn(const ViewGeometry& g) {
    // For example, 30 columns with 12 visible at trim 1 give 18. A design narrower than that gives
    // 0.
    return std::max(0, g.columns - VisibleColumns(g, 1));
}

// For example, with 40 rows and 10 visible: overlapping rows give 40 - 10 - 1 = 29, and narrow
// rows give 40 - 10 = 30.
int LastRow(const ViewGeometry& g) {
    const int last =
        HasOverlappingRows(g.pattern) ? g.rows - VisibleRows(g, 1) - 1 : g.rows - VisibleRows(g, 0);
    return std::max(0, last);
}

}  // namespace

// Only these four patterns count as overlapping. LastRow and the PageDown step of ScrollRow depend
// on it.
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
    // No bar, the default setting, when the whole design width at this zoom fits the client.
    // Otherwise the bar spans 0 .. last, its page is the column count at trim 0, and the position
    // is the first column clamped.
    if (PatternWidth(g.pattern, g.zoom, g.columns, 0) <= g.clientWidth) return {};
    const int last = LastColumn(g);
    return {true, last, VisibleColumns(g, 0), Clamp(firstColumn, last)};
}

ScrollBarSetting VerticalBar(const ViewGeometry& g, int firstRow) {
    if (PatternHeight(g.pattern, g.zoom, g.rows, 0) <= g.clientHeight) return {};
    const int last = LastRow(g);
    return {true, last, VisibleRows(g, 0), Clamp(firstRow, last)};
}

int ScrollRow(const ViewGeometry& g, ScrollCode code, int r, int thumb) {
    const int v0 = VisibleRows(g, 0);
    const int v1 = VisibleRows(g, 1);
    const bool overlapping = HasOverlappingRows(g.pattern);
    const int last = LastRow(g);
    // Page up always moves by the trim-1 count, while page down moves by v1 only for overlapping
    // rows and by v0 otherwise. EndScroll leaves r as it was. For example, r = 5 and v1 = 8:
    // PageUp gives -3, which is clamped to 0.
    int next = r;
    switch (code) {
        case ScrollCode::LineUp:
            next = r - 1;
            break;
        case ScrollCode::LineDown:
            next = r + 1;
            break;
        case ScrollCode::PageUp:
            next = r - v1;
            break;
        case ScrollCode::PageDown:
            next = r + (overlapping ? v1 : v0);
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

int ScrollColumn(const ViewGeometry& g, ScrollCode code, int c, int thumb) {
    // Unlike rows, both page steps use the same trim-1 count.
    const int h1 = VisibleColumns(g, 1);
    const int last = LastColumn(g);
    int next = c;
    switch (code) {
        case ScrollCode::LineUp:
            next = c - 1;
            break;
        case ScrollCode::LineDown:
            next = c + 1;
            break;
        case ScrollCode::PageUp:
            next = c - h1;
            break;
        case ScrollCode::PageDown:
            next = c + h1;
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

ViewOrigin RecentreAfterZoomOut(const ViewGeometry& g, ViewOrigin origin) {
    // The previous zoom is taken as g.zoom + 2. For example, 20 columns then and 30 now give a
    // shift of -10, which moves an origin of 15 to 5 and an origin of 4 to 0.
    const int before = g.zoom + 2;
    const int columnShift = PatternColumnsIn(g.pattern, before, g.clientWidth, 0) -
                            PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, 0);
    const int rowShift = PatternRowsIn(g.pattern, before, g.clientHeight, 0) -
                         PatternRowsIn(g.pattern, g.zoom, g.clientHeight, 0);
    return {std::max(0, origin.column + columnShift), std::max(0, origin.row + rowShift)};
}
