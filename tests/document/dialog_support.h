// Helpers of the dialog tests: the UI language of the shipped language files, and showing a
// real dialog offscreen while a test works its controls.
#pragma once

#include "document/dialogs/dialog.h"
#include "platform/profile.h"

#include <QString>
#include <QStringList>

#include <functional>

// Makes LoadText read the language files the build put beside the program, in the given UI
// language ("409" English, "40c" French); everything goes back when it ends.
class UiLanguage {
  public:
    explicit UiLanguage(const char* language);
    ~UiLanguage();
    void Switch(const char* language);

  private:
    MemoryProfile profile_;
};

// Shows the dialog for real; work runs once its window is up and initialised. Message boxes
// that open meanwhile are answered with OK, their messages kept in messages. Returns the
// result of DoModal.
struct ShownDialog {
    QStringList messages;
    int Run(CDialog& dialog, const std::function<void(CDialog&)>& work);
};

// Types a text into an edit of a shown dialog.
void Type(CDialog& dialog, int id, const QString& text);
// Checks or clears a check box or radio button as the user would.
void SetChecked(CDialog& dialog, int id, bool checked);

#include <memory>
#include <vector>

// Every dialog of the design commands, preset with values other than its defaults, and what
// its members hold (the members a caller reads back).
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    std::function<QStringList(const CDialog&)> members;
};
const std::vector<DialogCase>& AllDialogs();

// Changes every control the user can change: edits get a number, check boxes flip, the last
// radio button of each group is chosen, combo boxes take their first item.
void ChangeEveryControl(CDialog& dialog);

// Shows every dialog, in English and then in French; look runs on each live window, which is
// then closed with OK.
using DialogLook = std::function<void(const DialogCase& c, const char* language, CDialog& shown)>;
void ShowEveryDialog(UiLanguage& language, const DialogLook& look);
