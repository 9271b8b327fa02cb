// The program's message box: a message with OK and Cancel, Yes and No for a question put that
// way, Save, Discard and Cancel for changes that are about to be left (IDOK, IDNO, IDCANCEL),
// or OK alone for a notice that only informs; callers of a two-answer question act on IDOK
// (Yes) only. The box keeps its template size for short messages and grows to show a long one
// whole; buttons widen to hold their texts.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

class CDlgMessageBox : public CDialog {
  public:
    CDlgMessageBox();

    enum class Buttons { OkCancel, YesNo, SaveDiscardCancel, Ok };

    QString message;
    Buttons buttons = Buttons::OkCancel;

  protected:
    bool OnInitDialog() override;

  private:
    void FitMessage();
    void PlaceButtons();
};
