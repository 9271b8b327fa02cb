/*
 * Asks for the width and height of a new design in tiles. The data exchange bounds each side to 1
 * .. kMaxDesignSide. OK then checks the pair with DesignSizeAllowed and refuses it at the width
 * edit, keeping the dialog open.
 */
#include "document/dialogs/new_pav.h"

#include "document/document_limits.h"

namespace {

constexpr int kWidthEdit = 1006;
constexpr int kHeightEdit = 1007;

const DialogTemplate kTemplate{142,
                               156,
                               70,
                               {
                                   {341, ControlKind::Static, 7, 9, 50, 12, "Largeur :"},
                                   {1006, ControlKind::Edit, 60, 8, 40, 13},
                                   {343, ControlKind::Static, 104, 9, 48, 12, "carreaux"},
                                   {342, ControlKind::Static, 7, 27, 50, 12, "Hauteur :"},
                                   {1007, ControlKind::Edit, 60, 26, 40, 13},
                                   {1131, ControlKind::Static, 104, 27, 48, 12, "carreaux"},
                                   {IDOK, ControlKind::Button, 22, 49, 50, 14, "OK", kStyleDefault},
                                   {IDCANCEL, ControlKind::Button, 84, 49, 50, 14, "Annuler"},
                               }};

}  // namespace

CNewPav::CNewPav() : CDialog(kTemplate) {}

void CNewPav::DoDataExchange(CDataExchange& dx) {
    // Both edits carry the same limits text, so a refused side shows the same wording as a refused
    // pair.
    dx.Text(kWidthEdit, width, 1, kMaxDesignSide, DesignSizeLimitsText());
    dx.Text(kHeightEdit, height, 1, kMaxDesignSide, DesignSizeLimitsText());
}

void CNewPav::OnOK() {
    if (!UpdateData(true)) return;
    // Each side may be allowed and their product not: the user corrects one of them.
    if (!DesignSizeAllowed(width, height)) {
        RefuseValue(kWidthEdit, DesignSizeLimitsText());
        return;
    }
    EndDialog(IDOK);
}

bool CNewPav::OnInitDialog() {
    CDialog::OnInitDialog();
    // The second tiles label, 1131, takes text 343, the same as the first label; it has no text of
    // its own.
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {341, 341}, {343, 343}, {342, 342}, {1131, 343}});
    return true;
}
