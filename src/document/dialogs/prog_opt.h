// The preferences: the unit system and the paper format.
#pragma once

#include "document/dialogs/dialog.h"

class CProgOpt : public CDialog {
  public:
    CProgOpt();

    int unitSystem = 0;   // 0 millimetres, 1 inches
    int paperFormat = 0;  // 0 A4, 1 US Letter, 2 A3, 3 A2, 4 A1, 5 A0

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};
