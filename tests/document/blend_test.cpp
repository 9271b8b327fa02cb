// The colour blend: percentages made from the modes, the blend table's checks, the options, and
// the blend of a clicked region through scripted dialogs (choice, table, options, the question
// whether the blend is kept).
#include "dialog_support.h"
#include "document/blend/blend_table.h"
#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/colour_choice.h"
#include "document/palette/palette_editor.h"
#include "open_test_support.h"
#include "platform/grid/grid_ctrl.h"
#include "support/fixture_design.h"

#include <QDialog>

#include <set>
#include <vector>

namespace {

PaletteEntry Rgb(int r, int g, int b) {
    // The fourth byte of the entry is always 0.
    return PaletteEntry{uint8_t(r), uint8_t(g), uint8_t(b), 0};
}

struct ColourSetUp {
    BlendMode mode;
    int start;
    int step;
};

// colours[k] sets up tile colour k. expected[j][k] is colour k's percentage at step j, given after
// the blend has been rebuilt.
struct PercentageCase {
    const char* name;
    std::vector<ColourSetUp> colours;  // tile colours 0, 1, ... all selected
    int steps;
    std::vector<std::vector<int>> expected;  // [step][colour]
};

// Tracing the first case: the increasing colour gives 20, 30, 40, 50. The two constant colours
// share the rest equally, so (100 - 20) / 2 = 40 down to 25. In the second case 90 + 20 is held at
// 100 and 10 - 20 at 0. In the third, 60 + 50 already passes 100, so the constant colour gets 0.
// Three constant colours get 100 / 3 = 33 each, so they sum to 99.
TEST(BlendPercentages, FollowTheModesAndShareOutTheRest) {
    const auto C = BlendMode::Constant, I = BlendMode::Increasing, D = BlendMode::Decreasing;
    const PercentageCase cases[] = {
        {"two constant, one increasing",
         {{C, 0, 0}, {I, 20, 10}, {C, 7, 3}},
         4,
         {{40, 20, 40}, {35, 30, 35}, {30, 40, 30}, {25, 50, 25}}},
        {"limited to 0 .. 100", {{I, 90, 20}, {D, 10, 20}}, 3, {{90, 10}, {100, 0}, {100, 0}}},
        {"others above 100 leave the constant none",
         {{I, 60, 0}, {D, 50, 0}, {C, 0, 0}},
         1,
         {{60, 50, 0}}},
        {"three constant", {{C, 0, 0}, {C, 0, 0}, {C, 0, 0}}, 2, {{33, 33, 33}, {33, 33, 33}}},
        {"one step", {{C, 0, 0}, {I, 100, 5}}, 1, {{0, 100}}},
    };
    for (const PercentageCase& c : cases) {
        BlendSettings blend;
        // Every entry starts at 77, so a selected share that is not rewritten shows up. The check
        // after the loop needs the first unselected colour to keep 77.
        for (auto& shares : blend.percentages) shares.fill(77);  // stale values everywhere
        blend.steps = c.steps;
        for (size_t k = 0; k < c.colours.size(); ++k) {
            blend.selected[k] = 1;
            blend.mode[k] = int(c.colours[k].mode);
            blend.start[k] = c.colours[k].start;
            blend.step[k] = c.colours[k].step;
        }
        // The count of 10 tile colours covers every case's selected colours, so the unselected
        // ones must be left alone.
        RebuildBlendPercentages(blend, 10);
        for (int j = 0; j < c.steps; ++j)
            for (size_t k = 0; k < c.colours.size(); ++k)
                EXPECT_EQ(blend.percentages[size_t(j)][k], c.expected[size_t(j)][k])
                    << c.name << ", step " << j << ", colour " << k;
        EXPECT_EQ(blend.percentages[0][c.colours.size()], 77) << c.name << ": not selected";
    }
}

// Typed percentages are trimmed and held to 0 .. 100, and text that is not a number gives 0. Step
// counts are held to 1 .. 50, so 0 and -9 both give 1.
TEST(BlendPercentages, TypedTextsAndStepCounts) {
    const std::pair<const char*, int> texts[] = {{"42", 42}, {" 7 ", 7}, {"101", 100},
                                                 {"-3", 0},  {"abc", 0}, {"", 0}};
    for (const auto& [text, value] : texts) EXPECT_EQ(BlendPercentage(text), value) << text;
    const std::pair<int, int> steps[] = {{0, 1}, {1, 1}, {50, 50}, {51, 50}, {-9, 1}};
    for (const auto& [typed, kept] : steps) EXPECT_EQ(BlendSteps(typed), kept) << typed;
}

class BlendTest : public DocumentTest {
  protected:
    // The design is 5 columns by 3 rows. Colour 1 (black) fills columns 0-1 and 3-4 of rows 0-1,
    // and column 2 keeps the two areas apart. The three tile colours are red, green and blue,
    // referenced T0 .. T2, with two blend steps.
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        // Two black areas (colour 1) on white, not connected: the left one is clicked.
        Load({"11011", "11011", "00000"}, {Rgb(255, 255, 255), Rgb(0, 0, 0)});
        const PaletteEntry tiles[] = {Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200)};
        for (int i = 0; i < 3; ++i) {
            doc->tilePalette.colours[size_t(i)] = tiles[i];
            doc->tilePalette.references[size_t(i)] = QStringLiteral("T%1").arg(i);
        }
        doc->tileColourCount = 3;
        doc->blend.steps = 2;
    }
    void Load(const std::vector<std::string>& picture, const std::vector<PaletteEntry>& colours) {
        LoadPictureDesign(*doc, picture, colours);
    }
    // The colour choice checks these tile colours; the blend table takes these percentages
    // for every step (one per chosen colour), pressed as OK until it is accepted or refused
    // tableTries times.
    struct Script {
        std::set<int> chosen{0, 2};
        std::vector<std::vector<QString>> tries{{"50", "50"}};
        int tableResult = IDOK;
        int tablePresses = 0;
        int tableShows = 0;
    };
    // The colour choice is answered by clearing it and checking grid row j + 1, below the heading,
    // for each chosen j. Any other dialog must be the blend table, or the reference cast throws.
    // Each try fills every step row and presses Accept. IDOK is returned at the first accepted
    // try, and IDCANCEL once all tries are refused.
    int Blend(int x, int y, Script& s) {
        ScopedDialogScript script([&](CDialog& d) {
            if (auto* choice = dynamic_cast<CSelCouleurs*>(&d)) {
                choice->OnSelectNone();
                for (int j : s.chosen)
                    dynamic_cast<CGridCellCheck*>(choice->grid->GetCell(j + 1, 1))->SetCheck(true);
                return IDOK;
            }
            auto& table = dynamic_cast<CMelange&>(d);
            ++s.tableShows;
            if (s.tableResult != IDOK) return s.tableResult;
            for (const auto& values : s.tries) {
                for (int j = 1; j < table.grid->GetRowCount(); ++j)
                    for (size_t b = 0; b < values.size(); ++b)
                        table.grid->SetItemText(j, int(b) + 1, values[b]);
                ++s.tablePresses;
                if (table.Accept()) return IDOK;
            }
            return IDCANCEL;
        });
        return doc->BlendRegionAt(x, y, 0);
    }
    // The colour shown is the design palette entry of the tile's first colour index.
    PaletteEntry ColourAt(int c, int r) const {
        TileRecord t;
        doc->designRaster.GetTile(c, r, t);
        return doc->designPalette.colours[t.colour[0]];
    }
    bool IsTileColour(const PaletteEntry& e, const std::set<int>& tiles) const {
        for (int j : tiles)
            if (doc->tilePalette.colours[size_t(j)].SameColour(e)) return true;
        return false;
    }

    std::unique_ptr<CPavelorDoc> doc;
};

