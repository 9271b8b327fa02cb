#include "document/dialogs/colour_choice.h"
#include "document/dialogs/new_palette_dialog.h"
#include "document/dialogs/palette_dialog.h"
#include "document/palette/palette_grid.h"
#include "document/tile_palettes.h"
#include "open_test_support.h"
#include "platform/grid/grid_ctrl.h"
#include "support/fixture_palette.h"

#include <QDir>

namespace {

class AnsweringDialog : public PaletteFileDialog {
  public:
    QString Ask(const PaletteFileRequest&) override {
        ++asked;
        return answer;
    }
    QString answer;
    int asked = 0;
};

class TilePalettes : public OpenTest {
  protected:
    void SetUp() override {
        OpenTest::SetUp();
        QDir(dir.path()).mkdir(QStringLiteral("Palettes"));
        SetProgramFolder(dir.path() + QLatin1Char('/'));
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->paletteFileDialog = &dialog;
        // Every dialog is answered here: the palette editor is cancelled unless a test says
        // otherwise.
        SetDialogScript([this](CDialog& d) {
            if (dynamic_cast<CDialPalette*>(&d)) ++editorShowings;
            return answer ? answer(d) : IDCANCEL;
        });
    }
    void TearDown() override {
        SetDialogScript(nullptr);
        OpenTest::TearDown();
    }
    void WritePalette(const QString& name, int colours) {
        PaletteStreamLayout spec;
        for (int i = 0; i < colours; ++i)
            spec.colours.push_back({uint8_t(10 + i), uint8_t(i), 200, 0,
                                    QStringLiteral("R%1").arg(i), QStringLiteral("y%1").arg(i), 0});
        Write(QStringLiteral("Palettes/") + name, BuildPaletteStream(spec));
    }

    // The palette editor's answer that takes its table, as its OK does.
    int TakeTable(CDialog& d) {
        auto* editor = dynamic_cast<CDialPalette*>(&d);
        int row = -1;
        return editor && doc->ApplyTilePaletteGrid(editor->grid, &row) == 0 ? IDOK : IDCANCEL;
    }

