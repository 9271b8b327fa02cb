/*
 * Drives the resize command through a scripted CFusion dialog, and the add and delete rows and
 * columns commands through a scripted CLC dialog, on designs loaded from pictures of one character
 * per tile. Each test reads back the grid size, zoom, undo state and tiles after the command, then
 * checks that Undo restores the design and that cancelled or refused commands leave the
 * EditSnapshot equal. A change still pending before a command is settled by that command, so a
 * later Undo reaches only the latest command. The last test checks that paving pattern borders are
 * cut again on the new grid edges.
 */
#include "document/dialogs/fusion.h"
#include "document/dialogs/rows_columns.h"
#include "edit_test_support.h"
#include "document/document_limits.h"
#include "model/patterns/pattern_edges.h"

#include <functional>

#include <cmath>
#include <limits>

namespace {

// A design of columns x rows whose colour changes every two tiles both ways, so that the tile
// a resampled tile came from can be read off its colour.
std::vector<std::string> Blocks(int columns, int rows) {
    std::vector<std::string> picture(size_t(rows), std::string(size_t(columns), '0'));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            picture[size_t(r)][size_t(c)] = char('0' + (c / 2 + 3 * (r / 2)) % 10);
    return picture;
}

class Resize : public EditCommandsTest {
  protected:
    void SetUp() override {
        EditCommandsTest::SetUp();
        // Metric units with taillecar 2500 and intercar 0 make the 40 columns loaded below the 1.0
        // m that the dialog offers in every case of the first test, in a unit named "m".
        doc->settings.unites = int(UnitSystem::Metric);
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 0;
        doc->largeUnitName = QStringLiteral("m");
        Load(Blocks(40, 30));
        // The zoom that the resize cases scale from and that Undo must bring back.
        doc->zoom = 10;
        doc->jointsShown = 1;
    }
    // Runs the resize, answering the dialog with a size and a side (or Cancel); gives the
    // size the dialog offered.
    float Run(float size, int side, int result = IDOK) {
        // Stays -1 if OnResize returns without showing the dialog.
        float offered = -1;
        ScopedDialogScript script([&](CDialog& d) {
            auto& dialog = dynamic_cast<CFusion&>(d);
            offered = dialog.size;
            // Each run must open the dialog measuring the width (side 0). The script then writes
            // the answer into the dialog's fields and returns result as the button pressed.
            EXPECT_EQ(dialog.measuredSide, 0);
            EXPECT_EQ(dialog.unitName, "m");
            dialog.size = size;
            dialog.measuredSide = side;
            return result;
        });
        doc->OnResize();
        return offered;
    }
};

TEST_F(Resize, NewSizeFactorZoomAndResampledTiles) {
    struct Case {
        const char* name;
        float size;
        int side;
        int columns, rows, zoom, direction;
        double factor;
    };
    // Shrinking sets direction 1 and scales the zoom up by the factor: 10 x 2 = 20 and 10 x 10 =
    // 100, while 10 x 28 is held at kMaxZoom. Growing sets direction 2. With side 1 the 1.0 m is a
    // height: 30 rows make 0.75 m, so the factor is 1 / 0.75 and the 40 columns grow to 54.
    const Case cases[] = {
        {"half as wide", 0.5f, 0, 20, 16, 20, 1, 2.0},
        {"1.5 times as wide", 1.5f, 0, 60, 46, 8, 2, 1.5},
        {"the width entered as the height", 1.0f, 1, 54, 40, 8, 2, 1.0 / 0.75},
        {"a tenth", 0.1f, 0, 4, 4, 100, 1, 10.0},
        {"the zoom capped", 1.0f / 28, 0, 2, 2, kMaxZoom, 1, 28.0},
    };
    const TileGrid original = Tiles();
    for (const Case& k : cases) {
        // Reset for each case. The offered width stays 1.0 because every case ends with an Undo
        // back to the 40 x 30 design.
        doc->zoom = 10;
        EXPECT_FLOAT_EQ(Run(k.size, k.side), 1.0f) << k.name;
        ASSERT_EQ(doc->columns, k.columns) << k.name;
        ASSERT_EQ(doc->rows, k.rows) << k.name;
        EXPECT_EQ(doc->zoom, k.zoom) << k.name;
        EXPECT_EQ(doc->undo.resizeDirection, k.direction) << k.name;
        EXPECT_NEAR(doc->undo.resizeFactor, k.factor, 1e-4) << k.name;
        EXPECT_EQ(window.undoText, LoadText(871)) << k.name;
        EXPECT_TRUE(doc->undo.imageChanged && doc->undo.sizeChanged && doc->undo.paletteChanged)
            << k.name;
        EXPECT_EQ(doc->zoomChanged, 1) << k.name;
        // Every new tile is a whole tile of a source tile's first colour.
        const TileGrid tiles = Tiles();
        // Only halving is checked tile by tile. New tile (c, r) must come from source tile (2c,
        // 2r), but the last of the 16 new rows, r = 15, would read row 30, past the 30 source
        // rows, so it is clamped to row 29.
        if (k.direction == 1 && k.factor == 2.0) {
            for (int r = 0; r < doc->rows; ++r)
                for (int c = 0; c < doc->columns; ++c)
                    EXPECT_EQ(tiles[size_t(r)][size_t(c)],
                              original[size_t(std::min(2 * r, 29))][size_t(2 * c)])
                        << k.name << " " << c << "," << r;
            WritePicture("resize_half");
        }
        // Undo brings back the size, the zoom the user had and the tiles.
        doc->OnEditUndo();
        EXPECT_EQ(doc->columns, 40) << k.name;
        EXPECT_EQ(doc->rows, 30) << k.name;
        EXPECT_EQ(Tiles(), original) << k.name;
        EXPECT_EQ(doc->zoom, 10) << k.name;
    }
    WritePicture("resize_before");
}

TEST_F(Resize, RefusedUnchangedAndCancelledResizesChangeNothing) {
    struct Case {
        const char* name;
        float size;
        int side;
        int result;
        int messages;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Cancel, the unchanged offered width and zero change nothing and show no message. Negative,
    // NaN, infinite, too small to leave a tile and too large each show exactly one message.
    const Case cases[] = {
        {"cancel", 0.5f, 0, IDCANCEL, 0},
        {"the offered width", 1.0f, 0, IDOK, 0},
        {"zero", 0.0f, 0, IDOK, 0},
        {"negative", -0.5f, 0, IDOK, 1},
        {"not a number", std::nanf(""), 0, IDOK, 1},
        {"infinite", inf, 0, IDOK, 1},
        {"no tile left", 1e-6f, 0, IDOK, 1},
        {"too large", 1e5f, 0, IDOK, 1},
    };
    for (const Case& k : cases) {
        window.messages.clear();
        // Each case starts from the state the previous one left, which must still be the loaded
        // design.
        const EditSnapshot before(*doc);
        Run(k.size, k.side, k.result);
        EXPECT_TRUE(EditSnapshot(*doc) == before) << k.name;
        EXPECT_EQ(window.messages.size(), k.messages) << k.name;
    }
}

TEST_F(Resize, AnOfferedWidthAFloatCannotHoldStillCountsAsUnchanged) {
    // 0.123 m: 123 tiles of 1 mm.
    doc->settings.taillecar = 100;
    Load(Blocks(123, 10));
    const EditSnapshot before(*doc);
    float offered = 0;
    // The script leaves the offered float untouched, so the command must take its own rounded
    // value as no change.
    ScopedDialogScript script([&](CDialog& d) {
        offered = dynamic_cast<CFusion&>(d).size;
        return IDOK;
    });
    doc->OnResize();
    EXPECT_FLOAT_EQ(offered, 0.123f);
    EXPECT_TRUE(EditSnapshot(*doc) == before);
}

TEST_F(Resize, ARefusedBlendIsUndoneWithItsOwnPalette) {
    // A blend in progress changed a tile and colour 0; the user refuses it at the commit.
    const PaletteEntry old = doc->designPalette.colours[0];
    // The refused blend is rolled back to this backup. After confirmBlend answers cancel and the
    // dialog is cancelled, colour 0 and tile (0, 0) are as loaded.
    doc->BackUpDesignPalette();
    doc->designPalette.colours[0] = PaletteEntry{1, 2, 3, 0};
    doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(7));
    doc->undo.blendPending = doc->undo.imageChanged = doc->undo.paletteChanged = 1;
    doc->confirmBlend = [] { return kMessageCancel; };
    Run(0.5f, 0, IDCANCEL);
    EXPECT_TRUE(doc->designPalette.colours[0].SameColour(old));
    EXPECT_EQ(Tiles()[0][0], TileRecord::WholeTile(0));
}

TEST_F(Resize, UndoOfAShrinkKeepsTheColoursOfTheTilesCutAway) {
    // Colour 9 lies only in the part the resampling skips; the compaction after the resize
    // must not give its index to another colour.
    std::vector<std::string> picture(8, std::string(8, '0'));
    // Tile (7, 7) holds colour 5 and tile (0, 0) colour 2 in a field of 0. After Undo, each tile's
    // first colour index must lead to the same colour it had, even if the resize renumbered the
    // palette in between.
    picture[7][7] = '5';
    picture[0][0] = '2';
    Load(picture);
    // Copied by value, so the check below compares colours, not indices, against the palette as
    // loaded.
    const PaletteTable colours = doc->designPalette.colours;
    Run(0.05f, 0);  // 0.2 m to 0.05 m: a quarter
    ASSERT_EQ(doc->columns, 2);
    doc->OnEditUndo();
    ASSERT_EQ(doc->columns, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            TileRecord t;
            doc->designRaster.GetTile(c, r, t);
            const int was = picture[size_t(r)][size_t(c)] - '0';
            EXPECT_TRUE(doc->designPalette.colours[t.colour[0]].SameColour(colours[size_t(was)]))
                << c << "," << r;
        }
}

// The rows and columns commands.
class RowsColumns : public EditCommandsTest {
  protected:
    void SetUp() override {
        EditCommandsTest::SetUp();
        Load({"0123", "4567", "89ab", "cdef", "ghij"});
    }
    struct Sides {
        int top = 0, bottom = 0, left = 0, right = 0;  // 0: unchecked; -1: checked with 0
    };
    void Run(void (CPavelorDoc::*command)(), Sides s, int result = IDOK) {
        ScopedDialogScript script([&](CDialog& d) {
            auto& dialog = dynamic_cast<CLC&>(d);
            // The dialog must open with a top count of 1 but top unchecked; the pending-resize
            // test relies on that default count.
            EXPECT_EQ(dialog.topCount, 1);
            EXPECT_EQ(dialog.top, 0);
            // A positive side is checked with that count. A negative side is checked with one more
            // than itself, so -1 gives a count of 0 and -3 gives -2, which the refusal cases use.
            auto set = [](int side, int& check, int& count) {
                check = side != 0;
                count = side < 0 ? side + 1 : side;
            };
            set(s.top, dialog.top, dialog.topCount);
            set(s.bottom, dialog.bottom, dialog.bottomCount);
            set(s.left, dialog.left, dialog.leftCount);
            set(s.right, dialog.right, dialog.rightCount);
            return result;
        });
        (doc.get()->*command)();
    }
};

TEST_F(RowsColumns, SidesAddAndDeleteTilesWhereChosen) {
    const auto add = &CPavelorDoc::OnAddRowsColumns;
    const auto del = &CPavelorDoc::OnDeleteRowsColumns;
    struct Case {
        const char* name;
        void (CPavelorDoc::*command)();
        Sides sides;
        std::vector<std::string> expected;
    };
    // Added tiles come in as '0'. With {1, 1, 1, 2}, "all sides" makes 4 + 1 + 2 = 7 columns and 5
    // + 2 = 7 rows. Adding 2 + 2 rows to a 5-row design passes, while the refusal test shows 3 + 2
    // refused.
    const Case cases[] = {
        {"3 rows at the top", add, {3, 0, 0, 0},
         {"0000", "0000", "0000", "0123", "4567", "89ab", "cdef", "ghij"}},
        {"all sides", add, {1, 1, 1, 2},
         {"0000000", "0012300", "0456700", "089ab00", "0cdef00", "0ghij00", "0000000"}},
        {"one fewer rows than the design has", add, {2, 2, 0, 0},
         {"0000", "0000", "0123", "4567", "89ab", "cdef", "ghij", "0000", "0000"}},
        {"2 columns at the left", del, {0, 0, 2, 0}, {"23", "67", "ab", "ef", "ij"}},
        {"2 columns at the right", del, {0, 0, 0, 2}, {"01", "45", "89", "cd", "gh"}},
        {"top and bottom", del, {1, 3, 0, 0}, {"4567"}},
        {"to one tile", del, {4, 0, 3, 0}, {"j"}},
    };
    const std::vector<std::string> original = {"0123", "4567", "89ab", "cdef", "ghij"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Load(original);
        // A pending paste, settled by the command.
        doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(9));
        doc->undo.editChanged = 1;
        std::vector<std::string> pasted = original;
        pasted[0][0] = '9';
        Run(k.command, k.sides);
        EXPECT_EQ(doc->columns, int(k.expected[0].size()));
        EXPECT_EQ(doc->rows, int(k.expected.size()));
        EXPECT_TRUE(window.messages.isEmpty());
        EXPECT_EQ(window.undoText, LoadText(k.command == add ? 878 : 879));
        EXPECT_TRUE(window.undoEnabled);
        EXPECT_EQ(doc->needsSaving, 1);  // the paste, committed
        // The undo copy keeps the design from before: Undo brings it back, size and tiles.
        EXPECT_EQ(PictureOfDesign(doc->undoRaster), pasted);
        doc->OnEditUndo();
        EXPECT_EQ(PictureOfDesign(doc->designRaster), pasted);
        EXPECT_EQ(doc->columns, 4);
        EXPECT_EQ(doc->rows, 5);
        EXPECT_EQ(window.undoText, LoadText(870));
        // After one Undo there is nothing left to undo.
        EXPECT_FALSE(doc->OnUpdateEditUndo());
        // Done again and committed, the new grid is the design.
        Load(original);
        Run(k.command, k.sides);
        EXPECT_EQ(PictureOfDesign(doc->designRaster), k.expected);
        EXPECT_EQ(doc->needsSaving, 0);
        doc->Commit();
        EXPECT_EQ(Cells(doc->undoRaster), Cells(doc->designRaster));
        EXPECT_EQ(doc->needsSaving, 1);
        doc->OnEditUndo();
        EXPECT_EQ(PictureOfDesign(doc->designRaster), k.expected);
        if (k.command == add && k.sides.top == 1) {
            WritePicture("rows_added");
        }
    }
}

