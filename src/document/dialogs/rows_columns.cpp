/*
 * Dialog with a title line and two group boxes, one for rows (top, bottom) and one for columns
 * (left, right). Each side has a check box saying whether it takes part and an edit holding its
 * count. Data exchange moves the title, the four checks and the four counts to and from the public
 * fields, with no bounds on the counts.
 */
#include "document/dialogs/rows_columns.h"

namespace {

const DialogTemplate kTemplate{
    143,
    191,
    153,
    {
        {1010, ControlKind::Edit, 7, 6, 177, 13},
        {282, ControlKind::Static, 14, 30, 90, 10, "Ligne"},
        {281, ControlKind::Static, 120, 30, 58, 10, "Nombre"},
        {1012, ControlKind::Check, 14, 43, 100, 12, "haut"},
        {1016, ControlKind::Edit, 120, 42, 50, 13},
        {1013, ControlKind::Check, 14, 59, 100, 12, "bas"},
        {1018, ControlKind::Edit, 120, 58, 50, 13},
        {285, ControlKind::Static, 14, 84, 90, 10, "Colonne"},
        {1014, ControlKind::Check, 14, 97, 100, 12, "gauche"},
        {1019, ControlKind::Edit, 120, 96, 50, 13},
        {1015, ControlKind::Check, 14, 112, 100, 12, "droite"},
        {1020, ControlKind::Edit, 120, 111, 50, 13},
        {IDOK, ControlKind::Button, 39, 133, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 101, 133, 50, 14, "Annuler"},
        {IDC_STATIC, ControlKind::GroupBox, 7, 22, 177, 53},
        {IDC_STATIC, ControlKind::GroupBox, 7, 78, 177, 50},
    }};

}  // namespace

CLC::CLC() : CDialog(kTemplate) {}

void CLC::DoDataExchange(CDataExchange& dx) {
    // The title is exchanged both ways, so a caller sets it before the dialog opens and can read
    // it back afterwards.
    dx.Text(1010, title);
    dx.Check(1012, top);
    dx.Check(1013, bottom);
    dx.Text(1016, topCount);
    dx.Text(1018, bottomCount);
    dx.Check(1014, left);
    dx.Check(1015, right);
    dx.Text(1019, leftCount);
    dx.Text(1020, rightCount);
}

bool CLC::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each pair gives a control the loaded text that replaces its template label; the four check
    // boxes take texts 283, 284, 286 and 287, in the order top, bottom, left, right.
    SetTexts({{IDOK, 1},
              {IDCANCEL, 2},
              {282, 282},
              {1012, 283},
              {281, 281},
              {1013, 284},
              {285, 285},
              {1014, 286},
              {1015, 287}});
    return true;
}
