// The nearest palette colour in CIE L*a*b*: by an outward search over the colours sorted by
// lightness, and plainly.
#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <array>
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
    const int cell = except < 0 && hint < 0 && !colours_.empty() ? CellOf(colour) : -1;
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

int LabNearest::SortedNearest(const LabColour& colour, float* distance, int except,
                              int hint) const {
    const int n = int(sorted_.size());
    // The first colour at least as light as the one asked: the search runs up from it and
    // down from the one before.
    int up = int(std::lower_bound(sorted_.begin(), sorted_.end(), colour.l,
                                  [](const LabColour& c, float l) { return c.l < l; }) -
                 sorted_.begin());
    int down = up - 1;
    float best = kFar;
    int bestIndex = n > 0 ? index_[0] : 0;
    bool found = false;
    if (hint >= 0 && hint < n && hint != except) {
        best = LabDistanceSquared(colours_[size_t(hint)], colour);
        bestIndex = hint;
        found = true;
    }
    // A colour whose lightness alone lies farther than the best distance is farther as a whole
    // (the squared distance adds non-negative terms to it), and so is every colour beyond it.
    while (up < n || down >= 0) {
        const float upGap = up < n ? sorted_[size_t(up)].l - colour.l : kFar;
        const float downGap = down >= 0 ? colour.l - sorted_[size_t(down)].l : kFar;
        const bool goUp = upGap <= downGap;
        const int at = goUp ? up : down;
        const float gap = goUp ? upGap : downGap;
        if (found && gap * gap > best) break;  // both sides are past the bound
        if (goUp) ++up; else --down;
        const int k = index_[size_t(at)];
        if (k == except) continue;
        const float d = LabDistanceSquared(sorted_[size_t(at)], colour);
        if (!found || Better(d, k, best, bestIndex)) {
            best = d;
            bestIndex = k;
            found = true;
        }
    }
    if (distance) *distance = found ? best : 0.0f;
    return found ? bestIndex : 0;
}

int LabNearest::NearestPlain(const LabColour* colours, int count, const LabColour& colour,
                             float* distance, int except) {
    float best = kFar;
    int bestIndex = -1;
    for (int k = 0; k < std::clamp(count, 0, 256); ++k) {
        if (k == except) continue;
        const float d = LabDistanceSquared(colours[k], colour);
        if (bestIndex < 0 || d < best) {
            best = d;
            bestIndex = k;
        }
    }
    if (distance) *distance = bestIndex >= 0 ? best : 0.0f;
    return std::max(bestIndex, 0);
}

namespace {

std::vector<LabColour> LabPalette(const RgbColour* palette, int count) {
    std::vector<LabColour> lab;
    for (int k = 0; k < std::clamp(count, 0, 256); ++k) lab.push_back(LabOf(palette[k]));
    return lab;
}

// Each distinct colour of a picture is searched once, its answer kept in a hash table that
// grows with the number of distinct colours (at most half full).
class AnswerHash {
  public:
    AnswerHash() { Resize(size_t(1) << 12); }

    // The slot of the colour: its answer when Holds, else where Keep puts it.
    size_t Slot(uint32_t key) const {
        size_t slot = (key * 2654435761u) & mask_;
        while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) & mask_;
        return slot;
    }
    bool Holds(size_t slot) const { return keys_[slot] != kEmpty; }
    uint8_t Answer(size_t slot) const { return answers_[slot]; }
    void Keep(size_t slot, uint32_t key, uint8_t answer) {
        keys_[slot] = key;
        answers_[slot] = answer;
        if (++held_ * 2 > keys_.size()) Resize(keys_.size() * 2);
    }

  private:
    static constexpr uint32_t kEmpty = UINT32_MAX;  // no 24-bit colour
    std::vector<uint32_t> keys_;
    std::vector<uint8_t> answers_;
    size_t mask_ = 0;
    size_t held_ = 0;

    void Resize(size_t slots) {
        std::vector<uint32_t> keys(slots, kEmpty);
        std::vector<uint8_t> answers(slots);
        keys.swap(keys_);
        answers.swap(answers_);
        mask_ = slots - 1;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == kEmpty) continue;
            const size_t slot = Slot(keys[i]);
            keys_[slot] = keys[i];
            answers_[slot] = answers[i];
        }
    }
};

void MapPixels(const RgbImageView& image, LabNearest& nearest, std::vector<uint8_t>& indices) {
    AnswerHash answers;
    const uint8_t* p = image.pixels;
    // Neighbouring pixels often share their colour: the last answer is kept.
    uint32_t lastKey = UINT32_MAX;
    uint8_t lastIndex = 0;
    for (uint8_t& index : indices) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (key != lastKey) {
            const size_t slot = answers.Slot(key);
            if (answers.Holds(slot)) {
                lastIndex = answers.Answer(slot);
            } else {
                lastIndex = uint8_t(nearest.Nearest(LabOf(p[0], p[1], p[2])));
                answers.Keep(slot, key, lastIndex);
            }
            lastKey = key;
        }
        index = lastIndex;
        p += 3;
    }
}

}  // namespace

std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count) {
    const size_t pixels = image.ByteCount() / 3;
    std::vector<uint8_t> indices(pixels, 0);
    const std::vector<LabColour> lab = LabPalette(palette, count);
    LabNearest nearest(lab.data(), int(lab.size()));
    MapPixels(image, nearest, indices);
    return indices;
}

std::vector<uint8_t> LabNearestIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                            int count) {
    std::vector<uint8_t> indices(image.ByteCount() / 3, 0);
    const std::vector<LabColour> lab = LabPalette(palette, count);
    const uint8_t* p = image.pixels;
    for (uint8_t& index : indices) {
        index = uint8_t(LabNearest::NearestPlain(lab.data(), int(lab.size()),
                                                 LabOf(p[0], p[1], p[2])));
        p += 3;
    }
    return indices;
}
