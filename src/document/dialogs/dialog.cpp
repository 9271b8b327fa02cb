/*
 * Builds Qt windows for the program's dialogs from their templates and runs them modally. DoModal
 * creates the window over DialogOwner, runs OnInitDialog, then exec, then destroys the window; a
 * test script or show hook, both function-local statics, can answer or drive it. Controls are kept
 * in template order in controls_, which the radio lookup relies on. Grids bound through
 * CDataExchange::Control replace their frame placeholders. CDataExchange moves values between
 * members and controls and stops at the first refused value.
 */
#include "document/dialogs/dialog.h"

#include "document/dialogs/message_box.h"
#include "document/dialogs/number_text.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

// UI texts of the refusal of a non-number.
constexpr int kTextNotAnInteger = 2102;
constexpr int kTextNotANumber = 2103;

// These are function-local statics shared by every dialog and built on first use; an empty
// function means nothing is installed.
DialogScript& Script() {
    static DialogScript script;
    return script;
}

DialogShowHook& ShowHook() {
    static DialogShowHook hook;
    return hook;
}

// A QPointer turns null by itself when the main window is deleted, so DialogOwner then falls back
// to the active window.
QPointer<QWidget>& OwnerWindow() {
    static QPointer<QWidget> owner;
    return owner;
}

// Whether a window is the main window or a window opened over it.
bool BelongsTo(const QWidget* window, const QWidget* mainWindow) {
    // Walks up the parent chain, so a dialog opened over a dialog over the main window still
    // belongs to it.
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == mainWindow) return true;
    return false;
}

}  // namespace

void SetDialogOwner(QWidget* mainWindow) {
    OwnerWindow() = mainWindow;
}

QWidget* DialogOwner() {
    QWidget* owner = OwnerWindow();
    if (!owner) return QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    // A hidden modal widget, or one under another top-level window, is passed over, and the dialog
    // opens over the main window.
    return modal && modal->isVisible() && BelongsTo(modal, owner) ? modal : owner;
}

void SetDialogScript(DialogScript script) {
    Script() = std::move(script);
}

void SetDialogShowHook(DialogShowHook hook) {
    ShowHook() = std::move(hook);
}

// The window of a dialog: Escape and the close box go to the dialog's OnCancel.
class DialogWindow : public QDialog {
  public:
    DialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    // Escape and the close box both call reject. Routing them to the virtual OnCancel lets a
    // derived dialog handle them like its Cancel button.
    void reject() override { owner_.OnCancel(); }

  private:
    CDialog& owner_;
};

CDialog::CDialog(const DialogTemplate& dialogTemplate) : template_(dialogTemplate) {}

CDialog::~CDialog() {
    // In the destructor the virtual OnDestroy resolves to CDialog's own, so a derived OnDestroy
    // runs only when DoModal destroys the window.
    DestroyWindow();
}

int CDialog::DoModal() {
    if (Script()) {
        const DialogScript script = Script();  // the script may install another
        return script(*this);
    }
    // Reset before each run, so IDCANCEL stays the result if the window closes without EndDialog.
    result_ = IDCANCEL;
    ended_ = false;
    // Work that shows the wait cursor may stop to ask or tell: over the dialog the pointer is
    // the arrow, as it is over any window that waits for the user.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    CreateWindowFromTemplate();
    OnInitDialog();
    if (ShowHook()) {
        // A zero timer fires once exec's event loop is running, so the hook sees the window shown
        // and initialised. A dialog the hook leaves open is cancelled, so exec returns.
        QTimer::singleShot(0, window_.get(), [this] {
            const DialogShowHook hook = ShowHook();
            if (hook) hook(*this);
            if (!ended_) EndDialog(IDCANCEL);
        });
    }
    // OnInitDialog may already have ended the dialog; exec is skipped then, and result_ holds the
    // result it gave.
    if (!ended_) window_->exec();
    // Read before DestroyWindow, which runs OnDestroy.
    const int result = result_;
    DestroyWindow();
    if (waiting) QApplication::restoreOverrideCursor();
    return result;
}

QDialog* CDialog::Window() const {
    return window_.get();
}

