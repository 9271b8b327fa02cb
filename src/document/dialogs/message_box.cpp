#include "document/dialogs/message_box.h"

#include "model/text_table.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kMessage = 1171;
// UI texts of the buttons of a question.
constexpr int kTextYes = 2100;
constexpr int kTextNo = 2101;

const DialogTemplate kTemplate{
    228,
    267,
    73,
    {
        {IDOK, ControlKind::Button, 78, 52, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 139, 52, 50, 14, "Annuler"},
        {kMessage, ControlKind::Static, 7, 12, 253, 28, "Static", kStyleCentred},
        // Shown only for a question with three answers, between Yes and Cancel.
        {IDNO, ControlKind::Button, 108, 52, 50, 14, "Non"},
    }};
// From one button of a row to the next, in dialog units: a button and the gap after it.
constexpr int kButtonStep = 61;

constexpr QChar kBreak(0x200B);  // a zero-width space: a place where a line may break

// File paths may break after each separator.
QString Breakable(const QString& message) {
    QString text;
    text.reserve(message.size() + message.size() / 8);
    for (const QChar c : message) {
        text += c;
        if (c == '/' || c == '\\') text += kBreak;
    }
    return text;
}

}  // namespace

CDlgMessageBox::CDlgMessageBox() : CDialog(kTemplate) {
    OnClicked(IDNO, [this] { EndDialog(IDNO); });
}

bool CDlgMessageBox::OnInitDialog() {
    const bool yesNo = buttons == Buttons::YesNo;
    const bool yesNoCancel = buttons == Buttons::YesNoCancel;
    SetDlgItemText(IDOK, LoadText(yesNo || yesNoCancel ? kTextYes : 1));
    SetDlgItemText(IDCANCEL, LoadText(yesNo ? kTextNo : 2));
    SetDlgItemText(IDNO, LoadText(kTextNo));
    SetDlgItemText(kMessage, Breakable(message));
    CDialog::OnInitDialog();
    FitMessage();
    PlaceButtons();
    return true;
}

// A notice keeps its OK button alone, in the middle under the message; a question with three
// answers has No in the middle, Yes and Cancel moved apart on either side.
void CDlgMessageBox::PlaceButtons() {
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* no = GetDlgItem(IDNO);
    QDialog* window = Window();
    if (!ok || !cancel || !no || !window) return;
    if (buttons != Buttons::YesNoCancel) no->hide();
    if (buttons == Buttons::Ok) {
        cancel->hide();
        ok->move((window->width() - ok->width()) / 2, ok->y());
    } else if (buttons == Buttons::YesNoCancel) {
        no->move((window->width() - no->width()) / 2, ok->y());
        const int step = MapDialogRect(0, 0, kButtonStep, 0).width();
        ok->move(no->x() - step, ok->y());
        cancel->move(no->x() + step, cancel->y());
    }
}

// Widens the message for its longest unbreakable run (up to most of the screen) and lengthens
// it for its lines; the box and its buttons follow.
void CDlgMessageBox::FitMessage() {
    QLabel* label = Item<QLabel>(kMessage);
    QDialog* window = Window();
    if (!label || !window) return;
    const QRect place = label->geometry();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int margin = window->width() - place.width();
    const int widest =
        screen ? screen->availableGeometry().width() * 3 / 4 - margin : place.width();

    const QFontMetrics metrics(label->font());
    int longestRun = 0;
    static const QRegularExpression kBreaks(QStringLiteral("[\\s\\x{200B}]+"));
    for (const QString& run : label->text().split(kBreaks, Qt::SkipEmptyParts)) {
        longestRun =
            std::max(longestRun, metrics.horizontalAdvance(run) + metrics.averageCharWidth());
    }
    const int width = std::max(place.width(), std::min(longestRun, widest));
    const int height = std::max(place.height(), label->heightForWidth(width));
    const int dx = width - place.width();
    const int dy = height - place.height();
    if (dx <= 0 && dy <= 0) return;
    label->setGeometry(place.x(), place.y(), width, height);
    window->setFixedSize(window->width() + dx, window->height() + dy);
    for (int id : {IDOK, IDCANCEL, IDNO}) {
        if (QWidget* button = GetDlgItem(id)) button->move(button->pos() + QPoint(dx / 2, dy));
    }
}
