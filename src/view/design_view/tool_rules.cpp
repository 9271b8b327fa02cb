/*
 * Turns the design view's tool clicks and arrow keys into new tile records and texts, using two
 * constant tables: one of traits per paving pattern and one of rows per cut division. CutTile
 * first asks BorderDivision, which reads the pattern's traits, whether the tile is a border tile;
 * if not, it takes the division and painted piece from the cut row for the quarter under the
 * pointer, and either way hands the result to RecutTile. TurnCut and TurnTextures change their
 * by-value tile argument and return it. TileInformation builds the message-line text from the
 * design palette.
 */
#include "view/design_view/tool_rules.h"

#include "model/palette/palette.h"
#include "model/text/text_table.h"
#include "model/palette/texture_values.h"
#include "model/regions/tile_recut.h"

#include <utility>

namespace {

// Indexed by int(PavingPattern), so the rows must follow the enum's order, kPavingPatternCount of
// them; each row gives cutsBorders, cutsBorderRows, then the eraser's left, top, right and bottom
// reach.
constexpr PatternToolTraits kTraits[kPavingPatternCount] = {
    {false, false, 1, 1, 2, 2},  // Squares
    {true, true, 2, 1, 3, 3},    // Squares45
    {true, true, 2, 1, 3, 3},    // Circles
    {true, false, 2, 4, 3, 4},   // Triangles
    {true, true, 2, 1, 3, 3},    // Hexagons
    {true, true, 2, 1, 3, 3},    // Scales1
    {true, true, 2, 1, 3, 3},    // Scales2
    {false, false, 1, 1, 2, 2},  // CrossedJoints
};

// The piece a cut paints, by quarter 1 .. 4, for each cut division; -1 for all four.
struct CutRow {
    int division;
    int undoText;
    TileDivision divisions[4];
    int pieces[4];
};
// Rows are found by their division field, not by position; undoText is a text-table number. For
// quarter q (1 .. 4), divisions[q - 1] is the division the tile takes and pieces[q - 1] the piece
// painted: HalvesHorizontal at quarter 3 gives HalvesVertical, piece 1.
constexpr CutRow kCuts[] = {
    {int(TileDivision::Whole), 887,
     {TileDivision::Whole, TileDivision::Whole, TileDivision::Whole, TileDivision::Whole},
     {-1, -1, -1, -1}},
    {int(TileDivision::HalvesHorizontal), 889,
     {TileDivision::HalvesHorizontal, TileDivision::HalvesHorizontal,
      TileDivision::HalvesVertical, TileDivision::HalvesVertical},
     {0, 1, 1, 0}},
    {int(TileDivision::HalvesRising), 890,
     {TileDivision::HalvesRising, TileDivision::HalvesRising, TileDivision::HalvesFalling,
      TileDivision::HalvesFalling},
     {1, 0, 1, 0}},
    {int(TileDivision::Quarters), 891,
     {TileDivision::Quarters, TileDivision::Quarters, TileDivision::Quarters,
      TileDivision::Quarters},
     {1, 2, 0, 3}},
    {int(TileDivision::Triangles), 892,
     {TileDivision::Triangles, TileDivision::Triangles, TileDivision::Triangles,
      TileDivision::Triangles},
     {2, 1, 3, 0}},
};

const CutRow& CutRowOf(int cutDivision) {
    for (const CutRow& row : kCuts)
        if (row.division == cutDivision) return row;
    // An unknown division falls back to the Whole row.
    return kCuts[0];
}

// The division a border tile takes under a cut, or -1 when the tile is no border tile.
int BorderDivision(int cutDivision, const CutPlace& p) {
    const PatternToolTraits& traits = ToolTraitsOf(p.pattern);
    // Patterns that do not cut their borders have no border tiles, and the straight halves tool
    // never gets border treatment.
    if (!traits.cutsBorders || cutDivision == int(TileDivision::HalvesHorizontal)) return -1;
    if (traits.cutsBorderRows && (p.row == 0 || p.row == p.rows - 1))
        return int(TileDivision::HalvesHorizontal);
    // The shifted rows are those whose distance from the last row is odd (the last row is
    // never shifted), whatever the parity of the row count.
    const bool shifted = (p.rows - 1 - p.row) % 2 == 1;
    // The last column is always a border; column 0 only in shifted rows. With 4 rows, row 2 lies 1
    // from the last row and is shifted; row 1 lies 2 away and is not.
    if (p.column == p.columns - 1 || (p.column == 0 && shifted))
        return int(TileDivision::HalvesVertical);
    return -1;
}

}  // namespace

const PatternToolTraits& ToolTraitsOf(PavingPattern pattern) {
    const int i = int(pattern);
    // A pattern value out of range gets the Squares traits.
    return kTraits[i >= 0 && i < kPavingPatternCount ? i : 0];
}

CRect EraserRedrawRect(PavingPattern pattern, int zoom, int x, int y) {
    const PatternToolTraits& t = ToolTraitsOf(pattern);
    const auto w = [&](int n) { return PatternWidth(pattern, zoom, n, 0); };
    const auto h = [&](int n) { return PatternHeight(pattern, zoom, n, 0); };
    // The reaches count tiles of the pattern at this zoom: Triangles, with 2, 4, 3, 4, reaches two
    // tile widths left and four tile heights up.
    return CRect{x - w(t.eraserLeft), y - h(t.eraserTop), x + w(t.eraserRight),
                 y + h(t.eraserBottom)};
}

