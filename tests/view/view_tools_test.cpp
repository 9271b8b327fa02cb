// The view's colour tools through the mouse: the cuts by quarter and pattern, the refusals
// without a colour or without room in the design palette, and Undo bringing back every
// piece's colour after a fill, a recolour and an eraser stroke.
#include "view_tools_support.h"

#include "document/dialogs/dialog.h"

#include <QByteArray>

namespace {

namespace C = CommandId;

// A snapshot of what a refused click must leave alone.
struct DesignState {
    QByteArray cells;
    QByteArray designColours;
    QByteArray tileColours;
    int designCount;
    QString undoText;
    friend bool operator==(const DesignState&, const DesignState&) = default;
};

QByteArray Bytes(const PaletteTable& table) {
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(sizeof(table)));
}

class ViewToolsColourTest : public ViewToolsTest {
  protected:
    DesignState State() {
        CPavelorDoc& d = Doc();
        return {QByteArray(reinterpret_cast<const char*>(d.designRaster.data),
                           qsizetype(d.designRaster.ByteCount())),
                Bytes(d.designPalette.colours), Bytes(d.tilePalette.colours), d.designColourCount,
                UndoText()};
    }
};

const std::vector<std::string> kBands = {
    "000111", "000111", "002211", "002211", "333333",
};

TEST_F(ViewToolsColourTest, ColourToolsWithoutASwatchShowTheMessageAndChangeNothing) {
    for (int command : {C::ToolFill, C::ToolEraser, C::ToolRecolour, C::ToolCutWhole,
                        C::ToolCutQuarters}) {
        Open(kBands);
        Tool(command);
        ChooseNoColour();
        messages.clear();
        const DesignState before = State();
        Click(Centre(2, 2));
        EXPECT_EQ(messages, std::vector<QString>{LoadText(912)}) << command;
        EXPECT_TRUE(State() == before) << command;
        EXPECT_EQ(View().captured, 0) << command;
    }
}

// The tile a cut click makes, by tool, quarter and paving pattern: the piece under the pointer
// takes the colour; the border tiles of the offset patterns keep their cut shape.
struct CutCase {
    const char* name;
    PavingPattern pattern;
    int command;
    int column, row, quarter;
    TileDivision division;
    int piece;  // -1: all four pieces
    int undoText;
};

