/*
 * Two one-edit dialogs of the same layout, each with its own template. One exchanges free text
 * through edit 1029, the other a file name through edit 32953. When each opens, its buttons and
 * prompt take loaded texts.
 */
#include "document/dialogs/text_dialogs.h"

namespace {

const DialogTemplate kTextTemplate{
    162,
    167,
    67,
    {
        {1029, ControlKind::Edit, 7, 21, 153, 13},
        {IDOK, ControlKind::Button, 22, 45, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 95, 45, 50, 14, "Annuler"},
        {411, ControlKind::Static, 7, 7, 153, 12, "Saisir le texte :"},
    }};

const DialogTemplate kReportTemplate{
    184,
    166,
    73,
    {
        {32953, ControlKind::Edit, 7, 22, 152, 13},
        {IDOK, ControlKind::Button, 22, 51, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 94, 51, 50, 14, "Annuler"},
        {241, ControlKind::Static, 7, 7, 152, 12, "Nom du fichier texte : "},
    }};

}  // namespace

CTexteDlg::CTexteDlg() : CDialog(kTextTemplate) {}

void CTexteDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(1029, text);
}

bool CTexteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {411, 411}});
    return true;
}

CFTexte::CFTexte() : CDialog(kReportTemplate) {}

void CFTexte::DoDataExchange(CDataExchange& dx) {
    // The name is exchanged as typed; no path or extension is checked here.
    dx.Text(32953, fileName);
}

bool CFTexte::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {241, 241}});
    return true;
}