    std::unique_ptr<CPavelorDoc> doc;
    AnsweringDialog dialog;
    int editorShowings = 0;
    std::function<int(CDialog&)> answer;
};

TEST(TileColourCount, CountsEveryEntryUpToTheLastUsedOne) {
    struct Case {
        const char* name;
        int colours;            // entries 0 .. colours - 1 set
        bool lastBlackWithRef;  // the last of them black, with a reference
        int expected;
    };
    const Case cases[] = {
        {"none", 0, false, 0},
        {"three", 3, false, 3},
        {"last one black", 3, true, 3},
        {"255 colours", 255, false, 255},
        {"full palette", 256, false, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C2Palette palette;
        for (int i = 0; i < 256; ++i) {
            palette.colours[size_t(i)] =
                i < c.colours ? PaletteEntry{1, 2, uint8_t(i), 0} : PaletteEntry{};
            palette.references[size_t(i)] = i < c.colours ? QStringLiteral("X") : QString();
        }
        if (c.lastBlackWithRef) palette.colours[size_t(c.colours - 1)] = PaletteEntry{};
        EXPECT_EQ(TileColourCount(palette), c.expected);
    }
}

TEST_F(TilePalettes, TheMenuListsThe32FirstFilesAndCountsThemAll) {
    for (int i = 0; i < 40; ++i)
        WritePalette(QStringLiteral("p%1.pal").arg(i, 2, 10, QLatin1Char('0')), 2);
    WritePalette(QStringLiteral("a.pal.pal"), 2);
    Write(QStringLiteral("Palettes/notes.txt"), "not a palette");
    EXPECT_EQ(doc->BuildPaletteMenu(), 41);
    ASSERT_EQ(doc->paletteMenuItems.size(), 32u);
    EXPECT_EQ(doc->paletteMenuItems.front(), std::make_pair(31923, QStringLiteral("a")));
    EXPECT_EQ(doc->paletteMenuItems.back().first, 31954);
    EXPECT_EQ(doc->paletteFileNames[0], QStringLiteral("a.pal.pal"));
}

TEST_F(TilePalettes, NoPalettesFolderGivesAnEmptyMenu) {
    QDir(dir.path()).rmdir(QStringLiteral("Palettes"));
    EXPECT_EQ(doc->BuildPaletteMenu(), 0);
    EXPECT_TRUE(doc->paletteMenuItems.empty());
}

// A palette chosen from the menu is read apart: it becomes the tile palette, remembered and
// checked, once its editor takes the table; Cancel there leaves the palette in force, the
// check and the remembered file as they were, with nothing more to save.
TEST_F(TilePalettes, AMenuItemsPaletteIsTakenOnlyByItsEditor) {
    WritePalette(QStringLiteral("five.pal"), 5);
    WritePalette(QStringLiteral("seven.pal"), 7);
    doc->BuildPaletteMenu();
    answer = [this](CDialog& d) { return TakeTable(d); };
    doc->OnSelectTilePaletteFile(31924);  // seven.pal
    EXPECT_EQ(doc->tileColourCount, 7);
    EXPECT_EQ(doc->settings.palettefile, QStringLiteral("seven.pal"));
    EXPECT_EQ(doc->settings.lastPalCheck, 31924);
    EXPECT_EQ(doc->tilePaletteChanged, 0);  // the palette as its file has it
    EXPECT_EQ(doc->needsSaving, 1);         // the design names another palette
    EXPECT_EQ(editorShowings, 1);
    EXPECT_EQ(window.tileBarShows, 1);
    // The same item again reloads the file and opens the editor again.
    doc->tilePalette.references[6] = QStringLiteral("edited");
    doc->OnSelectTilePaletteFile(31924);
    EXPECT_EQ(doc->tilePalette.references[6], QStringLiteral("R6"));
    EXPECT_EQ(editorShowings, 2);

    // Cancel, also after Insert, leaves everything as it was.
    doc->needsSaving = 0;
    const std::vector<uint8_t> before = Stored(doc->tilePalette);
    answer = [](CDialog& d) {
        auto& editor = dynamic_cast<CDialPalette&>(d);
        EXPECT_EQ(editor.grid->GetItemText(5, 2), QStringLiteral("R4"));  // five.pal's rows
        editor.grid->SetFocusCell(1, 2);
        editor.OnInsertRow();
        return IDCANCEL;
    };
    doc->OnSelectTilePaletteFile(31923);  // five.pal
    EXPECT_EQ(editorShowings, 3);
    EXPECT_EQ(Stored(doc->tilePalette), before);
    EXPECT_EQ(doc->tileColourCount, 7);
    EXPECT_EQ(doc->settings.palettefile, QStringLiteral("seven.pal"));
    EXPECT_EQ(doc->settings.lastPalCheck, 31924);
    EXPECT_EQ(doc->tilePaletteChanged, 0);
    EXPECT_EQ(doc->needsSaving, 0);

    // A missing or unknown item changes nothing.
    doc->OnSelectTilePaletteFile(31930);
    doc->OnSelectTilePaletteFile(31900);
    EXPECT_EQ(doc->settings.palettefile, QStringLiteral("seven.pal"));
    EXPECT_EQ(doc->tileColourCount, 7);
    // A palette that cannot be read leaves the one loaded.
    QFile::remove(dir.filePath(QStringLiteral("Palettes/five.pal")));
    doc->OnSelectTilePaletteFile(31923);
    EXPECT_EQ(doc->tileColourCount, 7);
    EXPECT_EQ(doc->tilePalette.references[6], QStringLiteral("R6"));
    EXPECT_EQ(doc->settings.lastPalCheck, 31924);
    answer = nullptr;
}

TEST_F(TilePalettes, OnlyAPaletteTheUserChoseOpensTheEditor) {
    WritePalette(QStringLiteral("five.pal"), 5);
    doc->LoadTilePalette(false, false, QStringLiteral("five.pal"));
    EXPECT_EQ(editorShowings, 0);
    dialog.answer.clear();  // the open dialog is cancelled: the palette stays, the editor opens
    doc->OnOpenTilePalette();
    EXPECT_EQ(doc->tileColourCount, 5);
    EXPECT_EQ(editorShowings, 1);
    EXPECT_EQ(doc->settings.lastPalCheck, -1);
}

// A new palette replaces the tile palette only once its editor takes the table; a Cancel of
// the count or of the editor changes nothing, the Palette menu's check included. The new
// palette is the user's own: a textured palette before it leaves it no texture kind.
TEST_F(TilePalettes, ANewPaletteOffersToSaveTheChangedOneAndTakesTheCountEntered) {
    WritePalette(QStringLiteral("five.pal"), 5);
    struct Case {
        const char* name;
        int result, count;
        bool changed;
        bool taken;         // the editor takes the table
        int expectedCount;  // -1: the palette as it was
    };
    const Case cases[] = {
        {"cancelled", IDCANCEL, 12, false, true, -1},
        {"twelve", IDOK, 12, false, true, 12},
        {"twelve, editor cancelled", IDOK, 12, false, false, -1},
        {"none", IDOK, 0, false, true, 0},
        {"too many", IDOK, 300, false, true, -1},
        {"changed palette kept", IDOK, 3, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->LoadTilePalette(false, false, QStringLiteral("five.pal"));
        doc->tilePalette.kind = PaletteKind::Textured25;
        doc->settings.lastPalCheck = 31923;
        doc->tilePaletteChanged = c.changed ? 1 : 0;
        const std::vector<uint8_t> before = Stored(doc->tilePalette);
        window.messages.clear();
        window.answers = {kMessageCancel};  // the changed palette is not saved
        editorShowings = 0;
        answer = [&](CDialog& d) {
            if (auto* count = dynamic_cast<CNouvellePalette*>(&d)) {
                EXPECT_EQ(count->colourCount, 12);
                count->colourCount = c.count;
                return c.result;
            }
            auto& editor = dynamic_cast<CDialPalette&>(d);
            if (!c.taken) return IDCANCEL;
            for (int r = 1; r <= editor.grid->colourRows; ++r) {
                editor.grid->SetItemText(r, 2, QStringLiteral("N%1").arg(r));
                editor.grid->SetItemText(r, 3, QStringLiteral("s%1").arg(r));
            }
            int row = -1;
            EXPECT_EQ(doc->ApplyTilePaletteGrid(editor.grid, &row, false), 0);  // as OK does
            return IDOK;
        };
        doc->OnNewTilePalette();
        EXPECT_EQ(window.messages.size(), c.changed ? 1 : 0);
        if (c.expectedCount < 0) {
            EXPECT_EQ(Stored(doc->tilePalette), before);
            EXPECT_EQ(doc->tileColourCount, 5);
            EXPECT_EQ(doc->settings.lastPalCheck, 31923);
            EXPECT_EQ(doc->tilePaletteChanged, c.changed ? 1 : 0);
        } else {
            EXPECT_EQ(doc->tileColourCount, c.expectedCount);
            EXPECT_EQ(doc->tilePalette.name, LoadText(902));
            EXPECT_EQ(doc->tilePalette.kind, PaletteKind::Custom);
            EXPECT_EQ(doc->tilePalette.references[0], c.expectedCount ? "N1" : "");
            EXPECT_EQ(doc->settings.lastPalCheck, -1);
            EXPECT_EQ(doc->tilePaletteChanged, 1);
        }
    }
    answer = nullptr;
}

TEST_F(TilePalettes, OnlyAWrittenPaletteClearsItsChangedFlag) {
    WritePalette(QStringLiteral("five.pal"), 5);
    doc->LoadTilePalette(false, true, QStringLiteral("five.pal"));
    EXPECT_EQ(editorShowings, 1);
    doc->tilePaletteChanged = 1;
    dialog.answer.clear();  // cancelled
    doc->SaveTilePalette();
    EXPECT_EQ(doc->tilePaletteChanged, 1);
    dialog.answer = dir.filePath(QStringLiteral("Palettes/mine.pal"));
    doc->SaveTilePalette();
    EXPECT_EQ(doc->tilePaletteChanged, 0);
    EXPECT_EQ(doc->paletteMenuItems.size(), 2u);  // the new file is listed
}

TEST_F(TilePalettes, TheColourChoiceShowsTheTileColoursAndSetsTheBlendShares) {
    WritePalette(QStringLiteral("five.pal"), 5);
    doc->LoadTilePalette(false, false, QStringLiteral("five.pal"));
    doc->choiceColours = TileColoursOf(doc->tilePalette, doc->tileColourCount);
    doc->blend.selected[200] = 1;  // above the count: deselected by OK
    doc->blend.mode[4] = int(BlendMode::Increasing);
    doc->blend.start[4] = 77;
    doc->blend.percentages[3][2] = 9;
    ScopedDialogScript script([&](CDialog& d) {
        auto& choice = dynamic_cast<CSelCouleurs&>(d);
        EXPECT_EQ(choice.grid->GetRowCount(), 6);
        EXPECT_EQ(choice.grid->GetItemText(3, 0), QStringLiteral("R2"));
        EXPECT_TRUE(choice.grid->GetItemState(3, 0) & kCellReadOnly);
        choice.OnSelectAll();
        dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(2, 1))->SetCheck(false);
        dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(3, 1))->SetCheck(false);
        return IDOK;
    });
    EXPECT_TRUE(doc->SelectTileColours());
    EXPECT_EQ(doc->blend.selectedCount, 3);
    const int expectedSelected[] = {1, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(doc->blend.selected[size_t(i)], expectedSelected[i]) << i;
    EXPECT_EQ(doc->blend.selected[200], 0);
    EXPECT_EQ(doc->blend.start[0], 33);          // a selected constant colour: an equal share
    EXPECT_EQ(doc->blend.start[4], 77);          // a selected increasing colour keeps its own
    EXPECT_EQ(doc->blend.percentages[3][2], 0);  // not selected: no share
}

// Cancel keeps the selection and the shares the user set; OK that changes the blend set-up
// (a part of the document file) leaves a change to save, one that changes nothing does not.
TEST_F(TilePalettes, ACancelledChoiceChangesNothingAndAChangedOneIsToBeSaved) {
    WritePalette(QStringLiteral("five.pal"), 5);
    doc->LoadTilePalette(false, false, QStringLiteral("five.pal"));
    doc->choiceColours = TileColoursOf(doc->tilePalette, doc->tileColourCount);
    struct Case {
        const char* name;
        int answer;
        bool selectNone;
        int start1, start3;  // afterwards
        int needsSaving;
    };
    const Case cases[] = {
        {"cancelled", IDCANCEL, true, 70, 30, 0},
        {"OK as it was", IDOK, false, 50, 50, 1},
        {"OK again, nothing changed", IDOK, false, 50, 50, 0},
    };
    doc->blend.selected[1] = doc->blend.selected[3] = 1;
    doc->blend.selectedCount = 2;
    doc->blend.start[1] = 70;  // shares the user gave the two constant colours
    doc->blend.start[3] = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->needsSaving = 0;
        ScopedDialogScript script([&](CDialog& d) {
            if (c.selectNone) dynamic_cast<CSelCouleurs&>(d).OnSelectNone();
            return c.answer;
        });
        EXPECT_EQ(doc->SelectTileColours(), c.answer == IDOK);
        EXPECT_EQ(doc->blend.selected[1], 1);
        EXPECT_EQ(doc->blend.selected[3], 1);
        EXPECT_EQ(doc->blend.start[1], c.start1);
        EXPECT_EQ(doc->blend.start[3], c.start3);
        EXPECT_EQ(doc->needsSaving, c.needsSaving);
    }
}

TEST_F(TilePalettes, OpeningADesignLoadsTheRememberedPaletteAndListsTheFolder) {
    WritePalette(QStringLiteral("five.pal"), 5);
    doc->settings.palettefile = QStringLiteral("five.pal");
    ASSERT_TRUE(
        doc->OnOpenDocument(WritePicture("p.png", imaging_test::Filled(3, 3, {10, 0, 200}))));
    EXPECT_EQ(doc->tileColourCount, 5);
    EXPECT_EQ(doc->designPalette.references[0], QStringLiteral("R0"));  // the same colour
    EXPECT_EQ(doc->paletteMenuItems.size(), 1u);
    EXPECT_EQ(doc->paletteMenuPending, 0);
}

}  // namespace
