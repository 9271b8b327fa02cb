/*
 * Runs CGridCtrl on a QTableWidget subclass that it creates and deletes itself. The setters write
 * a cell's own fields and then call Restyle, which turns those fields, together with whether the
 * position is fixed, into Qt flags, alignment, brushes and font. Fixed rows and columns are
 * counted from the top and left; they show grey and are neither selectable nor editable. Changing
 * the row or column count fills the new positions with CGridCell. GridDelegate gives combo cells a
 * QComboBox editor, and GridTable calls OnDraw before each paint.
 */
#include "platform/grid/grid_ctrl.h"

#include "platform/drawing.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Pixel sizes for new sections. InsertRow also sets the row height explicitly to this value.
constexpr int kDefaultRowHeight = 25;
constexpr int kDefaultColumnWidth = 80;
// The background of fixed cells that have no colour of their own.
constexpr COLORREF kHeadingColour = MakeColorRef(224, 224, 224);

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A weight is used only when positive, clamped to 1..1000; the height becomes a pixel size from
// its absolute value, clamped to 1..512. For example, lfHeight -13 gives 13 pixels.
QFont ToQFont(const LogFontRecord& record) {
    QFont font(record.FaceName());
    font.setStyleHint(QFont::SansSerif);
    if (record.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(record.lfWeight), 1, 1000)));
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    // Negative heights are character heights, positive ones cell heights; either is near
    // enough to a pixel size for a table cell.
    if (record.lfHeight != 0 && record.lfHeight != INT32_MIN) {
        // A height of 0 keeps the table's font size. INT32_MIN is left out because std::abs of it
        // would overflow int.
        font.setPixelSize(std::clamp(std::abs(int(record.lfHeight)), 1, 512));
    }
    return font;
}

// DT_CENTER takes precedence over DT_RIGHT, and DT_VCENTER over DT_BOTTOM; with neither flag set
// the text goes left or top. For example, DT_RIGHT | DT_BOTTOM gives AlignRight | AlignBottom.
Qt::Alignment ToAlignment(unsigned format) {
    Qt::Alignment alignment = (format & DT_CENTER)  ? Qt::AlignHCenter
                              : (format & DT_RIGHT) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    alignment |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
    return alignment;
}

// Text, and any value outside the enum, falls through to a plain cell.
CGridCell* NewCell(GridCellKind kind) {
    switch (kind) {
        case GridCellKind::Check:
            return new CGridCellCheck;
        case GridCellKind::Combo:
            return new CGridCellCombo;
        case GridCellKind::Text:
            break;
    }
    return new CGridCell;
}

// Combo cells edit their text with a list of their choices.
class GridDelegate : public QStyledItemDelegate {
  public:
    // The table is the delegate's Qt parent, so it owns the delegate, and it is also the table
    // whose items are checked for combo cells.
    GridDelegate(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const CGridCellCombo* combo = Combo(index);
        if (!combo) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* editor = new QComboBox(parent);
        // CBS_DROPDOWNLIST gives a box that cannot be typed in, so only a listed option can be
        // chosen; any other style allows typing.
        editor->setEditable(combo->GetStyle() != CBS_DROPDOWNLIST);
        editor->addItems(combo->GetOptions());
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && Combo(index)) {
            // Preselects the cell's current text in the box.
            box->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && Combo(index)) {
            // Writes the chosen or typed text through the same edit role that the default editor
            // uses, so it becomes the cell's text.
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const CGridCellCombo* Combo(const QModelIndex& index) const {
        // Null for any item that is not a combo cell, which leaves that cell to the default
        // editor.
        return dynamic_cast<const CGridCellCombo*>(table_->item(index.row(), index.column()));
    }
    QTableWidget* table_;
};

}  // namespace

// The table widget of a grid: lets the grid see each paint before the cells are drawn.
class GridTable : public QTableWidget {
  public:
    explicit GridTable(CGridCtrl& grid) : grid_(grid) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        // OnDraw runs before the cells are painted, so whatever it changes shows in this same
        // paint.
        grid_.OnDraw();
        QTableWidget::paintEvent(event);
    }

  private:
    CGridCtrl& grid_;
};

