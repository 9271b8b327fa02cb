// Each pixel's nearest palette colour: through its bin's point where the bounds settle it, and
// plainly.
#include "platform/imaging/nearest_indices.h"

#include "platform/imaging/lab_nearest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

std::vector<LabColour> LabPalette(const RgbColour* palette, int count) {
    std::vector<LabColour> lab;
    for (int k = 0; k < std::clamp(count, 0, 256); ++k) lab.push_back(LabOf(palette[k]));
    return lab;
}


// The answers for the distinct colours of a large picture, in a hash table that grows with
// their number (at most half full): there, most pixels repeat a colour met before.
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

}  // namespace

std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count, const std::vector<ColourPoint>& points,
                                       const std::vector<PointNearest>& nearest) {
    const int64_t pixels = int64_t(image.ByteCount() / 3);
    return LabNearestIndicesWith(pixels > kHashedPixels ? IndexForm::Hashed : IndexForm::Direct,
                                 image, palette, count, points, nearest);
}

std::vector<uint8_t> LabNearestIndicesWith(IndexForm form, const RgbImageView& image,
                                           const RgbColour* palette, int count,
                                           const std::vector<ColourPoint>& points,
                                           const std::vector<PointNearest>& nearest) {
    const size_t pixels = image.ByteCount() / 3;
    std::vector<uint8_t> indices(pixels, 0);
    const std::vector<LabColour> lab = LabPalette(palette, count);
    const int colours = int(lab.size());
    LabNearest search(lab.data(), colours);
    // Each bin's point, numbered from 1 (0: none). calloc: the table's pages are touched only
    // where the picture's colours fall.
    std::unique_ptr<uint32_t, decltype(&std::free)> table(nullptr, &std::free);
    if (!points.empty() && nearest.size() == points.size())
        table.reset(static_cast<uint32_t*>(std::calloc(kColourBins, sizeof(uint32_t))));
    if (table) {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].bin < kColourBins && nearest[i].colour >= 0 &&
                nearest[i].colour < colours)
                table.get()[points[i].bin] = uint32_t(i + 1);
    }
    std::unique_ptr<AnswerHash> answers;
    if (form == IndexForm::Hashed) answers = std::make_unique<AnswerHash>();
    const uint8_t* p = image.pixels;
    // Neighbouring pixels often share their colour: the last answer is kept.
    uint32_t lastKey = UINT32_MAX;
    uint8_t lastIndex = 0;
    for (uint8_t& index : indices) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        size_t slot = 0;
        if (key != lastKey && answers) {
            slot = answers->Slot(key);
            if (answers->Holds(slot)) {
                lastIndex = answers->Answer(slot);
                lastKey = key;
            }
        }
        if (key != lastKey) {
            const LabColour colour = LabOf(p[0], p[1], p[2]);
            const uint32_t at = table ? table.get()[ColourBinOf(p)] : 0;
            // The hint: the colour of the pixel's point, else the last answer.
            int answer = -1, hint = lastIndex;
            if (at > 0) {
                // Every other colour lies at least the point's bound less the pixel's distance
                // from the point: a pixel nearer its point's colour takes it.
                const PointNearest& q = nearest[at - 1];
                const float away =
                    DistanceAbove(std::sqrt(LabDistanceSquared(colour, points[at - 1].lab)));
                const float d = LabDistanceSquared(colour, lab[size_t(q.colour)]);
                if (DistanceAbove(std::sqrt(d)) < q.others - away) answer = q.colour;
                hint = q.colour;
            }
            if (answer < 0) answer = search.Nearest(colour, nullptr, -1, hint);
            lastIndex = uint8_t(answer);
            lastKey = key;
            if (answers) answers->Keep(slot, key, lastIndex);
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
