// The program's message box: a message with two buttons, OK and Cancel for a message, Yes and
// No for a question; callers of a question act on IDOK (Yes) only. The box keeps its template
// size for short messages and grows to show a long one whole.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

class CDlgMessageBox : public CDialog {
  public:
    CDlgMessageBox();

    QString message;
    bool question = false;  // the buttons say Yes and No

  protected:
    bool OnInitDialog() override;

  private:
    void FitMessage();
};