// The prototype makes any item Qt creates on its own a CGridCell. The headers are hidden so that
// fixed rows and columns act as headings, and a minimum section size of 1 lets columns and rows be
// set very narrow.
CGridCtrl::CGridCtrl() : table_(new GridTable(*this)) {
    table_->setItemPrototype(new CGridCell);
    table_->setItemDelegate(new GridDelegate(table_));
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    table_->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The lambda reads clickHandler_ on each click, so a handler set or replaced later still takes
    // effect, and clicks before one is set are ignored.
    QObject::connect(table_, &QTableWidget::cellClicked, [this](int row, int col) {
        if (clickHandler_) clickHandler_(row, col);
    });
    // Going through SetDefaultFont forces the face name and sets the table font; -13 gives
    // 13-pixel text.
    SetDefaultFont(MakeLogFont(-13));
}

CGridCtrl::~CGridCtrl() {
    delete table_.data();
}

bool CGridCtrl::Inside(int row, int col) const {
    return row >= 0 && col >= 0 && row < GetRowCount() && col < GetColumnCount();
}

int CGridCtrl::GetRowCount() const {
    return table_ ? table_->rowCount() : 0;
}

int CGridCtrl::GetColumnCount() const {
    return table_ ? table_->columnCount() : 0;
}

bool CGridCtrl::SetRowCount(int rows) {
    if (rows < 0 || !table_) return false;
    table_->setRowCount(rows);
    // Fixed rows never exceed the rows that exist: shrinking 5 rows with 2 fixed down to 1 row
    // leaves 1 fixed.
    fixedRows_ = std::min(fixedRows_, rows);
    // Only positions without an item get a new cell. The scan covers the whole grid, so its cost
    // grows with rows times columns.
    FillEmptyCells();
    return true;
}

bool CGridCtrl::SetColumnCount(int columns) {
    if (columns < 0 || !table_) return false;
    table_->setColumnCount(columns);
    fixedColumns_ = std::min(fixedColumns_, columns);
    FillEmptyCells();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int rows) {
    if (rows < 0) return false;
    // Grows the grid when needed, so 3 fixed rows on a 1-row grid make it 3 rows long. Every cell
    // is then restyled, because which cells are fixed has changed.
    if (rows > GetRowCount()) SetRowCount(rows);
    fixedRows_ = rows;
    RestyleAll();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int columns) {
    if (columns < 0) return false;
    if (columns > GetColumnCount()) SetColumnCount(columns);
    fixedColumns_ = columns;
    RestyleAll();
    return true;
}

void CGridCtrl::SetHandleTabKey(bool on) {
    if (table_) table_->setTabKeyNavigation(on);
}

bool CGridCtrl::GetHandleTabKey() const {
    return table_ && table_->tabKeyNavigation();
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
    // A width of 0 is accepted; only negative widths and columns out of range fail.
    if (col < 0 || col >= GetColumnCount() || width < 0) return false;
    table_->setColumnWidth(col, width);
    return true;
}

bool CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= GetRowCount() || height < 0) return false;
    table_->setRowHeight(row, height);
    return true;
}

int CGridCtrl::GetColumnWidth(int col) const {
    // -1 marks a column out of range, which sets it apart from a real width of 0.
    return col >= 0 && col < GetColumnCount() ? table_->columnWidth(col) : -1;
}

int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? table_->rowHeight(row) : -1;
}

CGridCell* CGridCtrl::GetCell(int row, int col) const {
    // Null for positions outside the grid and for items that are not a CGridCell.
    if (!Inside(row, col)) return nullptr;
    return dynamic_cast<CGridCell*>(table_->item(row, col));
}

bool CGridCtrl::SetItemText(int row, int col, const QString& text) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->setText(text);
    return true;
}

QString CGridCtrl::GetItemText(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->text() : QString();
}

