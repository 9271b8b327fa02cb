// The grid control: a table of cells with heading rows and columns, per-cell texts, formats,
// colours, fonts and state bits, check and combo cells, a focus cell, row insertion and
// deletion, and a click notification. It works over a QTableWidget that the grid owns; the
// cells can be filled and read with no window shown, and a dialog shows the same table by
// attaching it to its window, the cells staying with the grid when the dialog closes.
//
// Rows and columns count from 0 and include the heading ones (row 0 and column 0 when there is
// one heading row and one heading column). Positions outside the grid are refused: setters
// return false, text reads give an empty text, colour reads CLR_DEFAULT.
#pragma once

#include "platform/grid/grid_cell.h"
#include "platform/logfont.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;
class GridTable;

struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    friend bool operator==(const CCellID&, const CCellID&) = default;
};

// Scroll bars.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;

// The face every font of the default cells takes.
inline constexpr char kGridFontFace[] = "Arial Unicode MS";

class CGridCtrl {
  public:
    CGridCtrl();
    virtual ~CGridCtrl();
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // Size; new rows and columns come empty, with the default height and width.
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    int GetRowCount() const;
    int GetColumnCount() const;
    // Heading rows and columns: not selectable, not editable, drawn on the heading colour.
    // A count beyond the size grows the grid.
    bool SetFixedRowCount(int rows);
    bool SetFixedColumnCount(int columns);
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedColumns_; }
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedColumns_; }
    // Whether a click on a heading selects its row or column (kept; headings never select).
    void SetFixedRowSelection(bool on) { fixedRowSelection_ = on; }
    void SetFixedColumnSelection(bool on) { fixedColumnSelection_ = on; }
    bool GetFixedRowSelection() const { return fixedRowSelection_; }
    bool GetFixedColumnSelection() const { return fixedColumnSelection_; }
    // Whether the Tab key moves between cells.
    void SetHandleTabKey(bool on);
    bool GetHandleTabKey() const;

    // Pixels.
    bool SetColumnWidth(int col, int width);
    bool SetRowHeight(int row, int height);
    int GetColumnWidth(int col) const;  // -1 outside
    int GetRowHeight(int row) const;    // -1 outside

    // Cells.
    bool SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;
    bool SetItemFormat(int row, int col, unsigned format);
    unsigned GetItemFormat(int row, int col) const;
    bool SetItemFgColour(int row, int col, COLORREF colour);
    COLORREF GetItemFgColour(int row, int col) const;
    bool SetItemBkColour(int row, int col, COLORREF colour);
    COLORREF GetItemBkColour(int row, int col) const;
    bool SetItemState(int row, int col, unsigned state);
    unsigned GetItemState(int row, int col) const;
    // The cell's own font takes the place of the default font.
    bool SetItemFont(int row, int col, const LogFontRecord& font);
    // The cell's font, the default font when it has none, null outside the grid.
    const LogFontRecord* GetItemFont(int row, int col) const;
    // Changes the kind of a cell, keeping its text, format, colours, state and font.
    bool SetCellType(int row, int col, GridCellKind kind);
    // The cell object (check and combo cells by dynamic_cast); null outside the grid.
    CGridCell* GetCell(int row, int col) const;
    // Whether the user may edit the text of a cell: not a heading and not read-only.
    bool IsCellEditable(int row, int col) const;

    // The default font; its face is always kGridFontFace.
    void SetDefaultFont(const LogFontRecord& font);
    const LogFontRecord& GetDefaultFont() const { return defaultFont_; }

    // The focus cell: the cell that row operations act on; (-1, -1) when there is none.
    // A position outside the grid clears it. Returns the previous focus cell.
    CCellID SetFocusCell(int row, int col);
    CCellID GetFocusCell() const;

    // Inserts a row before row `before` (-1: at the end) with its first cell holding the
    // heading; returns its index, -1 when before is outside the grid.
    int InsertRow(const QString& heading, int before = -1);
    // Deletes a row; deleting the focus cell's row leaves no focus cell.
    bool DeleteRow(int row);
    // Empties the grid: no rows, no columns, no headings.
    void DeleteAllItems();

    // Window.
    void Attach(QWidget* parent, const QRect& geometry);
    void Detach();
    bool IsAttached() const;
    void EnableScrollBarCtrl(int bar, bool enable);
    // Scroll ranges follow the cells by themselves; kept for callers that recompute them.
    void ResetScrollBars() {}
    void Refresh();
    QTableWidget* Table() const;

    // Called with the row and column of a cell the user clicked.
    void SetClickHandler(std::function<void(int row, int col)> handler);

  protected:
    // Called whenever the grid is about to paint; the cells are painted after it returns.
    virtual void OnDraw() {}

  private:
    friend class GridTable;
    bool Inside(int row, int col) const;
    void FillEmptyCells();
    void Restyle(int row, int col);
    void RestyleAll();

    QPointer<GridTable> table_;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool fixedRowSelection_ = true;
    bool fixedColumnSelection_ = true;
    LogFontRecord defaultFont_;
    std::function<void(int, int)> clickHandler_;
};
