/*
 * Keeps the palette grid's per-row bookkeeping. Each colour row's source tile colour is stored
 * under a private item role on its index cell, and rows below the heading are numbered from 0. The
 * constructor ties the table's itemChanged signal to UpdateSwatch, so editing a red, green or blue
 * cell recolours that row's swatch from the three components, each read through PaletteComponent.
 */
#include "document/palette/palette_grid.h"

#include <QTableWidget>
#include <QVariant>

#include <algorithm>

namespace {

// A role of its own on the index cell, apart from the cell's text, holds the row's source colour.
constexpr int kSourceRole = Qt::UserRole + 1;

}  // namespace

int PaletteComponent(const QString& text) {
    bool ok = false;
    // Parsing as qlonglong lets a huge number still clamp: " 300 " gives 255, "-5" gives 0,
    // "99999999999" gives 255, and "abc" gives 0.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok) return 0;
    return int(std::clamp<qlonglong>(value, 0, 255));
}

CGridCtrl2::CGridCtrl2() {
    QObject::connect(Table(), &QTableWidget::itemChanged, Table(), [this](QTableWidgetItem* item) {
        const int col = item->column();
        // Only the component columns trigger an update, so the swatch cell's own changes never
        // start another one.
        if (col >= PaletteGridColumn::kRed && col <= PaletteGridColumn::kBlue) {
            UpdateSwatch(item->row());
        }
    });
}

void CGridCtrl2::SetRowSource(int row, int colour) {
    if (CGridCell* cell = GetCell(row, PaletteGridColumn::kIndex)) cell->setData(kSourceRole, colour);
}

int CGridCtrl2::RowSource(int row) const {
    const CGridCell* cell = GetCell(row, PaletteGridColumn::kIndex);
    if (!cell) return -1;
    bool ok = false;
    const int colour = cell->data(kSourceRole).toInt(&ok);
    // A row with no source stored, or a value that is not an integer, reads as -1, the same as a
    // row the user inserted.
    return ok ? colour : -1;
}

void CGridCtrl2::NumberRows() {
    // The loop stops at colourRows and at the table's row count, whichever comes first; row r
    // shows r - 1, so row 1 shows 0.
    for (int r = 1; r <= colourRows && r < GetRowCount(); ++r)
        SetItemText(r, PaletteGridColumn::kIndex, QString::number(r - 1));
}

COLORREF CGridCtrl2::RowColour(int row) const {
    return MakeColorRef(uint8_t(PaletteComponent(GetItemText(row, PaletteGridColumn::kRed))),
                        uint8_t(PaletteComponent(GetItemText(row, PaletteGridColumn::kGreen))),
                        uint8_t(PaletteComponent(GetItemText(row, PaletteGridColumn::kBlue))));
}

void CGridCtrl2::UpdateSwatch(int row) {
    // The heading row 0 and any row past the colour rows or the table are left untouched.
    if (row < 1 || row > colourRows || row >= GetRowCount()) return;
    const COLORREF colour = RowColour(row);
    // The background is written only when the colour differs.
    if (GetItemBkColour(row, PaletteGridColumn::kSwatch) != colour) {
        SetItemBkColour(row, PaletteGridColumn::kSwatch, colour);
    }
    const unsigned state = GetItemState(row, PaletteGridColumn::kSwatch);
    if (!(state & kCellReadOnly)) SetItemState(row, PaletteGridColumn::kSwatch, state | kCellReadOnly);
}
