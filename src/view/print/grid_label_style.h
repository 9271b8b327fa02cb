// How a laying grid marks the colour of each piece, by the document's label mode: the design
// colour index, the number of the equal tile-palette colour, or the colour's symbol in its own
// font, written in one of four label font sizes; or no text and the piece filled with its
// colour. Fonts are made on copies: the palettes' stored symbol fonts are never changed.
#pragma once

#include "platform/drawing.h"
#include "view/print/grid_outlines.h"
#include "view/print/print_types.h"

#include <array>

class C2Palette;

// The face of every printed text: "Arial Unicode MS".
QString PrintFaceName();

// b: the greatest length of the design palette's 256 symbol texts, at least 2, rounded up to
// an even number.
int GridLabelDivisor(const C2Palette& design);
// The heights of label fonts 0 to 3: RoundToInt((tileSize / d) x 0.9) for d = b, b + 4, b + 6,
// b + 12, the division in integers; 0 where d is not positive.
std::array<int, 4> GridLabelFontHeights(int tileSize, int divisor);
// A font of the print face with that height (and every other attribute 0).
LogFontRecord PrintFont(int height, bool italic = false);

class GridLabelStyle final : public GridPieceStyle {
  public:
    // The palettes are referred to, not copied: they outlive the page. The tile-palette
    // colours searched are those below tileColourCount.
    GridLabelStyle(PrintLabelMode mode, const C2Palette& design, const C2Palette& tiles,
                   int tileColourCount, int tileSize);

    CBrush PieceBrush(uint8_t colour) const override;
    void DrawLabel(CDC& dc, const GridLabel& label) const override;
    // Writes the labels as DrawLabel does one by one, with each font selected once for the
    // labels in a row that use it.
    void DrawLabels(CDC& dc, const std::vector<GridLabel>& labels) const override;

    // The text of a colour's label; empty under the colour fill.
    QString LabelText(uint8_t colour) const;
    // The font a label is written in: label font `slot`, or under the symbol mode a copy of
    // the colour's stored symbol font at that slot's height (negative: a character height)
    // in the print face.
    LogFontRecord LabelFont(uint8_t colour, int slot) const;

  private:
    QString MakeLabelText(uint8_t colour) const;

    PrintLabelMode mode_;
    const C2Palette& design_;
    const C2Palette& tiles_;
    int tileColourCount_;
    std::array<int, 4> heights_;
    std::array<QString, 256> texts_;  // each colour's label, made once
};
