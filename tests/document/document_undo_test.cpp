/*
 * These tests check the undo machinery: Commit settles the design into undoRaster, and the palette
 * backup and undo flags tell OnEditUndo what to restore. They also check the window's Undo label
 * and enable state, the blend confirmation and the zoom rule when a resize is undone. Each helper
 * action follows the same order as a command: Commit, back up, change, set the label, then set the
 * flags. A few further checks cover joint toggling, triangle generation and clearing the edit
 * tools.
 */
#include "document_test_support.h"
#include "support/fixture_design.h"

#include <functional>
#include <string>

namespace {

const std::vector<std::string> kPicture = {"0123", "1230", "2301", "3012"};

class UndoTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        Load(*doc, kPicture);
    }
    static void Load(CPavelorDoc& d, const std::vector<std::string>& picture) {
        d.columns = int(picture[0].size());
        d.rows = int(picture.size());
        // Both rasters start identical, so nothing is pending to undo.
        d.undoRaster = DesignFromPicture(picture);
        d.designRaster = DesignFromPicture(picture);
        for (int i = 0; i < 4; ++i)
            d.designPalette.colours[i] = PaletteEntry{uint8_t(10 * i), uint8_t(20 * i), 7, 0};
        d.designColourCount = 4;
        d.zoom = 16;
        d.designLoaded = 1;
    }

    // What an undoable action may change, as Undo must give it back.
    struct Visible {
        // Only these parts are compared before and after an undo.
        std::vector<std::string> design;
        int columns, rows, zoom, jointsShown, colourCount;
        PaletteTable colours;
    };
    Visible Seen() const {
        Visible v{PictureOfDesign(doc->designRaster),
                  doc->columns,
                  doc->rows,
                  doc->zoom,
                  doc->jointsShown,
                  doc->designColourCount,
                  {}};
        // The palette is copied after aggregate initialisation because the table is filled
        // separately from the brace list.
        v.colours = doc->designPalette.colours;
        return v;
    }
    // Entries compare by R, G, B and the reserved byte.
    static bool SameColours(const PaletteTable& a, const PaletteTable& b) {
        // All 256 entries are compared, so a change to any entry fails the test.
        for (int i = 0; i < 256; ++i)
            if (!a[i].SameColour(b[i]) || a[i].reserved != b[i].reserved) return false;
        return true;
    }
    void ExpectSeen(const Visible& expected) const {
        const Visible now = Seen();
        EXPECT_EQ(now.design, expected.design);
        EXPECT_EQ(now.columns, expected.columns);
        EXPECT_EQ(now.rows, expected.rows);
        EXPECT_EQ(now.zoom, expected.zoom);
        EXPECT_EQ(now.jointsShown, expected.jointsShown);
        EXPECT_EQ(now.colourCount, expected.colourCount);
        EXPECT_TRUE(SameColours(now.colours, expected.colours));
    }

    // The undoable actions as a command performs them: commit, back up, change, label, flags.
    void Paint(int column, int row, int colour, int textId = 883) {
        // The earlier change is committed first, so the undo copy holds the design just before
        // this paint.
        doc->Commit();
        doc->designRaster.SetTile(column, row, TileRecord::WholeTile(uint8_t(colour)));
        doc->SetUndoAction(textId);
        doc->undo.imageChanged = 1;
    }
    void Recolour() {
        doc->Commit();
        // The palette is backed up before colour 2 is changed, so Undo can restore it.
        // savedSwatchIndex 7 is the swatch that Undo selects again.
        doc->BackUpDesignPalette();
        doc->designPalette.colours[2] = PaletteEntry{99, 98, 97, 0};
        doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(2));
        doc->designColourCount = 3;
        doc->SetUndoAction(882);
        doc->undo.imageChanged = doc->undo.paletteChanged = 1;
        doc->undo.paletteButtonChanged = 1;
        doc->undo.savedSwatchIndex = 7;
    }
    void Paste() {
        doc->Commit();
        doc->designRaster.SetTile(3, 3, TileRecord::WholeTile(0));
        doc->SetUndoAction(877);
        doc->undo.editChanged = 1;
    }
    // Halves the design to 2 x 2 tiles and doubles the zoom, as the resize does.
    void Shrink() {
        doc->Commit();
        doc->BackUpDesignPalette();
        // The old size and the resize factor and direction let Undo restore the 4 × 4 design and
        // work out its zoom.
        doc->undo.savedColumns = doc->columns;
        doc->undo.savedRows = doc->rows;
        doc->undo.resizeFactor = 2.0;
        doc->undo.resizeDirection = 1;
        doc->columns = doc->rows = 2;
        doc->designRaster = DesignFromPicture({"01", "10"});
        doc->designPalette.colours[0] = PaletteEntry{1, 1, 1, 0};
        doc->designColourCount = 2;
        doc->zoom *= 2;
        doc->SetUndoAction(871);
        doc->undo.imageChanged = doc->undo.sizeChanged = doc->undo.paletteChanged = 1;
    }
    void BlendClick() {
        doc->Commit();
        doc->BackUpDesignPalette();
        doc->designRaster.SetTile(1, 1, TileRecord::WholeTile(3));
        doc->designPalette.colours[3] = PaletteEntry{5, 5, 5, 0};
        doc->SetUndoAction(876);
        // blendPending makes the next Commit ask confirmBlend before keeping the blend.
        doc->undo.imageChanged = doc->undo.paletteChanged = doc->undo.blendPending = 1;
    }

    void ExpectNothingToUndo() const {
        // Text 870 is the label shown when nothing is left to undo.
        EXPECT_EQ(window.undoText, LoadText(870));
        EXPECT_FALSE(window.undoEnabled);
        EXPECT_FALSE(doc->OnUpdateEditUndo());
    }

    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(UndoTest, EveryKindOfChangeIsUndoneAndCommitted) {
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"fill", [this] { Paint(2, 1, 0); }}, {"recolour", [this] { Recolour(); }},
        {"paste", [this] { Paste(); }},       {"resize", [this] { Shrink(); }},
        {"blend", [this] { BlendClick(); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        Load(*doc, kPicture);
        // Each action starts from a committed, unmodified document, so Undo must bring back
        // exactly this state with needsSaving still 0.
        doc->Commit();
        doc->needsSaving = 0;
        const Visible before = Seen();

        action();
        const Visible changed = Seen();
        EXPECT_TRUE(window.undoEnabled);
        EXPECT_TRUE(doc->OnUpdateEditUndo());
        EXPECT_TRUE(changed.design != before.design || changed.columns != before.columns);
        doc->OnEditUndo();
        ExpectSeen(before);
        ExpectNothingToUndo();
        EXPECT_EQ(doc->needsSaving, 0);
        doc->OnEditUndo();  // a second Undo gives the same design
        ExpectSeen(before);

        action();
        // Committing keeps the change and marks the document as needing a save. Undo then restores
        // the committed state and no longer the earlier one.
        EXPECT_EQ(doc->Commit(), 1);
        ExpectNothingToUndo();
        EXPECT_EQ(doc->needsSaving, 1);
        EXPECT_EQ(doc->undo.blendPending, 0);
        doc->OnEditUndo();
        ExpectSeen(changed);
    }
}

