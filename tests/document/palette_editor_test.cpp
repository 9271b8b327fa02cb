// The palette editor: filling the palette grid from the tile palette, taking it back (limits,
// refusals and their red cells, rows that follow their colours), the editor's buttons, and a
// refused table that changes nothing.
#include "document/dialogs/palette_dialog.h"
#include "document/palette/palette_editor.h"
#include "document_test_support.h"
#include "support/fixture_archive.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace PaletteGridColumn;

// Colour i: its own reference, symbol, price, font and texture name.
void MakeTilePalette(C2Palette& palette, int count) {
    // Colour i is (10·i, 200−i, i) with reference REFi, symbol 'A'+i, price 1.25+i, font Facei and
    // texture texi; colour 3 is therefore (30, 197, 3), "REF3", "D", 4.25. For up to 26 colours
    // the symbols run from A to Z, each one distinct, so a freshly made palette never trips the
    // repeated-symbol refusal.
    for (int i = 0; i < count; ++i) {
        palette.colours[i] = {uint8_t(10 * i), uint8_t(200 - i), uint8_t(i)};
        palette.references[i] = QStringLiteral("REF%1").arg(i);
        palette.symbols[i] = QString(QChar(u'A' + i));
        palette.prices[i] = 1.25 + i;
        palette.symbolFonts[i].SetFaceName(QStringLiteral("Face%1").arg(i));
        palette.textureNames[i] = QStringLiteral("tex%1").arg(i);
    }
}

// Each test starts with a document of 12 made colours and a filled grid. The dialog is wired to
// that grid and document, and the save and print hooks only count, so nothing is written unless a
// test swaps a hook back.
class PaletteEditorTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        MakeTilePalette(doc->tilePalette, 12);
        doc->tileColourCount = 12;
        // Clearing tilePaletteChanged here lets a later apply of an untouched table be seen to
        // save nothing, while a second edit saves again.
        doc->saveTilePalette = [this] {
            ++saves;
            doc->tilePaletteChanged = 0;
        };
        doc->printTilePalette = [this] { ++prints; };
        // The grid gets one heading row (row 0) and then one row per colour, so grid row r shows
        // colour r−1.
        FillPaletteGrid(Grid(), doc->tilePalette, doc->tileColourCount);
        dialog.grid = &Grid();
        dialog.doc = doc.get();
    }
    CGridCtrl2& Grid() { return doc->PaletteGrid(); }
    // Apply returns 0 when it takes the table and a refusal code otherwise. As the checks below
    // show, 1 is a blank reference or symbol, 2 a repeated symbol and 3 a bad price, and *row
    // receives the refused colour, which is its grid row minus one.
    int Apply(int* row) { return doc->ApplyTilePaletteGrid(&Grid(), row); }

    std::unique_ptr<CPavelorDoc> doc;
    CDialPalette dialog;
    int saves = 0;
    int prints = 0;
};

TEST_F(PaletteEditorTest, FillingShowsEveryColourInItsRow) {
    CGridCtrl2& grid = Grid();
    EXPECT_EQ(grid.colourRows, 12);
    // Thirteen rows: the heading plus twelve colours.
    EXPECT_EQ(grid.GetRowCount(), 13);
    EXPECT_EQ(grid.GetColumnCount(), kCount);
    EXPECT_EQ(grid.GetItemText(0, kReference), LoadText(562));
    EXPECT_EQ(grid.GetItemText(12, kIndex), "11");
    EXPECT_EQ(grid.GetItemText(4, kReference), "REF3");
    EXPECT_EQ(grid.GetItemText(4, kSymbol), "D");
    EXPECT_EQ(grid.GetItemText(4, kRed), "30");
    // The swatch is painted from colour 3's values (30, 197, 3) and cannot be edited; the symbol
    // cell can be, and it carries the colour's own font.
    EXPECT_EQ(grid.GetItemBkColour(4, kSwatch), MakeColorRef(30, 197, 3));
    EXPECT_FALSE(grid.IsCellEditable(4, kSwatch));
    EXPECT_TRUE(grid.IsCellEditable(4, kSymbol));
    EXPECT_EQ(grid.GetItemFont(4, kSymbol)->FaceName(), "Face3");
    // This reads the palette's own font record, not the grid cell's font.
    EXPECT_EQ(doc->tilePalette.symbolFonts[3].lfHeight, -14);
    EXPECT_EQ(grid.GetRowHeight(12), 25);
    // Focus starts on the first colour row, so Insert and Delete have a row to act on straight
    // away.
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{1, 1}));
}