TEST_F(RowsColumns, RefusalsAndCancelChangeNothing) {
    const auto add = &CPavelorDoc::OnAddRowsColumns;
    const auto del = &CPavelorDoc::OnDeleteRowsColumns;
    struct Case {
        const char* name;
        void (CPavelorDoc::*command)();
        Sides sides;
        int result;
        QString message;
    };
    // Adding is refused with text 510 when the count on a side reaches the design's size (3 + 2
    // rows on 5, or 4 columns on 4). A checked count below 1 gives 2454. Deleting every row, or
    // more columns than exist, gives 2455.
    const Case cases[] = {
        {"cancel add", add, {1, 0, 0, 0}, IDCANCEL, {}},
        {"cancel delete", del, {1, 0, 0, 0}, IDCANCEL, {}},
        {"nothing checked", add, {}, IDOK, {}},
        {"as many rows as the design has", add, {3, 2, 0, 0}, IDOK, LoadText(510)},
        {"as many columns at one side", add, {0, 0, 0, 4}, IDOK, LoadText(510)},
        {"a checked count of 0", add, {0, -1, 0, 0}, IDOK, LoadText(2454)},
        {"a negative count", del, {0, 0, -3, 0}, IDOK, LoadText(2454)},
        {"every row deleted", del, {2, 3, 0, 0}, IDOK, LoadText(2455)},
        {"more columns than there are", del, {0, 0, 9, 0}, IDOK, LoadText(2455)},
    };
    for (const Case& k : cases) {
        window.messages.clear();
        // Set before the snapshot: a refused or cancelled command must not commit this pending
        // change, or the snapshot would differ.
        doc->undo.editChanged = 1;  // a pending change stays pending
        const EditSnapshot before(*doc);
        Run(k.command, k.sides, k.result);
        EXPECT_TRUE(EditSnapshot(*doc) == before) << k.name;
        EXPECT_EQ(window.messages, k.message.isEmpty() ? QStringList() : QStringList{k.message})
            << k.name;
    }
}