// A click holds the Undo item: its Commit and its own label relabel it once, with the last
// label noted; a hold that ends after a Commit alone shows that nothing is left to undo.
TEST_F(UndoTest, AHeldUndoItemIsRelabelledOnceWithTheLastLabel) {
    Paint(1, 1, 2, 889);
    const int relabels = window.undoRelabels;
    // Holds nest, so the first release below still leaves the item unrelabelled, showing 889.
    doc->HoldUndoText();
    doc->HoldUndoText();
    Paint(2, 2, 3, 888);
    doc->ReleaseUndoText();
    EXPECT_EQ(window.undoRelabels, relabels);
    EXPECT_EQ(window.undoText, LoadText(889));
    doc->ReleaseUndoText();
    // The last release relabels once, with the label of the most recent action.
    EXPECT_EQ(window.undoRelabels, relabels + 1);
    EXPECT_EQ(window.undoText, LoadText(888));
    EXPECT_TRUE(window.undoEnabled);

    // A held Commit with nothing undoable after it must end with the empty label, disabled.
    doc->HoldUndoText();
    doc->Commit();
    doc->ReleaseUndoText();
    ExpectNothingToUndo();
    doc->ReleaseUndoText();  // one release too many holds nothing back
    Paint(0, 0, 1, 887);
    EXPECT_EQ(window.undoText, LoadText(887));
}

