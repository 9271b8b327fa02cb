// The file dialog of Save As, behind an interface so that tests can answer it.
#pragma once

#include <QString>

class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, starting from the proposed name; an empty text when the user cancels.
    virtual QString Ask(const QString& proposedName) = 0;
};

// A file dialog's filter entry, "description (pattern)", with the description in the UI
// language; and the entry of the document files.
QString FileFilterEntry(int descriptionTextId, const char* pattern);
QString DocumentFileFilter();

// The program's file dialog for a file to write, over the main window, starting from the
// proposed name: the chosen path, with the suffix added when the name has none; empty when the
// user cancels. With confirmReplace the dialog itself asks before an existing file is chosen.
QString AskFileToSave(const QString& title, const QString& proposedName, const QString& filter,
                      const QString& suffix, bool confirmReplace);

// The program's save dialog (QFileDialog) for document files, over the main window.
class QtSaveFileDialog final : public SaveFileDialog {
  public:
    QString Ask(const QString& proposedName) override;
};