bool CGridCtrl::SetItemFormat(int row, int col, unsigned format) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->format = format;
    Restyle(row, col);
    return true;
}

unsigned CGridCtrl::GetItemFormat(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->format : 0;
}

bool CGridCtrl::SetItemFgColour(int row, int col, COLORREF colour) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->textColour = colour;
    Restyle(row, col);
    return true;
}

COLORREF CGridCtrl::GetItemFgColour(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->textColour : CLR_DEFAULT;
}

bool CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->backColour = colour;
    Restyle(row, col);
    return true;
}

COLORREF CGridCtrl::GetItemBkColour(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->backColour : CLR_DEFAULT;
}

bool CGridCtrl::SetItemState(int row, int col, unsigned state) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->state = state;
    Restyle(row, col);
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->state : 0;
}

bool CGridCtrl::SetItemFont(int row, int col, const LogFontRecord& font) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return false;
    cell->font = font;
    Restyle(row, col);
    return true;
}

const LogFontRecord* CGridCtrl::GetItemFont(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    if (!cell) return nullptr;
    // A cell without a font of its own reports the grid's default font. The pointer points into
    // the cell or into the grid.
    return cell->font ? &*cell->font : &defaultFont_;
}

bool CGridCtrl::SetCellType(int row, int col, GridCellKind kind) {
    const CGridCell* old = GetCell(row, col);
    if (!old) return false;
    // Asking for the same kind changes nothing, so a check cell keeps its check.
    if (old->Kind() == kind) return true;
    CGridCell* cell = NewCell(kind);
    cell->CopyFrom(*old);
    // The new cell keeps the old cell's text and style, but a cell that becomes a check cell
    // starts unchecked.
    if (auto* check = dynamic_cast<CGridCellCheck*>(cell)) check->SetCheck(false);
    table_->setItem(row, col, cell);  // deletes the old cell
    // Recomputes the flags, because check cells are checkable rather than editable.
    Restyle(row, col);
    return true;
}

bool CGridCtrl::IsCellEditable(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    // Fixed cells and cells with kCellReadOnly set are never editable, matching the flags Restyle
    // gives them.
    return cell && !IsFixed(row, col) && !(cell->state & kCellReadOnly);
}

void CGridCtrl::SetDefaultFont(const LogFontRecord& font) {
    defaultFont_ = font;
    // The face is always kGridFontFace, whatever the record named; only the record's size and
    // style are used.
    defaultFont_.SetFaceName(QString::fromLatin1(kGridFontFace));
    if (table_) table_->setFont(ToQFont(defaultFont_));
}

CCellID CGridCtrl::SetFocusCell(int row, int col) {
    // Returns the focus as it was before the change, or an empty id when there was none.
    const CCellID previous = GetFocusCell();
    if (!table_) return previous;
    if (Inside(row, col)) {
        table_->setCurrentCell(row, col);
    } else {
        // A position out of range clears the focus instead of failing.
        table_->setCurrentIndex(QModelIndex());
    }
    return previous;
}

CCellID CGridCtrl::GetFocusCell() const {
    if (!table_) return {};
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return {};
    return {current.row(), current.column()};
}

int CGridCtrl::InsertRow(const QString& heading, int before) {
    if (!table_) return -1;
    // A negative position appends, and so does one equal to the row count; any position beyond
    // that returns -1.
    if (before < 0) before = GetRowCount();
    if (before > GetRowCount()) return -1;
    table_->insertRow(before);
    table_->setRowHeight(before, kDefaultRowHeight);
    FillEmptyCells();
    // The heading goes into column 0. With no columns, SetItemText fails and the row has no
    // heading.
    SetItemText(before, 0, heading);
    return before;
}

bool CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= GetRowCount()) return false;
    // Read before removing, because removing the row shifts the indices of the rows below it.
    const bool wasFocus = GetFocusCell().row == row;
    table_->removeRow(row);
    // Lowers the fixed count when a fixed row goes, so that it still covers only the fixed rows
    // that remain.
    if (row < fixedRows_) --fixedRows_;
    if (wasFocus) table_->setCurrentIndex(QModelIndex());
    return true;
}

