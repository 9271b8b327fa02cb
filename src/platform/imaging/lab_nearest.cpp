// The nearest palette colour in CIE L*a*b*: through the candidates of a grid's cells, by an
// outward search over the colours sorted by lightness, and plainly.
#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// Whether the candidate at distance d with index k beats the best so far.
bool Better(float d, int k, float best, int bestIndex) {
    return d < best || (d == best && k < bestIndex);
}

}  // namespace

LabNearest::LabNearest(const LabColour* colours, int count) {
    count = std::clamp(count, 0, 256);
    colours_.assign(colours, colours + count);
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return colours[x].l != colours[y].l ? colours[x].l < colours[y].l : x < y;
    });
    for (int k : order) {
        sorted_.push_back(colours[k]);
        index_.push_back(k);
    }
}

namespace {

// The grid: cells of kSide units on each axis over L* 0..104, a* -88..104, b* -112..96, which
// hold every sRGB colour.
constexpr float kSide = 8.0f;
constexpr float kLow[3] = {0.0f, -88.0f, -112.0f};
constexpr int kSpans[3] = {13, 24, 26};
constexpr int kCells = kSpans[0] * kSpans[1] * kSpans[2];

float Component(const LabColour& c, int axis) {
    return axis == 0 ? c.l : axis == 1 ? c.a : c.b;
}

// A squared distance a little smaller, and one a little larger, than the one given: the cell
// bounds are compared with distances computed in another order.
float Lower(float d) {
    return d * (1.0f - 1e-5f) - 1e-5f;
}
float Higher(float d) {
    return d * (1.0f + 1e-5f) + 1e-5f;
}

}  // namespace

int LabNearest::CellOf(const LabColour& colour) const {
    int cell = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float at = (Component(colour, axis) - kLow[axis]) / kSide;
        if (!(at >= 0.0f) || at >= float(kSpans[axis])) return -1;
        cell = cell * kSpans[axis] + int(at);
    }
    return cell;
}

void LabNearest::BuildCell(int cell) {
    float lo[3], hi[3];
    for (int axis = 2, rest = cell; axis >= 0; --axis) {
        const int span = rest % kSpans[axis];
        rest /= kSpans[axis];
        lo[axis] = kLow[axis] + float(span) * kSide;
        hi[axis] = lo[axis] + kSide;
    }
    // Each colour's squared distance to the cell's nearest and farthest point; the smallest of
    // the farthest bounds the distance of the nearest colour to any point of the cell.
    const size_t n = colours_.size();
    std::array<float, 256> nearest;
    float bound = std::numeric_limits<float>::max();
    for (size_t j = 0; j < n; ++j) {
        float nearSum = 0, farSum = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float v = Component(colours_[j], axis);
            const float below = lo[axis] - v, above = v - hi[axis];
            const float gap = below > 0 ? below : above > 0 ? above : 0.0f;
            const float far = std::max(v - lo[axis], hi[axis] - v);
            nearSum += gap * gap;
            farSum += far * far;
        }
        nearest[j] = Lower(nearSum);
        bound = std::min(bound, Higher(farSum));
    }
    const size_t first = candidates_.size();
    for (size_t j = 0; j < n; ++j)
        if (nearest[j] <= bound) candidates_.push_back({nearest[j], int(j)});
    std::sort(candidates_.begin() + ptrdiff_t(first), candidates_.end(),
              [](const Candidate& a, const Candidate& b) {
                  return a.near != b.near ? a.near < b.near : a.index < b.index;
              });
    cells_[size_t(cell)] = {uint32_t(first), uint32_t(candidates_.size() - first)};
}

int LabNearest::Nearest(const LabColour& colour, float* distance, int except, int hint) {
    const int n = int(colours_.size());
    if (except < 0 && hint >= 0 && hint < n) {
        int answer = 0;
        if (Around(colour, hint, answer, distance, nullptr)) return answer;
        if (neighbours_.empty()) return SortedNearest(colour, distance, -1, hint);
    }
    const int cell = except < 0 && n > 0 ? CellOf(colour) : -1;
    if (cell < 0) return SortedNearest(colour, distance, except, hint);
    if (cells_.empty()) cells_.resize(size_t(kCells));
    if (cells_[size_t(cell)].count == 0) BuildCell(cell);
    const Candidate* list = candidates_.data() + cells_[size_t(cell)].start;
    const Candidate* end = list + cells_[size_t(cell)].count;
    float best = kFar;
    int bestIndex = 0;
    // From the candidates nearest the cell outward: once a candidate's nearest point of the
    // cell lies farther than the best distance found, no later one can be nearer.
    for (; list != end && list->near <= best; ++list) {
        const float d = LabDistanceSquared(colours_[size_t(list->index)], colour);
        if (Better(d, list->index, best, bestIndex)) {
            best = d;
            bestIndex = list->index;
        }
    }
    if (distance) *distance = best;
    return bestIndex;
}

void LabNearest::ListNeighbours() {
    const int n = int(colours_.size());
    neighbours_.assign(size_t(n), {});
    // Each colour's nearest others by insertion into a short list held in order (by distance,
    // then index): most colours are farther than the list's last and cost one comparison.
    std::array<std::pair<float, int>, kNeighbours + 1> nearest;
    for (int j = 0; j < n; ++j) {
        int held = 0;
        const int room = std::min(n - 1, kNeighbours + 1);  // the listed and the next
        for (int k = 0; k < n; ++k) {
            if (k == j) continue;
            const std::pair<float, int> entry{LabDistanceSquared(colours_[size_t(j)],
                                                                 colours_[size_t(k)]), k};
            if (held == room && !(entry < nearest[size_t(held - 1)])) continue;
            int at = held < room ? held++ : held - 1;
            for (; at > 0 && entry < nearest[size_t(at - 1)]; --at)
                nearest[size_t(at)] = nearest[size_t(at - 1)];
            nearest[size_t(at)] = entry;
        }
        Neighbours& list = neighbours_[size_t(j)];
        list.count = std::min(held, kNeighbours);
        list.reach = held > kNeighbours ? DistanceBelow(std::sqrt(nearest[kNeighbours].first))
                                        : kFar;
        for (int i = 0; i < list.count; ++i) {
            list.index[size_t(i)] = uint8_t(nearest[size_t(i)].second);
            list.near[size_t(i)] = DistanceBelow(std::sqrt(nearest[size_t(i)].first));
        }
    }
}

