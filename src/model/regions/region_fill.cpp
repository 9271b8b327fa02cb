#include "model/regions/region_fill.h"

#include "model/regions/piece_map.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

struct Seed {
    int x;
    int y;
};

// Eight cells at a time: a word's bytes, and masks with the high bit of each byte set where the
// cell passes a test.
constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The high bit of each byte of x that is zero (exact: no borrow reaches the next byte).
inline uint64_t ZeroBytes(uint64_t x) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The bytes of the 8 cells at p equal to v.
inline uint64_t EqualBytes(const uint8_t* p, uint8_t v) {
    return ZeroBytes(Load8(p) ^ (kOnes * v));
}

// A raster whose cells of value b become a.
struct ValuePlane {
    uint8_t* cells;
    uint8_t a;
    uint8_t b;
    const uint8_t* Sources() const { return cells; }
    uint8_t SourceValue() const { return a; }
    bool Fillable(size_t i) const { return cells[i] == b; }
    uint64_t FillableWord(size_t i) const { return EqualBytes(cells + i, b); }
    void FillSpan(size_t i, size_t n) { std::memset(cells + i, a, n); }
};

// A piece map whose unmarked cells of one colour become marked.
struct MarkPlane {
    const uint8_t* colours;
    uint8_t* marks;
    uint8_t colour;
    const uint8_t* Sources() const { return marks; }
    uint8_t SourceValue() const { return 1; }
    bool Fillable(size_t i) const { return marks[i] == 0 && colours[i] == colour; }
    uint64_t FillableWord(size_t i) const {
        return ZeroBytes(Load8(marks + i)) & EqualBytes(colours + i, colour);
    }
    void FillSpan(size_t i, size_t n) { std::memset(marks + i, 1, n); }
};

// Pending seeds beyond this many are flooded before the scan for sources goes on, so the seed
// stack stays small however many source cells there are.
constexpr size_t kDrainAt = size_t(1) << 16;

template <class Plane>
class Flood {
  public:
    Flood(Plane plane, int width, int height) : plane_(plane), width_(width), height_(height) {}

    // Every fillable cell connected to a source cell through fillable side neighbours is
    // filled. The runs of source cells are found first, then the regions next to them are
    // filled span by span, so each cell is filled once and looked at a bounded number of
    // times; the rows are read eight cells at a time where the cells agree.
    void Run() {
        for (int y = 0; y < height_; ++y) {
            const size_t row = Index(0, y);
            for (int x = 0; x < width_;) {
                const void* found =
                    std::memchr(&Sources()[row + size_t(x)], SourceValue(), size_t(width_ - x));
                if (!found) break;
                const int first = int(static_cast<const uint8_t*>(found) - Sources() - row);
                const int end = RunEnd(
                    row, first, [&](size_t i) { return Sources()[i] == SourceValue(); },
                    [&](size_t i) { return EqualBytes(Sources() + i, SourceValue()); });
                if (first > 0) PushIfFillable(first - 1, y);
                if (end < width_) PushIfFillable(end, y);
                if (y > 0) PushRuns(y - 1, first, end - 1);
                if (y + 1 < height_) PushRuns(y + 1, first, end - 1);
                if (stack_.size() >= kDrainAt) Drain();
                x = end;
            }
        }
        Drain();
    }

  private:
    Plane plane_;
    int width_;
    int height_;
    std::vector<Seed> stack_;

    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
    const uint8_t* Sources() const { return plane_.Sources(); }
    uint8_t SourceValue() const { return plane_.SourceValue(); }

    // The first column from x on in the row where the test fails, or the width.
    template <class Test, class WordTest>
    int RunEnd(size_t row, int x, Test test, WordTest word) const {
        for (; x + 8 <= width_; x += 8) {
            const uint64_t failing = ~word(row + size_t(x)) & kHighBits;
            if (failing) return x + std::countr_zero(failing) / 8;
        }
        while (x < width_ && test(row + size_t(x))) ++x;
        return x;
    }

    // The first column of the run of fillable cells that ends at x (x itself fillable).
    int FillableStart(size_t row, int x) const {
        while (x >= 8) {
            const uint64_t failing = ~plane_.FillableWord(row + size_t(x - 8)) & kHighBits;
            if (failing) return x - 8 + (63 - std::countl_zero(failing)) / 8 + 1;
            x -= 8;
        }
        while (x > 0 && plane_.Fillable(row + size_t(x - 1))) --x;
        return x;
    }

    void PushIfFillable(int x, int y) {
        if (plane_.Fillable(Index(x, y))) stack_.push_back({x, y});
    }

    // One seed per run of fillable cells of row y between columns l and r.
    void PushRuns(int y, int l, int r) {
        const size_t row = Index(0, y);
        bool inRun = false;
        int x = l;
        for (; x + 8 <= r + 1; x += 8) {
            const uint64_t fillable = plane_.FillableWord(row + size_t(x));
            if (fillable == kHighBits) {
                if (!inRun) stack_.push_back({x, y});
                inRun = true;
                continue;
            }
            if (fillable == 0) {
                inRun = false;
                continue;
            }
            for (int b = 0; b < 8; ++b) {
                const bool f = (fillable >> (8 * b + 7)) & 1;
                if (f && !inRun) stack_.push_back({x + b, y});
                inRun = f;
            }
        }
        for (; x <= r; ++x) {
            const bool f = plane_.Fillable(row + size_t(x));
            if (f && !inRun) stack_.push_back({x, y});
            inRun = f;
        }
    }

    void Drain() {
        while (!stack_.empty()) {
            const Seed s = stack_.back();
            stack_.pop_back();
            const size_t row = Index(0, s.y);
            if (!plane_.Fillable(row + size_t(s.x))) continue;
            const int l = FillableStart(row, s.x);
            const int end = RunEnd(
                row, s.x, [&](size_t i) { return plane_.Fillable(i); },
                [&](size_t i) { return plane_.FillableWord(i); });
            plane_.FillSpan(row + size_t(l), size_t(end - l));
            if (s.y > 0) PushRuns(s.y - 1, l, end - 1);
            if (s.y + 1 < height_) PushRuns(s.y + 1, l, end - 1);
        }
    }
};

template <class Plane>
void RunFlood(Plane plane, int width, int height) {
    if (width <= 0 || height <= 0) return;
    Flood<Plane>(plane, width, height).Run();
}

}  // namespace

void GrowRegion(CTileRaster& raster, int a, int b) {
    if (!raster.data || raster.mode != 0 || a == b) return;
    if (a < 0 || a > 255 || b < 0 || b > 255) return;
    if (int64_t(raster.width) * raster.height > raster.count) return;
    RunFlood(ValuePlane{raster.data, uint8_t(a), uint8_t(b)}, raster.width, raster.height);
}

void GrowRegion(PieceMap& map, int colour) {
    if (colour < 0 || colour > 255 || !map.colours.data || !map.marks.data) return;
    if (map.marks.width != map.colours.width || map.marks.height != map.colours.height) return;
    RunFlood(MarkPlane{map.colours.data, map.marks.data, uint8_t(colour)}, map.Width(),
             map.Height());
}
