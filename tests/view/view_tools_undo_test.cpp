// Commit copies only the tiles a click declared: after each tool's click, a second click and
// the commands between clicks, the undo copy is what a full copy would make, and Undo brings
// back every cell and colour as they were before the step.
#include "view_tools_support.h"

#include "support/pending_change_check.h"
#include "view/frame/palette_bar_face.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace {

namespace C = CommandId;

const bool kCheckOn = SwitchOnPendingChangeCheck();

// Every cell of a raster and the design palette's colours and count.
struct Cells {
    QByteArray cells;
    QByteArray colours;
    int count = 0;
    friend bool operator==(const Cells&, const Cells&) = default;
};

const std::vector<std::string> kPicture = {
    "0011223", "0011223", "3344550", "3344550", "0123451", "5432105",
};

class ViewToolsUndoTest : public ViewToolsTest {
  protected:
    void SetUp() override {
        ViewToolsTest::SetUp();
        ASSERT_TRUE(kCheckOn);
    }
    Cells Of(const CTileRaster& raster) {
        const CPavelorDoc& d = Doc();
        return {
            QByteArray(reinterpret_cast<const char*>(raster.data), qsizetype(raster.ByteCount())),
            QByteArray(reinterpret_cast<const char*>(d.designPalette.colours.data()),
                       qsizetype(sizeof(d.designPalette.colours))),
            d.designColourCount};
    }
    Cells Design() { return Of(Doc().designRaster); }
    // What the user sees of the design: each tile's pieces in RGB, with their texture values.
    std::vector<int> Seen() {
        std::vector<int> seen = PieceColours();
        for (int c = 0; c < Doc().columns; ++c)
            for (int r = 0; r < Doc().rows; ++r)
                for (uint8_t t : TileAt(c, r).texture) seen.push_back(t);
        seen.push_back(Doc().designColourCount);
        return seen;
    }
    Cells UndoCopy() { return Of(Doc().undoRaster); }
    void Undo() { ASSERT_TRUE(Frame().RunCommand(C::Undo)); }
    // A press at the tile, an eraser's move one tile on, the release.
    void Act(int column, int row) {
        const CPoint p = Centre(column, row);
        Press(p);
        if (Doc().Tool(EditTool::Eraser)) {
            const CPoint next = Centre(column + 1, row);
            Move(next);
            Release(next);
        } else {
            Release(p);
        }
    }
    // Puts the tools as they were without a Commit, as a command from the menu leaves them.
    void OnlyTool(EditTool tool) {
        Doc().tools.fill(0);
        Doc().Tool(tool) = 1;
    }
};

struct ToolCase {
    const char* name;
    PavingPattern pattern;
    int command;
    int colour;  // a design colour; 100 + t: tile colour t
    int column, row, secondColumn, secondRow;
};

const PavingPattern kSquares = PavingPattern::Squares, kHexagons = PavingPattern::Hexagons;
const ToolCase kToolCases[] = {
    {"quarter cut", kSquares, C::ToolCutQuarters, 5, 2, 2, 4, 3},
    {"quarter cut, hexagons", kHexagons, C::ToolCutQuarters, 106, 3, 1, 5, 4},
    {"whole cut at two corners", kSquares, C::ToolCutWhole, 1, 0, 0, 6, 5},
    {"triangle cut at the border, hexagons", kHexagons, C::ToolCutTriangles, 2, 0, 3, 6, 2},
    {"recolour by a new tile colour", kSquares, C::ToolRecolour, 106, 1, 1, 5, 4},
    // The second click's compaction moves colour 5 into the slot the first one emptied.
    {"recolour by a design colour", kSquares, C::ToolRecolour, 5, 1, 1, 2, 2},
    {"fill", kSquares, C::ToolFill, 107, 2, 0, 6, 3},
    {"eraser stroke", kSquares, C::ToolEraser, 2, 2, 2, 4, 4},
    {"eraser stroke at the border, hexagons", kHexagons, C::ToolEraser, 105, 0, 1, 3, 3},
    {"remove and restore", kSquares, C::ToolRemoveRestore, 0, 3, 2, 0, 5},
};