void CGridCtrl::DeleteAllItems() {
    if (!table_) return;
    // Setting both counts to 0 deletes every cell; the fixed counts are reset to match.
    table_->setRowCount(0);
    table_->setColumnCount(0);
    fixedRows_ = 0;
    fixedColumns_ = 0;
}

void CGridCtrl::Attach(QWidget* parent, const QRect& geometry) {
    if (!table_) return;
    table_->setParent(parent);
    table_->setGeometry(geometry);
    table_->show();
}

void CGridCtrl::Detach() {
    // Does nothing when the table is not attached.
    if (!table_ || !table_->parentWidget()) return;
    table_->hide();
    table_->setParent(nullptr);
}

bool CGridCtrl::IsAttached() const {
    return table_ && table_->parentWidget();
}

void CGridCtrl::EnableScrollBarCtrl(int bar, bool enable) {
    if (!table_) return;
    // Enabling shows the bar only when the content needs it, not always.
    const Qt::ScrollBarPolicy policy = enable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (bar == SB_HORZ || bar == SB_BOTH) table_->setHorizontalScrollBarPolicy(policy);
    if (bar == SB_VERT || bar == SB_BOTH) table_->setVerticalScrollBarPolicy(policy);
}

void CGridCtrl::Refresh() {
    if (table_) table_->viewport()->update();
}

QTableWidget* CGridCtrl::Table() const {
    return table_;
}

void CGridCtrl::SetClickHandler(std::function<void(int row, int col)> handler) {
    clickHandler_ = std::move(handler);
}

void CGridCtrl::FillEmptyCells() {
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (table_->item(row, col)) continue;
            table_->setItem(row, col, new CGridCell);
            // New cells are restyled at once, so they get the right flags and the heading colour
            // where they are fixed.
            Restyle(row, col);
        }
    }
}

void CGridCtrl::RestyleAll() {
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) Restyle(row, col);
    }
}

// What the table shows and allows follows from the cell and from its place.
void CGridCtrl::Restyle(int row, int col) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return;
    const bool fixed = IsFixed(row, col);
    // Fixed cells are always read-only, whatever their state bits say.
    const bool readOnly = fixed || (cell->state & kCellReadOnly);
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Fixed cells are enabled but cannot be selected, so they work as headings.
    if (!fixed) flags |= Qt::ItemIsSelectable;
    if (cell->Kind() == GridCellKind::Check) {
        if (!readOnly) flags |= Qt::ItemIsUserCheckable;
        // A check cell needs a check state for Qt to draw its box, so a cell without one gets
        // Unchecked. A read-only check cell still shows its box but cannot be toggled.
        if (cell->data(Qt::CheckStateRole).isNull()) cell->setCheckState(Qt::Unchecked);
    } else if (!readOnly) {
        flags |= Qt::ItemIsEditable;
    }
    cell->setFlags(flags);
    cell->setTextAlignment(ToAlignment(cell->format));
    // The cell's own colour comes first, then grey for fixed cells, otherwise none. For example, a
    // fixed cell with a red backColour shows red.
    const COLORREF back = cell->backColour != CLR_DEFAULT ? cell->backColour
                          : fixed                         ? kHeadingColour
                                                          : CLR_DEFAULT;
    // An empty QVariant clears the role, so the table's palette applies again.
    cell->setData(Qt::BackgroundRole, back == CLR_DEFAULT ? QVariant() : QBrush(ToQColor(back)));
    cell->setData(Qt::ForegroundRole, cell->textColour == CLR_DEFAULT
                                          ? QVariant()
                                          : QBrush(ToQColor(cell->textColour)));
    // A cell without its own font draws with the table's font, which SetDefaultFont sets.
    cell->setData(Qt::FontRole, cell->font ? QVariant(ToQFont(*cell->font)) : QVariant());
}