// At 4 units per tile, as the clicks in these tests use, (6, 1) falls in column 1, row 0, the left
// black area. Only that area takes tile colours 0 and 2. The right area stays black and the ground
// stays white. The wait depth back at 0 shows that every wait was ended.
TEST_F(BlendTest, OnlyTheClickedRegionIsBlended) {
    Script s;
    EXPECT_EQ(Blend(4 * 1 + 2, 4 * 0 + 1, s), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const PaletteEntry e = ColourAt(c, r);
            if (r < 2 && c < 2)
                EXPECT_TRUE(IsTileColour(e, {0, 2})) << c << "," << r;
            else if (r < 2 && c > 2)
                EXPECT_TRUE(e.SameColour(Rgb(0, 0, 0))) << c << "," << r;
            else
                EXPECT_TRUE(e.SameColour(Rgb(255, 255, 255))) << c << "," << r;
        }
    EXPECT_EQ(doc->undo.blendPending, 1);
    EXPECT_EQ(window.undoText, LoadText(876));
    EXPECT_TRUE(window.undoEnabled);
    EXPECT_EQ(window.waitDepth, 0);
    EXPECT_EQ(window.paletteBarRefreshes, 1);
    EXPECT_GE(window.refreshes, 1);
    EXPECT_EQ(window.messageLine, QString());
    // The design palette holds each colour once after the blend.
    for (int a = 0; a < doc->designColourCount; ++a)
        for (int b = a + 1; b < doc->designColourCount; ++b)
            EXPECT_FALSE(doc->designPalette.colours[size_t(a)].SameColour(
                doc->designPalette.colours[size_t(b)]));
}

