// Integer points and rectangles in the shape the drawing code expects: a rectangle covers the
// columns left..right-1 and the rows top..bottom-1 (or bottom..top-1 where y grows upward).
#pragma once

// Plain value types that compare member by member. A rectangle's width and height are simply right
// minus left and bottom minus top, so they go negative when its edges are reversed. Nothing here
// keeps the edges in order; only NormalizeRect puts them back, by swapping.
struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Empty when either extent is zero or negative. For example, left 5 and right 5 give width 0,
    // so the rectangle is empty; a reversed rectangle counts as empty too.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Null only for the all-zero rectangle: a zero-width rectangle placed elsewhere is empty but
    // not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    // A reversed rectangle contains no point at all, so it needs NormalizeRect first.
    bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    void NormalizeRect() {
        if (left > right) {
            const int t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            const int t = top;
            top = bottom;
            bottom = t;
        }
    }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const CRect&, const CRect&) = default;
};
