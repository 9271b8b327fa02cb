// The grid control: its operations on cells, headings, rows and the focus cell, headless and
// attached to a window.
#include "platform/grid/grid_ctrl.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A grid of rows x columns with one heading row and one heading column.
void Shape(CGridCtrl& grid, int rows, int columns) {
    // Both sizes are set before the heading counts. A heading count larger than the grid grows the
    // grid, so this order keeps the requested size with one heading row and column inside it.
    grid.SetColumnCount(columns);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
}

}  // namespace

TEST(GridCtrl, EveryOperationOutsideTheGridIsRefused) {
    CGridCtrl grid;
    Shape(grid, 3, 4);
    // Each id breaks one bound or more: a negative row, a negative column, a row equal to the row
    // count 3, a column equal to the column count 4, both at once, and far beyond. The counts are
    // exclusive upper bounds.
    const CCellID outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 4}, {3, 4}, {100, 100}};
    for (const CCellID& at : outside) {
        SCOPED_TRACE(testing::Message() << at.row << "," << at.col);
        EXPECT_FALSE(grid.SetItemText(at.row, at.col, "x"));
        // Refused reads give neutral values rather than failing: empty text, CLR_DEFAULT colours,
        // zero state, and a null font and cell.
        EXPECT_EQ(grid.GetItemText(at.row, at.col), QString());
        EXPECT_FALSE(grid.SetItemBkColour(at.row, at.col, 0x123456));
        EXPECT_EQ(grid.GetItemBkColour(at.row, at.col), CLR_DEFAULT);
        EXPECT_EQ(grid.GetItemFgColour(at.row, at.col), CLR_DEFAULT);
        EXPECT_FALSE(grid.SetItemState(at.row, at.col, kCellReadOnly));
        EXPECT_EQ(grid.GetItemState(at.row, at.col), 0u);
        EXPECT_FALSE(grid.SetItemFormat(at.row, at.col, DT_CENTER));
        EXPECT_EQ(grid.GetItemFont(at.row, at.col), nullptr);
        EXPECT_EQ(grid.GetCell(at.row, at.col), nullptr);
        EXPECT_FALSE(grid.SetCellType(at.row, at.col, GridCellKind::Check));
        EXPECT_FALSE(grid.IsCellEditable(at.row, at.col));
    }
    // Width and height getters signal an index out of range with -1, unlike the cell getters.
    EXPECT_FALSE(grid.SetColumnWidth(4, 10));
    EXPECT_FALSE(grid.SetRowHeight(-1, 10));
    EXPECT_EQ(grid.GetColumnWidth(4), -1);
    EXPECT_EQ(grid.GetRowHeight(3), -1);
    EXPECT_FALSE(grid.DeleteRow(3));
    // In a 3-row grid, inserting at 4 is refused with -1, and the row count shows nothing was
    // added.
    EXPECT_EQ(grid.InsertRow("late", 4), -1);
    EXPECT_EQ(grid.GetRowCount(), 3);
}