bool LabNearest::Around(const LabColour& colour, int hint, int& answer, float* distance,
                        float* others) {
    if (neighbours_.empty()) {
        // Listing costs about as much as a few hundred searches by lightness.
        if (++hinted_ < 256) return false;
        ListNeighbours();
    }
    const Neighbours& list = neighbours_[size_t(hint)];
    float best = LabDistanceSquared(colours_[size_t(hint)], colour);
    // The hint's distance from the colour asked, at most: a colour that lies r from the hint
    // lies at least r less this from the colour asked.
    const float away = DistanceAbove(std::sqrt(best));
    float bestRoot = away, runnerUp = kFar, runnerUpRoot = kFar;
    int bestIndex = hint;
    int i = 0;
    // The neighbours from the nearest the hint outward, until they (and every colour beyond
    // them) lie farther than the best, or the runner-up when asked for.
    for (; i < list.count; ++i) {
        if (list.near[size_t(i)] - away > (others ? runnerUpRoot : bestRoot)) break;
        const int k = list.index[size_t(i)];
        const float d = LabDistanceSquared(colours_[size_t(k)], colour);
        if (Better(d, k, best, bestIndex)) {
            runnerUp = best;
            runnerUpRoot = bestRoot;
            best = d;
            bestIndex = k;
            bestRoot = DistanceAbove(std::sqrt(d));
        } else if (d < runnerUp) {
            runnerUp = d;
            runnerUpRoot = DistanceAbove(std::sqrt(d));
        }
    }
    // Every colour not tried lies at least this far from the colour asked.
    const float floor = (i < list.count ? list.near[size_t(i)] : list.reach) - away;
    if (!(bestRoot < floor)) return false;
    answer = bestIndex;
    if (distance) *distance = best;
    if (others) *others = std::min(DistanceBelow(std::sqrt(runnerUp)), floor);
    return true;
}

int LabNearest::NearestTwo(const LabColour& colour, float* distance, float* others, int hint) {
    int answer = 0;
    if (hint >= 0 && hint < int(colours_.size()) && Around(colour, hint, answer, distance, others))
        return answer;
    float second = kFar;
    answer = SortedNearest(colour, distance, -1, hint, &second);
    if (others) *others = DistanceBelow(std::sqrt(second));
    return answer;
}

int LabNearest::SortedNearest(const LabColour& colour, float* distance, int except, int hint,
                              float* second) const {
    const int n = int(sorted_.size());
    // The first colour at least as light as the one asked: the search runs up from it and
    // down from the one before.
    int up = int(std::lower_bound(sorted_.begin(), sorted_.end(), colour.l,
                                  [](const LabColour& c, float l) { return c.l < l; }) -
                 sorted_.begin());
    int down = up - 1;
    float best = kFar, runnerUp = kFar;
    int bestIndex = n > 0 ? index_[0] : 0;
    bool found = false;
    if (hint >= 0 && hint < n && hint != except) {
        best = LabDistanceSquared(colours_[size_t(hint)], colour);
        bestIndex = hint;
        found = true;
    }
    // A colour whose lightness alone lies farther than the best distance (the runner-up's when
    // asked) is farther as a whole (the squared distance adds non-negative terms to it), and so
    // is every colour beyond it.
    while (up < n || down >= 0) {
        const float upGap = up < n ? sorted_[size_t(up)].l - colour.l : kFar;
        const float downGap = down >= 0 ? colour.l - sorted_[size_t(down)].l : kFar;
        const bool goUp = upGap <= downGap;
        const int at = goUp ? up : down;
        const float gap = goUp ? upGap : downGap;
        if (found && gap * gap > (second ? runnerUp : best)) break;  // both sides are past it
        if (goUp) ++up; else --down;
        const int k = index_[size_t(at)];
        if (k == except) continue;
        const float d = LabDistanceSquared(sorted_[size_t(at)], colour);
        if (!found || Better(d, k, best, bestIndex)) {
            if (found) runnerUp = std::min(runnerUp, best);
            best = d;
            bestIndex = k;
            found = true;
        } else if (k != bestIndex) {  // the hint comes again in its place
            runnerUp = std::min(runnerUp, d);
        }
    }
    if (distance) *distance = found ? best : 0.0f;
    if (second) *second = runnerUp;
    return found ? bestIndex : 0;
}

int LabNearest::NearestPlain(const LabColour* colours, int count, const LabColour& colour,
                             float* distance, int except, float* second) {
    float best = kFar, runnerUp = kFar;
    int bestIndex = -1;
    for (int k = 0; k < std::clamp(count, 0, 256); ++k) {
        if (k == except) continue;
        const float d = LabDistanceSquared(colours[k], colour);
        if (bestIndex < 0 || d < best) {
            if (bestIndex >= 0) runnerUp = best;
            best = d;
            bestIndex = k;
        } else {
            runnerUp = std::min(runnerUp, d);
        }
    }
    if (distance) *distance = bestIndex >= 0 ? best : 0.0f;
    if (second) *second = runnerUp;
    return std::max(bestIndex, 0);
}
