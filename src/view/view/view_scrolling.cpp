#include "view/view/view_scrolling.h"

#include <algorithm>

namespace {

int Clamp(int value, int last) {
    return std::clamp(value, 0, std::max(0, last));
}

int VisibleRows(const ViewGeometry& g, int trim) {
    return RoundToInt(PatternRowsIn(g.pattern, g.zoom, g.clientHeight, trim));
}

int VisibleColumns(const ViewGeometry& g, int trim) {
    return PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, trim);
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
    return {true, g.columns - 1, VisibleColumns(g, 0), Clamp(firstColumn, g.columns - 1)};
}

ScrollBarSetting VerticalBar(const ViewGeometry& g, int firstRow) {
    if (PatternHeight(g.pattern, g.zoom, g.rows, 0) <= g.clientHeight) return {};
    return {true, g.rows - 1, VisibleRows(g, 0), Clamp(firstRow, g.rows - 1)};
}

int ScrollRow(const ViewGeometry& g, ScrollCode code, int r, int thumb) {
    const int v0 = VisibleRows(g, 0);
    const int v1 = VisibleRows(g, 1);
    const bool overlapping = HasOverlappingRows(g.pattern);
    // The last first row a step down reaches.
    const int lastStep = overlapping ? g.rows - v1 - 1 : g.rows - v0;
    int next = r;
    switch (code) {
    case ScrollCode::LineUp: next = r - 1; break;
    case ScrollCode::LineDown: next = std::min(r + 1, lastStep); break;
    case ScrollCode::PageUp: next = r - v1; break;
    case ScrollCode::PageDown: next = std::min(r + (overlapping ? v1 : v0), lastStep); break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: next = thumb; break;
    case ScrollCode::Top: next = 0; break;
    case ScrollCode::Bottom: next = g.rows - 1; break;
    case ScrollCode::EndScroll: break;
    }
    return Clamp(next, g.rows - 1);
}

int ScrollColumn(const ViewGeometry& g, ScrollCode code, int c, int thumb) {
    const int h1 = VisibleColumns(g, 1);
    int next = c;
    switch (code) {
    case ScrollCode::LineUp: next = c - 1; break;
    case ScrollCode::LineDown: next = std::min(c + 1, g.columns - h1); break;
    case ScrollCode::PageUp: next = c - h1; break;
    case ScrollCode::PageDown: next = std::min(c + h1, g.columns - h1); break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: next = thumb; break;
    case ScrollCode::Top: next = 0; break;
    case ScrollCode::Bottom: next = g.columns - 1; break;
    case ScrollCode::EndScroll: break;
    }
    return Clamp(next, g.columns - 1);
}

ViewOrigin RecentreAfterZoomOut(const ViewGeometry& g, ViewOrigin origin) {
    const int before = g.zoom + 2;
    const int columnShift = PatternColumnsIn(g.pattern, before, g.clientWidth, 0) -
                            PatternColumnsIn(g.pattern, g.zoom, g.clientWidth, 0);
    const int rowShift = PatternRowsIn(g.pattern, before, g.clientHeight, 0) -
                         PatternRowsIn(g.pattern, g.zoom, g.clientHeight, 0);
    return {std::max(0, origin.column + columnShift), std::max(0, origin.row + rowShift)};
}
