// The selection band's rules, as pure functions of the view's geometry: which handle a click
// takes, how a drag changes the band, where the band stops, and when the view scrolls.
#pragma once

#include "model/raster/numeric.h"
#include "platform/geometry.h"

#include <array>

// Dragged-handle values besides the handles 0 .. 7.
constexpr int kNewBand = -1;
constexpr int kMoveBand = 255;

struct BandGeometry {
    PavingPattern pattern = PavingPattern::Squares;
    int zoom = 10;
    int columns = 0;
    int rows = 0;
    int firstColumn = 0;
    int firstRow = 0;
    int clientWidth = 0;
    int clientHeight = 0;

    // Design pixels scrolled off to the left and above, and the design's pixel size.
    int ScrolledWidth() const { return PatternWidth(pattern, zoom, firstColumn, 0); }
    int ScrolledHeight() const { return PatternHeight(pattern, zoom, firstRow, 0); }
    int DesignWidth() const { return PatternWidth(pattern, zoom, columns, 0); }
    int DesignHeight() const { return PatternHeight(pattern, zoom, rows, 0); }
};

// The handle under p (handles normalised first; a later handle wins where two overlap), or -1.
int HandleAt(const std::array<CRect, 8>& handles, CPoint p);

// The pointer kept inside the client area and the design's width and height.
CPoint ClampToBand(const BandGeometry& g, CPoint p);

// The band after a drag step of the handle to the clamped pointer p; last is the pointer of
// the step before (for a move). The band stops at the design's right and bottom edges.
CRect DragBand(const BandGeometry& g, CRect band, int handle, CPoint p, CPoint last);

// The scroll steps a band asks for: -1 left / up, 1 right / down, 0 none. A move (also by the
// arrow keys) scrolls when the band reaches the client's border, a handle within half a tile
// of it; a new band never scrolls.
struct ScrollSteps {
    int horizontal = 0;
    int vertical = 0;
};
ScrollSteps AutoScroll(const BandGeometry& g, const CRect& band, int handle);

// A tile rectangle (first column and row, and one past the last) normalised and inside the
// design; a block that does not fit is shifted back in, keeping its size where it can. A block
// of tiles always holds at least one tile of a design that has one.
CRect KeepTilesInside(CRect tiles, int columns, int rows);
