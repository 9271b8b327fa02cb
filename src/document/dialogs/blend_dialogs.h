// The dialogs of the colour blend: the blend options (a grid of the caller's with the mode,
// start and step of each colour, the number of steps and their direction), the blend table
// (the document's blend grid of percentages) and the question whether a pending blend is kept.
#pragma once

#include "document/dialogs/dialog.h"

#include <functional>

class CGridCtrl;
class CPavelorDoc;

class COptionsMelange : public CDialog {
  public:
    COptionsMelange();

    CGridCtrl* grid = nullptr;  // not owned
    int steps = 1;
    int orientation = 1;  // BlendOrientation: 0 vertical, 1 horizontal

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};

// The blend table. OK takes the table into the document's blend set-up and appends the chosen
// tile colours to the design palette; the Options button edits the blend options and refills
// the grid (or runs onBlendOptions when set).
class CMelange : public CDialog {
  public:
    CMelange();

    CGridCtrl* grid = nullptr;  // the document's blend grid, not owned
    CPavelorDoc* doc = nullptr;  // not owned
    std::function<void()> onBlendOptions;

    // What OK does before closing: false, with the reason on the message line and the dialog
    // to stay open, when the chosen colours do not fit in the design palette (nothing taken)
    // or a step's percentages add up to too much (the percentages taken, that step's cells
    // grey). True when the table was taken and the colours appended, once.
    bool Accept();

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnBlendOptions();
};

// Keep the previous blend? OK keeps it, Cancel undoes it.
class CMelange2 : public CDialog {
  public:
    CMelange2();

  protected:
    bool OnInitDialog() override;
};