// The swatch follows the red, green and blue cells as they change, read as the apply reads them.
TEST_F(PaletteEditorTest, SwatchFollowsItsCellsAsTheApplyReadsThem) {
    CGridCtrl2& grid = Grid();
    // Each component is clamped the way the apply reads it: "300" gives 255, while "abc" and "-5"
    // both give 0, so the swatch turns pure red.
    grid.SetItemText(12, kRed, "300");
    grid.SetItemText(12, kGreen, "abc");
    grid.SetItemText(12, kBlue, "-5");
    EXPECT_EQ(grid.GetItemBkColour(12, kSwatch), MakeColorRef(255, 0, 0));
    EXPECT_EQ(PaletteComponent(" 17 "), 17);
    // Values past the int range still clamp to 255 rather than wrapping, and surrounding spaces
    // are ignored.
    EXPECT_EQ(PaletteComponent("99999999999"), 255);
    EXPECT_EQ(PaletteComponent(""), 0);
}

// Only the fields that match the outcome are used: row and redCells are checked when result is
// non-zero, and check runs only when it is 0.
struct ApplyCase {
    const char* name;
    std::function<void(CGridCtrl2&)> edit;
    int result;
    int row;                          // for refusals
    std::vector<CCellID> redCells;    // for refusals
    std::function<void(const C2Palette&)> check;  // for acceptances
};

