/*
 * Tests the document's colour commands on small designs drawn as text pictures: compacting the
 * design palette, reducing design colours to tile colours checked in the colour choice dialog,
 * smoothing, triangle generation, and filling or toggling the region under a point. The
 * ColourCommands fixture builds a document reporting to the fixture's window, loads a picture into
 * both the design raster and its undo copy, and scripts the dialog that the reduction opens.
 * Colour255 derives from it with a grid of 254 holding three tiles of 255, to check which tiles
 * count as one region. The tests check the rasters, the palette entries within and past the colour
 * count, and the undo state each command leaves.
 */
#include "document/dialogs/colour_choice.h"
#include "model/patterns/pattern_edges.h"
#include "open_test_support.h"
#include "platform/grid/grid_ctrl.h"
#include "support/fixture_design.h"

#include <array>
#include <set>

namespace {

// The reserved byte is 0, which lets a test check that an entry past the colour count was zeroed
// by summing all four bytes.
PaletteEntry Rgb(int r, int g, int b) {
    return PaletteEntry{uint8_t(r), uint8_t(g), uint8_t(b), 0};
}

class ColourCommands : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The document is made after the base SetUp, with the fixture's window, so every callback
        // it makes is recorded there.
        doc = std::make_unique<CPavelorDoc>(&window);
    }
    // A design from a text picture, its colours from the list; both rasters equal.
    void Load(const std::vector<std::string>& picture, const std::vector<PaletteEntry>& colours) {
        LoadPictureDesign(*doc, picture, colours);
    }
    void SetTiles(const std::vector<PaletteEntry>& colours) {
        // All 256 slots are rewritten, so nothing from an earlier case in the same test survives;
        // slots past the list become empty entries with an empty reference.
        for (size_t i = 0; i < 256; ++i) {
            doc->tilePalette.colours[i] = i < colours.size() ? colours[i] : PaletteEntry{};
            doc->tilePalette.references[i] =
                i < colours.size() ? QStringLiteral("T%1").arg(i) : QString();
        }
        doc->tileColourCount = int(colours.size());
    }
    // Reduces with these tile colours checked in the colour choice.
    void Reduce(const std::set<int>& chosen, int result = IDOK) {
        // The script runs when the command opens its dialog. The dialog has one row more than the
        // tile colour count, and tile colour j sits in row j + 1. OnSelectNone clears every check
        // first, so only the chosen colours are checked.
        ScopedDialogScript script([&](CDialog& d) {
            auto& dialog = dynamic_cast<CSelCouleurs&>(d);
            EXPECT_EQ(dialog.grid->GetRowCount(), doc->tileColourCount + 1);
            dialog.OnSelectNone();
            for (int j : chosen)
                dynamic_cast<CGridCellCheck*>(dialog.grid->GetCell(j + 1, 1))->SetCheck(true);
            // Passing IDCANCEL lets a test make a choice and still cancel.
            return result;
        });
        doc->OnReduceColours();
    }
    std::vector<PaletteEntry> DesignColours() const {
        // Only the first designColourCount entries; the tests check the slots past the count
        // separately.
        return {doc->designPalette.colours.begin(),
                doc->designPalette.colours.begin() + doc->designColourCount};
    }
    static bool Same(const std::vector<PaletteEntry>& a, const std::vector<PaletteEntry>& b) {
        // Different lengths never match, so an extra or missing colour fails the comparison.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!a[i].SameColour(b[i])) return false;
        return true;
    }

    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(ColourCommands, CompactionMovesTheHighestUsedColourIntoEachGapInBothRasters) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<PaletteEntry> colours;
        std::vector<std::string> expected;
        std::vector<PaletteEntry> expectedColours;
    };
    const PaletteEntry a = Rgb(1, 2, 3), b = Rgb(4, 5, 6), c = Rgb(7, 8, 9), z = Rgb(0, 0, 0);
    // In "gaps" the picture uses 0, 3 and 7 of eight slots. The highest used, 7, fills gap 1, then
    // 3 fills gap 2, so "0307" becomes "0201" with a, c, b. In "merge then gap", 3 equals 1 and
    // merges into it, then 2, the highest left, fills the unused 0: "1322" becomes "1100".
    const Case cases[] = {
        {"gaps", {"0307"}, {a, z, z, b, z, z, z, c}, {"0201"}, {a, c, b}},
        {"merge", {"0123"}, {a, b, a, c}, {"0102"}, {a, b, c}},
        {"merge then gap", {"1322"}, {z, a, b, a}, {"1100"}, {b, a}},
        {"compact already", {"0101"}, {a, b}, {"0101"}, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Load(k.picture, k.colours);
        doc->CompactDesignPalette();
        EXPECT_EQ(PictureOfDesign(doc->designRaster), k.expected);
        EXPECT_EQ(PictureOfDesign(doc->undoRaster), k.expected);
        EXPECT_TRUE(Same(DesignColours(), k.expectedColours));
        // Slots past the new count must come out black.
        for (int i = doc->designColourCount; i < 256; ++i)
            EXPECT_TRUE(doc->designPalette.colours[size_t(i)].SameColour(z)) << i;
    }
}

