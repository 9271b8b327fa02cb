/*
 * Builds and reads the blend dialog's two grids. One has a row per selected colour holding mode,
 * start and step. The other has a row per step and a column per selected colour holding
 * percentages. Every function narrows to SelectedBlendColours and clamps steps with BlendSteps.
 * This keeps grid rows and columns in the same order as the indexes into BlendSettings, provided
 * the selection and steps are unchanged between a fill and its read. RebuildBlendPercentages
 * derives the table from the options. The Read functions write edits back, and ReadBlendTableGrid
 * colours each row by its sum.
 */
#include "document/blend/blend_table.h"

#include "model/raster/numeric.h"
#include "model/palette/palette.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned kCentred = DT_CENTER | DT_VCENTER;
constexpr int kRowHeight = 25;
constexpr int kTextStepCorner = 583;
constexpr int kTextColourHeading = 561;
// Labels indexed by the stored mode number; the fill shows modes[mode] and the read stores the
// index of the matching label.
constexpr int kModeTexts[3] = {580, 581, 582};
constexpr int kOptionHeadings[4] = {kTextColourHeading, 577, 578, 579};
constexpr int kOptionWidths[4] = {70, 90, 65, 65};

// Rises by step per row capped at 100, or falls floored at 0, in 64 bits so start + j * step
// cannot overflow. Increasing from 20 by 30 gives 100 at j = 3, not 110. Decreasing from 50 by 20
// gives 0 at j = 3, not -10.
int ModePercentage(BlendMode mode, int start, int step, int j) {
    switch (mode) {
        case BlendMode::Increasing:
            return int(std::min<int64_t>(100, int64_t(start) + int64_t(j) * step));
        case BlendMode::Decreasing:
            return int(std::max<int64_t>(0, int64_t(start) - int64_t(j) * step));
        case BlendMode::Constant:
            // Constant, and any value outside the three, return start.
            break;
    }
    return start;
}

// A heading cell that shows a tile colour: its reference on the colour itself, read-only.
void ColourHeading(CGridCtrl& grid, int row, int col, const C2Palette& tiles, int colour) {
    const PaletteEntry& entry = tiles.colours[size_t(colour)];
    const COLORREF rgb = MakeColorRef(entry.red, entry.green, entry.blue);
    grid.SetItemFormat(row, col, kCentred);
    grid.SetItemText(row, col, tiles.references[size_t(colour)]);
    grid.SetItemFgColour(row, col, ContrastTextColour(rgb));
    grid.SetItemBkColour(row, col, rgb);
    // The read-only flag is added to the cell's other state bits, not put in their place.
    grid.SetItemState(row, col, grid.GetItemState(row, col) | kCellReadOnly);
}

void CentredNumber(CGridCtrl& grid, int row, int col, int value) {
    grid.SetItemFormat(row, col, kCentred);
    grid.SetItemText(row, col, QString::number(value));
}

// A grid with one heading row and column, no selection by heading click, Tab between cells.
void StartGrid(CGridCtrl& grid, int rows, int columns) {
    grid.DeleteAllItems();
    grid.SetColumnCount(columns);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetFixedRowSelection(false);
    grid.SetFixedColumnSelection(false);
    grid.SetHandleTabKey(true);
}

}  // namespace

// Blank or non-numeric text gives 0; numbers are clamped, so 150 gives 100 and -5 gives 0.
int BlendPercentage(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(value, 0, 100)) : 0;
}

// Zero or negative step counts become one step.
int BlendSteps(int steps) {
    return std::clamp(steps, 1, int(BlendSettings::kMaxSteps));
}

std::vector<int> SelectedBlendColours(const BlendSettings& blend, int colourCount) {
    std::vector<int> colours;
    // Only the first n colours are checked, ascending, so the columns follow colour order.
    const int n = std::clamp(colourCount, 0, BlendSettings::kColours);
    for (int c = 0; c < n; ++c)
        if (blend.selected[size_t(c)]) colours.push_back(c);
    return colours;
}

// Non-constant colours get their mode's value. Constant colours then share what is left of 100
// equally, by integer division. With 30 and 40 taken and two constants, each gets 15; with 10 left
// and three constants, each gets 3 and 1 is lost. Rows past the step count are left as they are.
void RebuildBlendPercentages(BlendSettings& blend, int colourCount) {
    const std::vector<int> colours = SelectedBlendColours(blend, colourCount);
    const int steps = BlendSteps(blend.steps);
    for (int j = 0; j < steps; ++j) {
        auto& shares = blend.percentages[size_t(j)];
        int sum = 0;
        int constants = 0;
        for (int c : colours) {
            const auto mode = BlendMode(blend.mode[size_t(c)]);
            shares[size_t(c)] =
                ModePercentage(mode, blend.start[size_t(c)], blend.step[size_t(c)], j);
            if (mode == BlendMode::Constant)
                ++constants;
            else
                sum += shares[size_t(c)];
        }
        // With no constants the row stays as computed, even if its sum passes 100.
        if (constants == 0) continue;
        // When the others already exceed 100, every constant gets 0.
        const int share = sum <= 100 ? (100 - sum) / constants : 0;
        for (int c : colours)
            if (BlendMode(blend.mode[size_t(c)]) == BlendMode::Constant) shares[size_t(c)] = share;
    }
}