TEST_F(BlendTest, ARegionOfColour255IsBlendedAlone) {
    // Both black areas now use index 255, which holds black. The undo raster is brought up to date
    // with the changed tiles before the right area, column 3 at row 1, is clicked.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (ColourAt(c, r).SameColour(Rgb(0, 0, 0)))
                doc->designRaster.SetTile(c, r, TileRecord::WholeTile(255));
    doc->designPalette.colours[255] = Rgb(0, 0, 0);
    doc->designRaster.CopyBlockTo(doc->undoRaster, 20, 12);
    Script s;
    Blend(4 * 3, 4 * 1, s);  // the right area this time
    for (int r = 0; r < 2; ++r) {
        for (int c : {0, 1}) EXPECT_TRUE(ColourAt(c, r).SameColour(Rgb(0, 0, 0))) << c << "," << r;
        for (int c : {3, 4}) EXPECT_TRUE(IsTileColour(ColourAt(c, r), {0, 2})) << c << "," << r;
    }
}

// A table press refused for its sums takes the percentages but appends no colour; the accepted
// press appends the chosen colours once.
TEST_F(BlendTest, ARefusedPressAppendsNothingAndTheAcceptedOneAppendsOnce) {
    // The first fill creates the table's grid. The second rebuilds it for colours 0 and 2: a
    // heading plus two colour columns, and a heading plus two step rows.
    doc->FillBlendGrid();
    CMelange& table = doc->BlendTable();
    doc->blend.selected[0] = doc->blend.selected[2] = 1;
    doc->blend.selectedCount = 2;
    doc->FillBlendGrid();
    CGridCtrl& grid = *table.grid;
    ASSERT_EQ(grid.GetColumnCount(), 3);
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 2), "T2");
    EXPECT_EQ(grid.GetItemBkColour(0, 2), MakeColorRef(0, 0, 200));
    EXPECT_EQ(grid.GetItemText(0, 0), LoadText(583));
    EXPECT_EQ(grid.GetItemText(2, 0), "1");

    // Sums 99, 101 accepted; 102 refused, with only its row grey.
    const std::pair<const char*, const char*> rows[] = {{"49", "50"}, {"51", "51"}};
    for (int j = 0; j < 2; ++j) {
        grid.SetItemText(j + 1, 1, rows[j].first);
        grid.SetItemText(j + 1, 2, rows[j].second);
    }
    grid.SetItemText(2, 2, "51");
    // After these edits row 1 sums 49 + 53 = 102 and row 2 sums 0 + 51. Only row 1 is overfull, so
    // the refusal still takes the percentages but appends no design colour.
    grid.SetItemText(2, 1, "51x");  // not a number: 0, the row sums 51
    grid.SetItemText(1, 2, "53");   // row 1 sums 102
    EXPECT_FALSE(table.Accept());
    EXPECT_EQ(window.messageLine, LoadText(584));
    EXPECT_EQ(doc->designColourCount, 2);
    EXPECT_EQ(doc->blend.percentages[0][2], 53);  // taken all the same
    EXPECT_EQ(doc->blend.percentages[1][0], 0);
    EXPECT_EQ(grid.GetItemBkColour(1, 1), kBlendCellOverfull);
    EXPECT_EQ(grid.GetItemBkColour(2, 1), kBlendCellSound);

    // A sum of 101 is accepted. The chosen colours 0 and 2 are then appended after white and
    // black, at entries 2 and 3.
    grid.SetItemText(1, 2, "52");  // 101
    EXPECT_TRUE(table.Accept());
    EXPECT_EQ(grid.GetItemBkColour(1, 1), kBlendCellSound);
    ASSERT_EQ(doc->designColourCount, 4);
    EXPECT_TRUE(doc->designPalette.colours[2].SameColour(Rgb(200, 0, 0)));
    EXPECT_TRUE(doc->designPalette.colours[3].SameColour(Rgb(0, 0, 200)));
}