// A pending resize is settled by the rows command: Undo then takes back the rows alone, and
// the design keeps the resized grid and its palette.
TEST_F(RowsColumns, APendingResizeIsSettledSoUndoTakesBackOnlyTheRows) {
    doc->settings.taillecar = 2500;
    doc->settings.intercar = 0;
    Load(Blocks(8, 6));
    ScopedDialogScript resize([](CDialog& d) {
        // Eight columns of 25 mm make 0.2 m, so the design halves to the 4 x 4 grid that Undo must
        // return to later. The resize is still pending when the rows command starts.
        dynamic_cast<CFusion&>(d).size = 0.1f;  // 0.2 m to 0.1 m
        return IDOK;
    });
    doc->OnResize();
    ASSERT_EQ(doc->columns, 4);
    const std::vector<std::string> resized = PictureOfDesign(doc->designRaster);
    const PaletteTable palette = doc->designPalette.colours;
    {
        // Only top is checked, so the dialog's default count of 1 adds one row, giving 5. The
        // braces end this script before the Undo.
        ScopedDialogScript rows([](CDialog& d) {
            auto& dialog = dynamic_cast<CLC&>(d);
            dialog.top = 1;
            return IDOK;
        });
        doc->OnAddRowsColumns();
    }
    ASSERT_EQ(PictureOfDesign(doc->designRaster).size(), 5u);
    // Undo removes only the added row; the resize, committed by the rows command, stays along with
    // its palette.
    doc->OnEditUndo();
    EXPECT_EQ(doc->columns, 4);
    EXPECT_EQ(doc->rows, 4);
    EXPECT_EQ(PictureOfDesign(doc->designRaster), resized);
    for (size_t i = 0; i < palette.size(); ++i)
        EXPECT_TRUE(doc->designPalette.colours[i].SameColour(palette[i])) << i;
}

