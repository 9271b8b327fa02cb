#include "model/regions/tile_recut.h"

#include "model/regions/piece_cells.h"
#include "model/render/render_rules.h"

#include <array>

namespace PieceShapes {

namespace {

constexpr int Known(int division) {
    return division >= 0 && division < kTileDivisionCount ? division : 0;
}

using Shapes = std::array<std::array<Area, 4>, kTileDivisionCount>;

// Each piece's pixels by the renderer's own test.
Shapes MakeShapes() {
    Shapes shapes{};
    const int h = RoundToInt(kSide * 0.5);
    for (int d = 0; d < kTileDivisionCount; ++d)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                shapes[size_t(d)][size_t(RenderRules::PieceAt(d, kSide, h, x, y))].set(
                    size_t(y * kSide + x));
    return shapes;
}

const Shapes& AllShapes() {
    static const Shapes shapes = MakeShapes();
    return shapes;
}

}  // namespace

const Area& PixelsOf(int division, int piece) {
    static const Area kNone;
    if (piece < 0 || piece >= AbsentPieces::PieceCount(Known(division))) return kNone;
    return AllShapes()[size_t(Known(division))][size_t(piece)];
}

Area PixelsOfPieces(int division, uint8_t pieces) {
    Area area;
    for (int p = 0; p < 4; ++p)
        if (pieces & (1u << p)) area |= PixelsOf(division, p);
    return area;
}

Area ShownPixels(int division, int absentCode) {
    const int d = Known(division);
    // A division the renderer does not know is drawn as a whole tile.
    const int code = d == division ? absentCode : (absentCode == 0 ? 0 : AbsentPieces::WholeTile);
    return PixelsOfPieces(d, AbsentPieces::PresentMask(d, code));
}

uint8_t PiecesInside(int division, const Area& area) {
    uint8_t pieces = 0;
    for (int p = 0; p < AbsentPieces::PieceCount(Known(division)); ++p)
        if ((PixelsOf(division, p) & ~area).none()) pieces |= uint8_t(1u << p);
    return pieces;
}

bool Refines(int finer, int coarser) {
    for (int p = 0; p < AbsentPieces::PieceCount(Known(finer)); ++p) {
        const Area& piece = PixelsOf(finer, p);
        bool inside = false;
        for (int q = 0; q < AbsentPieces::PieceCount(Known(coarser)) && !inside; ++q)
            inside = (piece & ~PixelsOf(coarser, q)).none();
        if (!inside) return false;
    }
    return true;
}

}  // namespace PieceShapes

namespace {

using PieceShapes::Area;

// The absent code of `division` that shows exactly `shown`, or -1 when none does.
int CodeShowing(int division, const Area& shown) {
    const uint8_t pieces = PieceShapes::PiecesInside(division, shown);
    if (PieceShapes::PixelsOfPieces(division, pieces) != shown) return -1;
    return AbsentPieces::CodeFor(division, pieces);
}

// The divisions from the fewest pieces to the most, `first` ahead of the others of its count.
std::array<int, kTileDivisionCount> ByPieceCount(int first) {
    std::array<int, kTileDivisionCount> order{};
    size_t n = 0;
    for (int count : {1, 2, 4}) {
        if (AbsentPieces::PieceCount(first) == count) order[n++] = first;
        for (int d = 0; d < kTileDivisionCount; ++d)
            if (d != first && AbsentPieces::PieceCount(d) == count) order[n++] = d;
    }
    return order;
}

// The colour the tile shows over most of `area` (pieces of one colour count together); on a
// tie, the colour of the first of the pieces in A .. D order.
uint8_t ColourOver(const TileRecord& tile, int division, const Area& area) {
    int pixels[4] = {};
    for (int p = 0; p < AbsentPieces::PieceCount(division); ++p)
        pixels[p] = int((area & PieceShapes::PixelsOf(division, p)).count());
    int best = 0, bestPixels = -1;
    for (int p = 0; p < AbsentPieces::PieceCount(division); ++p) {
        int total = 0;
        for (int q = 0; q < AbsentPieces::PieceCount(division); ++q)
            if (tile.colour[q] == tile.colour[p]) total += pixels[q];
        if (total > bestPixels) {
            best = p;
            bestPixels = total;
        }
    }
    return tile.colour[best];
}

}  // namespace

TileRecord RecutTile(const TileRecord& tile, int division, uint8_t painted, uint8_t colour) {
    const int old = tile.division < kTileDivisionCount ? tile.division : 0;
    const Area shown = PieceShapes::ShownPixels(tile.division, tile.absent);
    if (shown.none()) return tile;
    const int cut = division >= 0 && division < kTileDivisionCount ? division : 0;
    const int cutPieces = AbsentPieces::PieceCount(cut);
    painted &= uint8_t((1u << cutPieces) - 1);

    TileRecord result = tile;
    if (painted == uint8_t((1u << cutPieces) - 1))
        for (uint8_t& c : result.colour) c = colour;

    // The coarsest division that draws the cut and leaves out exactly what is hidden.
    for (int d : ByPieceCount(cut)) {
        if (!PieceShapes::Refines(d, cut)) continue;
        const int code = CodeShowing(d, shown);
        if (code < 0) continue;
        uint8_t cutColours[4] = {};
        for (int n = 0; n < cutPieces; ++n) {
            if (painted & (1u << n)) {
                cutColours[n] = colour;
                continue;
            }
            const Area& piece = PieceShapes::PixelsOf(cut, n);
            const Area seen = piece & shown;
            // A piece that stays hidden keeps the colour laid under it.
            cutColours[n] = ColourOver(tile, old, seen.any() ? seen : piece);
        }
        for (int p = 0; p < AbsentPieces::PieceCount(d); ++p)
            for (int n = 0; n < cutPieces; ++n)
                if ((PieceShapes::PixelsOf(d, p) & ~PieceShapes::PixelsOf(cut, n)).none()) {
                    result.colour[p] = cutColours[n];
                    break;
                }
        result.division = uint8_t(d);
        result.absent = uint8_t(code);
        return result;
    }

    // No division draws this cut inside what shows: what shows takes the colour, in its shape.
    for (int d : ByPieceCount(old)) {
        const int code = CodeShowing(d, shown);
        if (code < 0) continue;
        for (uint8_t& c : result.colour) c = colour;
        result.division = uint8_t(d);
        result.absent = uint8_t(code);
        return result;
    }
    return tile;
}
