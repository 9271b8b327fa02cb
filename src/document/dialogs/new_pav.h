// The size of a new design, in tiles. OK refuses a size beyond the design limits, saying them,
// and keeps the dialog open for the correction.
#pragma once

#include "document/dialogs/dialog.h"

class CNewPav : public CDialog {
  public:
    CNewPav();

    int width = 20;
    int height = 20;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
