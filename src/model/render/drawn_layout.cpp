#include "model/render/drawn_layout.h"

#include "model/palette/palette_entry.h"
#include "model/patterns/pattern_edges.h"
#include "model/patterns/pattern_geometry.h"
#include "model/raster/tile_raster.h"
#include "model/render/render.h"

#include <algorithm>
#include <array>

DrawnLayout::DrawnLayout(PavingPattern pattern, int tileSize, int columns, int rows,
                         int firstColumn, int firstRow)
    : pattern_(pattern),
      s_(std::max(tileSize, 1)),
      h_(RoundToInt(std::max(tileSize, 1) * 0.5)),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      firstColumn_(std::max(firstColumn, 0)),
      firstRow_(std::max(firstRow, 0)) {
    const PatternGeometry& g = GeometryOf(pattern_);
    int r = FirstDrawnRow(g, firstRow_, rows_);
    int y = g.halfFirstRow ? h_ - 1 : s_ - 1;
    if (y < 0) {
        ++r;
        y = s_ - 1;
    }
    startRow_ = r;
    if (r >= rows_) return;
    // The first output row shows tile row y of the first row drawn.
    int top = y - (s_ - 1);
    tops_.reserve(size_t(rows_ - r));
    tops_.push_back(top);
    // A row steps back over the one above at its first pixel inside the design (no further
    // than the output's first row); a row that begins beyond the design's last column leaves
    // the step to the next row, and the steps of two such rows do not add up.
    for (++r; r < rows_; ++r) {
        const int next = top + s_;
        const int k = StepBack(r);
        top = next >= k ? next - k : next;
        tops_.push_back(top);
    }
}

int DrawnLayout::StepBack(int row) const {
    const PatternGeometry& g = GeometryOf(pattern_);
    const bool shifted = Shifted(row);
    const bool inside = firstColumn_ < (!g.offsetRows || shifted ? columns_ : columns_ - 1);
    return inside ? g.rowOverlap(s_, h_, shifted) : 0;
}

bool DrawnLayout::Shifted(int row) const {
    return IsShiftedRow(row, rows_);
}

int DrawnLayout::Left(int column, int row) const {
    const bool offset = GeometryOf(pattern_).offsetRows && Shifted(row);
    return (column - firstColumn_) * s_ - (offset ? h_ : 0);
}

int DrawnLayout::Top(int row) const {
    if (tops_.empty()) return 0;
    if (row >= startRow_) {
        const size_t i = size_t(row - startRow_);
        if (i < tops_.size()) return tops_[i];
        return tops_.back() + int(i + 1 - tops_.size()) * s_;
    }
    // Above the first row drawn, by the steps the walk would have taken to come down.
    int top = tops_.front();
    for (int r = startRow_; r > row; --r) top -= s_ - StepBack(r);
    return top;
}

namespace {

constexpr int kProbeColumns = 6;
constexpr int kProbeRows = 8;
// Inner tiles of the probe: row 3 is not shifted, row 4 is (an even row count shifts the even
// rows), each with whole tiles on every side; and a tile of the last row.
constexpr int kProbeColumn = 2;
constexpr int kPlainRow = 3;
constexpr int kShiftedRow = 4;
constexpr int kLastRow = kProbeRows - 1;

// Colours of the probe's tiles, one each, that no colour of the drawing shares: not one of its
// thirteen colours, and no channel of the two inks (which Scales1 reads back).
std::array<PaletteEntry, kProbeColumns * kProbeRows> ProbeColours(const RenderColours& c) {
    const RgbColour inks[] = {c.darkInk, c.lightInk};
    const auto free = [&](int v) {
        for (const RgbColour& ink : inks)
            if (v == ink.red || v == ink.green || v == ink.blue) return false;
        return true;
    };
    const RgbColour drawn[] = {
        c.background, c.joint, c.locatedMark, c.locateProbe, c.defaultInk,  c.grey,   c.darkInk,
        c.lightInk,   c.red,   c.green,       c.blue,        c.scaleGround, c.outside};
    int g = 101, b = 157;
    while (!free(g)) ++g;
    while (!free(b) || b == g) ++b;
    std::array<PaletteEntry, kProbeColumns * kProbeRows> colours{};
    int red = 9;
    for (PaletteEntry& e : colours) {
        for (;; ++red) {
            const RgbColour rgb{uint8_t(red), uint8_t(g), uint8_t(b)};
            if (free(red) && std::find(std::begin(drawn), std::end(drawn), rgb) == std::end(drawn))
                break;
        }
        e = {uint8_t(red), uint8_t(g), uint8_t(b), 0};
        ++red;
    }
    return colours;
}

}  // namespace

ShownTiles MeasureShownTiles(const RenderInputs& like) {
    const int s = std::max(like.tileSize, 1);
    CTileRaster design;
    if (!design.Create(0, 4 * kProbeColumns, 4 * kProbeRows)) return {};
    for (int c = 0; c < kProbeColumns; ++c)
        for (int r = 0; r < kProbeRows; ++r) {
            const int k = c + kProbeColumns * r;
            design.SetTile(c, r, 0, 0, k, k, k, k, 0, 0, 0, 0);
        }
    PaletteTable palette{};
    const auto colours = ProbeColours(like.colours);
    std::copy(colours.begin(), colours.end(), palette.begin());

    const DrawnLayout layout(like.pattern, s, kProbeColumns, kProbeRows, 0, 0);
    CTileRaster out;
    const int height = std::max(layout.Top(kProbeRows - 1), 0) + 2 * s;
    if (!out.Create(1, kProbeColumns * s, height)) return {};
    RenderInputs in;
    in.design = &design;
    in.tileSize = s;
    in.jointsShown = false;
    in.columns = kProbeColumns;
    in.rows = kProbeRows;
    in.pattern = like.pattern;
    in.maskA = like.maskA;
    in.maskB = like.maskB;
    in.colours = like.colours;
    in.designColours = &palette;
    in.bands = 1;
    out.Render(in);

    const auto measure = [&](int row) {
        const PaletteEntry& e = palette[size_t(kProbeColumn + kProbeColumns * row)];
        const int left = layout.Left(kProbeColumn, row), top = layout.Top(row);
        ShownTile tile;
        tile.size = s;
        tile.pixels.assign(size_t(s) * s, 0);
        tile.left = tile.top = s;
        for (int y = std::max(top, 0); y < std::min(top + s, out.height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + s, out.width); ++x) {
                const uint8_t* p = out.data + (size_t(y) * out.width + x) * 3;
                if (p[0] != e.red || p[1] != e.green || p[2] != e.blue) continue;
                tile.pixels[size_t(y - top) * s + (x - left)] = 1;
                tile.left = std::min(tile.left, x - left);
                tile.right = std::max(tile.right, x - left);
                tile.top = std::min(tile.top, y - top);
                tile.bottom = std::max(tile.bottom, y - top);
            }
        if (tile.Empty()) tile.left = tile.top = 0;
        return tile;
    };
    return {measure(kShiftedRow), measure(kPlainRow), measure(kLastRow)};
}