TEST_F(BlendTest, ColoursThatDoNotFitInTheDesignPaletteAreRefused) {
    // With 255 colours in use, the two chosen colours would need entries 255 and 256. The table is
    // refused with message 2540 and nothing is taken, not even the percentages. This differs from
    // a refusal for the sums.
    doc->designColourCount = 255;
    doc->blend.selected[0] = doc->blend.selected[2] = 1;
    doc->blend.selectedCount = 2;
    doc->blend.percentages[0][0] = 12;
    doc->FillBlendGrid();
    CMelange& table = doc->BlendTable();
    table.grid->SetItemText(1, 1, "40");
    const PaletteTable before = doc->designPalette.colours;
    EXPECT_FALSE(table.Accept());
    EXPECT_EQ(window.messageLine, LoadText(2540));
    EXPECT_EQ(doc->designColourCount, 255);
    EXPECT_EQ(doc->blend.percentages[0][0], 12);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(doc->designPalette.colours[size_t(i)].SameColour(before[size_t(i)]));
    doc->blend.selected[2] = 0;
    doc->blend.selectedCount = 1;
    doc->FillBlendGrid();
    EXPECT_TRUE(table.Accept());  // one colour fits: entry 255
    EXPECT_EQ(doc->designColourCount, 256);
}

TEST_F(BlendTest, RefusedThenAcceptedAppendsOnce) {
    Script s;
    // The first try sums 120 and is refused. The second sums 100 and is accepted. The clicked
    // ground is blended with two colours, which are appended only once.
    s.tries = {{"60", "60"}, {"60", "40"}};
    Blend(0, 0, s);  // the white ground
    EXPECT_EQ(s.tablePresses, 2);
    EXPECT_EQ(doc->undo.blendPending, 1);
    // White and black stay, the ground takes the two tile colours: four design colours.
    EXPECT_EQ(doc->designColourCount, 4);
}