TEST_F(ViewToolsUndoTest, EachToolsClickIsSettledAndUndoneWhole) {
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.name);
        Open(kPicture, c.pattern);
        Tool(c.command);
        const auto choose = [&] {
            if (c.colour >= 100)
                ChooseTileColour(c.colour - 100);
            else
                ChooseDesignColour(c.colour);
        };
        choose();
        const Cells before = Design();
        Act(c.column, c.row);
        EXPECT_NE(Design(), before);
        Undo();
        EXPECT_EQ(Design(), before);
        EXPECT_EQ(UndoCopy(), before);

        choose();
        Act(c.column, c.row);
        const std::vector<int> first = Seen();
        choose();
        Act(c.secondColumn, c.secondRow);
        EXPECT_NE(Seen(), first);
        // The second click settled the first (its palette compaction may renumber the
        // colours of both copies): Undo shows the design after the first.
        Undo();
        EXPECT_EQ(Seen(), first);
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    }
}

// The swatches a palette bar draws as selected, read from its picture: the ink outline of a
// selected swatch.
std::vector<int> DrawnSelection(CPaletteBar& bar, const RgbColour& ink) {
    const QImage face = bar.grab().toImage();
    std::vector<int> marked;
    for (int slot = 0; slot < kSwatchesPerPage; ++slot) {
        const CRect b = PaletteButtonRect(slot);
        if (face.pixel(b.left + 1, b.top + 5) == qRgb(ink.red, ink.green, ink.blue))
            marked.push_back(slot);
    }
    return marked;
}

