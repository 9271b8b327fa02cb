// Palette refinement: k-means in CIE L*a*b*, then trades for the points left farthest, each
// round searching only the points whose bounds no longer hold.
#include "platform/imaging/palette_refinement.h"

#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kRounds = 2;       // of k-means before the trades
constexpr int kTrades = 11;      // at most
constexpr int kFinalRounds = 1;  // of k-means after them
// A point nearer than this (CIE76) to its colour is close enough: no trade is made for it.
constexpr float kCloseEnough = 6.0f;
// A point whose bound asks to try more moved colours than this is searched afresh.
constexpr int kTried = 4;

constexpr float kFar = std::numeric_limits<float>::infinity();

// Whether the colour at squared distance d with index k beats the best so far.
bool Better(float d, int k, float best, int bestIndex) {
    return d < best || (d == best && k < bestIndex);
}

class Refinement {
  public:
    Refinement(RefinementForm form, const std::vector<ColourPoint>& points,
               std::array<RgbColour, 256>& palette, int count)
        : form_(form), points_(points), palette_(palette), count_(count),
          rgb_(palette.begin(), palette.begin() + count), centre_(size_t(count)),
          shift_(size_t(count), 0.0f), near_(points.size()) {
        for (int k = 0; k < count_; ++k) centre_[size_t(k)] = LabOf(rgb_[size_t(k)]);
    }

    std::vector<PointNearest> Run() {
        SearchAll();
        for (int round = 0; round < kRounds && MoveCentres(); ++round) Assign();
        // Each trade moves one colour: the points are assigned again, the others stay.
        for (int trade = 0; trade < kTrades && Trade(); ++trade) Assign();
        for (int round = 0; round < kFinalRounds && MoveCentres(); ++round) Assign();
        for (int k = 0; k < count_; ++k) palette_[size_t(k)] = rgb_[size_t(k)];
        return std::move(near_);
    }

  private:
    RefinementForm form_;
    const std::vector<ColourPoint>& points_;
    std::array<RgbColour, 256>& palette_;
    int count_;
    std::vector<RgbColour> rgb_;     // the colours
    std::vector<LabColour> centre_;  // and their Lab
    // How far each colour moved since the points were last assigned (at least), and the
    // colours that moved.
    std::vector<float> shift_;
    std::vector<int> moved_;
    std::vector<PointNearest> near_;  // each point's colour

    // Each point to its nearest colour, by a full search.
    void SearchAll() {
        LabNearest search(centre_.data(), count_);
        int hint = -1;  // the previous point's colour: neighbouring bins come together
        for (size_t i = 0; i < points_.size(); ++i) {
            PointNearest& q = near_[i];
            if (form_ == RefinementForm::Plain) {
                float second = kFar;
                q.colour = LabNearest::NearestPlain(centre_.data(), count_, points_[i].lab,
                                                    &q.distance, -1, &second);
                q.others = DistanceBelow(std::sqrt(second));
            } else {
                q.colour = search.NearestTwo(points_[i].lab, &q.distance, &q.others, hint);
            }
            hint = q.colour;
        }
        Settled();
    }

    // Each point to its nearest colour once some colours moved. A colour that moved by s lies
    // at least its distance before, less s, from a point, so the bound on every other colour
    // falls by the largest move among the colours not tried. A point tries the colours that
    // moved by more than half the room between its own colour and that bound, from the
    // farthest moved, and keeps the best while the bound stays beyond it: the room at least
    // halves. A point with too little room or too many colours to try is searched afresh.
    void Assign() {
        if (moved_.empty()) return;
        if (form_ == RefinementForm::Plain) {
            SearchAll();
            return;
        }
        std::sort(moved_.begin(), moved_.end(), [&](int x, int y) {
            const float sx = shift_[size_t(x)], sy = shift_[size_t(y)];
            return sx != sy ? sx > sy : x < y;
        });
        std::array<bool, 256> moved{};
        for (int k : moved_) moved[size_t(k)] = true;
        LabNearest search(centre_.data(), count_);
        for (size_t i = 0; i < points_.size(); ++i) {
            PointNearest& q = near_[i];
            const LabColour& p = points_[i].lab;
            if (moved[size_t(q.colour)])
                q.distance = LabDistanceSquared(p, centre_[size_t(q.colour)]);
            if (!Keep(q, p, q.others - DistanceAbove(std::sqrt(q.distance))))
                q.colour = search.NearestTwo(p, &q.distance, &q.others, q.colour);
        }
        Settled();
    }