TEST_F(ViewToolsColourTest, CutsPaintThePieceUnderThePointer) {
    using D = TileDivision;
    const PavingPattern S = PavingPattern::Squares, H = PavingPattern::Hexagons,
                        T = PavingPattern::Triangles;
    const CutCase cases[] = {
        {"whole", S, C::ToolCutWhole, 2, 2, 0, D::Whole, -1, 887},
        {"halves upper", S, C::ToolCutHalves, 2, 2, 1, D::HalvesHorizontal, 0, 889},
        {"halves lower", S, C::ToolCutHalves, 2, 2, 2, D::HalvesHorizontal, 1, 889},
        {"halves left", S, C::ToolCutHalves, 2, 2, 3, D::HalvesVertical, 1, 889},
        {"halves right", S, C::ToolCutHalves, 2, 2, 4, D::HalvesVertical, 0, 889},
        {"diagonal 1", S, C::ToolCutDiagonal, 2, 2, 1, D::HalvesRising, 1, 890},
        {"diagonal 3", S, C::ToolCutDiagonal, 2, 2, 3, D::HalvesFalling, 1, 890},
        {"quarters upper left", S, C::ToolCutQuarters, 2, 2, 1, D::Quarters, 1, 891},
        {"quarters lower right", S, C::ToolCutQuarters, 2, 2, 2, D::Quarters, 2, 891},
        {"quarters lower left", S, C::ToolCutQuarters, 2, 2, 3, D::Quarters, 0, 891},
        {"quarters upper right", S, C::ToolCutQuarters, 2, 2, 4, D::Quarters, 3, 891},
        {"triangles top", S, C::ToolCutTriangles, 2, 2, 1, D::Triangles, 2, 892},
        {"triangles left", S, C::ToolCutTriangles, 2, 2, 3, D::Triangles, 3, 892},
        {"squares last column", S, C::ToolCutQuarters, 5, 2, 1, D::Quarters, 1, 891},
        {"hexagons inside", H, C::ToolCutQuarters, 2, 2, 4, D::Quarters, 3, 891},
        {"hexagons first row", H, C::ToolCutQuarters, 2, 0, 3, D::HalvesHorizontal, -1, 891},
        {"hexagons last row", H, C::ToolCutTriangles, 2, 4, 1, D::HalvesHorizontal, -1, 892},
        {"hexagons first row, halves", H, C::ToolCutHalves, 2, 0, 2, D::HalvesHorizontal, 1, 889},
        {"hexagons odd row start", H, C::ToolCutWhole, 0, 1, 0, D::HalvesVertical, -1, 887},
        {"triangles last row", T, C::ToolCutQuarters, 2, 4, 1, D::Quarters, 1, 891},
        {"triangles odd row start", T, C::ToolCutWhole, 0, 1, 0, D::HalvesVertical, -1, 887},
    };
    for (const CutCase& c : cases) {
        Open(kBands, c.pattern);
        const TileRecord before = TileAt(c.column, c.row);
        Tool(c.command);
        ChooseDesignColour(4 % Doc().designColourCount);
        const int colour = Frame().DesignPaletteBar().SelectedColour();
        const std::optional<CPoint> p = PointOn(c.column, c.row, c.quarter);
        ASSERT_TRUE(p.has_value()) << c.name;
        Click(*p);
        const TileRecord after = TileAt(c.column, c.row);
        EXPECT_EQ(after.division, uint8_t(c.division)) << c.name;
        for (int i = 0; i < 4; ++i) {
            const int expected = c.piece == -1 || c.piece == i ? colour : before.colour[i];
            EXPECT_EQ(after.colour[i], expected) << c.name << " piece " << i;
        }
        EXPECT_EQ(UndoText(), LoadText(c.undoText)) << c.name;
        ASSERT_TRUE(Frame().RunCommand(C::Undo)) << c.name;
        EXPECT_EQ(TileAt(c.column, c.row), before) << c.name;
    }
}

// An absent tile and a click that finds no piece (the joint) change nothing and leave the
// pending change alone.
TEST_F(ViewToolsColourTest, CutsThatFindNoPieceChangeNothing) {
    Open({"0000", "0.00", "0000"});
    Doc().jointsShown = 1;
    Doc().settings.intercar = 400;
    Frame().RefreshViews();
    Tool(C::ToolCutQuarters);
    ChooseDesignColour(0);
    const QByteArray before(reinterpret_cast<const char*>(Doc().designRaster.data),
                            qsizetype(Doc().designRaster.ByteCount()));
    const QString undo = UndoText();
    Click(CPoint{PatternWidth(PavingPattern::Squares, 20, 1, 0) + 10,
                 PatternHeight(PavingPattern::Squares, 20, 1, 0) + 10});
    // A point between two tiles: with joints shown it lies on the joint of some tile.
    for (int x = 0; x < 80; ++x)
        if (!View().HitTest({x, 30}).onPiece) {
            Click({x, 30});
            break;
        }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Doc().designRaster.data),
                         qsizetype(Doc().designRaster.ByteCount())),
              before);
    EXPECT_EQ(UndoText(), undo);
    EXPECT_TRUE(messages.empty());
}

// After a change, clicks that change nothing (no swatch chosen, beyond the design) must not
// spoil what Undo brings back: every piece shows the RGB it had before, with the palette.
struct RoundTrip {
    const char* name;
    int command;
    bool tileColour;
    int colour;
    int column, row;
    int undoText;
};

