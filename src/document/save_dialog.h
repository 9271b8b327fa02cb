// The file dialog of Save As, behind an interface so that tests can answer it.
#pragma once

#include <QString>

class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, starting from the proposed name; an empty text when the user cancels.
    virtual QString Ask(const QString& proposedName) = 0;
};

// The program's save dialog (QFileDialog) for document files.
class QtSaveFileDialog final : public SaveFileDialog {
  public:
    QString Ask(const QString& proposedName) override;
};
