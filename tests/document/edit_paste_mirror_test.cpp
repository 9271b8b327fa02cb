#include "edit_test_support.h"
#include "model/text/text_table.h"
#include "model/regions/tile_moves.h"

namespace {

class PasteMirror : public EditCommandsTest {
  protected:
    // 6 x 4 tiles, two of them divided with textures, so that a misplaced or unturned piece
    // shows.
    void SetUp() override {
        EditCommandsTest::SetUp();
        Load({"012345", "6789ab", "cdefgh", "ijklmn"});
        doc->designRaster.SetTile(1, 0, TileRecord{0, 1, {1, 20, 1, 20}, {3, 4, 0, 0}});
        doc->designRaster.SetTile(4, 2, TileRecord{1, 5, {16, 21, 22, 23}, {1, 2, 3, 4}});
        doc->designRaster.CopyBlockTo(doc->undoRaster, 24, 16);
        doc->Tool(EditTool::Selection) = 1;
    }
    // Copies the block as the view would after the user dragged it out.
    void Copy(const CRect& block) {
        doc->selectionShape.rect = CRect{10 * block.left, 10 * block.top, 10 * block.right,
                                         10 * block.bottom};
        doc->copiedSelection = block;
        doc->currentSelection = block;
        doc->OnEditCopy();
    }
    void Paste(const CRect& destination) {
        doc->currentSelection = destination;
        doc->OnEditPaste();
    }
};

// The tiles after a paste, straight from the records: the copied tiles land at dx, dy from
// where they were, as they were before the paste; those landing outside are dropped.
TileGrid Pasted(const TileGrid& tiles, const CRect& copied, int dx, int dy) {
    TileGrid out = tiles;
    const int rows = int(tiles.size()), columns = int(tiles[0].size());
    for (int r = copied.top; r < copied.bottom; ++r)
        for (int c = copied.left; c < copied.right; ++c)
            if (c + dx >= 0 && c + dx < columns && r + dy >= 0 && r + dy < rows)
                out[size_t(r + dy)][size_t(c + dx)] = tiles[size_t(r)][size_t(c)];
    return out;
}

TileGrid Mirrored(const TileGrid& tiles, const CRect& b, TileMirror mode) {
    TileGrid out = tiles;
    for (int r = b.top; r < b.bottom; ++r)
        for (int c = b.left; c < b.right; ++c) {
            const int tc = mode == TileMirror::LeftToRight ? b.left + b.right - 1 - c : c;
            const int tr = mode == TileMirror::TopToBottom ? b.top + b.bottom - 1 - r : r;
            out[size_t(tr)][size_t(tc)] = MirrorTile(tiles[size_t(r)][size_t(c)], mode);
        }
    return out;
}

TEST_F(PasteMirror, PasteWritesTheCopiedBlockAtTheCurrentSelectionAndNothingElse) {
    struct Case {
        const char* name;
        CRect copied;
        CRect destination;
        int dx, dy;
    };
    const Case cases[] = {
        {"unmoved", {1, 0, 4, 2}, {1, 0, 4, 2}, 0, 0},
        {"destination without area", {1, 0, 4, 2}, {3, 3, 3, 3}, 0, 0},
        {"elsewhere", {0, 0, 2, 2}, {3, 1, 5, 3}, 3, 1},
        {"overlapping", {0, 0, 3, 2}, {1, 0, 4, 2}, 1, 0},
        {"overlapping upwards", {1, 1, 5, 4}, {0, 0, 4, 3}, -1, -1},
        {"partly outside", {0, 0, 2, 2}, {5, 3, 7, 5}, 5, 3},
        {"partly outside to the left", {3, 2, 6, 4}, {-2, -1, 1, 1}, -5, -3},
        {"wholly outside", {0, 0, 2, 2}, {9, 9, 11, 11}, 9, 9},
    };
    const TileGrid original = Tiles();
    for (const Case& k : cases) {
        doc->designRaster.Free();
        doc->designRaster.Create(0, 24, 16);
        doc->undoRaster.CopyBlockTo(doc->designRaster, 24, 16);
        doc->undo.editChanged = 0;
        doc->selectionCopied = 0;
        Copy(k.copied);
        ASSERT_EQ(doc->selectionCopied, 1) << k.name;
        const std::vector<uint8_t> before = Cells(doc->designRaster);
        Paste(k.destination);
        EXPECT_EQ(Tiles(), Pasted(original, k.copied, k.dx, k.dy)) << k.name;
        if (k.dx == 0 && k.dy == 0) {
            EXPECT_EQ(Cells(doc->designRaster), before) << k.name;
        }
        EXPECT_EQ(window.undoText, LoadText(877)) << k.name;
        EXPECT_TRUE(window.undoEnabled) << k.name;
        EXPECT_EQ(doc->undo.editChanged, 1) << k.name;
        EXPECT_EQ(window.waitDepth, 0) << k.name;
        // Undo brings the design back from before the paste.
        doc->OnEditUndo();
        EXPECT_EQ(Tiles(), original) << k.name;
        EXPECT_EQ(window.undoText, LoadText(870)) << k.name;
    }
    WritePicture("paste_before");
    Copy({0, 0, 3, 2});
    Paste({2, 1, 5, 3});
    WritePicture("paste_after");
}

TEST_F(PasteMirror, EachPasteReadsTheCopiedBlockAsTheDesignHoldsItThen) {
    Copy({0, 0, 2, 1});
    Paste({1, 0, 3, 1});
    EXPECT_EQ(PictureOfDesign(doc->designRaster)[0], "00?345");
    // The first paste overwrote part of the copied block: the second one writes it so.
    Paste({3, 0, 5, 1});
    EXPECT_EQ(PictureOfDesign(doc->designRaster)[0], "00?005");
    EXPECT_EQ(doc->selectionCopied, 1);
}

TEST_F(PasteMirror, CopyAndPasteNeedTheSelectionToolASelectionAndACopy) {
    const EditSnapshot before(*doc);
    // An empty selection copies nothing, and Paste then does nothing.
    doc->selectionShape.rect = CRect{10, 10, 10, 40};
    doc->copiedSelection = doc->currentSelection = CRect{1, 1, 1, 4};
    doc->OnEditCopy();
    EXPECT_EQ(doc->selectionCopied, 0);
    Paste({3, 0, 5, 2});
    EXPECT_TRUE(EditSnapshot(*doc) == before);
    EXPECT_EQ(window.undoRelabels, 0);
    // Copy marks the selection only; it hides the handles and repaints the selection.
    Copy({0, 0, 2, 2});
    EXPECT_EQ(doc->selectionCopied, 1);
    EXPECT_EQ(doc->selectionShape.showHandles, 0);
    EXPECT_GE(window.invalidatedShapes, 1);
    EXPECT_TRUE(EditSnapshot(*doc) == before);
    // Without the selection tool Paste writes nothing.
    doc->Tool(EditTool::Selection) = 0;
    Paste({3, 0, 5, 2});
    EXPECT_TRUE(EditSnapshot(*doc) == before);
    // Choosing a tool forgets the copy.
    doc->Tool(EditTool::Selection) = 1;
    doc->ClearEditTools();
    doc->Tool(EditTool::Selection) = 1;
    Paste({3, 0, 5, 2});
    EXPECT_TRUE(EditSnapshot(*doc) == before);
}

TEST_F(PasteMirror, MirrorsTurnOverExactlyTheCurrentSelection) {
    struct Case {
        const char* name;
        CRect selection;
        TileMirror mode;
        void (CPavelorDoc::*command)();
        int undoText;
    };
    const Case cases[] = {
        {"horizontal", {1, 0, 5, 3}, TileMirror::LeftToRight, &CPavelorDoc::OnMirrorHorizontal,
         874},
        {"vertical", {0, 1, 6, 4}, TileMirror::TopToBottom, &CPavelorDoc::OnMirrorVertical, 875},
        {"vertical, one column", {4, 0, 5, 4}, TileMirror::TopToBottom,
         &CPavelorDoc::OnMirrorVertical, 875},
        {"horizontal, whole design", {0, 0, 6, 4}, TileMirror::LeftToRight,
         &CPavelorDoc::OnMirrorHorizontal, 874},
    };
    const TileGrid original = Tiles();
    WritePicture("mirror_before");
    for (const Case& k : cases) {
        doc->currentSelection = k.selection;
        (doc.get()->*k.command)();
        EXPECT_EQ(Tiles(), Mirrored(original, k.selection, k.mode)) << k.name;
        EXPECT_EQ(window.undoText, LoadText(k.undoText)) << k.name;
        EXPECT_EQ(doc->undo.editChanged, 1) << k.name;
        WritePicture(QString("mirror_after_%1").arg(int(k.mode)));
        // Twice gives the block back (the second one commits the first).
        (doc.get()->*k.command)();
        EXPECT_EQ(Tiles(), original) << k.name;
        // Undo goes back to the design after the first mirror.
        doc->OnEditUndo();
        EXPECT_EQ(Tiles(), Mirrored(original, k.selection, k.mode)) << k.name;
        (doc.get()->*k.command)();
        EXPECT_EQ(Tiles(), original) << k.name;
    }
}

TEST_F(PasteMirror, MirrorOfASelectionPartlyOutsideTurnsOverItsTilesOnTheDesign) {
    const TileGrid original = Tiles();
    doc->currentSelection = CRect{3, 2, 9, 7};
    doc->OnMirrorHorizontal();
    EXPECT_EQ(Tiles(), Mirrored(original, CRect{3, 2, 6, 4}, TileMirror::LeftToRight));
    // Without the selection tool, or with an empty selection, nothing turns over.
    const EditSnapshot before(*doc);
    doc->currentSelection = CRect{2, 2, 2, 4};
    doc->OnMirrorVertical();
    EXPECT_EQ(Cells(doc->designRaster), before.design);
    doc->Tool(EditTool::Selection) = 0;
    doc->currentSelection = CRect{0, 0, 6, 4};
    doc->OnMirrorVertical();
    EXPECT_EQ(Cells(doc->designRaster), before.design);
}

}  // namespace
