// The range of plates whose laying grids are printed, and whether rulers are printed. OK
// refuses a range outside the plates, saying the limits, and keeps the dialog open for the
// correction.
#pragma once

#include "document/dialogs/dialog.h"

class CPrintPlaques : public CDialog {
  public:
    CPrintPlaques();

    int total = 0;  // shown, not edited
    int from = 0;
    int to = 0;
    int printRulers = 0;

    // What a range outside 1 to total is told.
    static QString RangeText(int total);

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