TEST_F(RowsColumns, OffsetPatternBordersAreCutOnTheNewEdges) {
    const PavingPattern pattern = PavingPattern::Squares45;
    // Each command on a cut design gives the expected whole tiles, cut as a fresh design is.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> whole;
    };
    // Wraps a rows command and its sides into a callable, so each case of the table runs through
    // k.run().
    auto rows = [this](void (CPavelorDoc::*command)(), Sides s) {
        return [this, command, s] { Run(command, s); };
    };
    const Case cases[] = {
        {"add", rows(&CPavelorDoc::OnAddRowsColumns, {1, 0, 1, 0}),
         {"00000", "00123", "04567", "089ab", "0cdef", "0ghij"}},
        {"delete", rows(&CPavelorDoc::OnDeleteRowsColumns, {1, 0, 0, 1}),
         {"456", "89a", "cde", "ghi"}},
    };
    for (const Case& k : cases) {
        Load({"0123", "4567", "89ab", "cdef", "ghij"});
        doc->pavingPattern = pattern;
        // The design is cut with the pattern and its 16 x 20 cells (4 per tile each way) are
        // copied into undoRaster, so the cut design counts as committed before the command.
        ApplyPatternEdges(doc->designRaster, int(pattern), 4, 5, -1, -1);
        doc->designRaster.CopyBlockTo(doc->undoRaster, 16, 20);
        k.run();
        // The expectation is the whole-tile picture at the new size, cut the way a fresh design
        // is.
        CTileRaster expected = DesignFromPicture(k.whole);
        ApplyPatternEdges(expected, int(pattern), int(k.whole[0].size()), int(k.whole.size()),
                          -1, -1);
        EXPECT_EQ(Tiles(), Records(expected, doc->columns, doc->rows)) << k.name;
        // Makes sure the pattern really changes these cells, so the comparison above cannot pass
        // on uncut tiles.
        EXPECT_NE(Cells(expected), Cells(DesignFromPicture(k.whole))) << k.name;
    }
    // The resize too.
    doc->settings.taillecar = 2500;
    doc->settings.intercar = 0;
    Load(Blocks(8, 6));
    doc->pavingPattern = pattern;
    ApplyPatternEdges(doc->designRaster, int(pattern), 8, 6, -1, -1);
    doc->designRaster.CopyBlockTo(doc->undoRaster, 32, 24);
    ScopedDialogScript resize([](CDialog& d) {
        dynamic_cast<CFusion&>(d).size = 0.1f;
        // Side 1: the height of 6 rows, 0.15 m, is brought to 0.1 m.
        dynamic_cast<CFusion&>(d).measuredSide = 1;
        return IDOK;
    });
    doc->OnResize();
    CTileRaster expected;
    expected.Create(0, 4 * doc->columns, 4 * doc->rows);
    doc->designRaster.CopyBlockTo(expected, 4 * doc->columns, 4 * doc->rows);
    // The expectation is the resized design with its borders cleared, each tile turned back into a
    // whole tile of its first colour, and the borders cut again on the new edges.
    ClearPatternEdges(expected, int(pattern), doc->columns, doc->rows, -1, -1);
    for (int r = 0; r < doc->rows; ++r)
        for (int c = 0; c < doc->columns; ++c) {
            TileRecord t;
            expected.GetTile(c, r, t);
            expected.SetTile(c, r, TileRecord::WholeTile(t.colour[0]));
        }
    ApplyPatternEdges(expected, int(pattern), doc->columns, doc->rows, -1, -1);
    EXPECT_EQ(Tiles(), Records(expected, doc->columns, doc->rows));
}

}  // namespace
