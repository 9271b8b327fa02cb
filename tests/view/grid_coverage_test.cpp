// For every pattern, row orientation and division: the outlines drawn for the pieces of a tile
// cover exactly the tile's whole outline, and every label is centred inside its own piece. The
// regions are rebuilt from the calls the painter makes, so the test follows what is drawn.
#include "grid_test_support.h"

#include "platform/drawing_recorder.h"
#include "view/print/grid_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using Polyline = std::vector<PointD>;

// Black outline pen, then the white pen used for arc joints. LineTo calls are told apart by
// comparing against the second pen.
const GridPens kPens = {CPen(PS_SOLID, 80, 0), CPen(PS_SOLID, 108, MakeColorRef(255, 255, 255)),
                        80};

double AngleOf(double cx, double cy, CPoint p) {
    return std::atan2(p.y - cy, p.x - cx);
}

// The arc of the box's circle from the ray through `from` counter-clockwise (y up) to the ray
// through `to`, as points on the circle.
Polyline ArcPoints(const CRect& box, CPoint from, CPoint to) {
    // Centre and radius of the circle inscribed in the box; the width alone sets the radius.
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double radius = std::abs(box.right - box.left) / 2.0;
    const double a0 = AngleOf(cx, cy, from);
    double sweep = AngleOf(cx, cy, to) - a0;
    while (sweep <= 1e-9) sweep += 2 * std::numbers::pi;
    Polyline points;
    // 64 steps give 65 points. For a full turn the first and last points coincide, which closes
    // the outline.
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
}

double Distance(PointD a, PointD b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Open strokes (arcs and cuts) joined end to end into one closed outline.
std::optional<Polyline> ChainIntoLoop(std::vector<Polyline> pieces, double tolerance) {
    // Joins pieces greedily onto the end of the growing loop, taking them in their stored order. A
    // piece is reversed when its back, rather than its front, meets the loop's end.
    if (pieces.empty()) return std::nullopt;
    Polyline loop = pieces.front();
    pieces.erase(pieces.begin());
    while (!pieces.empty()) {
        bool joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i) {
            Polyline next = pieces[i];
            if (Distance(next.back(), loop.back()) < tolerance)
                std::reverse(next.begin(), next.end());
            if (Distance(next.front(), loop.back()) < tolerance) {
                // The shared joint point is skipped so that it is not stored twice.
                loop.insert(loop.end(), next.begin() + 1, next.end());
                pieces.erase(pieces.begin() + long(i));
                joined = true;
            }
        }
        // A stroke that nothing joins means the outline is broken, so no loop is returned.
        if (!joined) return std::nullopt;
    }
    // After every stroke is used, the ends must also meet, otherwise the outline is not closed.
    if (Distance(loop.front(), loop.back()) >= tolerance) return std::nullopt;
    return loop;
}

