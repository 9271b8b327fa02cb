#include "model/region_fill.h"

#include "model/piece_map.h"

#include <cstring>
#include <vector>

namespace {

struct Seed {
    int x;
    int y;
};

// A raster whose cells of value b become a.
struct ValuePlane {
    uint8_t* cells;
    uint8_t a;
    uint8_t b;
    const uint8_t* Sources() const { return cells; }
    uint8_t SourceValue() const { return a; }
    bool Fillable(size_t i) const { return cells[i] == b; }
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
    // filled. The sources are found first, then the regions next to them are filled span by
    // span, so each cell is filled once and looked at a bounded number of times.
    void Run() {
        const uint8_t* sources = plane_.Sources();
        const size_t n = size_t(width_) * size_t(height_);
        const uint8_t value = plane_.SourceValue();
        const uint8_t* p = sources;
        const uint8_t* end = sources + n;
        while (p < end) {
            p = static_cast<const uint8_t*>(std::memchr(p, value, size_t(end - p)));
            if (!p) break;
            const size_t i = size_t(p - sources);
            const int x = int(i % size_t(width_));
            const int y = int(i / size_t(width_));
            if (x + 1 < width_) PushIfFillable(x + 1, y);
            if (x > 0) PushIfFillable(x - 1, y);
            if (y + 1 < height_) PushIfFillable(x, y + 1);
            if (y > 0) PushIfFillable(x, y - 1);
            if (stack_.size() >= kDrainAt) Drain();
            ++p;
        }
        Drain();
    }

  private:
    Plane plane_;
    int width_;
    int height_;
    std::vector<Seed> stack_;

    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

    void PushIfFillable(int x, int y) {
        if (plane_.Fillable(Index(x, y))) stack_.push_back({x, y});
    }

    // One seed per run of fillable cells of row y between columns l and r.
    void PushRuns(int y, int l, int r) {
        const size_t row = Index(0, y);
        bool inRun = false;
        for (int x = l; x <= r; ++x) {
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
            int l = s.x;
            int r = s.x;
            while (l > 0 && plane_.Fillable(row + size_t(l - 1))) --l;
            while (r + 1 < width_ && plane_.Fillable(row + size_t(r + 1))) ++r;
            plane_.FillSpan(row + size_t(l), size_t(r - l + 1));
            if (s.y > 0) PushRuns(s.y - 1, l, r);
            if (s.y + 1 < height_) PushRuns(s.y + 1, l, r);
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
