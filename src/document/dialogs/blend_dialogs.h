// The dialogs of the colour blend: the blend options (a grid of the caller's with the mode,
// start and step of each colour, the number of steps and their direction), the blend table
// (the document's blend grid of percentages) and the question whether a pending blend is kept.
#pragma once

#include "document/dialogs/dialog.h"

#include <functional>

class CGridCtrl;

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

// The blend table. OK accepts the table as it stands; the Options button runs onBlendOptions,
// which edits the options and refills the grid.
class CMelange : public CDialog {
  public:
    CMelange();

    CGridCtrl* grid = nullptr;  // the document's blend grid, not owned
    std::function<void()> onBlendOptions;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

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
