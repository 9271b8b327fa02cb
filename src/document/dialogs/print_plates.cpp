#include "document/dialogs/print_plates.h"

namespace {

const DialogTemplate kTemplate{
    144,
    204,
    98,
    {
        {391, ControlKind::Static, 7, 9, 118, 12, "Nombre total de grilles :"},
        {1027, ControlKind::Edit, 128, 8, 40, 13, "", kStyleReadOnly},
        {393, ControlKind::Static, 7, 31, 100, 12, "Impression grilles de"},
        {1025, ControlKind::Edit, 110, 30, 35, 13},
        {394, ControlKind::Static, 148, 31, 12, 12, "à", kStyleCentred},
        {1026, ControlKind::Edit, 162, 30, 35, 13},
        {1060, ControlKind::Check, 7, 53, 190, 12, "Impression des règles"},
        {IDOK, ControlKind::Button, 40, 77, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 114, 77, 50, 14, "Annuler"},
    }};

}  // namespace

CPrintPlaques::CPrintPlaques() : CDialog(kTemplate) {}

void CPrintPlaques::DoDataExchange(CDataExchange& dx) {
    dx.Text(1027, total);
    dx.Text(1025, from);
    dx.Text(1026, to);
    dx.Check(1060, printRulers);
}

bool CPrintPlaques::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{1060, 392}, {IDOK, 1}, {IDCANCEL, 2}, {391, 391}, {393, 393}, {394, 394}});
    return true;
}