// Cancelled at the colour choice or at the table, or clicked outside the design: no tile
// changes, but the Undo item, the flags and the compaction happen all the same.
TEST_F(BlendTest, ACancelledOrMissedBlendChangesNoTile) {
    struct Case {
        const char* name;
        int x, y;
        std::set<int> chosen;
        int tableResult;
    };
    // (20, 1) lies just right of the five columns, at 4 units per tile, and -1 lies left of them.
    const Case cases[] = {
        {"nothing chosen", 1, 1, {}, IDOK},
        {"table cancelled", 1, 1, {0, 1}, IDCANCEL},
        {"outside the map", 4 * 5, 1, {0, 1}, IDOK},
        {"left of the map", -1, 1, {0, 1}, IDOK},
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case, which gives a fresh document and design.
        SetUp();
        const std::vector<uint8_t> before = RasterCells(doc->designRaster);
        Script s;
        s.chosen = c.chosen;
        s.tableResult = c.tableResult;
        EXPECT_EQ(Blend(c.x, c.y, s), 1) << c.name;
        EXPECT_EQ(RasterCells(doc->designRaster), before) << c.name;
        EXPECT_EQ(doc->undo.blendPending, 0) << c.name;
        EXPECT_EQ(doc->undo.imageChanged, 1) << c.name;
        EXPECT_EQ(doc->undo.paletteChanged, 1) << c.name;
        EXPECT_EQ(window.undoText, LoadText(876)) << c.name;
        EXPECT_EQ(doc->designColourCount, 2) << c.name;  // appended colours compacted away
        EXPECT_EQ(window.waitDepth, 0) << c.name;
    }
}

// The question at the next command: No brings back the design and its palette, Yes keeps the
// blend.
TEST_F(BlendTest, TheBlendQuestionUndoesOrKeepsTheBlend) {
    // The question comes at Commit. Cancel undoes the blend and returns 0. OK keeps the blend,
    // copies it into the undo raster and returns 1. Either way the question is asked once and
    // nothing is left pending.
    for (int answer : {IDCANCEL, IDOK}) {
        SetUp();
        const std::vector<uint8_t> before = RasterCells(doc->designRaster);
        const PaletteTable colours = doc->designPalette.colours;
        Script s;
        Blend(1, 1, s);
        const std::vector<uint8_t> blended = RasterCells(doc->designRaster);
        ASSERT_NE(blended, before);
        doc->confirmBlend = [this] { return doc->AskKeepBlend(); };  // as the main frame binds it
        int questions = 0;
        ScopedDialogScript script([&](CDialog& d) {
            EXPECT_NE(dynamic_cast<CMelange2*>(&d), nullptr);
            ++questions;
            return answer;
        });
        EXPECT_EQ(doc->Commit(), answer == IDOK ? 1 : 0);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(doc->undo.blendPending, 0);
        if (answer == IDOK) {
            EXPECT_EQ(RasterCells(doc->designRaster), blended);
            EXPECT_EQ(RasterCells(doc->undoRaster), blended);
        } else {
            EXPECT_EQ(RasterCells(doc->designRaster), before);
            EXPECT_EQ(doc->designColourCount, 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(doc->designPalette.colours[size_t(i)].SameColour(colours[size_t(i)]));
        }
    }
}

// The options: steps limited to 1 .. 50, modes by their texts, percentages limited; the table
// is rebuilt also when the options are cancelled.
TEST_F(BlendTest, TheOptionsTakeModesPercentagesAndSteps) {
    // All three tile colours are selected, and colour 2 is set to decrease from 30.
    doc->blend.selected[0] = doc->blend.selected[1] = doc->blend.selected[2] = 1;
    doc->blend.selectedCount = 3;
    doc->blend.mode[2] = int(BlendMode::Decreasing);
    doc->blend.start[2] = 30;
    struct Case {
        int typedSteps;
        int keptSteps;
        int orientation;
    };
    // Typed steps 0 and 51 must be kept as 1 and 50. The options grid has a heading and one row
    // per colour, with a three-choice mode combo in column 1. Colour 0 is set to increasing with
    // start "abc" (0) and step 150 (100). Colour 2's mode "sideways" is not recognised, so it
    // stays decreasing, with step 10.
    for (const Case& c : {Case{0, 1, 1}, Case{51, 50, 0}, Case{3, 3, 1}}) {
        ScopedDialogScript script([&](CDialog& d) {
            auto& options = dynamic_cast<COptionsMelange&>(d);
            CGridCtrl& grid = *options.grid;
            EXPECT_EQ(grid.GetRowCount(), 4);
            EXPECT_EQ(grid.GetItemText(0, 1), LoadText(577));
            EXPECT_EQ(grid.GetItemText(2, 0), "T1");
            EXPECT_EQ(grid.GetItemText(3, 1), LoadText(582));
            auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, 1));
            EXPECT_TRUE(combo && combo->GetOptions().size() == 3);
            grid.SetItemText(1, 1, LoadText(581));  // increasing
            grid.SetItemText(1, 2, "abc");
            grid.SetItemText(1, 3, "150");
            grid.SetItemText(3, 1, "sideways");  // no mode: keeps decreasing
            grid.SetItemText(3, 3, "10");
            options.steps = c.typedSteps;
            options.orientation = c.orientation;
            return IDOK;
        });
        EXPECT_EQ(doc->EditBlendOptions(), 1);
        EXPECT_EQ(doc->blend.steps, c.keptSteps);
        EXPECT_EQ(doc->blend.orientation, c.orientation);
        EXPECT_EQ(doc->blend.mode[0], int(BlendMode::Increasing));
        EXPECT_EQ(doc->blend.start[0], 0);
        EXPECT_EQ(doc->blend.step[0], 100);
        EXPECT_EQ(doc->blend.mode[2], int(BlendMode::Decreasing));
        // At the last step colour 0 reaches 100 unless there is one step, and colour 2 is 30 - 10
        // per step, floored at 0. With 3 steps, last is 2, which gives 100 and 10.
        const int last = c.keptSteps - 1;
        EXPECT_EQ(doc->blend.percentages[size_t(last)][0], last == 0 ? 0 : 100);
        EXPECT_EQ(doc->blend.percentages[size_t(last)][2], std::max(0, 30 - 10 * last));
    }
    // Typed into the table, then the options cancelled: the table comes back from the modes.
    doc->FillBlendGrid();
    doc->BlendTable().grid->SetItemText(1, 2, "99");
    ScopedDialogScript cancel([](CDialog&) { return IDCANCEL; });
    // Cancelling returns 0, but the table is still rebuilt from the modes, so the typed 99 is
    // lost. At step 0 the constant colour 1 takes what colours 0 and 2 leave.
    EXPECT_EQ(doc->EditBlendOptions(), 0);
    doc->FillBlendGrid();
    EXPECT_EQ(doc->BlendTable().grid->GetItemText(1, 2), "70");  // 100 - 0 - 30
}

}  // namespace

