// Each pixel's nearest palette colour: through its bin's point where the bounds settle it, and
// plainly.
#include "platform/imaging/nearest_indices.h"

#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<LabColour> LabPalette(const RgbColour* palette, int count) {
    std::vector<LabColour> lab;
    for (int k = 0; k < std::clamp(count, 0, 256); ++k) lab.push_back(LabOf(palette[k]));
    return lab;
}

// The answers found for the colours of each bin: a bin holds 64 colours (the low 2 bits of
// each channel), each with a bit that says whether its answer is known. The storage is kept
// for the thread's next picture, whose pages are then mapped already.
class BinAnswers {
  public:
    explicit BinAnswers(size_t bins)
        : known_(std::move(keptKnown)), answers_(std::move(keptAnswers)) {
        known_.assign(bins, 0);
        if (answers_.size() < bins * 64) answers_.resize(bins * 64);
    }
    ~BinAnswers() {
        if (known_.size() > kKeptBins) return;
        keptKnown = std::move(known_);
        keptAnswers = std::move(answers_);
    }
    BinAnswers(const BinAnswers&) = delete;
    BinAnswers& operator=(const BinAnswers&) = delete;

    static int ColourIn(const uint8_t* p) {
        return (p[0] & 3) << 4 | (p[1] & 3) << 2 | (p[2] & 3);
    }
    bool Known(int bin, int colour) const { return known_[size_t(bin)] >> colour & 1; }
    uint8_t Answer(int bin, int colour) const {
        return answers_[size_t(bin) * 64 + size_t(colour)];
    }
    void Keep(int bin, int colour, uint8_t answer) {
        known_[size_t(bin)] |= uint64_t(1) << colour;
        answers_[size_t(bin) * 64 + size_t(colour)] = answer;
    }

  private:
    static thread_local std::vector<uint64_t> keptKnown;
    static thread_local std::vector<uint8_t> keptAnswers;
    std::vector<uint64_t> known_;
    std::vector<uint8_t> answers_;  // of a colour known only
};

thread_local std::vector<uint64_t> BinAnswers::keptKnown;
thread_local std::vector<uint8_t> BinAnswers::keptAnswers;

}  // namespace

std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count, const ColourBins& bins,
                                       const std::vector<ColourPoint>& points,
                                       const std::vector<PointNearest>& nearest) {
    const size_t pixels = image.ByteCount() / 3;
    std::vector<uint8_t> indices(pixels, 0);
    const std::vector<LabColour> lab = LabPalette(palette, count);
    const int colours = int(lab.size());
    LabNearest search(lab.data(), colours);
    BinAnswers answers(bins.Bins().size());
    // The points stand for the bins, in their order.
    const bool byPoints = !points.empty() && points.size() == bins.Bins().size() &&
                          nearest.size() == points.size();
    const uint8_t* p = image.pixels;
    // Neighbouring pixels often share their colour: the last answer is kept.
    uint32_t lastKey = UINT32_MAX;
    uint8_t lastIndex = 0;
    for (uint8_t& index : indices) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (key != lastKey) {
            lastKey = key;
            const int at = bins.IndexOf(p), within = BinAnswers::ColourIn(p);
            if (at >= 0 && answers.Known(at, within)) {
                lastIndex = answers.Answer(at, within);
                index = lastIndex;
                p += 3;
                continue;
            }
            const LabColour colour = LabOf(p[0], p[1], p[2]);
            // The hint: the colour of the pixel's point, else the last answer.
            int answer = -1, hint = lastIndex;
            if (byPoints && at >= 0 && nearest[size_t(at)].colour >= 0 &&
                nearest[size_t(at)].colour < colours) {
                // Every other colour lies at least the point's bound less the pixel's distance
                // from the point: a pixel nearer its point's colour takes it.
                const PointNearest& q = nearest[size_t(at)];
                const float away =
                    DistanceAbove(std::sqrt(LabDistanceSquared(colour, points[size_t(at)].lab)));
                const float d = LabDistanceSquared(colour, lab[size_t(q.colour)]);
                if (DistanceAbove(std::sqrt(d)) < q.others - away) answer = q.colour;
                hint = q.colour;
            }
            if (answer < 0) answer = search.Nearest(colour, nullptr, -1, hint);
            lastIndex = uint8_t(answer);
            if (at >= 0) answers.Keep(at, within, lastIndex);
        }
        index = lastIndex;
        p += 3;
    }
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