// The cases show that symbols are compared case-sensitively, that "  " counts as a symbol while "
// " does not, and that a font is taken only together with a changed symbol.
TEST_F(PaletteEditorTest, ApplyTakesOrRefusesTheTable) {
    const std::vector<ApplyCase> cases = {
        {"limits", [](CGridCtrl2& g) { g.SetItemText(1, kRed, "300"); g.SetItemText(1, kGreen, "abc");
                                        g.SetItemText(1, kBlue, "-5"); },
         0, 0, {},
         [](const C2Palette& p) {
             // Row 1 is colour 0, clamped as the swatch was. Its price, which was not typed, stays
             // at 1.25.
             EXPECT_EQ(p.colours[0].red, 255);
             EXPECT_EQ(p.colours[0].green, 0);
             EXPECT_EQ(p.colours[0].blue, 0);
             EXPECT_EQ(p.prices[0], 1.25);
         }},
        {"case differs", [](CGridCtrl2& g) { g.SetItemText(2, kSymbol, "a"); }, 0, 0, {},
         [](const C2Palette& p) { EXPECT_EQ(p.symbols[1], "a"); }},
        {"two blanks", [](CGridCtrl2& g) { g.SetItemText(3, kSymbol, "  "); }, 0, 0, {},
         [](const C2Palette& p) { EXPECT_EQ(p.symbols[2], "  "); }},
        {"font only", [](CGridCtrl2& g) {
             // Only the font changes here, and the symbol stays "A", so the palette keeps Face0.
             LogFontRecord font = *g.GetItemFont(1, kSymbol);
             font.SetFaceName("Other");
             g.SetItemFont(1, kSymbol, font);
         },
         0, 0, {}, [](const C2Palette& p) { EXPECT_EQ(p.symbolFonts[0].FaceName(), "Face0"); }},
        {"new symbol takes the cell's font", [](CGridCtrl2& g) {
             // With both the font and the symbol changed, colour 0 takes the cell's font "Other".
             LogFontRecord font = *g.GetItemFont(1, kSymbol);
             font.SetFaceName("Other");
             g.SetItemFont(1, kSymbol, font);
             g.SetItemText(1, kSymbol, "#");
         },
         0, 0, {}, [](const C2Palette& p) { EXPECT_EQ(p.symbolFonts[0].FaceName(), "Other"); }},
        {"repeated symbol", [](CGridCtrl2& g) { g.SetItemText(5, kSymbol, "B"); }, 2, 1,
         {{2, kSymbol}, {5, kSymbol}}, nullptr},
        {"empty reference before a repeat", [](CGridCtrl2& g) {
             // Colours 1 and 3 share "X" and colour 6 loses its reference. The refusal reports
             // code 1 for colour 6, not the earlier repeat, yet all three faulty cells turn red.
             g.SetItemText(2, kSymbol, "X");
             g.SetItemText(4, kSymbol, "X");
             g.SetItemText(7, kReference, "");
         },
         1, 6, {{2, kSymbol}, {4, kSymbol}, {7, kReference}}, nullptr},
        {"one blank symbol", [](CGridCtrl2& g) { g.SetItemText(9, kSymbol, " "); }, 1, 8,
         {{9, kSymbol}}, nullptr},
    };
    // Each case rebuilds the palette, count, flag and grid, so edits and red cells from one case
    // never leak into the next.
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTilePalette(doc->tilePalette, 12);
        doc->tileColourCount = 12;
        doc->tilePaletteChanged = 0;
        FillPaletteGrid(Grid(), doc->tilePalette, 12);
        // Byte snapshots of both palettes let a refusal be proven to have written nothing.
        const std::vector<uint8_t> before = Stored(doc->tilePalette);
        const std::vector<uint8_t> designBefore = Stored(doc->designPalette);
        saves = 0;
        c.edit(Grid());
        int row = -1;
        EXPECT_EQ(Apply(&row), c.result);
        if (c.result == 0) {
            c.check(doc->tilePalette);
            EXPECT_EQ(doc->tileColourCount, 12);
            continue;
        }
        // The grid row of the refused colour is row+1, and its index cell shows that same number.
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(Grid().GetItemText(row + 1, kIndex), QString::number(row));
        for (int r = 1; r <= 12; ++r) {
            for (int col : {kReference, kSymbol}) {
                // Among the reference and symbol cells, exactly the listed ones are red and every
                // other one keeps the sound colour.
                const bool red = std::find(c.redCells.begin(), c.redCells.end(),
                                           CCellID{r, col}) != c.redCells.end();
                EXPECT_EQ(Grid().GetItemBkColour(r, col),
                          red ? kPaletteCellFaulty : kPaletteCellSound)
                    << r << "," << col;
            }
        }
        // A refusal leaves both palettes, the changed flag and the save count as they were.
        EXPECT_EQ(Stored(doc->tilePalette), before);
        EXPECT_EQ(Stored(doc->designPalette), designBefore);
        EXPECT_EQ(doc->tilePaletteChanged, 0);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(PaletteEditorTest, ChangedTableIsSavedOnceAcceptedAndAnUnchangedOneIsNot) {
    int row = -1;
    // An apply of the table as it was filled saves nothing; after one reference is edited (row 3
    // is colour 2), the next apply saves once.
    EXPECT_EQ(Apply(&row), 0);
    EXPECT_EQ(saves, 0);
    Grid().SetItemText(3, kReference, "NEW");
    EXPECT_EQ(Apply(&row), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(doc->tilePalette.references[2], "NEW");
}

TEST_F(PaletteEditorTest, NoColoursEmptiesThePalette) {
    // Filled with 0 colours, the grid has just the heading, and applying it clears all 256 entries
    // and sets the count to 0.
    FillPaletteGrid(Grid(), doc->tilePalette, 0);
    EXPECT_EQ(Grid().GetRowCount(), 1);
    int row = -1;
    EXPECT_EQ(Apply(&row), 0);
    EXPECT_EQ(doc->tileColourCount, 0);
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(doc->tilePalette.references[i].isEmpty()) << i;
        ASSERT_TRUE(doc->tilePalette.symbols[i].isEmpty()) << i;
        ASSERT_EQ(doc->tilePalette.prices[i], 0.0) << i;
        ASSERT_EQ(doc->tilePalette.colours[i].red + doc->tilePalette.colours[i].green +
                      doc->tilePalette.colours[i].blue, 0) << i;
    }
}

// Insert and Delete act on the focus row; the applied palette follows the rows, each colour
// keeping its own price, font and texture name.
TEST_F(PaletteEditorTest, InsertAndDeleteThenOkFollowTheRows) {
    // Deleting row 3 drops colour 2, and inserting at row 1 adds a blank colour, so rows 2..12
    // hold old colours 0, 1, 3..11. Each index cell is renumbered to show its new position.
    CGridCtrl2& grid = Grid();
    grid.SetFocusCell(3, 2);
    dialog.OnDeleteRow();  // colour 2 goes
    grid.SetFocusCell(1, 2);
    dialog.OnInsertRow();  // a new first row
    // Every row shows the colour it will be.
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(grid.GetItemText(r, kIndex), QString::number(r - 1));
    EXPECT_EQ(grid.GetItemText(1, kPrice), "");
    // The price is shown with a decimal comma, and it moved down one row with colour 0.
    EXPECT_EQ(grid.GetItemText(2, kPrice), "1,25");  // colour 0's price moved with its row
    EXPECT_EQ(grid.GetItemBkColour(1, kSwatch), MakeColorRef(0, 0, 0));
    EXPECT_EQ(grid.colourRows, 12);
    // Insert and Delete mark the palette changed at once, before any apply.
    EXPECT_EQ(doc->tilePaletteChanged, 1);
    grid.SetItemText(1, kReference, "NEW");
    grid.SetItemText(1, kSymbol, "*");
    grid.SetItemText(1, kRed, "7");
    // Row 12 now holds old colour 11, so the count falls to 11.
    grid.SetFocusCell(12, 2);
    dialog.OnDeleteRow();  // colour 11 goes
    EXPECT_EQ(grid.colourRows, 11);
    EXPECT_EQ(grid.GetItemText(11, kIndex), "10");

    int row = -1;
    ASSERT_EQ(Apply(&row), 0);
    const C2Palette& p = doc->tilePalette;
    EXPECT_EQ(doc->tileColourCount, 11);
    EXPECT_EQ(p.references[0], "NEW");
    EXPECT_EQ(p.colours[0].red, 7);
    EXPECT_EQ(p.prices[0], 0.0);
    EXPECT_TRUE(p.textureNames[0].isEmpty());
    LogFontRecord defaultFont;
    C2Palette::DefaultSymbolFont(defaultFont);
    EXPECT_EQ(p.symbolFonts[0].FaceName(), defaultFont.FaceName());
    // sources[i] is the old colour behind new colour i: −1 for the inserted row (empty price and
    // texture, default font), then 0, 1 and 3..10. Entry 11 is left empty.
    const int sources[] = {-1, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 1; i < 11; ++i) {
        const int s = sources[i];
        EXPECT_EQ(p.references[i], QStringLiteral("REF%1").arg(s)) << i;
        EXPECT_EQ(p.prices[i], 1.25 + s) << i;
        EXPECT_EQ(p.textureNames[i], QStringLiteral("tex%1").arg(s)) << i;
        EXPECT_EQ(p.symbolFonts[i].FaceName(), QStringLiteral("Face%1").arg(s)) << i;
    }
    EXPECT_TRUE(p.references[11].isEmpty());
}

TEST_F(PaletteEditorTest, InsertAndDeleteDoNothingOffAColourRowOrOnAFullPalette) {
    CGridCtrl2& grid = Grid();
    // With no focus, or focus on the heading row, Insert and Delete do nothing and the flag stays
    // clear.
    grid.SetFocusCell(-1, -1);
    dialog.OnInsertRow();
    dialog.OnDeleteRow();
    grid.SetFocusCell(0, 2);  // the heading row
    dialog.OnDeleteRow();
    EXPECT_EQ(grid.colourRows, 12);
    EXPECT_EQ(grid.GetRowCount(), 13);
    EXPECT_EQ(doc->tilePaletteChanged, 0);

    MakeTilePalette(doc->tilePalette, 26);
    // A grid filled with 256 rows is full: Insert adds nothing and shows message 2330 instead.
    FillPaletteGrid(grid, doc->tilePalette, 256);
    grid.SetFocusCell(5, 2);
    dialog.OnInsertRow();
    EXPECT_EQ(grid.colourRows, 256);
    EXPECT_EQ(grid.GetRowCount(), 257);
    EXPECT_EQ(window.messageLine, LoadText(2330));
}

// OK, Save and Print of the editor: accepted tables close, save or print; refused ones show
// their reason and stay.
TEST_F(PaletteEditorTest, ButtonsActOnAcceptedTablesOnly) {
    // These sizes are copied into the settings only when OK is taken (see the checks after
    // DoModal).
    doc->tilePalette.tileSize = 2000;
    doc->tilePalette.jointWidth = 300;
    FillPaletteGrid(Grid(), doc->tilePalette, doc->tileColourCount);
    doc->platesUpToDate = 1;
    // Row 2 (colour 1) now repeats colour 0's "A", so each button that applies the table is
    // refused.
    Grid().SetItemText(2, kSymbol, "A");
    int opened = 0;
    ScopedDialogShowHook hook([&](CDialog& shown) {
        ++opened;
        auto& editor = dynamic_cast<CDialPalette&>(shown);
        editor.ClickButton(IDOK);
        EXPECT_TRUE(editor.Window()->isVisible());  // still open
        EXPECT_EQ(window.messageLine, QStringLiteral("A : %1").arg(LoadText(516)));
        // Buttons 5 (Save) and 6 (Print) apply first, so on a refused table neither saves nor
        // prints.
        editor.ClickButton(5);
        editor.ClickButton(6);
        EXPECT_EQ(saves + prints, 0);
        // A blank symbol is refused too; the message names colour 1.
        Grid().SetItemText(2, kSymbol, "");
        editor.ClickButton(IDOK);
        EXPECT_EQ(window.messageLine, QStringLiteral("%1 1").arg(LoadText(513)));
        Grid().SetItemText(2, kSymbol, "Z");
        // Print applies the now-valid changed table, which saves once through the hook, and then
        // prints.
        editor.ClickButton(6);
        EXPECT_EQ(prints, 1);
        EXPECT_EQ(saves, 1);  // the changed palette is saved by the apply
        doc->needsSaving = 0;
        // Save writes even when the table has not changed since the last apply, and it marks the
        // document as needing saving.
        editor.ClickButton(5);
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(doc->needsSaving, 1);
        Grid().SetItemText(3, kReference, "CHANGED");
        // An edited table is saved once by Save, not once by its apply and again by the button.
        editor.ClickButton(5);
        EXPECT_EQ(saves, 3) << "Save writes a changed table once";
        editor.ClickButton(IDOK);
    });
    CDialPalette editor;
    editor.grid = &Grid();
    editor.doc = doc.get();
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(opened, 1);
    // The accepted OK copies the palette's sizes into the settings, marks the plates out of date
    // and clears the message line.
    EXPECT_EQ(doc->settings.taillecar, 2000);
    EXPECT_EQ(doc->settings.intercar, 300);
    EXPECT_EQ(doc->platesUpToDate, 0);
    EXPECT_TRUE(window.messageLine.isEmpty());
    EXPECT_EQ(doc->tilePalette.symbols[1], "Z");
}

// The editor shown for real: `work` runs once it is up; returns what DoModal gave.
int ShowEditor(CPavelorDoc& doc, const std::function<void(CDialPalette&)>& work) {
    // The hook runs `work` while DoModal has the editor open, so clicks reach a live dialog.
    ScopedDialogShowHook hook([&](CDialog& shown) { work(dynamic_cast<CDialPalette&>(shown)); });
    CDialPalette editor;
    editor.grid = &doc.PaletteGrid();
    editor.doc = &doc;
    return editor.DoModal();
}

// The palettes give their sizes in hundredths of a millimetre: an imperial design takes them
// in thousandths of an inch.
TEST_F(PaletteEditorTest, OkGivesThePalettesSizesInTheDesignsUnits) {
    struct Case {
        UnitSystem units;
        int tile, joint;  // the settings after OK
    };
    // The sizes are in hundredths of a millimetre. Imperial rounds them to thousandths of an inch:
    // 2500 is 25 mm, or 984.25 thou, giving 984; 160 is 1.6 mm, or 62.99 thou, giving 63.
    const Case cases[] = {{UnitSystem::Metric, 2500, 160}, {UnitSystem::Imperial, 984, 63}};
    for (const Case& c : cases) {
        doc->settings.unites = int(c.units);
        // The settings start at 1, so a passing check proves OK wrote them.
        doc->settings.taillecar = doc->settings.intercar = 1;
        doc->tilePalette.tileSize = 2500;
        doc->tilePalette.jointWidth = 160;
        FillPaletteGrid(Grid(), doc->tilePalette, 12);
        EXPECT_EQ(ShowEditor(*doc, [](CDialPalette& editor) { editor.ClickButton(IDOK); }), IDOK);
        EXPECT_EQ(doc->settings.taillecar, c.tile) << int(c.units);
        EXPECT_EQ(doc->settings.intercar, c.joint) << int(c.units);
    }
}

// A grid without colour rows has no cell to focus: Insert there adds the first row, whether
// the palette had no colours or the user deleted each one.
TEST_F(PaletteEditorTest, InsertInAGridWithoutColourRowsAddsTheFirstRow) {
    struct Case {
        const char* what;
        int colours;        // in the grid the editor opens with
        int deletedByHand;  // rows deleted in the editor, each from the top
    };
    const Case cases[] = {{"an empty palette", 0, 0}, {"every row deleted", 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillPaletteGrid(Grid(), doc->tilePalette, c.colours);
        ShowEditor(*doc, [&](CDialPalette& editor) {
            for (int i = 0; i < c.deletedByHand; ++i) {
                // Rows move up after each Delete, so row 1 is always the next row to remove.
                // Button 4 is Delete and button 3 is Insert.
                Grid().SetFocusCell(1, kReference);
                editor.ClickButton(4);  // Delete
            }
            ASSERT_EQ(Grid().colourRows, 0);
            editor.ClickButton(3);  // Insert
            EXPECT_EQ(Grid().colourRows, 1);
            EXPECT_EQ(Grid().GetRowCount(), 2);
            EXPECT_EQ(Grid().GetItemText(1, kIndex), QStringLiteral("0"));
            EXPECT_EQ(doc->tilePaletteChanged, 1);
            editor.ClickButton(IDCANCEL);
        });
    }
}

// After Insert and Delete, the colour a refusal names is the number its row shows.
TEST_F(PaletteEditorTest, TheMessageNamesTheColourByTheNumberItsRowShows) {
    ShowEditor(*doc, [&](CDialPalette& editor) {
        // Insert at row 3 puts a new colour there, and it is filled in so it is not refused.
        // Deleting row 6 (old colour 4) then leaves old colour 7 on row 8, which shows index 7.
        Grid().SetFocusCell(3, kReference);
        editor.ClickButton(3);  // Insert
        Grid().SetItemText(3, kReference, QStringLiteral("NEW"));
        Grid().SetItemText(3, kSymbol, QStringLiteral("*"));
        Grid().SetFocusCell(6, kReference);
        editor.ClickButton(4);  // Delete
        // A blank reference gives the same message as a blank symbol, numbered by the row's shown
        // index rather than by the old colour.
        Grid().SetItemText(8, kReference, QString());
        editor.ClickButton(IDOK);
        EXPECT_EQ(window.messageLine,
                  QStringLiteral("%1 %2").arg(LoadText(513), Grid().GetItemText(8, kIndex)));
        EXPECT_EQ(Grid().GetItemText(8, kIndex), QStringLiteral("7"));
        Grid().SetItemText(8, kReference, QStringLiteral("BACK"));
        // After the reference is restored, the bad price on row 10 is the refusal reported, named
        // by that row's index, 9.
        Grid().SetItemText(10, kPrice, QStringLiteral("cher"));
        editor.ClickButton(IDOK);
        EXPECT_EQ(window.messageLine, LoadText(3432).arg(Grid().GetItemText(10, kIndex)));
        editor.ClickButton(IDCANCEL);
    });
}

// Prices: shown in the language's form, typed in it (or with a point), refused when they are
// not a number of 0 or more, with the refused cell red and nothing taken.
TEST_F(PaletteEditorTest, PricesAreReadOrRefused) {
    struct Case {
        const char* typed;
        double price;  // -1: refused
    };
    // A comma or a point is accepted, spaces are trimmed and empty means 0. Negatives, nan, inf,
    // values out of double range and grouped digits are all refused.
    const Case cases[] = {{"4,5", 4.5},  {" 7 ", 7},     {"7.25", 7.25}, {"", 0},
                          {"0", 0},      {"abc", -1},    {"-1", -1},     {"nan", -1},
                          {"inf", -1},   {"1e400", -1},  {"1 000", -1}};
    EXPECT_EQ(Grid().GetItemText(1, kPrice), QStringLiteral("1,25"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MakeTilePalette(doc->tilePalette, 12);
        FillPaletteGrid(Grid(), doc->tilePalette, 12);
        const std::vector<uint8_t> before = Stored(doc->tilePalette);
        Grid().SetItemText(5, kPrice, QString::fromUtf8(c.typed));
        int row = -1;
        const int result = Apply(&row);
        if (c.price < 0) {
            // Code 3 with colour 4: only its price cell turns red and the palette is unchanged.
            EXPECT_EQ(result, 3);
            EXPECT_EQ(row, 4);
            EXPECT_EQ(Grid().GetItemBkColour(5, kPrice), kPaletteCellFaulty);
            EXPECT_EQ(Grid().GetItemBkColour(4, kPrice), kPaletteCellSound);
            EXPECT_EQ(Stored(doc->tilePalette), before);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(doc->tilePalette.prices[4], c.price);
            // Colour 3's price stays at 4.25, so the typed value reached only colour 4.
            EXPECT_EQ(doc->tilePalette.prices[3], 4.25);
        }
    }
}

class AnswerOnePath : public PaletteFileDialog {
  public:
    // Every request gets the same path, so each save writes to that one file.
    explicit AnswerOnePath(QString path) : path_(std::move(path)) {}
    QString Ask(const PaletteFileRequest&) override { return path_; }

  private:
    QString path_;
};

// The prices typed in the editor follow their rows through Insert and Delete, reach the
// palette file by Save and come back into the editor when the file is read again.
TEST_F(PaletteEditorTest, PricesFollowTheirRowsThroughSaveAndReload) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("priced.pal"));
    AnswerOnePath files(path);
    doc->paletteFileDialog = &files;
    // The real SaveTilePalette replaces the counting hook, so Save writes the file at the answered
    // path.
    doc->saveTilePalette = [this] { doc->SaveTilePalette(); };
    ShowEditor(*doc, [&](CDialPalette& editor) {
        Grid().SetFocusCell(1, kReference);
        // Insert at row 1 makes a new colour 0 and Delete at row 4 removes old colour 2. Row 5
        // then holds old colour 4, whose price becomes 0.5, and the count stays 12.
        editor.ClickButton(3);  // Insert: a new colour 0
        Grid().SetItemText(1, kReference, QStringLiteral("NEW"));
        Grid().SetItemText(1, kSymbol, QStringLiteral("*"));
        Grid().SetItemText(1, kPrice, QStringLiteral("19,99"));
        Grid().SetFocusCell(4, kReference);
        editor.ClickButton(4);  // Delete old colour 2
        Grid().SetItemText(5, kPrice, QStringLiteral("0,5"));  // old colour 4
        editor.ClickButton(5);  // Save
        editor.ClickButton(IDOK);
    });
    C2Palette read;
    ASSERT_EQ(read.LoadFile(path), PaletteFileResult::Done);
    // The new colour comes first, then old colours 0, 1, 3, 4..11, each with its own price.
    const double expected[12] = {19.99, 1.25, 2.25, 4.25, 0.5, 6.25,
                                 7.25,  8.25, 9.25, 10.25, 11.25, 12.25};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(read.prices[i], expected[i]) << i;
    FillPaletteGrid(Grid(), read, 12);
    EXPECT_EQ(Grid().GetItemText(1, kPrice), QStringLiteral("19,99"));
    EXPECT_EQ(Grid().GetItemText(5, kPrice), QStringLiteral("0,5"));
    EXPECT_EQ(Grid().GetItemText(12, kPrice), QStringLiteral("12,25"));
}

TEST_F(PaletteEditorTest, EditTilePaletteFillsTheGridAndCancelKeepsThePalette) {
    const std::vector<uint8_t> before = Stored(doc->tilePalette);
    // The grid is emptied, so the REF11 seen in the dialog shows that EditTilePalette refilled it
    // from the palette.
    Grid().DeleteAllItems();
    ScopedDialogScript script([&](CDialog& shown) {
        EXPECT_NE(dynamic_cast<CDialPalette*>(&shown), nullptr);
        EXPECT_EQ(Grid().GetItemText(12, kReference), "REF11");
        Grid().SetItemText(1, kReference, "typed");
        return IDCANCEL;
    });
    doc->EditTilePalette();
    EXPECT_EQ(Stored(doc->tilePalette), before);
    // Cancel leaves the palette alone but does not undo the text typed into the grid.
    EXPECT_EQ(Grid().GetItemText(1, kReference), "typed");  // the grid keeps what was typed
}

}  // namespace

namespace {

class CountingPaletteDialog : public PaletteFileDialog {
  public:
    QString Ask(const PaletteFileRequest&) override {
        ++asks;
        // An empty answer stands for a cancelled dialog, so no file is written.
        return QString();  // cancelled: nothing written
    }
    int asks = 0;
};

// Without a hook of a test's, Save of the editor saves the tile palette through its file dialog.
TEST_F(DocumentTest, TheEditorsSaveRunsSaveTilePalette) {
    CPavelorDoc doc(&window);
    CountingPaletteDialog files;
    doc.paletteFileDialog = &files;
    MakeTilePalette(doc.tilePalette, 3);
    doc.tileColourCount = 3;
    FillPaletteGrid(doc.PaletteGrid(), doc.tilePalette, doc.tileColourCount);
    CDialPalette dialog;
    dialog.grid = &doc.PaletteGrid();
    dialog.doc = &doc;
    // Without a test hook the editor's Save reaches the file dialog once, and the document is
    // marked as needing saving even though that dialog was cancelled.
    dialog.OnSave();
    EXPECT_EQ(files.asks, 1);
    EXPECT_EQ(doc.needsSaving, 1);
}

}  // namespace
