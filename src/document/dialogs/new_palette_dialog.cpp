/*
 * Asks for the colour count of a new tile palette. OK takes the edit's text and checks it with
 * ValidCount before the dialog may close.
 */
#include "document/dialogs/new_palette_dialog.h"

#include "document/dialogs/message_box.h"
#include "model/text/text_table.h"

#include <QLineEdit>

namespace {

constexpr int kCount = 1080;
// "The number of colours must be between 0 and 256."
constexpr int kStringCountRange = 2331;

const DialogTemplate kTemplate{
    190,
    177,
    60,
    {
        {351, ControlKind::Static, 7, 12, 110, 12, "Nombre de couleurs : "},
        {kCount, ControlKind::Edit, 122, 10, 48, 13},
        {IDOK, ControlKind::Button, 30, 38, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 97, 38, 50, 14, "Annuler"},
    }};

}  // namespace

CNouvellePalette::CNouvellePalette() : CDialog(kTemplate) {}

bool CNouvellePalette::ValidCount(int count) {
    return count >= 0 && count <= 256;
}

void CNouvellePalette::DoDataExchange(CDataExchange& dx) {
    dx.Text(kCount, colourCount);
}

bool CNouvellePalette::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {351, 351}});
    return true;
}

void CNouvellePalette::OnOK() {
    // The count from before the exchange is kept so that a refused value does not stay in
    // colourCount. With 300 typed, colourCount goes back to its earlier value (12 by default),
    // while the edit still shows 300, focused and selected for retyping.
    const int kept = colourCount;
    if (!UpdateData(true)) return;
    if (!ValidCount(colourCount)) {
        colourCount = kept;
        CDlgMessageBox box;
        box.message = LoadText(kStringCountRange);
        box.buttons = CDlgMessageBox::Buttons::Ok;
        // The refusal is a notice with OK alone, shown modally over this dialog, which stays open.
        box.DoModal();
        if (auto* edit = Item<QLineEdit>(kCount)) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    CDialog::OnOK();
}
