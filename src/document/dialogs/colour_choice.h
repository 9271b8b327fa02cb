// The colour dialog: a colour chosen from an initial one, or nothing when cancelled. Tests put
// a chooser of their own in its place. And the dialog that chooses among the tile colours.
#pragma once

#include "document/dialogs/dialog.h"
#include "platform/colour.h"

#include <functional>
#include <optional>

class QWidget;

// Opens the colour dialog over parent with the initial colour selected and first among the
// custom colours.
std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial);

// Tests: answers ChooseColour while installed (nullptr removes it).
using ColourChooser = std::function<std::optional<COLORREF>(COLORREF initial)>;
void SetColourChooser(ColourChooser chooser);

// The choice of tile colours: a grid of the tile palette's colours (owned by the caller), a
// check cell per colour, and buttons that check every colour or none. OK with no colour
// checked says why and leaves the dialog open.
class CSelCouleurs : public CDialog {
  public:
    explicit CSelCouleurs(CGridCtrl* colourGrid = nullptr);

    CGridCtrl* grid = nullptr;

    // Checks or clears the check cell of every colour row.
    void OnSelectAll();
    void OnSelectNone();

    // Whether a colour row of the grid is checked.
    static bool AnyChecked(const CGridCtrl& colourGrid);

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void CheckAll(bool checked);
};
