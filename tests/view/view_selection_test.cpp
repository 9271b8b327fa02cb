// The selection band through the mouse and the keys: the tiles it selects whichever way it is
// dragged and wherever it is released, its handles, the scrolling of a drag, the arrow keys,
// the context menu, its inverted drawing, and screenshots of the band and of the text stamp's
// footprint.
#include "view_tools_support.h"

#include "support/test_folders.h"
#include "view/commands/command_table.h"
#include "view/design_view/selection_rules.h"

#include <QImage>
#include <QMenu>

namespace {

namespace C = CommandId;

class ViewSelectionTest : public ViewToolsTest {
  protected:
    void Drag(CPoint from, CPoint to, CPoint release) {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(release);
    }
    // The band covers exactly the tiles of the current selection (its right and bottom one
    // past the last tile): its outline runs on the pixels just beyond them on every side.
    void ExpectBandOnSelection() {
        const CPavelorDoc& d = Doc();
        const CRect& s = d.currentSelection;
        const CRect& b = d.selectionShape.rect;
        const PavingPattern p = d.pavingPattern;
        const int w0 = PatternWidth(p, d.zoom, View().firstColumn, 0);
        const int h0 = PatternHeight(p, d.zoom, View().firstRow, 0);
        EXPECT_EQ(b.left, PatternWidth(p, d.zoom, s.left, 0) - w0 - 1);
        EXPECT_EQ(b.top, PatternHeight(p, d.zoom, s.top, 0) - h0 - 1);
        EXPECT_EQ(b.right, PatternWidth(p, d.zoom, s.right, 0) - w0 + 1);
        EXPECT_EQ(b.bottom, PatternHeight(p, d.zoom, s.bottom, 0) - h0 + 1);
    }
};

const std::vector<std::string> kGrid = {"01230123", "12301230", "23012301",
                                        "30123012", "01230123", "12301230"};

TEST_F(ViewSelectionTest, DraggedFourWaysTheBandSelectsTheSameTiles) {
    Open(kGrid);
    Tool(C::ToolSelection);
    const CPoint corners[4][2] = {{Centre(1, 1), Centre(4, 3)},
                                  {Centre(4, 3), Centre(1, 1)},
                                  {Centre(4, 1), Centre(1, 3)},
                                  {Centre(1, 3), Centre(4, 1)}};
    for (const auto& c : corners) {
        // A click outside the band starts a new one.
        Click(Centre(7, 5));
        Drag(c[0], c[1], c[1]);
        EXPECT_EQ(Doc().copiedSelection, (CRect{1, 1, 5, 4}));
        EXPECT_EQ(Doc().currentSelection, (CRect{1, 1, 5, 4}));
        ExpectBandOnSelection();
        EXPECT_EQ(View().captured, 0);
    }
}

// Released beyond the window, the release point is kept inside like the drag's pointer.
TEST_F(ViewSelectionTest, ReleasedOutsideTheWindowTheSelectionStaysInTheDesign) {
    Open(kGrid);
    Tool(C::ToolSelection);
    Drag(Centre(2, 2), {3000, 2500}, {3000, 2500});
    EXPECT_EQ(Doc().currentSelection, (CRect{2, 2, 8, 6}));
    ExpectBandOnSelection();
    Click(Centre(0, 0));  // outside the band: a new one
    Drag(Centre(5, 4), {-40, -30}, {-400, -300});
    EXPECT_EQ(Doc().currentSelection, (CRect{0, 0, 6, 5}));
    ExpectBandOnSelection();
}

TEST_F(ViewSelectionTest, HandlesMovesAndNewBands) {
    Open(kGrid);
    Tool(C::ToolSelection);
    Drag(Centre(1, 1), Centre(3, 2), Centre(3, 2));
    ASSERT_EQ(Doc().currentSelection, (CRect{1, 1, 4, 3}));
    // Handle 2 (right, bottom) to another tile.
    Doc().selectionShape.ComputeHandles();
    const CRect h2 = Doc().selectionShape.handles[2];
    Drag({(h2.left + h2.right) / 2, (h2.top + h2.bottom) / 2}, Centre(5, 4), Centre(5, 4));
    EXPECT_EQ(Doc().currentSelection, (CRect{1, 1, 6, 5}));
    ExpectBandOnSelection();
    // Handle 7 (left edge) out to column 0.
    Doc().selectionShape.ComputeHandles();
    const CRect h7 = Doc().selectionShape.handles[7];
    Drag({(h7.left + h7.right) / 2, (h7.top + h7.bottom) / 2}, Centre(0, 2), Centre(0, 2));
    EXPECT_EQ(Doc().currentSelection, (CRect{0, 1, 6, 5}));
    ExpectBandOnSelection();
    // A move inside: the copied block stays where it was selected; the current one moves.
    Doc().copiedSelection = CRect{0, 1, 3, 3};
    Drag(Centre(1, 2), Centre(2, 2), Centre(2, 2));
    EXPECT_EQ(Doc().copiedSelection, (CRect{0, 1, 3, 3}));
    EXPECT_EQ(Doc().currentSelection, (CRect{1, 1, 4, 3}));
}

TEST(SelectionRules, LaterHandlesWinWhereTheyOverlap) {
    std::array<CRect, 8> handles{};
    for (int i = 0; i < 8; ++i)
        handles[size_t(i)] = CRect{100 + i, 100, 90 + i, 90};  // not normalised
    EXPECT_EQ(HandleAt(handles, {95, 95}), 5);
    EXPECT_EQ(HandleAt(handles, {98, 95}), 7);
    EXPECT_EQ(HandleAt(handles, {90, 95}), 0);
    EXPECT_EQ(HandleAt(handles, {50, 50}), -1);
}

TEST(SelectionRules, MovesKeepTheBandsSizeAndStopAtTheDesignEdges) {
    BandGeometry g;
    g.zoom = 10;
    g.columns = 30;
    g.rows = 20;
    g.clientWidth = 500;
    g.clientHeight = 400;
    const CRect band{50, 50, 111, 91};
    const struct {
        CPoint to;
        CRect expected;
    } cases[] = {
        {{70, 60}, {70, 60, 131, 101}}, {{400, 60}, {240, 60, 301, 101}},  // the design ends at 300
        {{-100, 60}, {0, 60, 61, 101}}, {{60, 500}, {60, 160, 121, 201}},
        {{60, -20}, {60, 0, 121, 41}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DragBand(g, band, kMoveBand, c.to, {50, 50}), c.expected)
            << c.to.x << "," << c.to.y;
    EXPECT_EQ(ClampToBand(g, {900, -4}), (CPoint{300, 0}));
    // Handle 2 stops at the design's right and bottom edges.
    EXPECT_EQ(DragBand(g, band, 2, {350, 250}, {}), (CRect{50, 50, 300, 200}));
}

// Dragging handle 2 to within half a tile of the view's border scrolls a design that goes on;
// a new band dragged to the same place does not.
TEST_F(ViewSelectionTest, HandleTwoScrollsANewBandDoesNot) {
    std::vector<std::string> wide(6, std::string(100, '1'));
    Open(wide);
    Tool(C::ToolSelection);
    const int edge = Doc().screenWidth - 3;
    Drag(Centre(2, 1), {edge, 60}, {edge, 60});
    EXPECT_EQ(View().firstColumn, 0);
    Open(wide);
    Tool(C::ToolSelection);
    Drag(Centre(2, 1), Centre(4, 2), Centre(4, 2));
    Doc().selectionShape.ComputeHandles();
    const CRect h2 = Doc().selectionShape.handles[2];
    Press({(h2.left + h2.right) / 2, (h2.top + h2.bottom) / 2});
    Move({edge, 50});
    EXPECT_EQ(View().firstColumn, 1);
    Release({edge, 50});
}

TEST_F(ViewSelectionTest, ArrowKeysMoveTheCurrentSelectionWithTheBand) {
    Open(kGrid);
    Tool(C::ToolSelection);
    Drag(Centre(5, 1), Centre(6, 2), Centre(6, 2));
    const CRect copied = Doc().copiedSelection;
    Key(Qt::Key_Right);
    EXPECT_EQ(Doc().currentSelection, (CRect{6, 1, 8, 3}));
    ExpectBandOnSelection();
    Key(Qt::Key_Right);  // the design ends at column 7
    EXPECT_EQ(Doc().currentSelection, (CRect{6, 1, 8, 3}));
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Doc().currentSelection, (CRect{6, 0, 8, 2}));
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    EXPECT_EQ(Doc().currentSelection, (CRect{5, 1, 7, 3}));
    ExpectBandOnSelection();
    EXPECT_EQ(Doc().copiedSelection, copied);
}

TEST_F(ViewSelectionTest, ContextMenuIsTheEditMenuInsideTheBand) {
    Open(kGrid);
    Tool(C::ToolSelection);
    Drag(Centre(1, 1), Centre(4, 3), Centre(4, 3));
    QMenu* shown = nullptr;
    View().showContextMenu = [&](QMenu& menu, QPoint) { shown = &menu; };
    const auto rightClick = [&](CPoint p) {
        View().OnContextMenu(View().viewport()->mapToGlobal(QPoint(p.x, p.y)));
    };
    rightClick(Centre(6, 4));
    EXPECT_EQ(shown, nullptr);
    rightClick(Centre(2, 2));
    ASSERT_EQ(shown, Frame().Popup(MenuPosition::Edit));
    EXPECT_EQ(shown->title(), LoadText(11));
    // The items carry the UI language's texts, as on the main window's menu bar.
    EXPECT_EQ(shown->actions().first()->text(), UndoText());
    shown = nullptr;
    Tool(C::ToolFill);
    rightClick(Centre(2, 2));
    EXPECT_EQ(shown, nullptr);
}

TEST_F(ViewSelectionTest, DrawnInvertedTwiceTheImageIsAsItWas) {
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        QImage image(120, 90, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, x + y));
        const QImage original = image.copy();
        CShpRectangle shape;
        shape.rect = CRect{-5, 20, 70, 60};  // partly outside the image
        shape.showHandles = 1;
        CPavelorView::DrawShapeInverted(image, shape, true);
        EXPECT_NE(image, original);
        EXPECT_EQ(image.pixel(30, 20), original.pixel(30, 20) ^ 0x00FFFFFFu);
        CPavelorView::DrawShapeInverted(image, shape, true);
        EXPECT_EQ(image, original) << int(format);
    }
}

