/*
 * Asks for a new size of the design along one side, in the large unit. The edit is bound to size
 * and the two radio buttons to measuredSide. Initialisation replaces the template's French texts
 * with UI texts, and the unit label follows unitSystem.
 */
#include "document/dialogs/fusion.h"

#include "document/dialogs/unit_texts.h"
#include "model/text/text_table.h"

namespace {

const DialogTemplate kTemplate{
    167,
    227,
    78,
    {
        {251, ControlKind::Static, 14, 16, 80, 12, "Taille pavelor :"},
        {32955, ControlKind::Edit, 97, 15, 60, 13},
        {1071, ControlKind::Static, 161, 16, 40, 12, "m"},
        {1069, ControlKind::Radio, 14, 34, 80, 12, "Largeur", kStyleGroup},
        {1070, ControlKind::Radio, 97, 34, 80, 12, "Hauteur"},
        {IDOK, ControlKind::Button, 52, 58, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 124, 58, 50, 14, "Annuler"},
        {IDC_STATIC, ControlKind::GroupBox, 7, 5, 213, 47},
    }};

}  // namespace

CFusion::CFusion() : CDialog(kTemplate) {}

void CFusion::DoDataExchange(CDataExchange& dx) {
    dx.Text(32955, size);
    // Radio is given the first button of the group and counts the buttons in template order, so
    // Largeur gives 0 and Hauteur gives 1.
    dx.Radio(1069, measuredSide);
}

bool CFusion::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each pair is a control id and a UI text number; the unit label's number comes from
    // LargeUnitText rather than a fixed entry.
    SetTexts({{IDOK, 1},
              {IDCANCEL, 2},
              {251, 251},
              {1069, 252},
              {1070, 253},
              {1071, LargeUnitText(unitSystem)}});
    return true;
}