TEST(GridCtrl, CellsKeepWhatTheyAreGivenAndShowIt) {
    CGridCtrl grid;
    Shape(grid, 3, 3);
    // ASSERT stops the test here, since every later check reads this same cell.
    ASSERT_TRUE(grid.SetItemText(1, 2, "Rouge"));
    ASSERT_TRUE(grid.SetItemFormat(1, 2, DT_CENTER | DT_VCENTER));
    ASSERT_TRUE(grid.SetItemBkColour(1, 2, MakeColorRef(10, 20, 30)));
    ASSERT_TRUE(grid.SetItemFgColour(1, 2, MakeColorRef(255, 255, 255)));
    ASSERT_TRUE(grid.SetColumnWidth(2, 84));
    ASSERT_TRUE(grid.SetRowHeight(1, 40));

    EXPECT_EQ(grid.GetItemText(1, 2), "Rouge");
    EXPECT_EQ(grid.GetItemFormat(1, 2), DT_CENTER | DT_VCENTER);
    EXPECT_EQ(grid.GetItemBkColour(1, 2), MakeColorRef(10, 20, 30));
    EXPECT_EQ(grid.GetItemFgColour(1, 2), MakeColorRef(255, 255, 255));
    EXPECT_EQ(grid.GetColumnWidth(2), 84);
    EXPECT_EQ(grid.GetRowHeight(1), 40);
    EXPECT_EQ(grid.GetItemBkColour(2, 2), CLR_DEFAULT) << "a cell never coloured";

    // What the table shows follows the cell.
    const QTableWidgetItem* shown = grid.Table()->item(1, 2);
    EXPECT_EQ(shown->text(), "Rouge");
    EXPECT_EQ(shown->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(shown->background().color(), QColor(10, 20, 30));
    EXPECT_EQ(shown->foreground().color(), QColor(255, 255, 255));
    EXPECT_EQ(grid.Table()->item(2, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter))
        << "cells are left-aligned and vertically centred by default";
}

TEST(GridCtrl, HeadingsAndReadOnlyCellsAreNotEditable) {
    CGridCtrl grid;
    Shape(grid, 3, 3);
    // Read, OR, write, so the read-only bit is added without clearing any other state bit of the
    // cell.
    grid.SetItemState(2, 2, grid.GetItemState(2, 2) | kCellReadOnly);
    struct Case {
        int row, col;
        bool editable;
    };
    // (0,0) and (0,2) lie in the heading row and (2,0) in the heading column. (2,2) is read-only,
    // and (1,1) and (1,2) are ordinary cells.
    for (const Case& c : {Case{0, 0, false}, Case{0, 2, false}, Case{2, 0, false}, Case{1, 1, true},
                          Case{2, 2, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(grid.IsCellEditable(c.row, c.col), c.editable);
        const Qt::ItemFlags flags = grid.Table()->item(c.row, c.col)->flags();
        EXPECT_EQ(bool(flags & Qt::ItemIsEditable), c.editable);
        // Selectability follows IsFixed alone. The read-only cell (2,2) stays selectable while
        // every heading does not.
        EXPECT_EQ(bool(flags & Qt::ItemIsSelectable), !grid.IsFixed(c.row, c.col));
    }
    EXPECT_NE(grid.GetItemState(2, 2) & kCellReadOnly, 0u);
    EXPECT_EQ(grid.GetItemBkColour(0, 1), CLR_DEFAULT) << "heading colour is the grid's own";
    // The heading keeps CLR_DEFAULT as its own colour, yet its table item still gets a painted
    // brush.
    EXPECT_TRUE(grid.Table()->item(0, 1)->background().style() != Qt::NoBrush);

    // Fewer heading rows make the former heading an ordinary cell again.
    grid.SetFixedRowCount(0);
    EXPECT_TRUE(grid.IsCellEditable(0, 2));
}

TEST(GridCtrl, SizesGrowAndShrinkKeepingCellsAndHeadings) {
    CGridCtrl grid;
    // On an empty grid, two heading rows raise the row count from 0 to 2.
    grid.SetFixedRowCount(2);
    EXPECT_EQ(grid.GetRowCount(), 2) << "headings beyond the size grow the grid";
    Shape(grid, 4, 3);
    grid.SetItemText(3, 2, "kept");
    grid.SetColumnCount(5);
    grid.SetRowCount(6);
    EXPECT_EQ(grid.GetItemText(3, 2), "kept");
    EXPECT_EQ(grid.GetItemText(5, 4), QString());
    // Rows added by growing the grid get a height of 25.
    EXPECT_EQ(grid.GetRowHeight(5), 25);
    grid.SetRowCount(0);
    // Shrinking to zero rows also brings the heading row count down to zero.
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetItemText(1, 1), QString()) << "rows removed lose their cells";
}

TEST(GridCtrl, FontsOfCellsAndTheDefaultFont) {
    CGridCtrl grid;
    Shape(grid, 2, 2);
    LogFontRecord symbol;
    // A negative lfHeight shows up in the table item as a pixel size of the same magnitude: -14
    // gives 14.
    symbol.lfHeight = -14;
    symbol.SetFaceName("Wingdings");
    ASSERT_TRUE(grid.SetItemFont(1, 1, symbol));
    ASSERT_NE(grid.GetItemFont(1, 1), nullptr);
    EXPECT_EQ(grid.GetItemFont(1, 1)->FaceName(), "Wingdings");
    EXPECT_EQ(grid.GetItemFont(1, 1)->lfHeight, -14);
    EXPECT_EQ(grid.Table()->item(1, 1)->font().pixelSize(), 14);

    LogFontRecord other;
    other.lfHeight = -11;
    other.SetFaceName("Courier");
    grid.SetDefaultFont(other);
    // After SetDefaultFont, a cell without its own font reports the default font's height (-11)
    // but still the face kGridFontFace, not Courier.
    EXPECT_EQ(grid.GetItemFont(0, 1)->FaceName(), kGridFontFace) << "a cell without a font";
    EXPECT_EQ(grid.GetItemFont(0, 1)->lfHeight, -11);
    EXPECT_EQ(grid.GetItemFont(1, 1)->FaceName(), "Wingdings");
}

TEST(GridCtrl, CheckAndComboCellsKeepTheCellAndAddTheirState) {
    CGridCtrl grid;
    Shape(grid, 3, 3);
    grid.SetItemText(1, 1, "12");
    grid.SetItemBkColour(1, 1, 0x00FF00);
    // Changing the kind keeps the cell's text and colour. The cell is fetched again through
    // dynamic_cast to reach the check-cell interface.
    ASSERT_TRUE(grid.SetCellType(1, 1, GridCellKind::Check));
    auto* check = dynamic_cast<CGridCellCheck*>(grid.GetCell(1, 1));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(grid.GetItemText(1, 1), "12");
    EXPECT_EQ(grid.GetItemBkColour(1, 1), 0x00FF00u);
    EXPECT_FALSE(check->GetCheck());
    check->SetCheck(true);
    // The check state set through the pointer is read back from the cell that the grid holds.
    EXPECT_TRUE(dynamic_cast<CGridCellCheck*>(grid.GetCell(1, 1))->GetCheck());
    EXPECT_TRUE(grid.Table()->item(1, 1)->flags() & Qt::ItemIsUserCheckable);

    ASSERT_TRUE(grid.SetCellType(2, 1, GridCellKind::Combo));
    auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(2, 1));
    ASSERT_NE(combo, nullptr);
    // The options belong to the combo cell; the delegate's combo box is filled from them below.
    combo->SetOptions({"Constant", "Increasing", "Decreasing"});
    grid.SetItemText(2, 1, "Increasing");

    // The user picks another choice in the cell's editor.
    QTableWidget* table = grid.Table();
    // The delegate is driven by hand with no visible view. createEditor builds the combo box,
    // setEditorData selects the cell's text, and setModelData writes the choice back.
    const QModelIndex index = table->model()->index(2, 1);
    QAbstractItemDelegate* delegate = table->itemDelegate();
    QStyleOptionViewItem option;
    QWidget* editor = delegate->createEditor(table->viewport(), option, index);
    auto* box = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    delegate->setEditorData(editor, index);
    EXPECT_EQ(box->currentText(), "Increasing");
    // Index 2 of the three options is "Decreasing", which must then appear as the cell's text.
    box->setCurrentIndex(2);
    delegate->setModelData(editor, table->model(), index);
    // The test made the editor outside any view's editing, so it deletes it itself.
    delete editor;
    EXPECT_EQ(grid.GetItemText(2, 1), "Decreasing");
    EXPECT_EQ(dynamic_cast<CGridCellCombo*>(grid.GetCell(2, 1))->GetOptions().size(), 3);
}

TEST(GridCtrl, RowsInsertedAndDeletedAroundTheFocusCell) {
    CGridCtrl grid;
    Shape(grid, 4, 3);
    // Rows 1 to 3 get heading labels "0", "1" and "2", so the labels show where each row ends up
    // after inserts and deletes.
    for (int row = 1; row < 4; ++row) grid.SetItemText(row, 0, QString::number(row - 1));
    EXPECT_FALSE(grid.GetFocusCell().IsValid());
    grid.SetFocusCell(2, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{2, 1}));

    // Inserting at 2 returns 2 and pushes the old rows 2 and 3 down. The focus on row 2 follows
    // its row to 3.
    EXPECT_EQ(grid.InsertRow("Newest Row", 2), 2);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetItemText(2, 0), "Newest Row");
    EXPECT_EQ(grid.GetItemText(3, 0), "1") << "later rows are not renumbered";
    EXPECT_EQ(grid.GetRowHeight(2), 25);
    EXPECT_EQ(grid.GetFocusCell().row, 3) << "the focus stays on its row";
    // With no index the row is appended, so in a 5-row grid it lands at index 5.
    EXPECT_EQ(grid.InsertRow("end"), 5);

    // The rows are now heading, "0", "Newest Row", "1", "2", "end". Deleting row 1 moves the focus
    // from 3 to 2. Deleting row 2 ("1") then removes the focus row and leaves heading, "Newest
    // Row", "2", "end".
    EXPECT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(grid.GetFocusCell().row, 2) << "a row deleted above moves the focus up";
    EXPECT_TRUE(grid.DeleteRow(2));
    EXPECT_FALSE(grid.GetFocusCell().IsValid()) << "the focus row itself was deleted";
    EXPECT_EQ(grid.GetItemText(1, 0), "Newest Row");
    EXPECT_EQ(grid.GetItemText(2, 0), "2");

    // A focus outside the grid is not taken: the focus stays invalid.
    grid.SetFocusCell(9, 9);
    EXPECT_FALSE(grid.GetFocusCell().IsValid());
    // DeleteAllItems brings the row, column and heading counts all to zero.
    grid.DeleteAllItems();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetItemText(0, 0), QString());
}

