/*
 * Preferences dialog with two radio groups, each begun by a button with the group style: units
 * (millimetres or inches) and paper format (six sizes). Data exchange maps each group to the index
 * of its checked button.
 */
#include "document/dialogs/prog_opt.h"

namespace {

const DialogTemplate kTemplate{
    172,
    187,
    129,
    {
        {401, ControlKind::Static, 7, 7, 173, 10, "Unités de mesure : "},
        {1044, ControlKind::Radio, 14, 20, 80, 12, "Millimètres", kStyleGroup},
        {1045, ControlKind::Radio, 100, 20, 80, 12, "Pouces"},
        {404, ControlKind::Static, 7, 40, 173, 10, "Format de papier : "},
        {1046, ControlKind::Radio, 14, 53, 80, 12, "A4", kStyleGroup},
        {1047, ControlKind::Radio, 100, 53, 80, 12, "Lettre US"},
        {1048, ControlKind::Radio, 14, 67, 80, 12, "A3"},
        {1049, ControlKind::Radio, 100, 67, 80, 12, "A2"},
        {1050, ControlKind::Radio, 14, 81, 80, 12, "A1"},
        {1051, ControlKind::Radio, 100, 81, 80, 12, "A0"},
        {IDOK, ControlKind::Button, 30, 106, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 106, 106, 50, 14, "Annuler"},
    }};

}  // namespace

CProgOpt::CProgOpt() : CDialog(kTemplate) {}

void CProgOpt::DoDataExchange(CDataExchange& dx) {
    // Each Radio call names only its group's first button; the group style on 1044 and 1046 keeps
    // the two groups apart.
    dx.Radio(1044, unitSystem);
    dx.Radio(1046, paperFormat);
}

bool CProgOpt::OnInitDialog() {
    CDialog::OnInitDialog();
    // The A3 to A0 buttons are not in this list, so they keep the template's labels.
    SetTexts({{IDOK, 1},
              {IDCANCEL, 2},
              {401, 401},
              {404, 404},
              {1044, 402},
              {1045, 403},
              {1046, 405},
              {1047, 406}});
    return true;
}
