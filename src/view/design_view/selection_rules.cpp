/*
 * Applies the selection band's rules to a BandGeometry in client pixels: HandleAt picks the handle
 * under a click, DragBand moves an edge, a corner or the whole band to a pointer already clamped
 * by ClampToBand, and pulls the right and bottom edges back to the design's end, AutoScroll gives
 * the scroll steps a dragged band asks for, and KeepTilesInside shifts a block of tiles back into
 * the design. Design pixels come from PatternWidth and PatternHeight, so a band edge is compared
 * with the design by adding the scrolled-off size.
 */
#include "view/design_view/selection_rules.h"

#include <algorithm>

// All eight handles are tested without stopping, so the last one holding p wins; normalising lets
// a handle stored with swapped corners still be hit.
int HandleAt(const std::array<CRect, 8>& handles, CPoint p) {
    int found = -1;
    for (int i = 0; i < 8; ++i) {
        CRect r = handles[size_t(i)];
        r.NormalizeRect();
        if (r.PtInRect(p)) found = i;
    }
    return found;
}

// Example: client width 800, design width 600: p.x 700 becomes 600, p.x -5 becomes 0.
CPoint ClampToBand(const BandGeometry& g, CPoint p) {
    const int x = std::min({std::max(p.x, 0), g.clientWidth, g.DesignWidth()});
    const int y = std::min({std::max(p.y, 0), g.clientHeight, g.DesignHeight()});
    return {x, y};
}

namespace {

// Used by handles 1 and 5; it measures with PatternWidth's last argument 1 where RightRuleB uses
// ScrolledWidth, and on reaching the design pulls right back to the design's end as PatternWidth
// gives it with that argument.
void RightRuleA(const BandGeometry& g, CRect& b) {
    if (PatternWidth(g.pattern, g.zoom, g.firstColumn, 1) + b.right >= g.DesignWidth())
        b.right = PatternWidth(g.pattern, g.zoom, g.columns, 1) - g.ScrolledWidth();
}
// Example: scrolled 100, design 600, right 550: 650 >= 600, so right becomes 500, the design's
// last client pixel edge.
void RightRuleB(const BandGeometry& g, CRect& b) {
    if (g.ScrolledWidth() + b.right >= g.DesignWidth())
        b.right = g.DesignWidth() - g.ScrolledWidth();
}
// Same test as RightRuleA with the argument 1, but the bottom is pulled back to DesignHeight as in
// BottomRuleB.
void BottomRuleA(const BandGeometry& g, CRect& b) {
    if (PatternHeight(g.pattern, g.zoom, g.firstRow, 1) + b.bottom >= g.DesignHeight())
        b.bottom = g.DesignHeight() - g.ScrolledHeight();
}
void BottomRuleB(const BandGeometry& g, CRect& b) {
    if (g.ScrolledHeight() + b.bottom >= g.DesignHeight())
        b.bottom = g.DesignHeight() - g.ScrolledHeight();
}

// A band that was let go lies over its tiles with its outline's right and bottom pixels just
// beyond them: its tiles reach the design's edge when right - 1 does.
void Move(const BandGeometry& g, CRect& b, CPoint p, CPoint last) {
    // Width and height are kept before shifting so a clamped band keeps its size. Example:
    // scrolled 0, design 600, w 100, left moved to 560: right 660, 659 > 600, so right becomes 601
    // and left 501.
    const int w = b.Width(), h = b.Height();
    b.left += p.x - last.x;
    b.top += p.y - last.y;
    b.right = b.left + w;
    b.bottom = b.top + h;
    if (g.ScrolledWidth() + b.left < 1) {
        b.left = 0;
        b.right = w;
    }
    if (g.ScrolledWidth() + b.right - 1 > g.DesignWidth()) {
        b.right = g.DesignWidth() - g.ScrolledWidth() + 1;
        b.left = b.right - w;
    }
    if (g.ScrolledHeight() + b.top < 1) {
        b.top = 0;
        b.bottom = h;
    }
    if (g.ScrolledHeight() + b.bottom - 1 > g.DesignHeight()) {
        b.bottom = g.DesignHeight() - g.ScrolledHeight() + 1;
        b.top = b.bottom - h;
    }
}

}  // namespace

// Only the right and bottom edges get rules; the left and top follow the pointer, which the clamp
// holds at 0 or more. The band may come back unnormalised.
CRect DragBand(const BandGeometry& g, CRect b, int handle, CPoint p, CPoint last) {
    switch (handle) {
        case 0:
            b.left = p.x, b.top = p.y;
            break;
        case 1:
            b.right = p.x, b.top = p.y, RightRuleA(g, b);
            break;
        case 2:
            b.right = p.x, b.bottom = p.y, RightRuleB(g, b), BottomRuleB(g, b);
            break;
        case 3:
            b.left = p.x, b.bottom = p.y, BottomRuleB(g, b);
            break;
        case 4:
            b.top = p.y;
            break;
        case 5:
            b.right = p.x, RightRuleA(g, b);
            break;
        case 6:
            b.bottom = p.y, BottomRuleA(g, b);
            break;
        case 7:
            b.left = p.x;
            break;
        // A new band keeps the press point as its left and top and is not pulled back.
        case kNewBand:
            b.right = p.x, b.bottom = p.y;
            break;
        case kMoveBand:
            Move(g, b, p, last);
            break;
        default:
            break;
    }
    return b;
}

namespace {

bool HandleIn(int handle, std::initializer_list<int> handles) {
    return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

}  // namespace

// Right is tested before left and up before down, so each axis takes at most one step. z guards
// the division when zoom is 0. Example: zoom 10, client width 800, handle 5 with right 796: 796 >=
// 795 asks for a step right while firstColumn <= columns - width / 10.
ScrollSteps AutoScroll(const BandGeometry& g, const CRect& b, int handle) {
    ScrollSteps steps;
    if (handle == kNewBand) return steps;
    const bool move = handle == kMoveBand;
    const int half = g.zoom / 2;
    const int z = std::max(g.zoom, 1);
    const bool right = (move && b.right >= g.clientWidth) ||
                       (HandleIn(handle, {1, 2, 5}) && b.right >= g.clientWidth - half);
    const bool left = (move && b.left <= 0) || (HandleIn(handle, {0, 3, 7}) && b.left <= half);
    const bool up = (move && b.top <= 0) || (HandleIn(handle, {0, 1, 4}) && b.top <= half);
    const bool down = (move && b.bottom >= g.clientHeight) ||
                      (HandleIn(handle, {2, 3, 6}) && b.bottom >= g.clientHeight - half);
    if (right && g.firstColumn <= g.columns - b.Width() / z)
        steps.horizontal = 1;
    else if (left && g.firstColumn > 0)
        steps.horizontal = -1;
    if (up && g.firstRow > 0)
        steps.vertical = -1;
    else if (down && g.firstRow <= g.rows - b.Height() / z)
        steps.vertical = 1;
    return steps;
}

// Example: 10 columns, left 8, right 12: size 4, left clamped to 6, right 10. With 0 columns the
// size still comes out 1, giving 0 .. 1.
CRect KeepTilesInside(CRect t, int columns, int rows) {
    t.NormalizeRect();
    const auto fit = [](int& first, int& end, int count) {
        const int size = std::clamp(end - first, 1, std::max(count, 1));
        first = std::clamp(first, 0, std::max(count - size, 0));
        end = first + size;
    };
    fit(t.left, t.right, columns);
    fit(t.top, t.bottom, rows);
    return t;
}
