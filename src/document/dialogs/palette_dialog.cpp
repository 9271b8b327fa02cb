#include "document/dialogs/palette_dialog.h"

#include "document/palette/palette_grid.h"
#include "document/pavelor_doc.h"
#include "model/raster/numeric.h"
#include "model/text/text_table.h"

namespace {

constexpr int kGrid = 1077;
constexpr int kInsert = 3;
constexpr int kDelete = 4;
constexpr int kSave = 5;
constexpr int kPrint = 6;
constexpr int kRowHeight = 25;

// A message-line text: Insert refused, the palette is full.
constexpr int kStringPaletteFull = 2330;
// A message-line text: the price of a colour is not a number of 0 or more.
constexpr int kStringBadPrice = 3432;

const DialogTemplate kTemplate{
    189,
    425,
    198,
    {
        {kGrid, ControlKind::Grid, 7, 7, 340, 185},
        {IDOK, ControlKind::Button, 360, 7, 58, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 360, 25, 58, 14, "Annuler"},
        {kInsert, ControlKind::Button, 360, 61, 58, 14, "Insérer"},
        {kDelete, ControlKind::Button, 360, 79, 58, 14, "Supprimer"},
        {kSave, ControlKind::Button, 360, 115, 58, 14, "Enregistrer"},
        {kPrint, ControlKind::Button, 360, 133, 58, 14, "Imprimer"},
    }};

// A palette gives its tile size and joint width in hundredths of a millimetre; the design's
// settings hold them in its own length unit.
int32_t InDesignUnits(int32_t hundredthsOfMillimetre, int unites) {
    if (unites != int(UnitSystem::Imperial)) return hundredthsOfMillimetre;
    return RoundToInt(hundredthsOfMillimetre / 2.54);
}

}  // namespace

CDialPalette::CDialPalette() : CDialog(kTemplate) {
    OnClicked(kInsert, [this] { OnInsertRow(); });
    OnClicked(kDelete, [this] { OnDeleteRow(); });
    OnClicked(kSave, [this] { OnSave(); });
    OnClicked(kPrint, [this] { OnPrint(); });
}

void CDialPalette::DoDataExchange(CDataExchange& dx) {
    dx.Control(kGrid, grid);
    if (grid) {
        grid->EnableScrollBarCtrl(SB_VERT, true);
        grid->ResetScrollBars();
    }
}

bool CDialPalette::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {kInsert, 300}, {kDelete, 301}, {kSave, 302}, {kPrint, 303}});
    return true;
}

bool CDialPalette::Apply(bool saveIfChanged) {
    if (!grid || !doc) return false;
    int row = 0;
    const int result = doc->ApplyTilePaletteGrid(grid, &row, saveIfChanged);
    if (result == 1) {
        doc->Window().SetMessageText(QStringLiteral("%1 %2").arg(LoadText(513)).arg(row));
    } else if (result == 2) {
        const QString symbol = grid->GetItemText(row + 1, PaletteGridColumn::kSymbol);
        doc->Window().SetMessageText(QStringLiteral("%1 : %2").arg(symbol, LoadText(516)));
    } else if (result == 3) {
        doc->Window().SetMessageText(LoadText(kStringBadPrice).arg(row));
    }
    return result == 0;
}

void CDialPalette::OnOK() {
    if (!Apply()) return;
    doc->platesUpToDate = 0;
    CDialog::OnOK();
    doc->Window().SetMessageText(QString());
    doc->settings.taillecar = InDesignUnits(doc->tilePalette.tileSize, doc->settings.unites);
    doc->settings.intercar = InDesignUnits(doc->tilePalette.jointWidth, doc->settings.unites);
    // The tile size and joint width are the design's: taken, they are to be saved with it.
    doc->needsSaving = 1;
}

void CDialPalette::OnSave() {
    // The palette is saved here, once, whether or not the table changed it.
    if (!Apply(false)) return;
    if (doc->saveTilePalette) doc->saveTilePalette();
    doc->needsSaving = 1;
}

void CDialPalette::OnPrint() {
    if (!Apply()) return;
    if (doc->printTilePalette) doc->printTilePalette();
}

void CDialPalette::OnInsertRow() {
    if (!grid || !doc) return;
    // A grid without colour rows has no cell to take the focus: Insert adds its first row.
    const int row = grid->colourRows <= 0 ? 1 : grid->GetFocusCell().row;
    if (row < 1 || row > grid->colourRows + 1) return;
    if (grid->colourRows >= C2Palette::kColours) {
        doc->Window().SetMessageText(LoadText(kStringPaletteFull));
        return;
    }
    grid->InsertRow(QString(), row);
    grid->Refresh();
    grid->SetRowHeight(row, kRowHeight);
    doc->tilePaletteChanged = 1;
    ++grid->colourRows;
    grid->UpdateSwatch(row);
    // Every row shows the colour it will be, the inserted one and those below it too.
    grid->NumberRows();
}

void CDialPalette::OnDeleteRow() {
    if (!grid || !doc) return;
    const int row = grid->GetFocusCell().row;
    if (row < 1 || row > grid->colourRows) return;
    doc->tilePaletteChanged = 1;
    --grid->colourRows;
    grid->DeleteRow(row);
    grid->NumberRows();
    grid->Refresh();
}
