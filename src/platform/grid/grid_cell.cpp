/*
 * Makes copies of grid cells. Each clone builds a new cell of the same kind and takes the shared
 * text, format, colours, state and font through CopyFrom, then copies the fields only its own kind
 * has.
 */
#include "platform/grid/grid_cell.h"

// Every kind passes UserType through this constructor, so Kind(), not the Qt item type, tells the
// kinds apart.
CGridCell::CGridCell() : QTableWidgetItem(QTableWidgetItem::UserType) {}

QTableWidgetItem* CGridCell::clone() const {
    auto* cell = new CGridCell;
    cell->CopyFrom(*this);
    return cell;
}

void CGridCell::CopyFrom(const CGridCell& other) {
    setText(other.text());
    format = other.format;
    textColour = other.textColour;
    backColour = other.backColour;
    state = other.state;
    font = other.font;
}

void CGridCellCheck::SetCheck(bool checked) {
    setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CGridCellCheck::GetCheck() const {
    return checkState() == Qt::Checked;
}

QTableWidgetItem* CGridCellCheck::clone() const {
    auto* cell = new CGridCellCheck;
    cell->CopyFrom(*this);
    // CopyFrom does not carry the check state, so it is copied here.
    cell->SetCheck(GetCheck());
    return cell;
}

QTableWidgetItem* CGridCellCombo::clone() const {
    auto* cell = new CGridCellCombo;
    cell->CopyFrom(*this);
    cell->options_ = options_;
    cell->style_ = style_;
    return cell;
}