// The closed outline of each brush colour (each piece) among the recorded figures.
std::map<COLORREF, Polyline> RegionsByBrush(const CRecordingDC& dc, double tolerance) {
    std::map<COLORREF, Polyline> closed;
    std::map<COLORREF, std::vector<Polyline>> open;
    CPoint position;
    for (const DrawCall& call : dc.Calls()) {
        // Each piece is drawn with its own brush colour, so regions are keyed by colour. A later
        // figure with the same colour replaces an earlier one.
        const COLORREF key = call.brush.colour;
        const CRect& b = call.rect;
        switch (call.kind) {
            case DrawCall::Kind::Polygon: {
                Polyline points;
                for (const CPoint& p : call.points) points.push_back({double(p.x), double(p.y)});
                closed[key] = points;
                break;
            }
            case DrawCall::Kind::Rectangle:
                closed[key] = {{double(b.left), double(b.top)},
                               {double(b.right), double(b.top)},
                               {double(b.right), double(b.bottom)},
                               {double(b.left), double(b.bottom)}};
                break;
            case DrawCall::Kind::Ellipse:
                closed[key] = ArcPoints(b, {b.right, (b.top + b.bottom) / 2},
                                        {b.right, (b.top + b.bottom) / 2});
                break;
            case DrawCall::Kind::Pie: {
                Polyline points = ArcPoints(b, call.points[0], call.points[1]);
                // The box centre is put in front of the arc points, so the pie polygon closes
                // through the centre.
                points.insert(points.begin(), {(b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0});
                closed[key] = points;
                break;
            }
            case DrawCall::Kind::Arc:
                open[key].push_back(ArcPoints(b, call.points[0], call.points[1]));
                break;
            case DrawCall::Kind::MoveTo:
                // Remembers the current position, because each LineTo runs from the previous
                // point.
                position = call.points.at(0);
                break;
            case DrawCall::Kind::LineTo:
                // The white chords of arc joints are erasures, not outlines.
                if (call.pen == kPens.joint) {
                    open[key].push_back({{double(position.x), double(position.y)},
                                         {double(call.points[0].x), double(call.points[0].y)}});
                }
                position = call.points.at(0);
                break;
            default:
                break;
        }
    }
    // Open strokes are chained only after all calls have been read, since the arcs and cuts of one
    // piece may be drawn in any order.
    for (auto& [key, strokes] : open) {
        if (auto loop = ChainIntoLoop(strokes, tolerance)) {
            closed[key] = *loop;
        } else {
            closed[key] = {};  // not closed: no point lies inside
        }
    }
    return closed;
}

// Even-odd ray test: each polygon edge that crosses the horizontal line through p, to the right of
// p, flips the result. An empty polygon gives false.
bool Inside(const Polyline& polygon, PointD p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointD a = polygon[i];
        const PointD b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double DistanceToOutline(const Polyline& polygon, PointD p) {
    double best = 1e300;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointD a = polygon[j];
        const PointD b = polygon[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        // t is the projection of p onto the segment, clamped to its ends. A zero-length segment
        // falls back to its start point.
        double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, Distance(p, {a.x + t * dx, a.y + t * dy}));
    }
    return best;
}

struct Variant {
    PavingPattern pattern;
    bool pointsDown;
};

const Variant kVariants[] = {
    {PavingPattern::Squares, true},       {PavingPattern::Squares45, true},
    {PavingPattern::Circles, true},       {PavingPattern::Triangles, true},
    {PavingPattern::Triangles, false},    {PavingPattern::Hexagons, true},
    {PavingPattern::Scales1, true},       {PavingPattern::Scales2, true},
    {PavingPattern::CrossedJoints, true},
};

class GridPieceCoverage : public ::testing::TestWithParam<int> {};

TEST_P(GridPieceCoverage, PiecesTileTheWholeOutlineAndHoldTheirLabels) {
    const int division = GetParam();
    const LetterStyle style(true);
    for (const Variant& v : kVariants) {
        for (const int p : {2660, 2661, 531}) {
            const std::string name = "pattern " + std::to_string(int(v.pattern)) +
                                     (v.pointsDown ? " down" : " up") + " p " + std::to_string(p);
            const GridTileOrigin origin{1000, -3000, p, v.pointsDown};
            // The tolerance scales with the cell size but never drops below 4. For example, p 2660
            // gives 26.6 and p 531 gives 5.31.
            const double tolerance = std::max(4.0, p / 100.0);

            CRecordingDC wholeDc;
            std::vector<GridLabel> wholeLabels;
            DrawGridTileOutlines(wholeDc, origin, TileRecord::WholeTile(0), v.pattern, kPens, style,
                                 wholeLabels);
            const auto wholeRegions = RegionsByBrush(wholeDc, tolerance);
            // A whole tile is drawn with a single brush, so exactly one region is expected.
            ASSERT_EQ(wholeRegions.size(), 1u) << name;
            const Polyline whole = wholeRegions.begin()->second;
            ASSERT_GE(whole.size(), 3u) << name << ": the whole outline is not closed";

            CRecordingDC dc;
            std::vector<GridLabel> labels;
            const TileRecord tile{0, uint8_t(division), {0, 1, 2, 3}, {0, 0, 0, 0}};
            DrawGridTileOutlines(dc, origin, tile, v.pattern, kPens, style, labels);
            const auto regions = RegionsByBrush(dc, tolerance);
            const size_t pieceCount = size_t(AbsentPieces::PieceCount(division));
            // Each piece needs its own closed region and its own label.
            ASSERT_EQ(regions.size(), pieceCount) << name;
            ASSERT_EQ(labels.size(), pieceCount) << name;
            for (const auto& [brush, outline] : regions)
                ASSERT_GE(outline.size(), 3u) << name << ": a piece outline is not closed";

            // Every point of the tile's cell well away from any outline lies in exactly one
            // piece when it lies inside the whole tile, and in none otherwise.
            int inWhole = 0;
            const int steps = 48;
            for (int i = 0; i < steps; ++i) {
                for (int j = 0; j < steps; ++j) {
                    // 48 by 48 samples at cell centres across the p by p cell. y decreases away
                    // from the origin.
                    const PointD q{origin.x + (i + 0.5) * p / steps,
                                   origin.y - (j + 0.5) * p / steps};
                    double nearest = DistanceToOutline(whole, q);
                    for (const auto& [brush, outline] : regions)
                        nearest = std::min(nearest, DistanceToOutline(outline, q));
                    // Points this close to any outline are skipped, because rounding in the drawn
                    // figures could put them on either side.
                    if (nearest < tolerance) continue;
                    const bool inside = Inside(whole, q);
                    inWhole += inside;
                    int holders = 0;
                    for (const auto& [brush, outline] : regions) holders += Inside(outline, q);
                    EXPECT_EQ(holders, inside ? 1 : 0)
                        << name << " at (" << q.x - origin.x << ", " << origin.y - q.y << ")";
                }
            }
            // At least a fifth of the 2304 samples, that is more than 460, must fall inside the
            // whole tile, so that the coverage check is not met vacuously.
            EXPECT_GT(inWhole, steps * steps / 5) << name;

            for (const GridLabel& label : labels) {
                const PointD centre{(label.rect.left + label.rect.right) / 2.0,
                                    (label.rect.top + label.rect.bottom) / 2.0};
                // The label's colour is mapped to the brush colour of its piece. regions.at fails
                // when no piece was drawn in that colour.
                const Polyline& piece = regions.at(LetterStyle::ColourOf(label.colour));
                EXPECT_TRUE(Inside(piece, centre))
                    << name << ": label of piece " << int(label.colour) << " centred at ("
                    << centre.x - origin.x << ", " << origin.y - centre.y << ")";
            }
        }
    }
}

// Range(1, 7) runs divisions 1 to 6, named Division1 to Division6.
INSTANTIATE_TEST_SUITE_P(EveryDivision, GridPieceCoverage, ::testing::Range(1, 7),
                         [](const auto& info) { return "Division" + std::to_string(info.param); });

}  // namespace
