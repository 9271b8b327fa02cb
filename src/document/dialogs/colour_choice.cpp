/*
 * Provides a colour choice that tests can replace, and a dialog for ticking tile colours.
 * ChooseColour asks an installed chooser when one is set, and otherwise opens the standard Qt
 * colour dialog. CSelCouleurs shows the caller's grid in place of its frame. It checks or clears
 * column 1 of every row from row 1 down, and refuses OK while nothing is ticked.
 */
#include "document/dialogs/colour_choice.h"

#include "document/dialogs/message_box.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

#include <QColorDialog>

namespace {

// The chooser is a function-local static, built on first use. An empty function means no chooser
// is installed.
ColourChooser& Chooser() {
    static ColourChooser chooser;
    return chooser;
}

}  // namespace

void SetColourChooser(ColourChooser chooser) {
    Chooser() = std::move(chooser);
}

std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial) {
    // An installed chooser answers without opening any window.
    if (Chooser()) return Chooser()(initial);
    const QColor start(GetRValue(initial), GetGValue(initial), GetBValue(initial));
    // Custom slot 0 gets the initial colour so it can be picked again from the custom colours.
    QColorDialog::setCustomColor(0, start);
    const QColor chosen = QColorDialog::getColor(start, parent);
    // On cancel the dialog returns an invalid colour, which becomes an empty result.
    if (!chosen.isValid()) return std::nullopt;
    return MakeColorRef(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
}

namespace {

constexpr int kColourGridId = 1044;
constexpr int kSelectAllId = 3;
constexpr int kSelectNoneId = 4;
constexpr int kTextNoTileColourTicked = 3600;

const DialogTemplate kSelCouleursTemplate{
    192,
    197,
    202,
    {
        {kColourGridId, ControlKind::Grid, 7, 7, 114, 188},
        {IDOK, ControlKind::Button, 135, 7, 55, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 135, 25, 55, 14, "Annuler"},
        {kSelectAllId, ControlKind::Button, 135, 55, 55, 14, "Choisir tout"},
        {kSelectNoneId, ControlKind::Button, 135, 73, 55, 14, "Choisir aucun"},
    }};

}  // namespace

CSelCouleurs::CSelCouleurs(CGridCtrl* colourGrid)
    : CDialog(kSelCouleursTemplate), grid(colourGrid) {
    OnClicked(kSelectAllId, [this] { OnSelectAll(); });
    OnClicked(kSelectNoneId, [this] { OnSelectNone(); });
}

void CSelCouleurs::DoDataExchange(CDataExchange& dx) {
    dx.Control(kColourGridId, grid);
    if (grid) {
        // Only the vertical scroll bar is enabled, then the bars are recomputed for the bound
        // grid.
        grid->EnableScrollBarCtrl(SB_VERT, true);
        grid->ResetScrollBars();
    }
}

bool CSelCouleurs::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {kSelectAllId, 211}, {kSelectNoneId, 212}});
    return true;
}

void CSelCouleurs::OnSelectAll() {
    CheckAll(true);
}

void CSelCouleurs::OnSelectNone() {
    CheckAll(false);
}

void CSelCouleurs::CheckAll(bool checked) {
    if (!grid) return;
    // Row 0 is skipped. Rows whose column-1 cell is not a check cell are left alone, and the grid
    // is repainted afterwards.
    for (int row = 1; row < grid->GetRowCount(); ++row)
        if (auto* cell = dynamic_cast<CGridCellCheck*>(grid->GetCell(row, 1)))
            cell->SetCheck(checked);
    grid->Refresh();
}

bool CSelCouleurs::AnyChecked(const CGridCtrl& colourGrid) {
    for (int row = 1; row < colourGrid.GetRowCount(); ++row)
        if (const auto* cell = dynamic_cast<const CGridCellCheck*>(colourGrid.GetCell(row, 1));
            cell && cell->GetCheck())
            return true;
    return false;
}

void CSelCouleurs::OnOK() {
    // With no grid nothing is checked and OK closes as usual. Otherwise the box is shown and the
    // dialog stays open for a tick.
    if (grid && !AnyChecked(*grid)) {
        CDlgMessageBox box;
        box.message = LoadText(kTextNoTileColourTicked);
        box.buttons = CDlgMessageBox::Buttons::Ok;
        box.DoModal();
        return;
    }
    CDialog::OnOK();
}
