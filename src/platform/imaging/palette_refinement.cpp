// Palette refinement: k-means in CIE L*a*b*, then trades for the points left farthest.
#include "platform/imaging/palette_refinement.h"

#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kRounds = 2;          // of k-means before the trades
constexpr int kTrades = 10;         // at most
constexpr int kSettlingRounds = 1;  // of k-means after each trade
// A point nearer than this (CIE76) to its colour is close enough: no trade is made for it.
constexpr float kCloseEnough = 6.0f;
// Up to this many colours moved, the points are assigned again by trying those only.
constexpr size_t kFewMoved = 64;

class Refinement {
  public:
    Refinement(const std::vector<ColourPoint>& points, std::array<RgbColour, 256>& palette,
               int count)
        : points_(points), palette_(palette), count_(count), centre_(size_t(count)),
          nearest_(points.size()), distance_(points.size()) {
        for (int k = 0; k < count_; ++k) centre_[size_t(k)] = LabOf(palette_[size_t(k)]);
    }

    void Run() {
        Assign();
        for (int round = 0; round < kRounds && MoveCentres(); ++round) Assign();
        for (int trade = 0; trade < kTrades; ++trade) {
            const int traded = Trade();
            if (traded < 0) break;
            moved_.assign(1, traded);
            Assign();
            for (int round = 0; round < kSettlingRounds && MoveCentres(); ++round) Assign();
        }
        for (int k = 0; k < count_; ++k) palette_[size_t(k)] = RgbOfLab(centre_[size_t(k)]);
    }

  private:
    const std::vector<ColourPoint>& points_;
    std::array<RgbColour, 256>& palette_;
    int count_;
    std::vector<LabColour> centre_;  // each an RGB colour's Lab, so that the palette holds it
    std::vector<int> nearest_;       // each point's colour
    std::vector<float> distance_;    // squared, to it
    std::vector<int> moved_;         // the colours moved since the points were last assigned

    // Each point to its nearest colour. Once a few colours only have moved, a point whose
    // colour stayed can only go to one of them (every other colour is as far as it was);
    // the others are searched with the colour they had as the hint (colours move little).
    void Assign() {
        LabNearest search(centre_.data(), count_);
        const bool few = moved_.size() <= kFewMoved;
        std::array<bool, 256> moved{};
        for (int k : moved_) moved[size_t(k)] = true;
        for (size_t i = 0; i < points_.size(); ++i) {
            int& n = nearest_[i];
            if (!few) {
                n = search.Nearest(points_[i].lab, &distance_[i]);
                continue;
            }
            if (moved[size_t(n)]) {
                n = search.Nearest(points_[i].lab, &distance_[i], -1, n);
                continue;
            }
            for (int k : moved_) {
                const float d = LabDistanceSquared(points_[i].lab, centre_[size_t(k)]);
                if (d < distance_[i] || (d == distance_[i] && k < n)) {
                    distance_[i] = d;
                    n = k;
                }
            }
        }
        moved_.clear();
    }

    // Moves each colour to the mean of its points (held to an RGB colour); gives whether any
    // colour moved, and lists them.
    bool MoveCentres() {
        std::vector<double> sum(size_t(count_) * 4, 0.0);
        for (size_t i = 0; i < points_.size(); ++i) {
            double* s = &sum[size_t(nearest_[i]) * 4];
            const ColourPoint& p = points_[i];
            s[0] += double(p.weight) * p.lab.l;
            s[1] += double(p.weight) * p.lab.a;
            s[2] += double(p.weight) * p.lab.b;
            s[3] += p.weight;
        }
        moved_.clear();
        for (int k = 0; k < count_; ++k) {
            const double* s = &sum[size_t(k) * 4];
            if (s[3] <= 0) continue;
            const LabColour mean{float(s[0] / s[3]), float(s[1] / s[3]), float(s[2] / s[3])};
            const LabColour held = LabOf(RgbOfLab(mean));
            LabColour& c = centre_[size_t(k)];
            if (held.l != c.l || held.a != c.a || held.b != c.b) {
                c = held;
                moved_.push_back(k);
            }
        }
        return !moved_.empty();
    }

    // Gives the colour of least loss to the farthest point, and that colour's index; -1 when
    // no trade helps.
    int Trade() {
        if (count_ < 2 || points_.empty()) return -1;
        size_t worst = 0;
        for (size_t i = 1; i < points_.size(); ++i)
            if (distance_[i] > distance_[worst]) worst = i;
        const float worstDistance = distance_[worst];
        if (worstDistance <= kCloseEnough * kCloseEnough) return -1;
        // Each colour's loss if its points went to the colour nearest it: the added squared
        // error, and the farthest any of them would then be. Both are bounds: a point may find
        // a nearer colour than that one.
        LabNearest search(centre_.data(), count_);
        std::vector<int> neighbour(static_cast<size_t>(count_));
        for (int k = 0; k < count_; ++k)
            neighbour[size_t(k)] = search.Nearest(centre_[size_t(k)], nullptr, k);
        std::vector<double> loss(size_t(count_), 0.0);
        std::vector<float> farthest(size_t(count_), 0.0f);
        for (size_t i = 0; i < points_.size(); ++i) {
            const size_t k = size_t(nearest_[i]);
            const float next = LabDistanceSquared(points_[i].lab, centre_[size_t(neighbour[k])]);
            loss[k] += double(points_[i].weight) * (double(next) - distance_[i]);
            farthest[k] = std::max(farthest[k], next);
        }
        // The trade must leave every point nearer its colour than the farthest one is now;
        // the worst point's own colour stays where it is.
        int chosen = -1;
        for (int k = 0; k < count_; ++k) {
            if (k == nearest_[worst] || farthest[size_t(k)] >= worstDistance) continue;
            if (chosen < 0 || loss[size_t(k)] < loss[size_t(chosen)]) chosen = k;
        }
        if (chosen >= 0) centre_[size_t(chosen)] = LabOf(RgbOfLab(points_[worst].lab));
        return chosen;
    }
};

}  // namespace

void RefinePalette(const std::vector<ColourPoint>& points, std::array<RgbColour, 256>& palette,
                   int count) {
    count = std::clamp(count, 0, 256);
    if (count == 0 || points.empty()) return;
    Refinement(points, palette, count).Run();
}