namespace {

// The blend table shown for real: an overfull step keeps it open with the reason on the message
// line; corrected, OK closes it and empties the message line.
TEST_F(BlendTest, TheShownTableStaysOpenUntilItsStepsAddUp) {
    // Only colours 0 and 1 are selected. A step summing 80 + 80 must keep the shown table open. A
    // sum of 100 closes it, clears the message line, stores the percentage and appends the two
    // colours after white and black.
    UiLanguage language("409");
    doc->blend.selected[0] = doc->blend.selected[1] = 1;
    doc->blend.selectedCount = 2;
    doc->FillBlendGrid();
    CMelange& table = doc->BlendTable();
    ShownDialog shown;
    const int result = shown.Run(table, [&](CDialog& d) {
        table.grid->SetItemText(1, 1, "80");
        table.grid->SetItemText(1, 2, "80");
        d.ClickButton(IDOK);
        EXPECT_TRUE(d.Window()->isVisible());
        EXPECT_EQ(window.messageLine, LoadText(584));
        EXPECT_EQ(table.grid->GetItemBkColour(1, 2), kBlendCellOverfull);
        table.grid->SetItemText(1, 2, "20");
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(window.messageLine, QString());
    EXPECT_EQ(doc->blend.percentages[0][1], 20);
    EXPECT_EQ(doc->designColourCount, 4);
}

}  // namespace
