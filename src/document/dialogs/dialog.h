// The base of the program's modal dialogs. The caller builds a dialog on its stack, presets
// its members, calls DoModal and reads the members back after IDOK. DoModal builds the window
// from the dialog's template, runs OnInitDialog (whose base runs the data exchange towards the
// controls), and shows it until OK or Cancel; OnOK runs the exchange back into the members and
// closes only when every numeric edit holds a number. The window exists only during DoModal.
//
// Tests answer DoModal without any window by installing a dialog script, or let the real
// window open offscreen and work its controls from a show hook.
#pragma once

#include "document/dialogs/dialog_template.h"

#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDataExchange;
class CGridCtrl;
class DialogWindow;
class QAbstractButton;
class QDialog;
class QWidget;

// Results of DoModal.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDNO = 7;  // the No button of a question with three answers

class CDialog {
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Shows the dialog modally; IDOK after OK, IDCANCEL after Cancel, Escape or closing.
    int DoModal();

    int TemplateId() const { return template_.id; }
    const DialogTemplate& Template() const { return template_; }

    // While the window exists: the window, a control by id (the first of that id).
    QDialog* Window() const;
    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    // Presses a button as the user would.
    void ClickButton(int id);

    // The data exchange: true fills the members from the controls (and may refuse a
    // non-number), false fills the controls from the members. False when refused.
    bool UpdateData(bool saveAndValidate = true);
    // Closes the window; DoModal returns the result.
    void EndDialog(int result);

    // Dialog units of this dialog's font to pixels.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

  protected:
    virtual void DoDataExchange(CDataExchange& dx) {}
    // Runs the data exchange towards the controls; derived dialogs set their texts before or
    // after calling it.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Called as the window goes, before its controls are deleted.
    virtual void OnDestroy() {}

    // Message map: a button's click, or a combo box item chosen by the user (also the item
    // already chosen).
    void OnClicked(int id, std::function<void()> handler);
    void OnComboSelected(int id, std::function<void()> handler);

    // Sets the UI text of each (control id, UI text id) pair.
    void SetTexts(std::initializer_list<std::pair<int, int>> texts);

    // Refuses the value of an edit as the data exchange refuses a non-number: the message
    // is shown, and the edit takes the focus with its text selected for the correction.
    void RefuseValue(int id, const QString& message);

  private:
    friend class CDataExchange;
    friend class DialogWindow;
    void CreateWindowFromTemplate();
    void DestroyWindow();
    // The radio buttons of the group that starts at firstId, in template order.
    std::vector<QAbstractButton*> RadioButtons(int firstId) const;
    void BindGrid(int id, CGridCtrl& grid);

    const DialogTemplate& template_;
    std::unique_ptr<DialogWindow> window_;
    std::vector<std::pair<int, QWidget*>> controls_;  // template order
    std::vector<CGridCtrl*> boundGrids_;
    std::map<int, std::function<void()>> clickHandlers_;
    std::map<int, std::function<void()>> comboHandlers_;
    int result_ = IDCANCEL;
    bool ended_ = false;
};

// The data exchange between a dialog's members and its controls.
class CDataExchange {
  public:
    CDataExchange(CDialog& dialog, bool saveAndValidate);

    // Numbers refused on saving: the user is told, the edit takes the focus, and the exchange
    // stops there (the later members keep their values).
    void Text(int id, int& value);
    // A whole number from min to max: a text that is no whole number is refused as above; a
    // whole number out of the range, of any length, with `outOfRange`, which says the limits.
    void Text(int id, int& value, int min, int max, const QString& outOfRange);
    void Text(int id, float& value);
    void Text(int id, double& value);
    void Text(int id, QString& value);
    // A float the dialog only shows: six significant digits, as the framework gives a float;
    // read back as Text reads one.
    void ShownText(int id, float& value);
    // Check box: 0 clear, 1 checked.
    void Check(int id, int& value);
    // Index of the radio button that is on in the group starting at firstId, counted in
    // template order; -1 for none.
    void Radio(int firstId, int& value);
    // Selected item of a combo box; -1 for none.
    void CBIndex(int id, int& value);
    // Shows a grid in the place of a grid control; the grid keeps its cells.
    void Control(int id, CGridCtrl* grid);

    bool SaveAndValidate() const { return save_; }
    bool Failed() const { return failed_; }

  private:
    template <class T, class Parse, class Format>
    void NumberText(int id, T& value, int refusalText, Parse parse, Format format);
    void Refuse(int id, const QString& message);

    CDialog& dialog_;
    bool save_;
    bool failed_ = false;
};

// The main window, which owns the program's dialogs (not owned; nullptr when it goes). A
// dialog opens over the main window's topmost modal dialog, else over the main window, so that
// it never hides behind them; without a main window, over the active window.
void SetDialogOwner(QWidget* mainWindow);
QWidget* DialogOwner();

// Tests: a script that answers every DoModal while installed, without showing anything. It
// may set the dialog's members and returns the result DoModal gives.
using DialogScript = std::function<int(CDialog&)>;
void SetDialogScript(DialogScript script);

// Tests: called for every dialog that DoModal shows, once its window is up and initialised;
// it works the controls and closes the dialog. A dialog still open after it is cancelled.
using DialogShowHook = std::function<void(CDialog&)>;
void SetDialogShowHook(DialogShowHook hook);

class ScopedDialogScript {
  public:
    explicit ScopedDialogScript(DialogScript script) { SetDialogScript(std::move(script)); }
    ~ScopedDialogScript() { SetDialogScript(nullptr); }
};

class ScopedDialogShowHook {
  public:
    explicit ScopedDialogShowHook(DialogShowHook hook) { SetDialogShowHook(std::move(hook)); }
    ~ScopedDialogShowHook() { SetDialogShowHook(nullptr); }
};
