// The palette editor: the document's palette grid with Insert, Delete, Save and Print. OK, Save
// and Print first take the grid into the tile palette; a faulty table is refused, the faulty
// cells red and the reason on the message line, and the editor stays open.
#pragma once

#include "document/dialogs/dialog.h"

class CGridCtrl2;
class CPavelorDoc;

class CDialPalette : public CDialog {
  public:
    CDialPalette();

    CGridCtrl2* grid = nullptr;   // the document's palette grid, not owned
    CPavelorDoc* doc = nullptr;   // the document the buttons act on, not owned

    void OnInsertRow();
    void OnDeleteRow();
    void OnSave();
    void OnPrint();

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Takes the grid into the tile palette; true when accepted, else the reason is shown. A
    // changed palette is saved on the way unless saveIfChanged is false.
    bool Apply(bool saveIfChanged = true);
};
