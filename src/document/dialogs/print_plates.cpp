/*
 * Dialog that picks the range of plates whose grids are printed. The total is shown read-only, the
 * from and to edits are exchanged as whole numbers bounded by 1 and the total, and OK also refuses
 * a from above to. Every refusal shows the same range message, built from the total.
 */
#include "document/dialogs/print_plates.h"

#include "model/text/text_table.h"

#include <algorithm>

namespace {

constexpr int kTotalEdit = 1027;
constexpr int kFromEdit = 1025;
constexpr int kToEdit = 1026;
constexpr int kTextRangeRefused = 2493;

const DialogTemplate kTemplate{
    144,
    204,
    98,
    {
        {391, ControlKind::Static, 7, 9, 118, 12, "Nombre total de grilles :"},
        {kTotalEdit, ControlKind::Edit, 128, 8, 40, 13, "", kStyleReadOnly},
        {393, ControlKind::Static, 7, 31, 100, 12, "Impression grilles de"},
        {kFromEdit, ControlKind::Edit, 110, 30, 35, 13},
        {394, ControlKind::Static, 148, 31, 12, 12, "à", kStyleCentred},
        {kToEdit, ControlKind::Edit, 162, 30, 35, 13},
        {1060, ControlKind::Check, 7, 53, 190, 12, "Impression des règles"},
        {IDOK, ControlKind::Button, 40, 77, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 114, 77, 50, 14, "Annuler"},
    }};

}  // namespace

CPrintPlaques::CPrintPlaques() : CDialog(kTemplate) {}

QString CPrintPlaques::RangeText(int total) {
    return LoadText(kTextRangeRefused).arg(total);
}

void CPrintPlaques::DoDataExchange(CDataExchange& dx) {
    dx.Text(kTotalEdit, total);
    // A total of 0 still gives the bounds 1 to 1, so the maximum never falls below the minimum.
    const int last = std::max(total, 1);
    dx.Text(kFromEdit, from, 1, last, RangeText(total));
    dx.Text(kToEdit, to, 1, last, RangeText(total));
    dx.Check(1060, printRulers);
}

void CPrintPlaques::OnOK() {
    if (!UpdateData(true)) return;
    // The bounds alone pass a reversed range such as 5 to 3; it is refused on the from edit and
    // the dialog stays open.
    if (from > to) {
        RefuseValue(kFromEdit, RangeText(total));
        return;
    }
    EndDialog(IDOK);
}

bool CPrintPlaques::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{1060, 392}, {IDOK, 1}, {IDCANCEL, 2}, {391, 391}, {393, 393}, {394, 394}});
    return true;
}