// A colour is in use where a present piece of a tile's division shows it: the slots of the
// pieces two halves lack, and those of absent pieces, keep no colour, though every slot takes
// the new number of a colour that stays.
TEST_F(ColourCommands, CompactionKeepsOnlyTheColoursAPieceShows) {
    const PaletteEntry a = Rgb(1, 2, 3), b = Rgb(4, 5, 6), c = Rgb(7, 8, 9), d = Rgb(10, 11, 12),
                       e = Rgb(13, 14, 15), z = Rgb(0, 0, 0);
    // Colours sit in slots 0, 3, 5, 7 and 9; the tiles below show only 0, 7 and 9.
    Load({"0000"}, {a, z, z, c, z, d, z, b, z, e});
    const auto tiles = [](CTileRaster& raster, const std::array<TileRecord, 4>& t) {
        for (int k = 0; k < 4; ++k) raster.SetTile(k, 0, t[size_t(k)]);
    };
    const uint8_t vertical = uint8_t(TileDivision::HalvesVertical);
    const uint8_t horizontal = uint8_t(TileDivision::HalvesHorizontal);
    const std::array<TileRecord, 4> before = {
        TileRecord::WholeTile(0),
        TileRecord{0, vertical, {7, 9, 9, 3}, {}},   // C and D are no pieces of two halves
        TileRecord{16, 0, {5, 5, 5, 5}, {}},         // wholly absent
        TileRecord{4, horizontal, {9, 5, 5, 5}, {}}  // A only: B is absent
    };
    tiles(doc->designRaster, before);
    tiles(doc->undoRaster, before);
    doc->CompactDesignPalette();

    // 9 fills the first gap, 7 the second; 3 and 5 are numbers no colour of the palette has.
    const std::array<TileRecord, 4> after = {
        TileRecord::WholeTile(0),
        TileRecord{0, vertical, {2, 1, 1, 3}, {}},
        TileRecord{16, 0, {5, 5, 5, 5}, {}},
        TileRecord{4, horizontal, {1, 5, 5, 5}, {}},
    };
    for (const CTileRaster* raster : {&doc->designRaster, &doc->undoRaster})
        for (int k = 0; k < 4; ++k) {
            TileRecord t;
            raster->GetTile(k, 0, t);
            EXPECT_EQ(t, after[size_t(k)]) << "tile " << k;
        }
    EXPECT_EQ(doc->designColourCount, 3);
    EXPECT_TRUE(Same(DesignColours(), {a, e, b}));
    doc->ComputeStatistics();
    // After the statistics, only the three colours left count as in use.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(doc->ColourInUse(k), k < 3) << k;
}

TEST_F(ColourCommands, CompactionKeepsTheColoursOfAPendingChangeInTheUndoCopy) {
    // Both rasters start as "0011". Only the design raster then changes, to use 3 in place of 1.
    Load({"0011"}, {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(0, 0, 0), Rgb(3, 3, 3)});
    doc->designRaster = DesignFromPicture({"0033"});  // the change not committed yet
    // Colours used in either raster stay: 0, 1 and 3. The unused 2 takes 3's colour, so the count
    // is 3. The undo copy keeps 1, its colour still in slot 1.
    doc->CompactDesignPalette();
    EXPECT_EQ(doc->designColourCount, 3);
    EXPECT_EQ(PictureOfDesign(doc->designRaster), (std::vector<std::string>{"0022"}));
    EXPECT_EQ(PictureOfDesign(doc->undoRaster), (std::vector<std::string>{"0011"}));
    EXPECT_TRUE(doc->designPalette.colours[1].SameColour(Rgb(2, 2, 2)));
    EXPECT_TRUE(doc->designPalette.colours[2].SameColour(Rgb(3, 3, 3)));
}