TEST_F(ViewToolsColourTest, UndoBringsBackEveryPieceColour) {
    const RoundTrip cases[] = {
        {"fill appends a tile colour", C::ToolFill, true, 6, 4, 0, 883},
        {"fill with a design colour", C::ToolFill, false, 2, 0, 0, 883},
        {"recolour by a design colour", C::ToolRecolour, false, 3, 1, 1, 882},
        {"recolour by a new tile colour", C::ToolRecolour, true, 7, 4, 1, 882},
        {"recolour by a shared tile colour", C::ToolRecolour, true, 1, 0, 4, 882},
        {"eraser takes colour 2's last tiles", C::ToolEraser, false, 0, 2, 2, 884},
        {"eraser with a new tile colour at a corner", C::ToolEraser, true, 5, 5, 4, 884},
    };
    for (const RoundTrip& c : cases) {
        Open(kBands);
        const std::vector<int> before = PieceColours();
        const int count = Doc().designColourCount;
        Tool(c.command);
        if (c.tileColour)
            ChooseTileColour(c.colour);
        else
            ChooseDesignColour(c.colour);
        const CPoint p = Centre(c.column, c.row);
        Press(p);
        if (c.command == C::ToolEraser) Move({p.x + 20, p.y});
        Release({p.x + 20, p.y});
        EXPECT_NE(PieceColours(), before) << c.name;
        EXPECT_EQ(UndoText(), LoadText(c.undoText)) << c.name;
        ChooseNoColour();
        Click(Centre(0, 0));
        Click({Doc().screenWidth - 2, Doc().screenHeight - 2});
        EXPECT_EQ(messages.size(), 2u) << c.name;
        messages.clear();
        ASSERT_TRUE(Frame().RunCommand(C::Undo)) << c.name;
        EXPECT_EQ(PieceColours(), before) << c.name;
        EXPECT_EQ(Doc().designColourCount, count) << c.name;
    }
}

TEST_F(ViewToolsColourTest, FillAppendsAMissingTileColourAndSelectsIt) {
    Open(kBands);
    Tool(C::ToolFill);
    ChooseTileColour(6);
    Click(Centre(0, 0));
    const PaletteEntry& tile = Doc().tilePalette.colours[6];
    const TileRecord t = TileAt(0, 0);
    EXPECT_TRUE(Doc().designPalette.colours[t.colour[0]].SameColour(tile));
    EXPECT_EQ(Doc().designColourCount, 5);
    EXPECT_EQ(Doc().designPalette.references[t.colour[0]], QStringLiteral("T6"));
    // The tile palette's swatch stays chosen for the next click.
    EXPECT_EQ(Frame().TilePaletteBar().SelectedColour(), 6);
}

// A tile colour the design palette lacks, when it holds 256 colours already: the user is
// told and nothing changes; there is no entry 256.
TEST_F(ViewToolsColourTest, AFullDesignPaletteRefusesANewTileColour) {
    for (int command : {C::ToolFill, C::ToolCutWhole, C::ToolEraser}) {
        Open(kBands);
        Doc().designColourCount = 256;
        Tool(command);
        ChooseTileColour(6);
        messages.clear();
        const DesignState before = State();
        Click(Centre(1, 1));
        EXPECT_EQ(messages, std::vector<QString>{LoadText(2470)}) << command;
        EXPECT_TRUE(State() == before) << command;
        EXPECT_EQ(View().captured, 0) << command;
    }
}

// An eraser stroke at the design's corner paints only tiles inside it; absent tiles stay
// absent; the stroke ends on a move without the button as on a release.
TEST_F(ViewToolsColourTest, EraserStrokePaintsPresentTilesInsideTheDesign) {
    Open({"01.", "10.", "..1"});
    Tool(C::ToolEraser);
    ChooseDesignColour(1);
    Press(Centre(0, 0));
    EXPECT_EQ(View().captured, 1);
    Move(Centre(0, 1), false);
    EXPECT_EQ(View().captured, 0);
    EXPECT_EQ(UndoText(), LoadText(884));
    EXPECT_EQ(PictureOfDesign(Doc().designRaster), (std::vector<std::string>{"11.", "11.", "..1"}));
}

}  // namespace
