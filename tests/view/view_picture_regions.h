// Regions of a picture of the view, read from its pixels alone: the drawn area of one tile (the
// pixels of its colour connected to a point), the pixels two pictures differ in, and the points
// a user would click on a region. The tests of the tools take their expectations from these,
// never from the hit test.
#pragma once

#include "platform/geometry.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

// A set of pixels of a picture: one flag per pixel, row by row.
struct PixelSet {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> in;
    int count = 0;

    PixelSet(int w, int h) : width(w), height(h), in(size_t(w) * h, 0) {}
    bool Has(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && in[size_t(y) * width + x];
    }
    void Add(int x, int y) {
        uint8_t& f = in[size_t(y) * width + x];
        count += f == 0;
        f = 1;
    }
    bool operator==(const PixelSet& o) const { return in == o.in; }
    // Every pixel of this set is in the other.
    bool Within(const PixelSet& o) const {
        for (size_t i = 0; i < in.size(); ++i)
            if (in[i] && !o.in[i]) return false;
        return true;
    }
    QRect Bounds() const {
        QRect r;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (in[size_t(y) * width + x]) r |= QRect(x, y, 1, 1);
        return r;
    }
};

inline QRgb PixelAt(const QImage& image, CPoint p) {
    return image.pixel(p.x, p.y) & 0xFFFFFF;
}

// The pixels of the colour at `seed` that are connected to it through pixels of that colour
// (side neighbours): the drawn area of one tile when neighbouring tiles differ in colour.
inline PixelSet Component(const QImage& image, CPoint seed) {
    PixelSet set(image.width(), image.height());
    const QRgb colour = PixelAt(image, seed);
    std::vector<CPoint> open{seed};
    set.Add(seed.x, seed.y);
    while (!open.empty()) {
        const CPoint p = open.back();
        open.pop_back();
        const CPoint next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (const CPoint& q : next) {
            if (q.x < 0 || q.y < 0 || q.x >= image.width() || q.y >= image.height() ||
                set.Has(q.x, q.y) || PixelAt(image, q) != colour)
                continue;
            set.Add(q.x, q.y);
            open.push_back(q);
        }
    }
    return set;
}

// Every pixel of the colour.
inline PixelSet PixelsOf(const QImage& image, QRgb colour) {
    PixelSet set(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, {x, y}) == colour) set.Add(x, y);
    return set;
}

// The pixels in which two pictures of one size differ.
inline PixelSet Difference(const QImage& a, const QImage& b) {
    PixelSet set(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (PixelAt(a, {x, y}) != PixelAt(b, {x, y})) set.Add(x, y);
    return set;
}

// Every pixel of the set shows this colour in the picture.
inline bool AllShow(const QImage& image, const PixelSet& set, QRgb colour) {
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.width; ++x)
            if (set.Has(x, y) && PixelAt(image, {x, y}) != colour) return false;
    return true;
}

// The region touches the picture's edge or a pixel of one of the colours beside it: the tile
// may be cut off by the view or lie at the design's border.
inline bool Touches(const QImage& image, const PixelSet& set, const std::vector<QRgb>& colours) {
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.width; ++x) {
            if (!set.Has(x, y)) continue;
            const CPoint next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const CPoint& q : next) {
                if (q.x < 0 || q.y < 0 || q.x >= set.width || q.y >= set.height) return true;
                if (std::find(colours.begin(), colours.end(), PixelAt(image, q)) != colours.end())
                    return true;
            }
        }
    return false;
}

// The points a user clicks on a region: the pixel nearest its centre, then its topmost,
// bottommost, leftmost and rightmost pixels.
inline std::vector<CPoint> ClickPoints(const PixelSet& set) {
    long sx = 0, sy = 0;
    CPoint top{0, set.height}, bottom{0, -1}, left{set.width, 0}, right{-1, 0};
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.width; ++x) {
            if (!set.Has(x, y)) continue;
            sx += x, sy += y;
            if (y < top.y) top = {x, y};
            if (y > bottom.y) bottom = {x, y};
            if (x < left.x) left = {x, y};
            if (x > right.x) right = {x, y};
        }
    if (set.count == 0) return {};
    const int cx = int(sx / set.count), cy = int(sy / set.count);
    CPoint centre{cx, cy};
    long best = -1;
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.width; ++x) {
            if (!set.Has(x, y)) continue;
            const long d = long(x - cx) * (x - cx) + long(y - cy) * (y - cy);
            if (best < 0 || d < best) best = d, centre = {x, y};
        }
    return {centre, top, bottom, left, right};
}
