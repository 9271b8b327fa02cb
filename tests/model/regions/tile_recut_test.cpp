// Cutting a cut tile again, judged on the drawn tile: every division and absent code cut into
// every division at every piece, and the border tiles of the offset patterns with odd and even
// row counts. What showed still shows (and only that); the piece under the pointer shows the
// chosen colour; every other piece of the new cut shows one colour, the one that covered most
// of it before (of two that covered it equally, either). When no division draws the cut inside what shows, what shows takes the colour.
#include "model/patterns/pattern_edges.h"
#include "model/regions/piece_cells.h"
#include "model/regions/tile_recut.h"
#include "model/render/render_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

constexpr char kBackground = '.';
constexpr uint8_t kChosen = 9;
constexpr char kChosenChar = '9';

// The tile drawn alone at s x s pixels, no joints: one character per pixel, top row first.
Picture Drawn(const TileRecord& tile, int s) {
    RenderTest::Scene scene(1, 1, s, PavingPattern::Squares);
    scene.in.jointsShown = false;
    scene.SetTile(0, 0, tile);
    const Picture all = scene.Draw();
    Picture rows;
    for (int y = 0; y < s; ++y) rows.push_back(all[size_t(y)].substr(0, size_t(s)));
    return rows;
}

std::set<std::pair<int, int>> Shown(const Picture& p) {
    std::set<std::pair<int, int>> shown;
    for (size_t y = 0; y < p.size(); ++y)
        for (size_t x = 0; x < p[y].size(); ++x)
            if (p[y][x] != kBackground) shown.insert({int(x), int(y)});
    return shown;
}

std::string Show(const Picture& p) {
    std::string text;
    for (const std::string& row : p) text += "  " + row + "\n";
    return text;
}

// The pieces of every division as drawn at one size, and which divisions draw which shown
// areas: worked out from pictures alone.
class DrawnShapes {
  public:
    explicit DrawnShapes(int s) : s_(s) {
        for (int d = 0; d < kTileDivisionCount; ++d) {
            pieces_[d] = Drawn(TileRecord{0, uint8_t(d), {0, 1, 2, 3}, {}}, s);
            for (int code = 0; code <= 12; ++code) {
                const Picture p = Drawn(TileRecord{uint8_t(code), uint8_t(d), {0, 1, 2, 3}, {}}, s);
                if (!Shown(p).empty()) areas_[d].insert(Shown(p));
            }
        }
    }
    int Size() const { return s_; }
    // The piece of division d drawn at a pixel.
    int PieceAt(int d, int x, int y) const { return pieces_[d][size_t(y)][size_t(x)] - '0'; }
    int PieceCount(int d) const {
        std::set<char> seen;
        for (const std::string& row : pieces_[d]) seen.insert(row.begin(), row.end());
        return int(seen.size());
    }
    // Every piece of `finer` lies inside one piece of `coarser`.
    bool Refines(int finer, int coarser) const {
        std::map<int, std::set<int>> under;
        for (int y = 0; y < s_; ++y)
            for (int x = 0; x < s_; ++x) under[PieceAt(finer, x, y)].insert(PieceAt(coarser, x, y));
        for (const auto& [piece, coarse] : under)
            if (coarse.size() != 1) return false;
        return true;
    }
    // Some division that refines `cut` shows exactly this area with one of its absent codes.
    bool CutFits(int cut, const std::set<std::pair<int, int>>& shown) const {
        for (int d = 0; d < kTileDivisionCount; ++d)
            if (Refines(d, cut) && areas_[d].count(shown)) return true;
        return false;
    }

  private:
    int s_;
    Picture pieces_[kTileDivisionCount];
    std::set<std::set<std::pair<int, int>>> areas_[kTileDivisionCount];
};

// Checks one recut on the drawn tile; an empty text when it holds, else what is wrong with
// both pictures.
std::string CheckRecut(const DrawnShapes& shapes, const TileRecord& tile, int cut, uint8_t painted) {
    const int s = shapes.Size();
    const Picture before = Drawn(tile, s);
    const TileRecord recut = RecutTile(tile, cut, painted, kChosen);
    const Picture after = Drawn(recut, s);
    const auto shown = Shown(before);
    std::ostringstream fault;
    if (Shown(after) != shown) fault << "what shows changed; ";
    if (!shapes.CutFits(cut, shown)) {
        for (const auto& [x, y] : shown)
            if (after[size_t(y)][size_t(x)] != kChosenChar) {
                fault << "what shows is not all the chosen colour; ";
                break;
            }
    } else {
        for (int n = 0; n < shapes.PieceCount(cut); ++n) {
            std::map<char, int> was;
            std::set<char> now;
            for (const auto& [x, y] : shown)
                if (shapes.PieceAt(cut, x, y) == n) {
                    ++was[before[size_t(y)][size_t(x)]];
                    now.insert(after[size_t(y)][size_t(x)]);
                }
            if (now.empty()) continue;
            if (now.size() != 1) {
                fault << "piece " << n << " shows " << now.size() << " colours; ";
                continue;
            }
            if (painted & (1u << n)) {
                if (*now.begin() != kChosenChar) fault << "piece " << n << " is not the chosen colour; ";
                continue;
            }
            // Shapes of equal size (a triangle's halves) differ by a row of pixels or so as
            // drawn, one way at one size and the other at the next: either may be taken.
            int most = 0;
            for (const auto& [c, count] : was) most = std::max(most, count);
            if (was[*now.begin()] < most - s)
                fault << "piece " << n << " shows '" << *now.begin()
                      << "', which did not cover most of it; ";
        }
    }
    if (fault.str().empty()) return {};
    fault << "\n  tile division " << int(tile.division) << " absent " << int(tile.absent)
          << ", cut " << cut << " painted " << int(painted) << " at size " << s << " -> division "
          << int(recut.division) << " absent " << int(recut.absent) << "\n  before:\n"
          << Show(before) << "  after:\n" << Show(after);
    return fault.str();
}