QWidget* CDialog::GetDlgItem(int id) const {
    // Linear search. After BindGrid, the entry holds the grid's table instead of the placeholder
    // frame.
    for (const auto& [controlId, widget] : controls_) {
        if (controlId == id) return widget;
    }
    return nullptr;
}

void CDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* widget = GetDlgItem(id);
    // QAbstractButton covers push buttons, check boxes and radio buttons. Combo boxes and unknown
    // ids are left unchanged, although GetDlgItemText does read a combo's current text.
    if (auto* label = dynamic_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* frame = dynamic_cast<QGroupBox*>(widget)) {
        frame->setTitle(text);
    }
}

QString CDialog::GetDlgItemText(int id) const {
    QWidget* widget = GetDlgItem(id);
    if (auto* label = dynamic_cast<QLabel*>(widget)) return label->text();
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* edit = dynamic_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* frame = dynamic_cast<QGroupBox*>(widget)) return frame->title();
    if (auto* combo = dynamic_cast<QComboBox*>(widget)) return combo->currentText();
    return {};
}

void CDialog::ClickButton(int id) {
    if (auto* button = Item<QAbstractButton>(id)) button->click();
}

bool CDialog::UpdateData(bool saveAndValidate) {
    // Without a window there are no controls, so the exchange is not run and the call returns
    // false.
    if (!window_) return false;
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::EndDialog(int result) {
    // Recorded even without a window, so an end requested from OnInitDialog still reaches DoModal.
    result_ = result;
    ended_ = true;
    if (window_) window_->done(result);
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const {
    const QFontMetrics metrics(window_ ? window_->font() : QApplication::font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width of the 52 letters divided by 26 is twice the average letter width, and adding 1
    // before halving rounds it. A horizontal unit is a quarter of that width and a vertical unit
    // an eighth of the line height.
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    const auto px = [](int units, int base, int per) {
        return int(std::lround(double(units) * base / per));
    };
    const int left = px(x, baseX, 4);
    const int top = px(y, baseY, 8);
    // Width and height come from the rounded far edges, so controls that touch in units also touch
    // in pixels. With baseX 7, x 220 and cx 50: left is lround(385) = 385, right is lround(472.5)
    // = 473, width 88.
    return QRect(left, top, px(x + cx, baseX, 4) - left, px(y + cy, baseY, 8) - top);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A refused value leaves the dialog open with the edit focused.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClicked(int id, std::function<void()> handler) {
    clickHandlers_[id] = std::move(handler);
}

void CDialog::OnComboSelected(int id, std::function<void()> handler) {
    comboHandlers_[id] = std::move(handler);
}

void CDialog::SetTexts(std::initializer_list<std::pair<int, int>> texts) {
    for (const auto& [control, text] : texts) SetDlgItemText(control, LoadText(text));
}

void CDialog::CreateWindowFromTemplate() {
    // Any previous window goes first, with its bound grids detached.
    DestroyWindow();
    // Parented to DialogOwner, so the dialog opens over the topmost visible modal dialog of the
    // main window.
    window_ = std::make_unique<DialogWindow>(*this, DialogOwner());
    window_->setFixedSize(MapDialogRect(0, 0, template_.cx, template_.cy).size());
    QButtonGroup* group = nullptr;
    std::vector<QWidget*> frames;
    for (const DialogControl& control : template_.controls) {
        const QString text = QString::fromUtf8(control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(window_.get());
                edit->setReadOnly(control.style & kStyleReadOnly);
                widget = edit;
                break;
            }
            case ControlKind::Static: {
                auto* label = new QLabel(text, window_.get());
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(
                    ((control.style & kStyleCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                    Qt::AlignVCenter);
                widget = label;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(text, window_.get());
                button->setDefault(control.style & kStyleDefault);
                const int id = control.id;
                // A handler registered with OnClicked takes precedence, even for OK and Cancel.
                // Otherwise those two fall back to OnOK and OnCancel, and any other button does
                // nothing. The captured this outlives the button, since the dialog destroys its
                // window before itself.
                QObject::connect(button, &QPushButton::clicked, [this, id] {
                    if (const auto it = clickHandlers_.find(id); it != clickHandlers_.end()) {
                        it->second();
                    } else if (id == IDOK) {
                        OnOK();
                    } else if (id == IDCANCEL) {
                        OnCancel();
                    }
                });
                widget = button;
                break;
            }
            case ControlKind::Check:
                widget = new QCheckBox(text, window_.get());
                break;
            case ControlKind::Radio: {
                auto* radio = new QRadioButton(text, window_.get());
                // Exclusivity comes from the QButtonGroup instead, which CDataExchange::Radio can
                // switch off to clear every button.
                radio->setAutoExclusive(false);
                // A new group starts at the first radio and at any radio flagged kStyleGroup; the
                // radios in between join the current group.
                if (!group || (control.style & kStyleGroup)) {
                    group = new QButtonGroup(window_.get());
                }
                group->addButton(radio);
                widget = radio;
                break;
            }
            case ControlKind::Combo: {
                auto* combo = new QComboBox(window_.get());
                const int id = control.id;
                // activated fires only on the user's choice, including the item already chosen,
                // and not on setCurrentIndex.
                QObject::connect(combo, &QComboBox::activated, [this, id] {
                    if (const auto it = comboHandlers_.find(id); it != comboHandlers_.end()) {
                        it->second();
                    }
                });
                widget = combo;
                break;
            }
            case ControlKind::GroupBox:
                widget = new QGroupBox(text, window_.get());
                frames.push_back(widget);
                break;
            case ControlKind::Grid: {
                // The frame is only a placeholder: BindGrid hides it and shows the grid in its
                // place.
                auto* frame = new QFrame(window_.get());
                frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                widget = frame;
                break;
            }
        }
        // A non-radio control that starts a group closes the radio group, so the next radio opens
        // a new one.
        if (control.kind != ControlKind::Radio && control.StartsGroup()) group = nullptr;
        widget->setGeometry(MapDialogRect(control.x, control.y, control.cx, control.cy));
        controls_.emplace_back(control.id, widget);
    }
    // Group boxes go to the back so every control placed over them stays on top, whatever its
    // template position.
    for (QWidget* frame : frames) frame->lower();
}

void CDialog::DestroyWindow() {
    if (window_) OnDestroy();
    // Grids belong to the callers; detaching them keeps them out of the window's deletion of its
    // children.
    for (CGridCtrl* grid : boundGrids_) grid->Detach();
    boundGrids_.clear();
    // Cleared before the window is reset, since the window deletes the widgets these entries point
    // to.
    controls_.clear();
    window_.reset();
}

std::vector<QAbstractButton*> CDialog::RadioButtons(int firstId) const {
    std::vector<QAbstractButton*> buttons;
    bool inGroup = false;
    for (size_t i = 0; i < template_.controls.size(); ++i) {
        const DialogControl& control = template_.controls[i];
        // The group runs from firstId up to, but not including, the next control that starts a
        // group; controls before firstId are skipped.
        if (inGroup && control.StartsGroup()) break;
        if (!inGroup && control.id != firstId) continue;
        inGroup = true;
        // Index i matches controls_ because both are in template order. Before the window exists
        // controls_ is empty, and nothing is found.
        if (control.kind != ControlKind::Radio || i >= controls_.size()) continue;
        if (auto* button = dynamic_cast<QAbstractButton*>(controls_[i].second)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

void CDialog::BindGrid(int id, CGridCtrl& grid) {
    for (CGridCtrl* bound : boundGrids_) {
        // A grid bound once stays bound, since each exchange calls Control again.
        if (bound == &grid) return;
    }
    for (auto& [controlId, widget] : controls_) {
        if (controlId != id) continue;
        grid.Attach(window_.get(), widget->geometry());
        widget->hide();
        // The entry is replaced so that GetDlgItem finds the grid's table.
        widget = grid.Table();
        boundGrids_.push_back(&grid);
        return;
    }
}

CDataExchange::CDataExchange(CDialog& dialog, bool saveAndValidate)
    : dialog_(dialog), save_(saveAndValidate) {}

template <class T, class Parse, class Format>
void CDataExchange::NumberText(int id, T& value, int refusalText, Parse parse, Format format) {
    // After a refusal, every later member keeps its value and no further message is shown.
    if (failed_) return;
    auto* edit = dialog_.Item<QLineEdit>(id);
    if (!edit) return;
    if (!save_) {
        edit->setText(format(value));
        return;
    }
    const std::optional<T> number = parse(edit->text());
    if (!number) {
        Refuse(id, LoadText(refusalText));
        return;
    }
    value = *number;
}

void CDataExchange::Text(int id, int& value, int min, int max, const QString& outOfRange) {
    if (failed_) return;
    auto* edit = dialog_.Item<QLineEdit>(id);
    // Filling the control, or finding no edit, goes through the plain integer exchange.
    if (!edit || !save_) {
        Text(id, value);
        return;
    }
    const std::optional<WholeNumber> number = ParseWholeNumber(edit->text());
    if (!number) {
        Refuse(id, LoadText(kTextNotAnInteger));
        return;
    }
    // With min 1 and max 99, "150" and a number too long for the type both get outOfRange, while
    // "abc" gets the not-an-integer text.
    if (!number->fits || number->value < min || number->value > max) {
        Refuse(id, outOfRange);
        return;
    }
    value = int(number->value);
}

void CDataExchange::Text(int id, int& value) {
    NumberText(id, value, kTextNotAnInteger, ParseUiInt, [](int v) { return QString::number(v); });
}

void CDataExchange::Text(int id, float& value) {
    NumberText(id, value, kTextNotANumber, ParseUiFloat, [](float v) { return FormatUiNumber(v); });
}

void CDataExchange::ShownText(int id, float& value) {
    NumberText(id, value, kTextNotANumber, ParseUiFloat,
               [](float v) { return FormatShownNumber(v); });
}

void CDataExchange::Text(int id, double& value) {
    NumberText(id, value, kTextNotANumber, ParseUiDouble,
               [](double v) { return FormatUiNumber(v); });
}

void CDataExchange::Text(int id, QString& value) {
    if (failed_) return;
    auto* edit = dialog_.Item<QLineEdit>(id);
    if (!edit) return;
    if (save_) {
        value = edit->text();
    } else {
        edit->setText(value);
    }
}

void CDataExchange::Check(int id, int& value) {
    if (failed_) return;
    auto* box = dialog_.Item<QCheckBox>(id);
    if (!box) return;
    if (save_) {
        value = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(value != 0);
    }
}

void CDataExchange::Radio(int firstId, int& value) {
    if (failed_) return;
    const std::vector<QAbstractButton*> buttons = dialog_.RadioButtons(firstId);
    if (buttons.empty()) return;
    if (save_) {
        // Stays -1 when no button of the group is on.
        value = -1;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                value = int(i);
                break;
            }
        }
        return;
    }
    // The group is left exclusive for the user, yet may show no button on.
    QButtonGroup* group = buttons.front()->group();
    // An exclusive group does not let its checked button be cleared, so without this a value of -1
    // or out of range could not turn every button off.
    if (group) group->setExclusive(false);
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(int(i) == value);
    if (group) group->setExclusive(true);
}

void CDataExchange::CBIndex(int id, int& value) {
    if (failed_) return;
    auto* combo = dialog_.Item<QComboBox>(id);
    if (!combo) return;
    if (save_) {
        value = combo->currentIndex();
    } else {
        // An index out of range clears the selection instead of being passed to the combo.
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    }
}

void CDataExchange::Control(int id, CGridCtrl* grid) {
    // Runs in both directions; a null grid leaves the placeholder frame in place.
    if (grid) dialog_.BindGrid(id, *grid);
}

void CDataExchange::Refuse(int id, const QString& message) {
    // Marks the exchange failed, so UpdateData returns false and OnOK keeps the dialog open.
    failed_ = true;
    dialog_.RefuseValue(id, message);
}

void CDialog::RefuseValue(int id, const QString& message) {
    CDlgMessageBox box;
    box.message = message;
    box.buttons = CDlgMessageBox::Buttons::Ok;
    box.DoModal();
    // Only an edit takes the focus; for any other id the message is simply shown.
    if (auto* edit = Item<QLineEdit>(id)) {
        edit->setFocus();
        edit->selectAll();
    }
}