int CutUndoText(int cutDivision) {
    return CutRowOf(cutDivision).undoText;
}

TileRecord CutTile(TileRecord tile, int cutDivision, int quarter, uint8_t colour,
                   const CutPlace& place) {
    // The tile is cut again from what it shows: the pieces that keep their place keep their
    // colour, and what the border left out stays out.
    const int border = BorderDivision(cutDivision, place);
    // A border tile takes the colour on every piece, whatever quarter was clicked.
    if (border >= 0) return RecutTile(tile, border, kEveryPiece, colour);
    const CutRow& row = CutRowOf(cutDivision);
    // A quarter outside 1 .. 4 is clamped, so 0 acts as 1 and 7 as 4.
    const int q = std::clamp(quarter, 1, 4) - 1;
    // A piece of -1 paints every piece; otherwise a one-bit mask, piece 2 giving 0b100.
    const uint8_t painted = row.pieces[q] < 0 ? kEveryPiece : uint8_t(1u << row.pieces[q]);
    return RecutTile(tile, int(row.divisions[q]), painted, colour);
}

TileRecord TurnCut(TileRecord tile, bool left) {
    uint8_t* c = tile.colour;
    // Only the division and the order of the colours change; Whole and any other division come
    // back unchanged.
    switch (TileDivision(tile.division)) {
    case TileDivision::HalvesRising:
        tile.division = uint8_t(TileDivision::HalvesFalling);
        if (left) std::swap(c[0], c[1]);
        break;
    case TileDivision::HalvesFalling:
        tile.division = uint8_t(TileDivision::HalvesRising);
        if (!left) std::swap(c[0], c[1]);
        break;
    case TileDivision::HalvesHorizontal:
        tile.division = uint8_t(TileDivision::HalvesVertical);
        std::swap(c[0], c[1]);
        break;
    case TileDivision::HalvesVertical:
        tile.division = uint8_t(TileDivision::HalvesHorizontal);
        if (!left) std::swap(c[0], c[1]);
        break;
    case TileDivision::Quarters:
    case TileDivision::Triangles: {
        const uint8_t a = c[0], b = c[1], cc = c[2], d = c[3];
        // The four colours move as a cycle: left gives (b, d, a, c), and right gives (c, a, d, b),
        // the inverse of left.
        if (left) {
            c[0] = b, c[1] = d, c[2] = a, c[3] = cc;
        } else {
            c[0] = cc, c[1] = a, c[2] = d, c[3] = b;
        }
        break;
    }
    default:
        break;
    }
    return tile;
}

TileRecord TurnTextures(TileRecord tile, TextureKey key, PaletteKind kind) {
    const int n = TextureVariantCount(kind);
    for (uint8_t& value : tile.texture) {
        int turns = 0, variant = 0;
        SplitTextureValue(value, turns, variant, kind);
        switch (key) {
        // Left adds one quarter turn, right takes one away, both modulo 4: turns 0 with Right
        // gives 3.
        case TextureKey::Left: turns = (turns + 1) % 4; break;
        case TextureKey::Right: turns = (turns + 3) % 4; break;
        // Up and Down wrap within the n variants: with n = 3, Up from 2 gives 0 and Down from 0
        // gives 2.
        case TextureKey::Up: variant = variant + 1 >= n ? 0 : variant + 1; break;
        case TextureKey::Down: variant = variant <= 0 ? n - 1 : variant - 1; break;
        }
        // Stored back as turns + 4 * variant: turns 3, variant 2 gives 11.
        value = uint8_t(turns + 4 * variant);
    }
    return tile;
}

namespace {

QString DescribeColour(int k, const C2Palette& palette) {
    const QString& reference = palette.references[size_t(k)];
    // A palette reference, when set, stands for the colour; otherwise red, green and blue are
    // listed with their labels from texts 567 to 569.
    if (!reference.isEmpty()) return reference;
    const PaletteEntry& e = palette.colours[size_t(k)];
    return QStringLiteral("(%1 = %2, %3 = %4, %5 = %6)")
        .arg(LoadText(567)).arg(e.red).arg(LoadText(568)).arg(e.green).arg(LoadText(569))
        .arg(e.blue);
}

}  // namespace

QString TileInformation(const TileRecord& tile, const C2Palette& palette) {
    const QString a = DescribeColour(tile.colour[0], palette);
    const QString b = DescribeColour(tile.colour[1], palette);
    // Like the halves, the list starts with colour 1, then 0, 2 and 3.
    const auto four = [&](int text) {
        return QStringLiteral("%1 %2/%3/%4/%5")
            .arg(LoadText(text), b, a, DescribeColour(tile.colour[2], palette),
                 DescribeColour(tile.colour[3], palette));
    };
    switch (TileDivision(tile.division)) {
    case TileDivision::HalvesRising:
    case TileDivision::HalvesFalling:
        return QStringLiteral("%1 %2/%3").arg(LoadText(848), b, a);
    case TileDivision::HalvesHorizontal:
    case TileDivision::HalvesVertical:
        return QStringLiteral("%1 %2/%3").arg(LoadText(849), b, a);
    case TileDivision::Quarters: return four(851);
    case TileDivision::Triangles: return four(850);
    // Whole tiles and any other division are described by colour 0 alone.
    default: return a;
    }
}