// Every way of painting a cut: each piece alone, then all of them.
std::vector<uint8_t> PaintingsOf(int cut) {
    std::vector<uint8_t> paintings;
    for (int p = 0; p < AbsentPieces::PieceCount(cut); ++p) paintings.push_back(uint8_t(1u << p));
    paintings.push_back(kEveryPiece);
    return paintings;
}

void CheckEveryCut(const DrawnShapes& shapes, const TileRecord& tile, int& checked) {
    for (int cut = 0; cut < kTileDivisionCount; ++cut)
        for (uint8_t painted : PaintingsOf(cut)) {
            const std::string fault = CheckRecut(shapes, tile, cut, painted);
            EXPECT_TRUE(fault.empty()) << fault;
            ++checked;
        }
}

TEST(TileRecut, EveryDivisionAndAbsentCodeCutIntoEveryDivisionKeepsWhatShows) {
    for (int s : {16, 15, 12, 9, 7}) {
        const DrawnShapes shapes(s);
        int checked = 0;
        for (int d = 0; d < kTileDivisionCount; ++d)
            for (int code = 0; code <= 12; ++code) {
                // Pieces A .. D in four colours of their own.
                const TileRecord tile{uint8_t(code), uint8_t(d), {4, 5, 6, 7}, {}};
                if (Shown(Drawn(tile, s)).empty()) continue;
                CheckEveryCut(shapes, tile, checked);
            }
        EXPECT_GT(checked, 500) << s;
    }
}

TEST(TileRecut, PiecesOfOneColourCountTogether) {
    // Quarters: lower-left 4, upper-left 5, lower-right 5, upper-right 6. Cut into halves with
    // the upper half painted: the lower half showed 4 and 5 equally; the left half, cut
    // upright, is 4 and 5 too. A tile whose upper-left and lower-right share 5 shows 5 over
    // the right half's lower quarter and the left half's upper one, which are not one piece.
    const DrawnShapes shapes(16);
    int checked = 0;
    CheckEveryCut(shapes, TileRecord{0, uint8_t(TileDivision::Quarters), {4, 5, 5, 6}, {}}, checked);
    CheckEveryCut(shapes, TileRecord{0, uint8_t(TileDivision::Triangles), {4, 4, 5, 6}, {}}, checked);
    CheckEveryCut(shapes, TileRecord{0, uint8_t(TileDivision::HalvesRising), {4, 5, 6, 7}, {}}, checked);
    EXPECT_GT(checked, 0);
}

TEST(TileRecut, TheBorderTilesOfTheOffsetPatternsKeepWhatShows) {
    const DrawnShapes shapes(16);
    for (int pattern = 1; pattern < kPavingPatternCount; ++pattern)
        for (int rows : {4, 5}) {
            const int columns = 4;
            CTileRaster design;
            design.Create(0, 4 * columns, 4 * rows);
            design.FillBytes(0);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) design.SetTile(c, r, TileRecord::WholeTile(4));
            ApplyPatternEdges(design, pattern, columns, rows, -1, -1);
            int cutBorderTiles = 0, checked = 0;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    TileRecord tile;
                    design.GetTile(c, r, tile);
                    if (tile.absent == 0 || tile.absent == AbsentPieces::WholeTile) continue;
                    ++cutBorderTiles;
                    SCOPED_TRACE(testing::Message() << "pattern " << pattern << ", " << rows
                                                    << " rows, tile " << c << "," << r);
                    // The border tile with a second colour in its shown piece, so that the
                    // recut's colours can be told apart.
                    for (uint8_t& colour : tile.colour) colour = 5;
                    tile.colour[0] = 4;
                    CheckEveryCut(shapes, tile, checked);
                }
            EXPECT_GT(cutBorderTiles, 0) << pattern << " " << rows;
            design.Free();
        }
}

// The mapping of absent codes between divisions (the diagonal cut of triangle generation)
// keeps a piece exactly when all of it was shown, as drawn.
TEST(TileRecut, AbsentCodesTranslateAsDrawn) {
    const DrawnShapes shapes(16);
    for (int from = 0; from < kTileDivisionCount; ++from)
        for (int code = 0; code <= 16; ++code)
            for (int to = 0; to < kTileDivisionCount; ++to) {
                const Picture before = Drawn(TileRecord{uint8_t(code), uint8_t(from), {4, 4, 4, 4}, {}}, 16);
                const auto shown = Shown(before);
                const int translated = AbsentPieces::Translate(from, code, to);
                const auto after = Shown(Drawn(TileRecord{uint8_t(translated), uint8_t(to), {4, 4, 4, 4}, {}}, 16));
                for (const auto& pixel : after)
                    EXPECT_TRUE(shown.count(pixel))
                        << from << "/" << code << " -> " << to << "/" << translated
                        << " shows a hidden pixel";
                // When the new division can show exactly what showed, it does.
                bool exact = false;
                for (int k = 0; k <= 16; ++k)
                    exact = exact || Shown(Drawn(TileRecord{uint8_t(k), uint8_t(to), {4, 4, 4, 4}, {}}, 16)) == shown;
                if (exact) {
                    EXPECT_EQ(after, shown) << from << "/" << code << " -> " << to << "/" << translated;
                }
            }
}

}  // namespace