TEST_F(UndoTest, UndoSelectsTheSwatchOfARecolouredDesignColourAgain) {
    Recolour();
    doc->OnEditUndo();
    // Undo selects the saved swatch again, clears its flag and marks the symbol images stale.
    EXPECT_EQ(window.selectedSwatches, std::vector<int>{7});
    EXPECT_EQ(doc->undo.paletteButtonChanged, 0);
    EXPECT_EQ(doc->symbolImagesStale, 1);
}

TEST_F(UndoTest, APendingBlendIsConfirmedOrUndoneByTheNextCommand) {
    const Visible before = Seen();
    BlendClick();
    const Visible blended = Seen();
    int asked = 0;
    doc->confirmBlend = [&] {
        ++asked;
        return kMessageOk;
    };
    // The first Commit asks once and keeps the blend. It also clears the pending flag, so the next
    // Commit does not ask again.
    EXPECT_EQ(doc->Commit(), 1);
    EXPECT_EQ(asked, 1);
    ExpectSeen(blended);
    EXPECT_EQ(doc->Commit(), 1);  // asked only once
    EXPECT_EQ(asked, 1);

    Load(*doc, kPicture);
    BlendClick();
    doc->confirmBlend = [&] {
        ++asked;
        return kMessageCancel;
    };
    // Cancel makes Commit return 0, restores the design from before the blend and leaves nothing
    // to undo.
    EXPECT_EQ(doc->Commit(), 0);
    EXPECT_EQ(asked, 2);
    ExpectSeen(before);
    ExpectNothingToUndo();
}

TEST_F(UndoTest, UndoAfterAResizeAndADisplaySwitchBringsBackTheDesignBeforeTheResize) {
    const Visible before = Seen();
    Shrink();
    // Toggling joints or plates does not commit, so Undo still reaches the design from before the
    // shrink.
    doc->OnToggleJoints();
    doc->OnTogglePlates();
    doc->OnToggleJoints();
    doc->OnEditUndo();
    ExpectSeen(before);
    // Both rasters go back to the full width: 16 for 4 columns, where the shrunk design had 8 for
    // 2.
    EXPECT_EQ(doc->designRaster.width, 16);
    EXPECT_EQ(doc->undoRaster.width, 16);
}

TEST_F(UndoTest, AResetUndoCopySettlesThePendingChange) {
    Shrink();
    const Visible shrunk = Seen();
    doc->needsSaving = 0;
    // Resetting the undo copy adopts the shrunk design, marks it as needing a save and drops the
    // saved size and palette.
    doc->ResetUndoRaster();
    EXPECT_EQ(doc->undoRaster.width, 8);
    EXPECT_EQ(doc->designRaster.width, 8);
    EXPECT_EQ(doc->needsSaving, 1);
    ExpectNothingToUndo();
    doc->OnEditUndo();  // nothing left to undo: no old size, no old palette
    ExpectSeen(shrunk);
}

