/*
 * Fills the information grid with a heading row, one row per colour in use and a grey totals row.
 * Each colour row holds its reference, label, five piece counts and cost. Every cell is first
 * sized, centred and made read-only; then the texts are set row by row from the document's palette
 * and statistics.
 */
#include "document/report/information_grid.h"

#include "document/dialogs/number_text.h"
#include "document/pavelor_doc.h"
#include "document/report/information_texts.h"
#include "model/raster/numeric.h"
#include "model/text/text_table.h"
#include "platform/drawing.h"
#include "platform/grid/grid_ctrl.h"

namespace {

constexpr int kColumns = 8;
constexpr int kCostColumn = 7;  // the cost of the colour's pieces, in the design's currency
constexpr int kColumnWidths[kColumns] = {65, 50, 60, 84, 84, 84, 84, 84};
// Headings of columns 0 to 6 only; the cost heading stands apart because it takes the currency as
// an argument.
constexpr int kHeadingTexts[kCostColumn] = {561, 563, 552, 860, 861, 862, 863};
constexpr int kCostHeadingText = 3433;

// A cost as the dialog shows its numbers: in the UI language's form, two decimals.
QString CostCell(double cost) {
    // Uses the UI locale's decimal mark, so 12.5 shows as 12.50.
    return UiLocale().toString(cost, 'f', 2);
}
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

void FillInformationGrid(CGridCtrl& grid, const CPavelorDoc& doc) {
    const std::vector<int> colours = ColoursInUse(doc);
    // Three colours in use give five rows: the heading at 0, the colours at 1 to 3, the totals at
    // 4.
    const int rows = int(colours.size()) + 2;
    grid.DeleteAllItems();
    grid.SetColumnCount(kColumns);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(0);
    for (int col = 0; col < kColumns; ++col) grid.SetColumnWidth(col, kColumnWidths[col]);
    for (int row = 0; row < rows; ++row) {
        grid.SetRowHeight(row, row == 0 ? 40 : 25);
        for (int col = 0; col < kColumns; ++col) {
            grid.SetItemFormat(row, col, kCentred);
            // Read-only is added to the cell's existing state, so its other flags are kept.
            grid.SetItemState(row, col, grid.GetItemState(row, col) | kCellReadOnly);
        }
    }
    for (int col = 0; col < kCostColumn; ++col) grid.SetItemText(0, col, LoadText(kHeadingTexts[col]));
    grid.SetItemText(0, kCostColumn, LoadText(kCostHeadingText).arg(doc.settings.money));

    const ColourStatistics& s = doc.statistics;
    const bool symbols = PrintLabelMode(doc.settings.impression) == PrintLabelMode::Symbol;
    for (size_t i = 0; i < colours.size(); ++i) {
        const int row = int(i) + 1;
        // The colour's index in the design palette, used alike for its reference, symbol, font and
        // statistics.
        const size_t j = size_t(colours[i]);
        const COLORREF colour = ColorRefOf(doc.designPalette.colours[j]);
        grid.SetItemText(row, 0, doc.designPalette.references[j]);
        grid.SetItemBkColour(row, 0, colour);
        grid.SetItemFgColour(row, 0, ContrastTextColour(colour));
        grid.SetItemText(row, 1, ColourLabel(doc, int(j)));
        // The symbol font is set only in symbol label mode and only for a colour that has a
        // symbol; other cells keep the grid's font.
        if (symbols && !doc.designPalette.symbols[j].isEmpty())
            grid.SetItemFont(row, 1, doc.designPalette.symbolFonts[j]);
        const int counts[5] = {s.whole[j], s.straightHalves[j], s.diagonalHalves[j], s.quarters[j],
                               s.quarterTriangles[j]};
        // Columns 2 to 6 take whole pieces, straight halves, diagonal halves, quarters and quarter
        // triangles, in that order.
        for (int k = 0; k < 5; ++k) grid.SetItemText(row, 2 + k, QString::number(counts[k]));
        grid.SetItemText(row, kCostColumn, CostCell(s.cost[j]));
    }

    const int last = rows - 1;
    const COLORREF grey = MakeColorRef(128, 128, 128);
    const COLORREF white = MakeColorRef(255, 255, 255);
    for (int col = 0; col < kColumns; ++col) {
        grid.SetItemBkColour(last, col, grey);
        // Column 1 gets no text in the totals row and keeps its text colour.
        if (col != 1) grid.SetItemFgColour(last, col, white);
    }
    grid.SetItemText(last, 0, LoadText(575));
    for (int k = 0; k < 5; ++k)
        grid.SetItemText(last, 2 + k, QString::number(s.classTotals[size_t(k)], 'f', 0));
    grid.SetItemText(last, kCostColumn, CostCell(s.totalCost));
}