TEST_F(ColourCommands, ReductionMapsEachColourToTheNearestChosenTileColour) {
    struct Case {
        const char* name;
        std::vector<PaletteEntry> design;
        std::vector<PaletteEntry> tiles;
        std::set<int> chosen;
        std::vector<std::string> expected;  // of the picture "0123"
        std::vector<PaletteEntry> expectedColours;
    };
    const PaletteEntry black = Rgb(0, 0, 0), white = Rgb(255, 255, 255), red = Rgb(200, 0, 0);
    // In the tie case, (10,0,0) is 10 away from both (20,0,0) and black, and index 0 wins. In the
    // first-appearance case, 250 and 240 go to white, 5 to black and (190,10,10) to red. Colours
    // are numbered as they first appear: white 0, black 1, red 2, so "0123" becomes "0102".
    const Case cases[] = {
        {"all to one",
         {Rgb(10, 10, 10), Rgb(200, 200, 200), Rgb(90, 0, 0), Rgb(0, 0, 250)},
         {black, white, red},
         {1},
         {"0000"},
         {white}},
        {"tie takes the lower index",
         {Rgb(10, 0, 0), Rgb(10, 0, 0), Rgb(10, 0, 0), Rgb(10, 0, 0)},
         {Rgb(20, 0, 0), Rgb(0, 0, 0)},
         {0, 1},
         {"0000"},
         {Rgb(20, 0, 0)}},
        {"merged in order of first appearance",
         {Rgb(250, 250, 250), Rgb(5, 5, 5), Rgb(240, 240, 240), Rgb(190, 10, 10)},
         {black, white, red},
         {0, 1, 2},
         {"0102"},
         {white, black, red}},
        {"unused choices add nothing",
         {Rgb(5, 5, 5), Rgb(6, 6, 6), Rgb(7, 7, 7), Rgb(8, 8, 8)},
         {black, white, red},
         {0, 1, 2},
         {"0000"},
         {black}},
        {"exact colours kept",
         {white, black, white, red},
         {black, white, red},
         {0, 1, 2},
         {"0102"},
         {white, black, red}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Load({"0123"}, k.design);
        SetTiles(k.tiles);
        Reduce(k.chosen);
        EXPECT_EQ(PictureOfDesign(doc->designRaster), k.expected);
        EXPECT_TRUE(Same(DesignColours(), k.expectedColours));
        for (int i = doc->designColourCount; i < 256; ++i) {
            const PaletteEntry& e = doc->designPalette.colours[size_t(i)];
            // The reserved byte counts too, so a slot must be wholly zero.
            EXPECT_EQ(e.red + e.green + e.blue + e.reserved, 0) << i;
        }
        // Each reduction relabels Undo with text 872, leaves Undo enabled and ends with the wait
        // cursor balanced.
        EXPECT_EQ(window.undoText, LoadText(872));
        EXPECT_TRUE(doc->OnUpdateEditUndo());
        EXPECT_EQ(window.waitDepth, 0);
        doc->Commit();
    }
}

TEST_F(ColourCommands, UndoOfAReductionBringsBackColoursCountKindAndTiles) {
    const std::vector<PaletteEntry> design = {Rgb(250, 250, 250), Rgb(5, 5, 5), Rgb(240, 240, 240)};
    Load({"0120", "2211"}, design);
    // The design palette takes the tile palette's kind with its attributes.
    doc->designPalette.kind = PaletteKind::Textured10;
    SetTiles({Rgb(0, 0, 0), Rgb(255, 255, 255)});
    doc->tilePalette.kind = PaletteKind::Textured10;
    Reduce({0, 1});
    ASSERT_EQ(doc->designColourCount, 2);
    doc->OnEditUndo();
    EXPECT_EQ(doc->designColourCount, 3);
    EXPECT_EQ(doc->designPalette.kind, PaletteKind::Textured10);
    EXPECT_TRUE(Same(DesignColours(), design));
    EXPECT_EQ(PictureOfDesign(doc->designRaster), (std::vector<std::string>{"0120", "2211"}));
}

TEST_F(ColourCommands, ACancelledOrEmptyChoiceLeavesTheDesign) {
    Load({"0123"}, {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(4, 4, 4)});
    SetTiles({Rgb(0, 0, 0), Rgb(9, 9, 9)});
    // A snapshot taken before both attempts: a cancelled dialog and an OK with nothing checked
    // must leave it, and Undo, unchanged.
    const OpenedState before(*doc);
    Reduce({0}, IDCANCEL);
    Reduce({});
    EXPECT_TRUE(OpenedState(*doc) == before);
    EXPECT_FALSE(doc->OnUpdateEditUndo());
}

TEST_F(ColourCommands, SmoothingAndTrianglesUndoToTheDesignBefore) {
    const std::vector<std::string> picture = {"00011", "00111", "01111", "11112", "11122"};
    // Member pointers run both commands on the same staircase picture, reloaded each pass, so each
    // must change some cell and undo to the exact cells.
    for (auto command : {&CPavelorDoc::OnSmooth, &CPavelorDoc::OnGenerateTriangles}) {
        Load(picture, {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)});
        const std::vector<uint8_t> before = RasterCells(doc->designRaster);
        ((*doc).*command)();
        EXPECT_NE(RasterCells(doc->designRaster), before);
        EXPECT_TRUE(doc->OnUpdateEditUndo());
        doc->OnEditUndo();
        EXPECT_EQ(RasterCells(doc->designRaster), before);
    }
}

