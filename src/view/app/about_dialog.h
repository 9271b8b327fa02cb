// CAboutDlg: the About box, the program's icon beside five lines of UI texts 201 to 205, and OK.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // The label of line k (1 to 5).
    const QLabel* Line(int k) const;

  private:
    QLabel* lines_[5] = {};
};
