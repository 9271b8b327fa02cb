// The palette and blend dialogs shown for real: their texts in the user's language, the new
// palette's refused counts, and pictures of the palette editor, the blend options, the blend
// table and the configuration in the build folder (pictures/dialogs/).
#include "dialog_support.h"
#include "document/blend/blend_table.h"
#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/new_palette_dialog.h"
#include "document/dialogs/palette_dialog.h"
#include "document/dialogs/pav_config.h"
#include "document/palette/palette_editor.h"
#include "document/pavelor_doc.h"
#include "model/text/text_table.h"
#include "support/test_folders.h"

#include <QDialog>
#include <QDir>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString PictureFolder() {
    // The folder lies beside the test binaries' folder and is created on every call. A failed
    // mkpath marks the test failed, but the path is still returned.
    const QString folder = TestBinFolder() + "/../pictures/dialogs";
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

void Picture(CDialog& dialog, const char* name) {
    const QString file = QStringLiteral("%1/%2.png").arg(PictureFolder(), name);
    // The dialog window is grabbed as shown and saved as a PNG. A failed save reports the file's
    // path.
    EXPECT_TRUE(dialog.Window()->grab().save(file)) << file.toStdString();
}

// A blend grid as the blend commands fill it: a heading row, one column per colour.
void FillBlendGrid(CGridCtrl& grid, int steps, int colours) {
    // The grid gets one fixed heading row and one fixed column of step numbers, so there are
    // colours + 1 columns and steps + 1 rows. Each step cell holds 100 / colours in integer
    // division, so three colours show "33".
    grid.SetColumnCount(colours + 1);
    grid.SetRowCount(steps + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int c = 1; c <= colours; ++c) {
        grid.SetColumnWidth(c, 50);
        // The heading colour varies with the column. For example, c = 1 gives 60, 120, 190.
        grid.SetItemBkColour(0, c, MakeColorRef(uint8_t(60 * c), 120, uint8_t(250 - 60 * c)));
        for (int s = 1; s <= steps; ++s) {
            grid.SetItemText(s, c, QString::number(100 / colours));
            grid.SetItemFormat(s, c, DT_CENTER | DT_VCENTER);
        }
    }
    for (int s = 1; s <= steps; ++s) grid.SetItemText(s, 0, QString::number(s));
}

// The language is switched to each of 409 and 40c in turn. Both the blend question and the palette
// editor must show the loaded text for each control's id, and each is then cancelled.
TEST(BlendDialogs, TextsFollowTheLanguage) {
    UiLanguage language("409");
    for (const char* lang : {"409", "40c"}) {
        language.Switch(lang);
        CMelange2 question;
        ShownDialog shown;
        shown.Run(question, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDOK), LoadText(1));
            EXPECT_EQ(d.GetDlgItemText(IDCANCEL), LoadText(2));
            EXPECT_EQ(d.GetDlgItemText(371), LoadText(371));
            d.ClickButton(IDCANCEL);
        });
        CDialPalette editor;
        shown.Run(editor, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(3), LoadText(300));
            EXPECT_EQ(d.GetDlgItemText(6), LoadText(303));
            d.ClickButton(IDCANCEL);
        });
    }
}

// The count starts at 12. Typed 257 and then -1, OK must leave the dialog open, and each refusal
// adds one 2331 message. Only 256 closes it.
TEST(BlendDialogs, NewPaletteRefusesCountsOutsideThePalette) {
    UiLanguage language("409");
    CNouvellePalette dialog;
    EXPECT_EQ(dialog.colourCount, 12);
    ShownDialog shown;
    const int result = shown.Run(dialog, [&](CDialog& d) {
        for (const char* typed : {"257", "-1"}) {
            Type(d, 1080, typed);
            d.ClickButton(IDOK);
            EXPECT_TRUE(d.Window()->isVisible()) << typed;
        }
        Type(d, 1080, "256");
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.colourCount, 256);
    EXPECT_EQ(shown.messages, QStringList({LoadText(2331), LoadText(2331)}));
}

// The options dialog attaches the grid only while it is shown and detaches it on close, and the
// grid's cells stay. Typing 9 steps and checking control 1089 must come back as steps 9 and
// orientation 1.
TEST(BlendDialogs, OptionsExchangeStepsAndOrientation) {
    UiLanguage language("409");
    CGridCtrl grid;
    FillBlendGrid(grid, 3, 3);
    COptionsMelange options;
    options.grid = &grid;
    options.steps = 6;
    options.orientation = 0;
    ShownDialog shown;
    EXPECT_EQ(shown.Run(options, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1086), "6");
        EXPECT_TRUE(grid.IsAttached());
        EXPECT_EQ(grid.Table()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        Picture(d, "blend-options-409");
        Type(d, 1086, "9");
        SetChecked(d, 1089, true);
        d.ClickButton(IDOK);
    }), IDOK);
    EXPECT_EQ(options.steps, 9);
    EXPECT_EQ(options.orientation, 1);
    EXPECT_FALSE(grid.IsAttached());
    EXPECT_EQ(grid.GetItemText(2, 0), "2");  // the grid keeps its cells
}