TEST_F(ColourCommands, SmoothingKeepsTheBorderOfAnOffsetPattern) {
    Load({"0000", "0110", "0110", "0000"}, {Rgb(1, 1, 1), Rgb(2, 2, 2)});
    doc->pavingPattern = PavingPattern::Hexagons;
    // The hexagon edges go into the design raster, then the whole block into the undo copy, at
    // four units per tile. Smoothing must keep each tile's absent pieces and division as they
    // were.
    ApplyPatternEdges(doc->designRaster, int(doc->pavingPattern), 4, 4, -1, -1);
    doc->designRaster.CopyBlockTo(doc->undoRaster, 16, 16);
    doc->OnSmooth();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            TileRecord before, after;
            doc->undoRaster.GetTile(c, r, before);
            doc->designRaster.GetTile(c, r, after);
            EXPECT_EQ(after.absent, before.absent) << c << "," << r;
            EXPECT_EQ(after.division, before.division) << c << "," << r;
        }
}

// A design that uses colour 255 in two areas that touch only at a corner, and 254 around them.
class Colour255 : public ColourCommands {
  protected:
    void SetUp() override {
        ColourCommands::SetUp();
        // The empty colour list loads only the raster size; every tile is then overwritten. The
        // count of 256 keeps 254 and 255 within the palette.
        Load({"00000", "00000", "00000"}, {});
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) doc->designRaster.SetTile(c, r, TileRecord::WholeTile(254));
        doc->designRaster.SetTile(1, 1, TileRecord::WholeTile(255));
        doc->designRaster.SetTile(2, 0, TileRecord::WholeTile(255));
        doc->designRaster.SetTile(3, 2, TileRecord::WholeTile(255));
        // The copy is taken after the tiles are set, so the undo copy matches the design: 5 by 3
        // tiles at four units each.
        doc->designRaster.CopyBlockTo(doc->undoRaster, 20, 12);
        doc->designColourCount = 256;
    }
    int ColourAt(int c, int r) const {
        TileRecord t;
        doc->designRaster.GetTile(c, r, t);
        // Every tile here is whole, so its first slot holds its colour.
        return t.colour[0];
    }
};

TEST_F(Colour255, FillChangesOnlyTheClickedRegion) {
    // Point (6, 5) at four units per tile lies in tile (1, 1). Only that tile takes 7, since (2,
    // 0) shares no more than a corner with it.
    doc->FillRegionAt(4 * 1 + 2, 4 * 1 + 1, 7);
    EXPECT_EQ(ColourAt(1, 1), 7);
    EXPECT_EQ(ColourAt(2, 0), 255);  // touches at a corner only
    EXPECT_EQ(ColourAt(3, 2), 255);
    EXPECT_EQ(ColourAt(0, 0), 254);
    // The 254 ground reaches tile (4, 2) from (0, 0); the tile filled with 7 stays out of it.
    doc->FillRegionAt(0, 0, 255);  // the ground becomes 255, joining both areas' colour
    EXPECT_EQ(ColourAt(4, 2), 255);
    EXPECT_EQ(ColourAt(1, 1), 7);
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(Colour255, RemovingARegionTwiceRestoresIt) {
    const std::vector<uint8_t> before = RasterCells(doc->designRaster);
    // Point (8, 0) lies in tile (2, 0). The toggle makes that tile wholly absent, but not (3, 2)
    // of the same colour. Toggling again must restore the cells exactly.
    doc->ToggleRegionAt(4 * 2, 0);
    TileRecord t;
    doc->designRaster.GetTile(2, 0, t);
    EXPECT_EQ(t.absent, AbsentPieces::WholeTile);
    doc->designRaster.GetTile(3, 2, t);
    EXPECT_EQ(t.absent, AbsentPieces::None);
    EXPECT_EQ(window.undoText, LoadText(888));
    doc->ToggleRegionAt(4 * 2, 0);
    EXPECT_EQ(RasterCells(doc->designRaster), before);
}

}  // namespace
