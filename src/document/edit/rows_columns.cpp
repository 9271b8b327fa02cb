// Adding and deleting rows and columns at chosen sides of the design. Each is undoable as the
// resize is: the pending change is committed first, then the working design takes the new
// grid while the undo copy keeps the old one, and Undo brings back its size and tiles.
#include "document/dialogs/rows_columns.h"
#include "document/document_limits.h"
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_edges.h"
#include "model/text/text_table.h"

#include <cstring>
#include <optional>

namespace {

constexpr int kAddTitleText = 900;
constexpr int kDeleteTitleText = 901;
constexpr int kUndoAddText = 878;
constexpr int kUndoDeleteText = 879;
constexpr int kTooManyAddedText = 510;
constexpr int kNoMemoryText = 2450;
constexpr int kTooLargeText = 2453;
constexpr int kCountBelowOneText = 2454;
constexpr int kNothingLeftText = 2455;

// The counts of the checked sides; 0 for a side left unchecked.
struct SideCounts {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool Any() const { return top || bottom || left || right; }
};

// The rows and columns dialog; nothing on Cancel, or when a checked count is below 1 (the
// user is told).
std::optional<SideCounts> AskSides(CPavelorDoc& doc, int titleText) {
    CLC dialog;
    dialog.title = LoadText(titleText);
    dialog.top = dialog.bottom = dialog.left = dialog.right = 0;
    dialog.topCount = dialog.bottomCount = dialog.leftCount = dialog.rightCount = 1;
    if (dialog.DoModal() != IDOK) return std::nullopt;
    const std::pair<int, int> sides[] = {{dialog.top, dialog.topCount},
                                         {dialog.bottom, dialog.bottomCount},
                                         {dialog.left, dialog.leftCount},
                                         {dialog.right, dialog.rightCount}};
    for (const auto& [checked, count] : sides) {
        if (checked && count < 1) {
            doc.Window().MessageBox(LoadText(kCountBelowOneText), MessageKind::Notice);
            return std::nullopt;
        }
    }
    return SideCounts{dialog.top ? dialog.topCount : 0, dialog.bottom ? dialog.bottomCount : 0,
                      dialog.left ? dialog.leftCount : 0, dialog.right ? dialog.rightCount : 0};
}

// Copies w x h whole tiles (all 16 cells each) from (fromColumn, fromRow) of one design to
// (toColumn, toRow) of another; the caller keeps both blocks inside their rasters.
void CopyTileBlock(const CTileRaster& from, int fromColumn, int fromRow, CTileRaster& to,
                   int toColumn, int toRow, int w, int h) {
    for (int y = 0; y < 4 * h; ++y)
        std::memcpy(to.data + size_t(4 * toRow + y) * to.width + 4 * size_t(toColumn),
                    from.data + size_t(4 * fromRow + y) * from.width + 4 * size_t(fromColumn),
                    4 * size_t(w));
}

// Puts the design of newColumns x newRows tiles in place, the old tiles copied from
// (fromColumn, fromRow) to (toColumn, toRow), w x h of them; added tiles are all-zero records.
// The offset pattern's border tiles are cut again on the new edges. The undo copy keeps the
// old design, and the Undo item gets undoText. Without the memory for it the user is told and
// nothing changes.
void Regrid(CPavelorDoc& doc, int newColumns, int newRows, int fromColumn, int fromRow,
            int toColumn, int toRow, int w, int h, int undoText) {
    CTileRaster grid;
    if (!grid.Create(0, 4 * newColumns, 4 * newRows)) {
        doc.Window().MessageBox(LoadText(kNoMemoryText), MessageKind::Notice);
        return;
    }
    const int pattern = int(doc.pavingPattern);
    // The committed design is the undo copy as well: the working design is free to be cut.
    ClearPatternEdges(doc.designRaster, pattern, doc.columns, doc.rows, -1, -1);
    CopyTileBlock(doc.designRaster, fromColumn, fromRow, grid, toColumn, toRow, w, h);
    // The zoom stays: factor 1.
    doc.BackUpGridSize(1.0, 2);
    doc.columns = newColumns;
    doc.rows = newRows;
    doc.designRaster = std::move(grid);
    ApplyPatternEdges(doc.designRaster, pattern, doc.columns, doc.rows, -1, -1);
    doc.NoteResizedView();
    doc.SetUndoAction(undoText);
    doc.undo.imageChanged = doc.undo.sizeChanged = 1;
    doc.WidenPendingChangeToWhole();
    doc.platesUpToDate = 0;
    doc.symbolImagesStale = 1;
    doc.RefreshViews();
}

// Whether the sides may be added to the design as it is; the user is told when not.
bool MayAdd(CPavelorDoc& doc, const SideCounts& sides) {
    // Each side may add fewer rows (columns) than the design has, all of them together too.
    const int64_t addedRows = int64_t(sides.top) + sides.bottom;
    const int64_t addedColumns = int64_t(sides.left) + sides.right;
    if (addedRows >= doc.rows || addedColumns >= doc.columns) {
        doc.Window().MessageBox(LoadText(kTooManyAddedText), MessageKind::Notice);
        return false;
    }
    if (!DesignSizeAllowed(doc.columns + addedColumns, doc.rows + addedRows)) {
        doc.Window().MessageBox(LoadText(kTooLargeText), MessageKind::Notice);
        return false;
    }
    return true;
}

// Whether the sides may be deleted from the design as it is: a row and a column stay.
bool MayDelete(CPavelorDoc& doc, const SideCounts& sides) {
    if (doc.rows - (int64_t(sides.top) + sides.bottom) < 1 ||
        doc.columns - (int64_t(sides.left) + sides.right) < 1) {
        doc.Window().MessageBox(LoadText(kNothingLeftText), MessageKind::Notice);
        return false;
    }
    return true;
}

}  // namespace

// Both commands check the counts before they commit the pending change, so that a refusal
// leaves everything as it was, and again after it: a refused blend is undone by the commit
// and may bring back another size.

void CPavelorDoc::OnAddRowsColumns() {
    ClearEditTools();
    const std::optional<SideCounts> sides = AskSides(*this, kAddTitleText);
    if (!sides || !sides->Any() || !MayAdd(*this, *sides)) return;
    Commit();
    if (!MayAdd(*this, *sides)) return;
    Regrid(*this, columns + sides->left + sides->right, rows + sides->top + sides->bottom, 0, 0,
           sides->left, sides->top, columns, rows, kUndoAddText);
}

void CPavelorDoc::OnDeleteRowsColumns() {
    ClearEditTools();
    const std::optional<SideCounts> sides = AskSides(*this, kDeleteTitleText);
    if (!sides || !sides->Any() || !MayDelete(*this, *sides)) return;
    Commit();
    if (!MayDelete(*this, *sides)) return;
    const int keptColumns = columns - sides->left - sides->right;
    const int keptRows = rows - sides->top - sides->bottom;
    Regrid(*this, keptColumns, keptRows, sides->left, sides->top, 0, 0, keptColumns, keptRows,
           kUndoDeleteText);
}
