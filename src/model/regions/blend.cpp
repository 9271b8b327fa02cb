#include "model/regions/blend.h"

#include "model/raster/numeric.h"
#include "model/regions/piece_cells.h"
#include "model/palette/texture_values.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kPieceA = 1;
constexpr uint8_t kPieceB = 2;

// The pieces that a divided tile's own rule recolours, given its marked pieces; 0 when the rule
// writes nothing (a whole tile, an unknown division, no marked piece, or a marked set of a
// four-piece division that no absent code stands for). The marking takes one piece of a
// two-piece tile (A before B, B before A for vertical halves); the drawing takes every marked
// piece.
uint8_t RuledPieces(int division, uint8_t marked, bool onePiece) {
    switch (TileDivision(division)) {
        case TileDivision::HalvesRising:
        case TileDivision::HalvesFalling:
        case TileDivision::HalvesHorizontal:
        case TileDivision::HalvesVertical: {
            marked &= kPieceA | kPieceB;
            if (!onePiece || marked != (kPieceA | kPieceB)) return marked;
            return division == int(TileDivision::HalvesVertical) ? kPieceB : kPieceA;
        }
        case TileDivision::Quarters:
        case TileDivision::Triangles:
            return marked != 0 && marked != 0xF && AbsentPieces::CodeFor(division, marked) >= 0
                       ? marked
                       : 0;
        default:
            return 0;
    }
}

// The tile with new piece colours: all four when it shows every piece, then, where the
// division's rule applies, the ruled pieces over the colours it had.
TileRecord Paint(const TileRecord& tile, uint8_t ruled, const uint8_t colour[4]) {
    TileRecord t = tile;
    if (tile.absent == AbsentPieces::None) std::copy(colour, colour + 4, t.colour);
    if (ruled) {
        for (int p = 0; p < 4; ++p) t.colour[p] = ruled & (1u << p) ? colour[p] : tile.colour[p];
    }
    return t;
}

// The chosen colours of one step, in tile-palette order, with their cumulative shares: a draw
// r picks the first chosen colour t with r <= w[0] + ... + w[t]. The running maximum of those
// sums rises, so the first one at or above r sits after every one below r, whatever the shares:
// a count for a few colours (no branch to mispredict on random draws), a bisection for many.
class StepPicks {
  public:
    void Build(const BlendSelection& selected, const std::array<int32_t, 256>& percent) {
        count_ = 0;
        double sum = 0;
        double highest = -1e300;
        for (int t = 0; t < 256; ++t) {
            sum += percent[size_t(t)] / 100.0;
            if (selected[size_t(t)] == 0) continue;
            highest = std::max(highest, sum);
            reach_[count_++] = highest;
        }
    }
    // The rank of the picked colour among the chosen ones, or -1 when none is picked.
    int Pick(double r) const {
        int below = 0;
        if (count_ <= kCounted) {
            for (int k = 0; k < count_; ++k) below += reach_[k] < r;
        } else {
            below = int(std::lower_bound(reach_, reach_ + count_, r) - reach_);
        }
        return below == count_ ? -1 : below;
    }

  private:
    static constexpr int kCounted = 16;
    int count_ = 0;
    double reach_[256];
};

// The marked cells of a tile's block as a cell mask (bit 4 i + k for block row i, column k), as
// PieceMap::BlockMarks gives them, read a block row at a time for the walk over every tile.
uint16_t MarkedCells(const CTileRaster& marks, int column, int row) {
    const uint8_t* p = marks.data + size_t(4 * row) * size_t(marks.width) + size_t(4 * column);
    unsigned cells = 0;
    for (int i = 0; i < 4; ++i, p += marks.width) {
        uint32_t four;
        std::memcpy(&four, p, 4);
        if (four == 0) continue;
        const unsigned bits = unsigned(p[0] != 0) | unsigned(p[1] != 0) << 1 |
                              unsigned(p[2] != 0) << 2 | unsigned(p[3] != 0) << 3;
        cells |= bits << (4 * i);
    }
    return uint16_t(cells);
}

// The pieces of each division whose cells all lie inside a cell mask (PieceCells'), with the
// piece cells looked up once.
class CoveredPieces {
  public:
    CoveredPieces() {
        for (int d = 0; d < kTileDivisionCount; ++d) {
            pieces_[d] = AbsentPieces::PieceCount(d);
            for (int p = 0; p < 4; ++p) cells_[d][p] = PieceCells::CellMask(d, p);
        }
    }
    uint8_t operator()(int division, uint16_t cells) const {
        const int d = division < kTileDivisionCount ? division : 0;
        uint8_t covered = 0;
        for (int p = 0; p < pieces_[d]; ++p) covered |= uint8_t((cells_[d][p] & ~cells) == 0) << p;
        return covered;
    }

