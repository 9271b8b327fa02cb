// The range of plates whose laying grids are printed, and whether rulers are printed.
#pragma once

#include "document/dialogs/dialog.h"

class CPrintPlaques : public CDialog {
  public:
    CPrintPlaques();

    int total = 0;  // shown, not edited
    int from = 0;
    int to = 0;
    int printRulers = 0;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};