TEST(GridCtrl, AttachedTableReportsClicksAndKeepsCellsAfterDetach) {
    CGridCtrl grid;
    Shape(grid, 3, 3);
    grid.SetItemText(2, 2, "cell");
    std::vector<CCellID> clicks;
    grid.SetClickHandler([&](int row, int col) { clicks.push_back({row, col}); });
    {
        QWidget window;
        window.resize(400, 200);
        // Attach places the table in the window at the given rectangle. Detach runs inside the
        // block, before the window is destroyed, and the cells are read after it.
        grid.Attach(&window, QRect(0, 0, 300, 150));
        EXPECT_TRUE(grid.IsAttached());
        window.show();
        QWidget* viewport = grid.Table()->viewport();
        // The item rectangle is in viewport coordinates, which is where QAbstractItemView receives
        // mouse events.
        const QPoint at = grid.Table()->visualItemRect(grid.Table()->item(2, 2)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // One press and release at the same point make one click. It is reported once as (2,2) and
        // also moves the focus cell.
        QApplication::sendEvent(viewport, &release);
        grid.Detach();
    }
    EXPECT_FALSE(grid.IsAttached());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (CCellID{2, 2}));
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{2, 2})) << "a click moves the focus cell";
    EXPECT_EQ(grid.GetItemText(2, 2), "cell");
}