// Undo of a fill gives back the swatch the user painted with, as the bar shows it: a tile
// colour stays chosen on the tile palette bar (one the fill added to the design colours, or
// one they hold), a design colour is chosen again at its index from before the fill, which
// the fill's compaction had moved. The next click paints without choosing again.
TEST_F(ViewToolsUndoTest, UndoOfAFillKeepsTheSwatchItPaintedWith) {
    const struct {
        const char* name;
        int colour;  // a design colour; 100 + t: tile colour t
    } cases[] = {
        {"a tile colour the design lacks", 106},
        {"a tile colour of the design", 102},
        // Colour 1 is only in the region filled: colour 5 moves into its place.
        {"a design colour", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({"001122", "001122", "334455"});
        Tool(C::ToolFill);
        const bool tile = c.colour >= 100;
        const int slot = tile ? c.colour - 100 : c.colour;
        if (tile)
            ChooseTileColour(slot);
        else
            ChooseDesignColour(slot);
        CPaletteBar& bar = tile ? Frame().TilePaletteBar() : Frame().DesignPaletteBar();
        ASSERT_TRUE(bar.isVisible());
        const RgbColour ink = Doc().renderColours.defaultInk;
        ASSERT_EQ(DrawnSelection(bar, ink), std::vector<int>{slot});
        const Cells before = Design();
        Act(2, 0);
        ASSERT_NE(Design(), before);
        Undo();
        EXPECT_EQ(Design(), before);
        EXPECT_EQ(DrawnSelection(bar, ink), std::vector<int>{slot});
        Act(3, 2);
        EXPECT_NE(Design(), before);
        EXPECT_TRUE(messages.empty());
    }
}

// Commands that write the design between two clicks without declaring anything: the first
// click is settled by their own Commit, Undo takes back only them, and a click after them
// settles them whole.
TEST_F(ViewToolsUndoTest, CommandsBetweenClicksAreSettledWhole) {
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"mirror",
         [this] {
             OnlyTool(EditTool::Selection);
             Doc().currentSelection = {0, 0, 7, 6};
             Doc().OnMirrorHorizontal();
         }},
        {"paste",
         [this] {
             OnlyTool(EditTool::Selection);
             Doc().selectionCopied = 1;
             Doc().copiedSelection = {4, 3, 7, 6};
             Doc().currentSelection = {0, 0, 3, 3};
             Doc().OnEditPaste();
         }},
        {"blend click",
         [this] {
             // A stand-in for the blend: every tile of colour 0 becomes colour 3.
             View().blendRegionAt = [this](int, int, int) {
                 CPavelorDoc& d = Doc();
                 for (int row = 0; row < d.rows; ++row)
                     for (int column = 0; column < d.columns; ++column)
                         if (TileAt(column, row).colour[0] == 0)
                             d.designRaster.SetTile(column, row, TileRecord::WholeTile(3));
                 d.SetUndoAction(876);
                 d.undo.imageChanged = 1;
             };
             OnlyTool(EditTool::Blend);
             Act(6, 5);
         }},
        // Not undoable by itself: it joins the pending change and goes with the cut.
        {"texture turn",
         [this] {
             OnlyTool(EditTool::Texture);
             Key(Qt::Key_Left);
             Key(Qt::Key_Up);
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Open(kPicture);
        Tool(C::ToolCutQuarters);
        ChooseDesignColour(5);
        const Cells original = Design();
        Act(1, 4);
        const Cells cut = Design();
        command();
        EXPECT_NE(Design(), cut);
        Undo();
        EXPECT_EQ(Design(), name == std::string("texture turn") ? original : cut);
        Open(kPicture);
        Tool(C::ToolCutQuarters);
        ChooseDesignColour(5);
        Act(1, 4);
        command();
        const Cells again = Design();
        OnlyTool(EditTool::CutQuarters);
        ChooseDesignColour(5);
        Act(5, 1);
        EXPECT_EQ(Of(Doc().undoRaster).cells, again.cells);
        Undo();
        EXPECT_EQ(Design(), again);
    }
}

// The text stamp writes its mask's tiles where the footprint is; a click after it settles
// them, and Undo takes back only that click.
TEST_F(ViewToolsUndoTest, AStampIsSettledByTheNextClick) {
    for (const CPoint at : {CPoint{1, 1}, CPoint{5, 4}}) {
        SCOPED_TRACE(at.x);
        Open(kPicture);
        Doc().textMask.Create(0, 3, 2);
        Doc().textMask.FillBytes(1);
        Doc().textMask.SetByte(1, 0, 0);
        Doc().Tool(EditTool::TextStamp) = 1;
        ChooseDesignColour(4);
        const CPoint p = Centre(at.x, at.y);
        Move(p, false);
        const std::vector<int> before = Seen();
        Click(p);
        const std::vector<int> stamped = Seen();
        EXPECT_NE(stamped, before);
        OnlyTool(EditTool::CutWhole);
        Doc().cutDivision = int(TileDivision::Whole);
        ChooseDesignColour(1);
        Act(0, 5);
        Undo();
        EXPECT_EQ(Seen(), stamped);
    }
}

// A new design after a click: the click's block belongs to the old design; the next clicks
// on the new one settle as they should.
TEST_F(ViewToolsUndoTest, ANewDesignAfterAClickSettlesItsOwnClicks) {
    Open(kPicture);
    Tool(C::ToolCutQuarters);
    ChooseDesignColour(5);
    Act(2, 2);
    Doc().newDocumentCount = 1;  // past the start-up's empty design
    ASSERT_TRUE(Doc().OnNewDocument());
    ASSERT_NE(Doc().columns, 7);
    Frame().RefreshViews();
    View().RenderVisibleTiles(View().viewport()->width(), View().viewport()->height());
    const Cells fresh = Design();
    EXPECT_EQ(UndoCopy().cells, fresh.cells);
    OnlyTool(EditTool::CutQuarters);
    ChooseDesignColour(0);
    Act(3, 3);
    const Cells first = Design();
    EXPECT_NE(first.cells, fresh.cells);
    ChooseDesignColour(0);
    Act(1, 1);
    EXPECT_EQ(UndoCopy().cells, first.cells);
    Undo();
    EXPECT_EQ(Design(), first);
}

}  // namespace
