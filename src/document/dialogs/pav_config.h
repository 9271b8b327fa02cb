// The configuration of the design: plate size, tile size and joint width, joint and background
// colours (a custom colour is chosen in the colour dialog whenever the custom item is picked),
// printed grids, laying method, plate numbering and the labels printed on tiles.
#pragma once

#include "document/dialogs/dialog.h"
#include "platform/colour.h"

#include <QString>

class QComboBox;

class CPavConfig : public CDialog {
  public:
    CPavConfig();

    // The two colour combo boxes while the window exists.
    QComboBox* jointColourCombo = nullptr;
    QComboBox* backgroundColourCombo = nullptr;
    int plateWidth = 14;    // tiles
    int plateHeight = 14;   // tiles
    int layingMethod = -1;  // 0 direct, 1 indirect
    int plateOffset = 0;
    int gridInk = -1;              // 0 colour, 1 black
    int plateNumbers = 0;          // plate numbers on printed grids
    int jointColourMode = 1;       // 0 white, 1 grey, 2 black, 3 custom
    int backgroundColourMode = 1;  // 0 white, 1 grey, 2 custom
    COLORREF customJointColour = 0;
    COLORREF customBackgroundColour = 0;
    int plateNumbering = 0;  // 0 top down, 1 bottom up
    int labelMode = -1;      // 0 image numbers, 1 tile numbers, 2 symbols, 3 colours
    double tileSize = 2500.0;
    double jointWidth = 160.0;
    QString smallUnitName;
    QString largeUnitName;
    int unitSystem = 0;  // chooses the unit labels

    // The custom items of the two combo boxes.
    static constexpr int kCustomJointColour = 3;
    static constexpr int kCustomBackgroundColour = 2;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnDestroy() override;

  private:
    void OnChooseJointColour();
    void OnChooseBackgroundColour();
    void ChooseCustom(QComboBox* combo, int customItem, COLORREF& colour);
};