void FillBlendTableGrid(CGridCtrl& grid, const BlendSettings& blend, const C2Palette& tiles,
                        int colourCount) {
    const std::vector<int> colours = SelectedBlendColours(blend, colourCount);
    const int steps = BlendSteps(blend.steps);
    // One extra row and column hold the headings.
    StartGrid(grid, steps + 1, int(colours.size()) + 1);
    grid.SetColumnWidth(0, 50);
    for (size_t k = 0; k < colours.size(); ++k) {
        const int b = int(k) + 1;
        grid.SetColumnWidth(b, 80);
        ColourHeading(grid, 0, b, tiles, colours[k]);
    }
    grid.SetItemFormat(0, 0, kCentred);
    grid.SetItemText(0, 0, LoadText(kTextStepCorner));
    for (int j = 0; j < steps; ++j) {
        const int row = j + 1;
        grid.SetRowHeight(row, kRowHeight);
        // Steps are numbered from 0, the same j that ModePercentage uses.
        CentredNumber(grid, row, 0, j);
        grid.SetItemState(row, 0, grid.GetItemState(row, 0) | kCellReadOnly);
        for (size_t k = 0; k < colours.size(); ++k)
            CentredNumber(grid, row, int(k) + 1, blend.percentages[size_t(j)][size_t(colours[k])]);
    }
    grid.Refresh();
}

// Every cell is stored even in an overfull row, and every row is recoloured.
bool ReadBlendTableGrid(CGridCtrl& grid, BlendSettings& blend, int colourCount) {
    const std::vector<int> colours = SelectedBlendColours(blend, colourCount);
    const int steps = BlendSteps(blend.steps);
    bool sound = true;
    for (int j = 0; j < steps; ++j) {
        int sum = 0;
        for (size_t k = 0; k < colours.size(); ++k) {
            const int value = BlendPercentage(grid.GetItemText(j + 1, int(k) + 1));
            blend.percentages[size_t(j)][size_t(colours[k])] = value;
            sum += value;
        }
        const bool overfull = sum > kBlendStepSumLimit;
        // Once false it stays false, but the loop still goes on to colour the later rows.
        sound = sound && !overfull;
        for (size_t k = 0; k < colours.size(); ++k)
            grid.SetItemBkColour(j + 1, int(k) + 1,
                                 overfull ? kBlendCellOverfull : kBlendCellSound);
    }
    return sound;
}

void FillBlendOptionsGrid(CGridCtrl& grid, const BlendSettings& blend, const C2Palette& tiles,
                          int colourCount) {
    const std::vector<int> colours = SelectedBlendColours(blend, colourCount);
    // The four columns are the colour, its mode, its start and its step.
    StartGrid(grid, int(colours.size()) + 1, 4);
    for (int col = 0; col < 4; ++col) {
        grid.SetColumnWidth(col, kOptionWidths[col]);
        grid.SetItemFormat(0, col, kCentred);
        grid.SetItemText(0, col, LoadText(kOptionHeadings[col]));
    }
    QStringList modes;
    for (int id : kModeTexts) modes << LoadText(id);
    grid.SetRowHeight(0, kRowHeight);
    for (size_t k = 0; k < colours.size(); ++k) {
        const int row = int(k) + 1;
        const size_t c = size_t(colours[k]);
        grid.SetRowHeight(row, kRowHeight);
        ColourHeading(grid, row, 0, tiles, colours[k]);
        grid.SetCellType(row, 1, GridCellKind::Combo);
        // Options are set only when the cell really is a combo.
        if (auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, 1))) {
            combo->SetOptions(modes);
            combo->SetStyle(CBS_DROPDOWN);
        }
        const int mode = blend.mode[c];
        // A stored mode outside 0 to 2 shows as empty text.
        grid.SetItemText(row, 1, mode >= 0 && mode < 3 ? modes[mode] : QString());
        CentredNumber(grid, row, 2, blend.start[c]);
        CentredNumber(grid, row, 3, blend.step[c]);
    }
    grid.SetFocusCell(1, 1);
}

void ReadBlendOptionsGrid(const CGridCtrl& grid, BlendSettings& blend, int colourCount) {
    const std::vector<int> colours = SelectedBlendColours(blend, colourCount);
    for (size_t k = 0; k < colours.size(); ++k) {
        const int row = int(k) + 1;
        const size_t c = size_t(colours[k]);
        const QString mode = grid.GetItemText(row, 1);
        // Text that matches none of the labels leaves the stored mode unchanged.
        for (int m = 0; m < 3; ++m)
            if (mode == LoadText(kModeTexts[m])) blend.mode[c] = m;
        blend.start[c] = BlendPercentage(grid.GetItemText(row, 2));
        // The step goes through the same 0 to 100 clamp as the start.
        blend.step[c] = BlendPercentage(grid.GetItemText(row, 3));
    }
}
