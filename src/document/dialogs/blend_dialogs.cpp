/*
 * Holds the three dialogs of the colour blend, each built from its own template on CDialog. The
 * options dialog exchanges the caller's grid, the number of steps and a vertical/horizontal radio
 * pair with its members. The table dialog's OK first checks that the design palette has room, then
 * reads the grid into the document's blend and appends the chosen tile colours. The question
 * dialog has no members. On every data exchange, each grid is bound in place of its template frame
 * and given both scroll bars.
 */
#include "document/dialogs/blend_dialogs.h"

#include "document/blend/blend_table.h"
#include "document/pavelor_doc.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

namespace {

constexpr int kOptionsGrid = 1088;
constexpr int kSteps = 1086;
constexpr int kVertical = 1087;
constexpr int kHorizontal = 1089;
constexpr int kTableGrid = 1089;
constexpr int kOptionsButton = 3;
constexpr int kTextStepOverfull = 584;
constexpr int kTextDesignPaletteFull = 2540;

const DialogTemplate kOptionsTemplate{
    194,
    277,
    214,
    {
        {kOptionsGrid, ControlKind::Grid, 7, 7, 206, 151},
        {IDOK, ControlKind::Button, 220, 7, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 220, 25, 50, 14, "Annuler"},
        {361, ControlKind::Static, 7, 168, 100, 12, "Nombre de paliers : "},
        {kSteps, ControlKind::Edit, 110, 167, 40, 13},
        {362, ControlKind::Static, 7, 190, 100, 12, "Type de paliers : "},
        {kVertical, ControlKind::Radio, 110, 189, 75, 12, "Vertical", kStyleGroup},
        {kHorizontal, ControlKind::Radio, 190, 189, 80, 12, "Horizontal"},
    }};

const DialogTemplate kTableTemplate{
    195,
    289,
    190,
    {
        {kTableGrid, ControlKind::Grid, 7, 7, 196, 176},
        {IDOK, ControlKind::Button, 210, 7, 72, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 210, 25, 72, 14, "Annuler"},
        {kOptionsButton, ControlKind::Button, 210, 51, 72, 14, "Options mélange"},
    }};

const DialogTemplate kQuestionTemplate{
    196,
    231,
    60,
    {
        {371, ControlKind::Static, 7, 7, 217, 24,
         "Souhaîtez-vous confirmer le mélange de couleurs précédent ? "},
        {IDOK, ControlKind::Button, 55, 39, 50, 14, "Oui", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 126, 39, 50, 14, "Non"},
    }};

// Runs after every exchange in either direction. A null grid, when the caller supplied none,
// leaves the frame placeholder as it is.
void ShowBothScrollBars(CGridCtrl* grid) {
    if (!grid) return;
    grid->EnableScrollBarCtrl(SB_BOTH, true);
    grid->ResetScrollBars();
}

}  // namespace

COptionsMelange::COptionsMelange() : CDialog(kOptionsTemplate) {}

void COptionsMelange::DoDataExchange(CDataExchange& dx) {
    dx.Control(kOptionsGrid, grid);
    // The radio group starts at kVertical, so orientation is 0 for Vertical and 1 for Horizontal,
    // and -1 on saving when neither is on.
    dx.Radio(kVertical, orientation);
    dx.Text(kSteps, steps);
    ShowBothScrollBars(grid);
}

bool COptionsMelange::OnInitDialog() {
    CDialog::OnInitDialog();
    // This runs after the base, which has already filled the controls, so the UI texts replace the
    // template's captions.
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {361, 361}, {362, 362}, {kVertical, 363}, {kHorizontal, 364}});
    return true;
}

CMelange::CMelange() : CDialog(kTableTemplate) {
    OnClicked(kOptionsButton, [this] { OnBlendOptions(); });
}

void CMelange::DoDataExchange(CDataExchange& dx) {
    dx.Control(kTableGrid, grid);
    ShowBothScrollBars(grid);
}

bool CMelange::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {kOptionsButton, 360}});
    return true;
}

void CMelange::OnBlendOptions() {
    // A set callback takes the place of the document's own editing. With neither a callback nor a
    // document, the button does nothing.
    if (onBlendOptions) {
        onBlendOptions();
    } else if (doc) {
        doc->EditBlendOptions();
        doc->FillBlendGrid();
    }
}

bool CMelange::Accept() {
    // Without a document or a grid there is nothing to take, and OK closes as usual.
    if (!doc || !grid) return true;
    const int tileCount = doc->tileColourCount;
    const std::vector<int> colours = SelectedBlendColours(doc->blend, tileCount);
    const int first = doc->designColourCount;
    // The palette is checked before the grid is read, so a full palette leaves the blend
    // untouched. With first 10 and three colours, entries 10 to 12 are written and the count
    // becomes 13.
    if (first < 0 || first + int(colours.size()) > C2Palette::kColours) {
        doc->Window().SetMessageText(LoadText(kTextDesignPaletteFull));
        return false;
    }
    if (!ReadBlendTableGrid(*grid, doc->blend, tileCount)) {
        doc->Window().SetMessageText(LoadText(kTextStepOverfull));
        grid->Refresh();
        return false;
    }
    for (size_t k = 0; k < colours.size(); ++k) {
        // Only red, green and blue are copied; any other field of the design entry keeps its
        // value.
        const PaletteEntry& tile = doc->tilePalette.colours[size_t(colours[k])];
        PaletteEntry& entry = doc->designPalette.colours[size_t(first) + k];
        entry.red = tile.red;
        entry.green = tile.green;
        entry.blue = tile.blue;
    }
    doc->designColourCount = first + int(colours.size());
    return true;
}

void CMelange::OnOK() {
    if (!Accept()) return;
    CDialog::OnOK();
    // The message line is cleared only once the dialog has closed, so a refused OK keeps its
    // message shown.
    if (doc) doc->Window().SetMessageText(QString());
}

CMelange2::CMelange2() : CDialog(kQuestionTemplate) {}

bool CMelange2::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts({{IDOK, 1}, {IDCANCEL, 2}, {371, 371}});
    return true;
}
