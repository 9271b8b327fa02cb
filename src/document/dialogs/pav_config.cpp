/*
 * Edits a design's settings: the plate resolution, tile and joint sizes, joint and background
 * colour modes, and the choices of plate display, laying method, plate numbering and print labels.
 * The constructor ties each colour combo's selection to a handler. OnInitDialog sets the texts,
 * fills the combos and labels the units before running the base initialisation. Picking a combo's
 * custom item opens a colour dialog, whose result goes into that combo's custom colour; OnDestroy
 * clears the combo pointers.
 */
#include "document/dialogs/pav_config.h"

#include "document/dialogs/colour_choice.h"
#include "document/dialogs/unit_texts.h"
#include "model/text/text_table.h"

#include <QComboBox>
#include <QDialog>

namespace {

constexpr int kJointCombo = 111;
constexpr int kBackgroundCombo = 113;

const DialogTemplate kTemplate{
    141,
    245,
    294,
    {
        {311, ControlKind::Static, 7, 7, 231, 10, "Résolution d'une grille :"},
        {1007, ControlKind::Edit, 14, 19, 30, 13},
        {312, ControlKind::Static, 48, 20, 48, 12, "(larg.) x "},
        {1008, ControlKind::Edit, 98, 19, 30, 13},
        {313, ControlKind::Static, 132, 20, 106, 12, "(haut.) carreaux"},
        {381, ControlKind::Static, 7, 41, 80, 12, "Taille carreaux : "},
        {1004, ControlKind::Edit, 90, 40, 45, 13},
        {1082, ControlKind::Static, 139, 41, 30, 12, "mm"},
        {382, ControlKind::Static, 7, 58, 80, 12, "Taille joints :"},
        {1005, ControlKind::Edit, 90, 57, 45, 13},
        {1083, ControlKind::Static, 139, 58, 30, 12, "mm"},
        {314, ControlKind::Static, 7, 78, 80, 12, "Couleur du joint : "},
        {kJointCombo, ControlKind::Combo, 90, 77, 90, 13},
        {315, ControlKind::Static, 7, 95, 80, 12, "Couleur du fond : "},
        {kBackgroundCombo, ControlKind::Combo, 90, 94, 90, 13},
        {316, ControlKind::Static, 14, 118, 220, 10, "Grilles :"},
        {1047, ControlKind::Radio, 20, 130, 100, 12, "En couleurs", kStyleGroup},
        {1048, ControlKind::Radio, 124, 130, 110, 12, "En noir"},
        {1059, ControlKind::Check, 20, 144, 100, 12, "Affichage numéros grilles"},
        {1058, ControlKind::Check, 124, 144, 110, 12, "Décalage grilles"},
        {321, ControlKind::Static, 14, 161, 220, 10, "Méthode de pose :"},
        {1041, ControlKind::Radio, 20, 173, 100, 12, "Directe ", kStyleGroup},
        {1042, ControlKind::Radio, 124, 173, 110, 12, "Indirecte"},
        {324, ControlKind::Static, 14, 190, 220, 10, "Numérotation grilles :"},
        {1055, ControlKind::Radio, 20, 202, 100, 12, "De haut en bas", kStyleGroup},
        {1056, ControlKind::Radio, 124, 202, 110, 12, "De bas en haut"},
        {327, ControlKind::Static, 14, 219, 220, 10, "Repérages pour impression : "},
        {1043, ControlKind::Radio, 20, 231, 100, 12, "Numéros image", kStyleGroup},
        {1046, ControlKind::Radio, 124, 231, 110, 12, "Numéros carreaux"},
        {1045, ControlKind::Radio, 20, 245, 100, 12, "Symboles"},
        {1044, ControlKind::Radio, 124, 245, 110, 12, "Couleurs"},
        {IDOK, ControlKind::Button, 62, 273, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 133, 273, 50, 14, "Annuler"},
        {IDC_STATIC, ControlKind::GroupBox, 7, 112, 231, 150},
    }};

}  // namespace

CPavConfig::CPavConfig() : CDialog(kTemplate) {
    OnComboSelected(kJointCombo, [this] { OnChooseJointColour(); });
    OnComboSelected(kBackgroundCombo, [this] { OnChooseBackgroundColour(); });
}

void CPavConfig::DoDataExchange(CDataExchange& dx) {
    dx.Text(1007, plateWidth);
    dx.Text(1008, plateHeight);
    dx.Radio(1047, gridInk);
    dx.Radio(1041, layingMethod);
    dx.Radio(1055, plateNumbering);
    dx.Check(1058, plateOffset);
    dx.Check(1059, plateNumbers);
    // The modes are stored as positions in the item lists that OnInitDialog builds; a custom
    // colour is held apart, in the custom colour fields.
    dx.CBIndex(kJointCombo, jointColourMode);
    dx.CBIndex(kBackgroundCombo, backgroundColourMode);
    // The buttons count in template order, not id order: Numéros image 0, Numéros carreaux (1046)
    // 1, Symboles (1045) 2, Couleurs (1044) 3.
    dx.Radio(1043, labelMode);
    dx.Text(1004, tileSize);
    dx.Text(1005, jointWidth);
}

// The combo boxes are filled before the data exchange selects their items.
bool CPavConfig::OnInitDialog() {
    SetTexts({{1047, 317}, {1048, 318}, {1059, 319}, {1058, 320},   {1041, 322},
              {1042, 323}, {1055, 325}, {1056, 326}, {1043, 328},   {1046, 329},
              {1045, 330}, {1044, 331}, {IDOK, 1},   {IDCANCEL, 2}, {314, 314},
              {316, 316},  {324, 324},  {315, 315},  {311, 311},    {312, 312},
              {327, 327},  {313, 313},  {321, 321},  {381, 381},    {382, 382}});
    // The combos are looked up once. The pointers last until OnDestroy, and the selection handlers
    // use them.
    jointColourCombo = Item<QComboBox>(kJointCombo);
    backgroundColourCombo = Item<QComboBox>(kBackgroundCombo);
    // The joint combo gets four items and the background combo three. They share texts 570, 571
    // and 586, and 586 comes last in each, at index 3 and 2.
    for (int text : {570, 571, 572, 586}) jointColourCombo->addItem(LoadText(text));
    for (int text : {570, 571, 586}) backgroundColourCombo->addItem(LoadText(text));
    const QString unit = LoadText(SmallUnitText(unitSystem));
    SetDlgItemText(1082, unit);
    SetDlgItemText(1083, unit);
    CDialog::OnInitDialog();
    return true;
}

void CPavConfig::OnDestroy() {
    // Cleared so that a selection handler that runs after the window is gone stops at the null
    // check in ChooseCustom.
    jointColourCombo = nullptr;
    backgroundColourCombo = nullptr;
}

void CPavConfig::OnChooseJointColour() {
    ChooseCustom(jointColourCombo, kCustomJointColour, customJointColour);
}

void CPavConfig::OnChooseBackgroundColour() {
    ChooseCustom(backgroundColourCombo, kCustomBackgroundColour, customBackgroundColour);
}

// The colour dialog opens each time the custom item is picked, also when it was already the
// selection; a cancelled dialog keeps the colour.
void CPavConfig::ChooseCustom(QComboBox* combo, int customItem, COLORREF& colour) {
    // Picking any other position leaves colour as it is, so an earlier custom colour is still
    // there when the custom item is picked again.
    if (!combo || combo->currentIndex() != customItem) return;
    if (const std::optional<COLORREF> chosen = ChooseColour(Window(), colour)) colour = *chosen;
}
