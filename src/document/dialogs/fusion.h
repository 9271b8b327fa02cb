// Resize to a real size: the new width or height of the design in the large unit.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

class CFusion : public CDialog {
  public:
    CFusion();

    float size = 10.0f;
    QString unitName;
    int measuredSide = 0;  // 0 width, 1 height
    int unitSystem = 0;    // chooses the unit label

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};