    // Whether the point keeps the best of its colour and the colours it tries (q then holds
    // it), given the room between its colour and its bound on the others.
    bool Keep(PointNearest& q, const LabColour& p, float room) const {
        if (!(room > 0)) return false;
        int best = q.colour, tried = 0;
        float bestDistance = q.distance, runnerUp = kFar, drift = 0.0f;
        for (int k : moved_) {
            if (shift_[size_t(k)] < room / 2) {  // and so have the rest
                drift = shift_[size_t(k)];
                break;
            }
            if (k == q.colour) continue;
            if (++tried > kTried) return false;
            const float d = LabDistanceSquared(p, centre_[size_t(k)]);
            if (Better(d, k, bestDistance, best)) {
                runnerUp = std::min(runnerUp, bestDistance);
                bestDistance = d;
                best = k;
            } else {
                runnerUp = std::min(runnerUp, d);
            }
        }
        const float others = std::min(q.others - drift, DistanceBelow(std::sqrt(runnerUp)));
        if (!(DistanceAbove(std::sqrt(bestDistance)) < others)) return false;
        q = {best, bestDistance, others};
        return true;
    }

    void Settled() {
        for (int k : moved_) shift_[size_t(k)] = 0.0f;
        moved_.clear();
    }

    // Moves colour k to the RGB colour given.
    void MoveTo(int k, RgbColour rgb) {
        const LabColour lab = LabOf(rgb);
        LabColour& c = centre_[size_t(k)];
        if (lab.l == c.l && lab.a == c.a && lab.b == c.b) return;
        if (shift_[size_t(k)] == 0.0f) moved_.push_back(k);
        shift_[size_t(k)] += DistanceAbove(std::sqrt(LabDistanceSquared(lab, c)));
        c = lab;
        rgb_[size_t(k)] = rgb;
    }

    // Moves each colour to the mean of its points (held to an RGB colour); gives whether any
    // colour moved.
    bool MoveCentres() {
        std::vector<double> sum(size_t(count_) * 4, 0.0);
        for (size_t i = 0; i < points_.size(); ++i) {
            double* s = &sum[size_t(near_[i].colour) * 4];
            const ColourPoint& p = points_[i];
            s[0] += double(p.weight) * p.lab.l;
            s[1] += double(p.weight) * p.lab.a;
            s[2] += double(p.weight) * p.lab.b;
            s[3] += p.weight;
        }
        for (int k = 0; k < count_; ++k) {
            const double* s = &sum[size_t(k) * 4];
            if (s[3] <= 0) continue;
            MoveTo(k, RgbOfLab({float(s[0] / s[3]), float(s[1] / s[3]), float(s[2] / s[3])}));
        }
        return !moved_.empty();
    }

    // Gives the colour of least loss to the farthest point; false when no trade helps.
    bool Trade() {
        if (count_ < 2 || points_.empty()) return false;
        size_t worst = 0;
        for (size_t i = 1; i < points_.size(); ++i)
            if (near_[i].distance > near_[worst].distance) worst = i;
        const float worstDistance = near_[worst].distance;
        if (worstDistance <= kCloseEnough * kCloseEnough) return false;
        // Each colour's loss if its points went to the colour nearest it: the added squared
        // error, and the farthest any of them would then be. Both are bounds: a point may find
        // a nearer colour than that one.
        std::vector<int> neighbour(static_cast<size_t>(count_));
        for (int k = 0; k < count_; ++k)
            neighbour[size_t(k)] =
                LabNearest::NearestPlain(centre_.data(), count_, centre_[size_t(k)], nullptr, k);
        std::vector<double> loss(size_t(count_), 0.0);
        std::vector<float> farthest(size_t(count_), 0.0f);
        for (size_t i = 0; i < points_.size(); ++i) {
            const size_t k = size_t(near_[i].colour);
            const float next = LabDistanceSquared(points_[i].lab, centre_[size_t(neighbour[k])]);
            loss[k] += double(points_[i].weight) * (double(next) - near_[i].distance);
            farthest[k] = std::max(farthest[k], next);
        }
        // The trade must leave every point nearer its colour than the farthest one is now;
        // the worst point's own colour stays where it is.
        int chosen = -1;
        for (int k = 0; k < count_; ++k) {
            if (k == near_[worst].colour || farthest[size_t(k)] >= worstDistance) continue;
            if (chosen < 0 || loss[size_t(k)] < loss[size_t(chosen)]) chosen = k;
        }
        if (chosen < 0) return false;
        MoveTo(chosen, RgbOfLab(points_[worst].lab));
        return true;
    }
};

}  // namespace

std::vector<PointNearest> RefinePalette(const std::vector<ColourPoint>& points,
                                        std::array<RgbColour, 256>& palette, int count) {
    return RefinePaletteWith(RefinementForm::Bounded, points, palette, count);
}

std::vector<PointNearest> RefinePaletteWith(RefinementForm form,
                                            const std::vector<ColourPoint>& points,
                                            std::array<RgbColour, 256>& palette, int count) {
    count = std::clamp(count, 0, 256);
    if (count == 0 || points.empty()) return {};
    return Refinement(form, points, palette, count).Run();
}