namespace {

// Like the palette grid: a cell follows the text of another whenever the grid paints.
class FollowingGrid : public CGridCtrl {
  public:
    // Counts OnDraw calls, so the test can tell that the hook ran during painting.
    int draws = 0;

  protected:
    // The hook runs before each paint. It copies the number held as text in (1,2) into the
    // background colour of (1,1).
    void OnDraw() override {
        ++draws;
        SetItemBkColour(1, 1, GetItemText(1, 2).toUInt());
    }
};

}  // namespace

TEST(GridCtrl, OwnDrawingRunsBeforeEachPaint) {
    FollowingGrid grid;
    Shape(grid, 2, 3);
    // The colour ref is stored as its decimal number, which toUInt reads back unchanged.
    grid.SetItemText(1, 2, QString::number(MakeColorRef(1, 2, 3)));
    grid.Table()->resize(300, 100);
    // grab() paints the table off-screen without showing it. The hook runs in that pass, and its
    // colour is the one painted.
    const QImage picture = grid.Table()->grab().toImage();
    EXPECT_GE(grid.draws, 1);
    EXPECT_EQ(grid.GetItemBkColour(1, 1), MakeColorRef(1, 2, 3));
    const QRect cell = grid.Table()->visualItemRect(grid.Table()->item(1, 1));
    // The cell rectangle is mapped from viewport coordinates to table coordinates, which the
    // grabbed image uses.
    EXPECT_EQ(picture.pixelColor(grid.Table()->viewport()->mapTo(grid.Table(), cell.center())),
              QColor(1, 2, 3))
        << "the colour set while painting is the one painted";
}