  private:
    int pieces_[kTileDivisionCount];
    uint16_t cells_[kTileDivisionCount][4];
};

}  // namespace

bool BlendRegion(CTileRaster& design, const PieceMap& map, int columns, int rows,
                 const BlendRecipe& recipe, RandomState& state) {
    const int steps = recipe.steps;
    const bool vertical = recipe.orientation == BlendOrientation::Vertical;
    if (steps < 1 || steps > kBlendMaxSteps) return false;
    if (!vertical && recipe.orientation != BlendOrientation::Horizontal) return false;
    if (!recipe.selected || !recipe.percentages) return false;
    if (!design.data || design.mode != 0 || !map.colours.data || !map.marks.data) return false;
    const BlendSelection& selected = *recipe.selected;
    const int chosen = int(
        std::count_if(selected.begin(), selected.end(), [](int32_t flag) { return flag != 0; }));
    const int first = recipe.firstBlendColour;
    if (chosen == 0 || first < 0 || first + chosen > 256) return false;

    columns = std::min({columns, design.TileColumns(), map.TileColumns()});
    rows = std::min({rows, design.TileRows(), map.TileRows()});
    if (columns <= 0 || rows <= 0) return true;

    // The extent of the region across the bands, over the tiles with a marked cell.
    bool any = false;
    int lowest = 0;
    int highest = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (MarkedCells(map.marks, x, y) == 0) continue;
            const int p = vertical ? y : x;
            lowest = any ? std::min(lowest, p) : p;
            highest = any ? std::max(highest, p) : p;
            any = true;
        }
    }

    // The step of each band position: k is the first boundary beyond the position (the
    // boundaries summed in order, as many as the table has steps); the top band takes the last
    // step, the left band step 0.
    std::vector<int> stepAt;
    if (any) {
        const double band = double(highest - lowest + 1) / steps;
        double boundary[kBlendMaxSteps];
        boundary[0] = lowest + band;
        for (int k = 1; k < kBlendMaxSteps; ++k) boundary[k] = boundary[k - 1] + band;
        stepAt.resize(size_t(highest - lowest + 1));
        for (int p = lowest; p <= highest; ++p) {
            const int k =
                int(std::upper_bound(boundary, boundary + kBlendMaxSteps, double(p)) - boundary);
            const int step = k == kBlendMaxSteps ? 0 : vertical ? steps - 1 - k : k;
            stepAt[size_t(p - lowest)] = std::clamp(step, 0, steps - 1);
        }
    }
    std::vector<StepPicks> picks(static_cast<size_t>(steps));
    for (int s = 0; s < steps; ++s)
        picks[size_t(s)].Build(selected, (*recipe.percentages)[size_t(s)]);

    // A failed draw among the first three slots takes tile colour 0, which gives design colour
    // `first` when that colour is chosen; a failed last slot leaves the tile as marked.
    const bool zeroChosen = selected[0] != 0;
    // With one chosen colour the marker would be no design colour: such tiles keep their own.
    const bool marksStay = chosen >= 2;
    const uint8_t marker[4] = {uint8_t(first + 1), uint8_t(first + 1), uint8_t(first + 1),
                               uint8_t(first + 1)};

    const CoveredPieces covered;
    TileRecord tile;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            RandomizeTileTextures(design, x, y, state, recipe.paletteKind);
            const uint16_t cells = MarkedCells(map.marks, x, y);
            if (cells == 0) continue;
            design.GetTile(x, y, tile);
            const uint8_t marked = covered(tile.division, cells);

            const StepPicks& step = picks[size_t(stepAt[size_t((vertical ? y : x) - lowest)])];
            uint8_t slot[4];
            bool drawn = true;
            for (int s = 0; s < 4; ++s) {
                const int rank = step.Pick(NextRandom(state));
                if (rank < 0 && (s == 3 || !zeroChosen)) drawn = false;
                slot[s] = uint8_t(first + std::max(rank, 0));
            }
            if (drawn) {
                design.SetTile(x, y, Paint(tile, RuledPieces(tile.division, marked, false), slot));
            } else if (marksStay) {
                design.SetTile(x, y, Paint(tile, RuledPieces(tile.division, marked, true), marker));
            }
        }
    }
    return true;
}
