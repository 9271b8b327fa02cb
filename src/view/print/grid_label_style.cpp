/*
 * Builds the label marks of a laying grid. The constructor fixes the four label font heights from
 * the tile size and the longest design symbol, then makes the text of all 256 colours once, so
 * drawing only indexes an array. PieceBrush fills white except under the colour fill. DrawLabel
 * selects a font for one label and puts the old one back. DrawLabels walks a list, selecting a new
 * font only when the font key changes and restoring the first font it replaced at the end.
 */
#include "view/print/grid_label_style.h"

#include "model/raster/numeric.h"
#include "model/palette/palette.h"

#include <algorithm>
#include <optional>

QString PrintFaceName() {
    return QStringLiteral("Arial Unicode MS");
}

int GridLabelDivisor(const C2Palette& design) {
    // Starting at 2 keeps the divisor at least 2 even when every symbol is empty or one character
    // long.
    qsizetype longest = 2;
    for (const QString& symbol : design.symbols) longest = std::max(longest, symbol.size());
    // The cap keeps the length within int. Then odd lengths round up: a longest symbol of 3 gives
    // a divisor of 4, and one of 2 stays 2.
    const int m = int(std::min<qsizetype>(longest, 1 << 20));
    return m + m % 2;
}

std::array<int, 4> GridLabelFontHeights(int tileSize, int divisor) {
    const int divisors[4] = {divisor, divisor + 4, divisor + 6, divisor + 12};
    std::array<int, 4> heights{};
    for (int i = 0; i < 4; ++i) {
        // The integer division comes before the scaling: tileSize 50 with divisor 4 gives 12, then
        // 10.8, rounded to 11.
        if (divisors[i] > 0) heights[i] = RoundToInt((tileSize / divisors[i]) * 0.9);
    }
    return heights;
}

LogFontRecord PrintFont(int height, bool italic) {
    return MakeLogFont(height, PrintFaceName(), italic);
}

GridLabelStyle::GridLabelStyle(PrintLabelMode mode, const C2Palette& design, const C2Palette& tiles,
                               int tileColourCount, int tileSize)
    : mode_(mode),
      design_(design),
      tiles_(tiles),
      tileColourCount_(tileColourCount),
      heights_(GridLabelFontHeights(tileSize, GridLabelDivisor(design))) {
    // The text depends only on the mode and the palettes, which are fixed here, so it is made once
    // per colour rather than at each draw.
    for (int colour = 0; colour < 256; ++colour)
        texts_[size_t(colour)] = MakeLabelText(uint8_t(colour));
}

CBrush GridLabelStyle::PieceBrush(uint8_t colour) const {
    // Outside the colour fill mode every piece gets the same white fill.
    if (mode_ != PrintLabelMode::ColourFill) return CBrush::Solid(MakeColorRef(255, 255, 255));
    const PaletteEntry& c = design_.colours[colour];
    return CBrush::Solid(MakeColorRef(c.red, c.green, c.blue));
}

QString GridLabelStyle::LabelText(uint8_t colour) const {
    return texts_[colour];
}

QString GridLabelStyle::MakeLabelText(uint8_t colour) const {
    switch (mode_) {
        case PrintLabelMode::ColourIndex:
            return QString::number(colour);
        case PrintLabelMode::TileNumber: {
            // Only the tile palette's first tileColourCount_ colours are searched; a negative
            // result prints a question mark instead of a number.
            const int j = design_.FindColourIn(tiles_, colour, tileColourCount_);
            return j < 0 ? QStringLiteral("?") : QString::number(j);
        }
        case PrintLabelMode::Symbol:
            return design_.symbols[colour];
        case PrintLabelMode::ColourFill:
            // The empty text makes DrawLabel and DrawLabels skip the colour altogether.
            break;
    }
    return {};
}

LogFontRecord GridLabelStyle::LabelFont(uint8_t colour, int slot) const {
    // Out-of-range slots are clamped, so slot 7 uses the last height and -1 the first.
    const int height = heights_[std::clamp(slot, 0, 3)];
    if (mode_ != PrintLabelMode::Symbol) return PrintFont(height);
    LogFontRecord font = design_.symbolFonts[colour];
    font.lfHeight = -height;
    font.SetFaceName(PrintFaceName());
    return font;
}

void GridLabelStyle::DrawLabel(CDC& dc, const GridLabel& label) const {
    const QString text = LabelText(label.colour);
    if (text.isEmpty()) return;
    // SelectObject returns the font it replaced, which goes back after the text.
    const LogFontRecord previous = dc.SelectObject(LabelFont(label.colour, label.fontSlot));
    dc.DrawText(text, label.rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    dc.SelectObject(previous);
}

void GridLabelStyle::DrawLabels(CDC& dc, const std::vector<GridLabel>& labels) const {
    std::optional<LogFontRecord> previous;
    int selected = -1;  // the font selected: its slot, and under the symbol mode its colour
    for (const GridLabel& label : labels) {
        const QString& text = texts_[label.colour];
        if (text.isEmpty()) continue;
        const int slot = std::clamp(int(label.fontSlot), 0, 3);
        // Under the symbol mode each colour has its own font, so colour x 4 + slot gives each pair
        // a distinct key: colour 10 in slot 2 is 42.
        const int font = mode_ == PrintLabelMode::Symbol ? label.colour * 4 + slot : slot;
        if (font != selected) {
            const LogFontRecord before = dc.SelectObject(LabelFont(label.colour, slot));
            // Later selections replace fonts made here, so only the first replaced font is the
            // caller's.
            if (!previous) previous = before;
            selected = font;
        }
        dc.DrawText(text, label.rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // When every label was empty, no font was selected and nothing is restored.
    if (previous) dc.SelectObject(*previous);
}
