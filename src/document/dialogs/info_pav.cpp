/*
 * Shows the design's figures in edits beside the caller's grid of tile counts, and runs the
 * caller's actions from the Print and Text file buttons. The constructor binds the two buttons.
 * The data exchange binds the grid and moves the figures into the edits. Initialisation then sets
 * the UI texts, and the unit labels follow unitSystem.
 */
#include "document/dialogs/info_pav.h"

#include "document/dialogs/unit_texts.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

namespace {

constexpr int kPrint = 32941;
constexpr int kTextFile = 32952;
constexpr int kGrid = 1030;

const DialogTemplate kTemplate{
    163,
    369,
    258,
    {
        {261, ControlKind::Static, 7, 13, 75, 12, "Palette : "},
        {1033, ControlKind::Edit, 85, 12, 128, 13},
        {262, ControlKind::Static, 222, 13, 70, 12, "Nb de couleurs :"},
        {1013, ControlKind::Edit, 295, 12, 40, 13},
        {263, ControlKind::Static, 7, 35, 75, 12, "Dimensions :"},
        {1006, ControlKind::Edit, 85, 34, 40, 13},
        {1007, ControlKind::Edit, 129, 34, 40, 13},
        {267, ControlKind::Static, 173, 35, 45, 12, "carreaux"},
        {264, ControlKind::Static, 222, 35, 70, 12, "Nb grilles :"},
        {1027, ControlKind::Edit, 295, 34, 40, 13},
        {265, ControlKind::Static, 7, 57, 75, 12, "Largeur x Hauteur "},
        {1009, ControlKind::Edit, 85, 56, 40, 13},
        {1010, ControlKind::Edit, 129, 56, 40, 13},
        {1008, ControlKind::Static, 173, 57, 45, 12, "mm"},
        {266, ControlKind::Static, 222, 57, 70, 12, "Surface :"},
        {1011, ControlKind::Edit, 295, 56, 40, 13},
        {1012, ControlKind::Static, 338, 57, 28, 12, "m²"},
        {kGrid, ControlKind::Grid, 7, 80, 354, 130},
        {kTextFile, ControlKind::Button, 7, 234, 70, 14, "Fichier Texte"},
        {kPrint, ControlKind::Button, 83, 234, 70, 14, "Imprimer"},
        {IDOK, ControlKind::Button, 311, 234, 50, 14, "OK", kStyleDefault},
    }};

}  // namespace

CInfoPav::CInfoPav() : CDialog(kTemplate) {
    OnClicked(kPrint, [this] { OnPrint(); });
    OnClicked(kTextFile, [this] { OnTextFile(); });
}

void CInfoPav::DoDataExchange(CDataExchange& dx) {
    // The grid may be null after the binding, so the vertical scroll bar is enabled and the bars
    // are reset only when it is set.
    dx.Control(kGrid, grid);
    if (grid) {
        grid->EnableScrollBarCtrl(SB_VERT, true);
        grid->ResetScrollBars();
    }
    dx.Text(1033, paletteName);
    dx.Text(1013, colourCount);
    dx.Text(1006, width);
    dx.Text(1007, height);
    dx.Text(1027, plateCount);
    // The sizes are shown as the framework shows a float, to six significant digits: an area
    // made of a width and a height rounded to three decimals has no more to tell.
    dx.ShownText(1009, realWidth);
    dx.ShownText(1010, realHeight);
    dx.ShownText(1011, area);
}

bool CInfoPav::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, LoadText(1));
    // The palette label's colon is added in code: the UI text is followed by " :".
    SetDlgItemText(261, QStringLiteral("%1 :").arg(LoadText(261)));
    SetTexts({{262, 262},
              {263, 263},
              {264, 264},
              {265, 265},
              {266, 266},
              {267, 267},
              {kPrint, 268},
              {kTextFile, 269}});
    // The same large-unit text labels the width and height and, with " ²" after it, the area
    // label.
    const QString unit = LoadText(LargeUnitText(unitSystem));
    SetDlgItemText(1008, unit);
    SetDlgItemText(1012, QStringLiteral("%1 ²").arg(unit));
    return true;
}

void CInfoPav::OnPrint() {
    // An unset action is skipped. The action runs while the dialog is still open, and the dialog
    // then closes with IDOK either way.
    if (onPrint) onPrint();
    CDialog::OnOK();
}

void CInfoPav::OnTextFile() {
    // Like Print: the optional action runs first, then the dialog closes with IDOK.
    if (onTextFile) onTextFile();
    CDialog::OnOK();
}
