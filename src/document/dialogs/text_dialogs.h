// Two one-line text dialogs: the text that the text tool lays in tiles, and the file name of
// the text report.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

class CTexteDlg : public CDialog {
  public:
    CTexteDlg();

    QString text;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};

class CFTexte : public CDialog {
  public:
    CFTexte();

    QString fileName;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};