TEST_F(UndoTest, UndoOfAResizeKeepsTheZoomEvenAndAtLeastOne) {
    struct Case {
        int zoom;
        double factor;
        int direction;
        int expectedZoom;
        int jointsShown;
    };
    // Direction 1 divides the zoom by the factor and direction 2 multiplies it. An odd result
    // above 1 rises to the next even number, and the result is held between 1 and 512. For example
    // 6 / 2 = 3 becomes 4, 5 / 2 gives 2, 3 / 2 ends at 1 and turns joints off, and 300 × 2 is
    // held at 512.
    const Case cases[] = {
        {16, 2.0, 1, 8, 1}, {6, 2.0, 1, 4, 1},     {5, 2.0, 1, 2, 1},
        {3, 2.0, 1, 1, 0},  {2, 4.0, 1, 1, 0},     {8, 1.5, 2, 12, 1},
        {5, 1.0, 2, 6, 1},  {300, 2.0, 2, 512, 1}, {511, 1.0, 2, 512, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Load(*doc, kPicture);
        doc->jointsShown = 1;
        Shrink();
        doc->zoom = c.zoom;
        doc->undo.resizeFactor = c.factor;
        doc->undo.resizeDirection = c.direction;
        doc->OnEditUndo();
        EXPECT_EQ(doc->zoom, c.expectedZoom);
        EXPECT_EQ(doc->jointsShown, c.jointsShown);
    }
}

TEST_F(UndoTest, JointsSwitchedOnAtZoomOneStayOffUntilTheNextZoomIn) {
    doc->jointsShown = 0;
    doc->zoom = 1;
    doc->needsSaving = 0;
    // At zoom 1 the toggle only records jointsHiddenByZoom, yet it still marks the document as
    // needing a save.
    doc->OnToggleJoints();
    EXPECT_EQ(doc->jointsShown, 0);
    EXPECT_EQ(doc->jointsHiddenByZoom, 1);
    EXPECT_EQ(doc->needsSaving, 1);
    doc->zoom = 4;
    doc->OnToggleJoints();
    EXPECT_EQ(doc->jointsShown, 1);
    doc->OnToggleJoints();
    EXPECT_EQ(doc->jointsShown, 0);
}

TEST_F(UndoTest, TriangleGenerationNeedsADesignOfSquares) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        doc->pavingPattern = PavingPattern(p);
        // Only pattern 0, Squares, allows triangle generation, and only while a design is loaded.
        EXPECT_EQ(doc->OnUpdateGenerateTriangles(), p == 0) << p;
    }
    doc->pavingPattern = PavingPattern::Squares;
    doc->designLoaded = 0;
    EXPECT_FALSE(doc->OnUpdateGenerateTriangles());
}

TEST_F(UndoTest, ClearingTheToolsKeepsTheTextStampAndTheCutDivision) {
    for (int i = 0; i < kEditToolCount; ++i) doc->tools[size_t(i)] = 1;
    doc->cutDivision = 5;
    doc->selectionCopied = 1;
    doc->selectionShape.rect.SetRect(1, 2, 30, 40);
    doc->selectionShape.showHandles = 0;
    // The selection rectangle has an area and this one has none, so exactly one shape invalidation
    // is expected.
    doc->pasteFootprint.rect.SetRect(5, 5, 5, 9);  // no area: the view is not asked
    window.invalidatedShapes = 0;
    doc->ClearEditTools();
    for (int i = 0; i < kEditToolCount; ++i)
        EXPECT_EQ(doc->tools[size_t(i)], EditTool(i) == EditTool::TextStamp ? 1 : 0) << i;
    EXPECT_EQ(doc->cutDivision, 5);
    EXPECT_EQ(doc->selectionCopied, 0);
    EXPECT_TRUE(doc->selectionShape.rect.IsRectNull());
    EXPECT_TRUE(doc->pasteFootprint.rect.IsRectNull());
    EXPECT_EQ(doc->selectionShape.showHandles, 1);
    EXPECT_EQ(window.invalidatedShapes, 1);
}

}  // namespace
