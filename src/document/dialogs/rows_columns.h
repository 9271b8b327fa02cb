// Rows and columns to add or delete on each side of the design; the title names the operation.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

class CLC : public CDialog {
  public:
    CLC();

    QString title;
    int top = 0;
    int bottom = 0;
    int topCount = 0;
    int bottomCount = 0;
    int left = 0;
    int right = 0;
    int leftCount = 0;
    int rightCount = 0;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};
