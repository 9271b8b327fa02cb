// Information on the design: its palette, size, plates and area, and the table of tile counts
// per colour in a grid that the caller fills and owns. Its Print and Text file buttons run the
// caller's actions and close the dialog with IDOK; it has no Cancel button.
#pragma once

#include "document/dialogs/dialog.h"

#include <QString>

#include <functional>

class CGridCtrl;

class CInfoPav : public CDialog {
  public:
    CInfoPav();

    QString paletteName;
    int colourCount = 0;
    int width = 0;   // tiles
    int height = 0;  // tiles
    int plateCount = 0;
    float realWidth = 0;
    float realHeight = 0;
    float area = 0;
    CGridCtrl* grid = nullptr;  // not owned
    int unitSystem = 0;         // chooses the unit labels

    // The actions of the Print and Text file buttons.
    std::function<void()> onPrint;
    std::function<void()> onTextFile;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

  private:
    void OnPrint();
    void OnTextFile();
};
