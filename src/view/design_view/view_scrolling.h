// Scrolling the view in whole tiles: the scroll bars' settings for a design and a client area,
// the first visible row or column after a scroll step, and the shift that keeps the right and
// bottom edges in place when the zoom steps out. Pure functions of the geometry.
#pragma once

#include "model/raster/numeric.h"

// The scroll-bar codes, with their numbers.
enum class ScrollCode : int {
    LineUp = 0,  // also line left
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

struct ViewGeometry {
    PavingPattern pattern = PavingPattern::Squares;
    int zoom = 10;  // tile size in pixels
    int columns = 0;
    int rows = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// Whether the pattern's rows overlap the row above (its rows are shorter than a tile).
bool HasOverlappingRows(PavingPattern pattern);

struct ScrollBarSetting {
    bool shown = false;
    int maximum = 0;
    int page = 0;
    int position = 0;  // the first visible column or row the view keeps
    friend bool operator==(const ScrollBarSetting&, const ScrollBarSetting&) = default;
};

// The horizontal and the vertical bar. A design that fits hides the bar and brings the view
// back to its first column or row. The bar's maximum is the first column or row of the last
// page, so that its thumb stops where the end of the design meets the view's edge.
ScrollBarSetting HorizontalBar(const ViewGeometry& g, int firstColumn);
ScrollBarSetting VerticalBar(const ViewGeometry& g, int firstRow);

// The first visible row or column after a scroll step; thumb is the bar's position for the
// thumb codes. The result lies between 0 and the first row (column) of the last page, the
// bar's maximum: a line step moves one row from any position up to there, the end key goes
// there. It is 0 without tiles.
int ScrollRow(const ViewGeometry& g, ScrollCode code, int row, int thumb);
int ScrollColumn(const ViewGeometry& g, ScrollCode code, int column, int thumb);

struct ViewOrigin {
    int column = 0;
    int row = 0;
};
// The first visible column and row after the zoom stepped out from zoom + 2 to g.zoom.
ViewOrigin RecentreAfterZoomOut(const ViewGeometry& g, ViewOrigin origin);
