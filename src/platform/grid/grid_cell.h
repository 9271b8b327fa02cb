// The cells of the grid control: a text cell with its format, colours, state bits and font, and
// the two special kinds, a check cell and a combo cell. Cells live in the grid's table and keep
// what they were given; the grid derives what the table shows from them.
#pragma once

#include "platform/colour.h"
#include "platform/drawing.h"
#include "platform/logfont.h"

#include <QStringList>
#include <QTableWidgetItem>

#include <optional>

// The colour a cell has when none was set.
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// Cell state bits.
constexpr unsigned kCellReadOnly = 0x08;

// Combo cell styles: a list whose text can also be typed, or a list only.
constexpr int CBS_DROPDOWN = 0x2;
constexpr int CBS_DROPDOWNLIST = 0x3;

// The kinds of cell a grid position can be changed to.
enum class GridCellKind { Text, Check, Combo };

class CGridCell : public QTableWidgetItem {
  public:
    CGridCell();
    ~CGridCell() override = default;

    virtual GridCellKind Kind() const { return GridCellKind::Text; }

    // DrawText format: DT_LEFT, DT_CENTER or DT_RIGHT with DT_TOP, DT_VCENTER or DT_BOTTOM.
    unsigned format = DT_LEFT | DT_VCENTER;
    COLORREF textColour = CLR_DEFAULT;
    COLORREF backColour = CLR_DEFAULT;
    unsigned state = 0;
    std::optional<LogFontRecord> font;

    QTableWidgetItem* clone() const override;
    // Copies text, format, colours, state and font of another cell.
    void CopyFrom(const CGridCell& other);
};

class CGridCellCheck : public CGridCell {
  public:
    GridCellKind Kind() const override { return GridCellKind::Check; }
    void SetCheck(bool checked);
    bool GetCheck() const;
    QTableWidgetItem* clone() const override;
};

class CGridCellCombo : public CGridCell {
  public:
    GridCellKind Kind() const override { return GridCellKind::Combo; }
    void SetOptions(const QStringList& options) { options_ = options; }
    const QStringList& GetOptions() const { return options_; }
    // CBS_DROPDOWN lets the user type a text of his own; CBS_DROPDOWNLIST offers the list only.
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }
    QTableWidgetItem* clone() const override;

  private:
    QStringList options_;
    int style_ = CBS_DROPDOWN;
};