TEST(BlendDialogs, BlendTableShowsTheDocumentsGridAndRunsItsOptions) {
    UiLanguage language("40c");
    CPavelorDoc doc;
    CMelange& table = doc.BlendTable();
    // The document's blend table shows the document's own blend grid.
    EXPECT_EQ(table.grid, &doc.BlendGrid());
    // Three chosen colours, one of them increasing, as the blend command fills the table.
    for (int i = 0; i < 3; ++i) {
        doc.tilePalette.colours[size_t(i)] = {uint8_t(60 + 80 * i), 120, uint8_t(250 - 80 * i), 0};
        doc.tilePalette.references[size_t(i)] = QStringLiteral("C%1").arg(i);
        doc.blend.selected[size_t(i)] = 1;
    }
    doc.tileColourCount = 3;
    doc.blend.selectedCount = 3;
    doc.blend.mode[1] = int(BlendMode::Increasing);
    doc.blend.start[1] = 10;
    doc.blend.step[1] = 20;
    RebuildBlendPercentages(doc.blend, doc.tileColourCount);
    doc.FillBlendGrid();
    int optionRuns = 0;
    // Button 3 must run the options callback exactly once before OK closes the table.
    table.onBlendOptions = [&] { ++optionRuns; };
    ShownDialog shown;
    EXPECT_EQ(shown.Run(table, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(3), LoadText(360));
        Picture(d, "blend-table-40c");
        d.ClickButton(3);
        d.ClickButton(IDOK);
    }), IDOK);
    EXPECT_EQ(optionRuns, 1);
}

TEST(BlendDialogs, PaletteEditorPicture) {
    UiLanguage language("409");
    CPavelorDoc doc;
    for (int i = 0; i < 12; ++i) {
        doc.tilePalette.colours[i] = {uint8_t(20 * i), uint8_t(240 - 15 * i), uint8_t(100 + 10 * i)};
        doc.tilePalette.references[i] = QStringLiteral("OP-%1").arg(100 + i);
        doc.tilePalette.symbols[i] = QString(QChar(u'A' + i));
    }
    // Entry 4 has no reference, so OK is refused. The grid shows it in row 5, under the heading
    // row, with the faulty cell colour.
    doc.tilePalette.references[4].clear();
    doc.tileColourCount = 12;
    int shown = 0;
    // The hook counts the shows, so the editor must appear exactly once through EditTilePalette.
    ScopedDialogShowHook hook([&](CDialog& d) {
        ++shown;
        d.ClickButton(IDOK);  // refused: the empty reference turns red
        EXPECT_TRUE(d.Window()->isVisible());
        EXPECT_EQ(doc.PaletteGrid().GetItemBkColour(5, PaletteGridColumn::kReference),
                  kPaletteCellFaulty);
        Picture(d, "palette-editor-409");
        d.ClickButton(IDCANCEL);
    });
    doc.EditTilePalette();
    EXPECT_EQ(shown, 1);
}

TEST(BlendDialogs, ConfigurationPicture) {
    UiLanguage language("409");
    CPavelorDoc doc;
    // Every dialog the hook sees is cancelled, and only the configuration dialog is pictured.
    ScopedDialogShowHook hook([&](CDialog& d) {
        if (dynamic_cast<CPavConfig*>(&d)) Picture(d, "configuration-409");
        d.ClickButton(IDCANCEL);
    });
    doc.OnConfiguration();
}

}  // namespace
