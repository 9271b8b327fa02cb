// The number of colours of a new tile palette, 0 .. 256; other counts are refused with a
// message and the dialog stays open.
#pragma once

#include "document/dialogs/dialog.h"

class CNouvellePalette : public CDialog {
  public:
    CNouvellePalette();

    int colourCount = 12;

    // Whether a tile palette can hold that many colours.
    static bool ValidCount(int count);

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