TEST_F(ViewSelectionTest, ScreenshotsOfTheBandAndTheFootprint) {
    for (PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        Open(kGrid, pattern);
        Tool(C::ToolSelection);
        Drag(Centre(1, 1), Centre(4, 3), Centre(4, 3));
        const QImage shot = View().viewport()->grab().toImage();
        const QString name =
            pattern == PavingPattern::Squares ? "band_squares.png" : "band_hexagons.png";
        EXPECT_TRUE(shot.save(TestBinFolder() + "/../" + name));
        // The band's dotted outline is black on the design's colours.
        const CRect& b = Doc().selectionShape.rect;
        int dark = 0;
        for (int x = b.left; x < b.right; ++x) dark += qGray(shot.pixel(x, b.top)) < 40;
        EXPECT_GT(dark, (b.right - b.left) / 4);
    }
    Open(kGrid);
    Doc().textMask.Create(0, 3, 2);
    Doc().textMask.FillBytes(1);
    Doc().Tool(EditTool::TextStamp) = 1;
    ChooseDesignColour(2);
    Move(Centre(3, 3), false);
    const CRect footprint = Doc().pasteFootprint.rect;
    EXPECT_EQ(footprint.Width(), PatternWidth(PavingPattern::Squares, 20, 1, 0) * 2);
    const QImage shot = View().viewport()->grab().toImage();
    EXPECT_TRUE(shot.save(TestBinFolder() + "/../footprint.png"));
    // The stamp click writes the mask's tiles and disarms the stamp.
    Click(Centre(3, 3));
    EXPECT_EQ(Doc().Tool(EditTool::TextStamp), 0);
    EXPECT_EQ(UndoText(), LoadText(881));
    const int left = PatternColumnsIn(PavingPattern::Squares, 20, footprint.left, 0);
    const int top = PatternRowsIn(PavingPattern::Squares, 20, footprint.top, 0);
    EXPECT_EQ(TileAt(left, top), TileRecord::WholeTile(2));
    EXPECT_EQ(Frame().DesignPaletteBar().SelectedColour(), -1);
}

}  // namespace
