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
    }};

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

CDlgMessageBox::CDlgMessageBox() : CDialog(kTemplate) {}

bool CDlgMessageBox::OnInitDialog() {
    const bool yesNo = buttons == Buttons::YesNo;
    SetDlgItemText(IDOK, LoadText(yesNo ? kTextYes : 1));
    SetDlgItemText(IDCANCEL, LoadText(yesNo ? kTextNo : 2));
    SetDlgItemText(kMessage, Breakable(message));
    CDialog::OnInitDialog();
    FitMessage();
    PlaceButtons();
    return true;
}

// A notice keeps its OK button alone, in the middle under the message.
void CDlgMessageBox::PlaceButtons() {
    if (buttons != Buttons::Ok) return;
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QDialog* window = Window();
    if (!ok || !cancel || !window) return;
    cancel->hide();
    ok->move((window->width() - ok->width()) / 2, ok->y());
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
    for (int id : {IDOK, IDCANCEL}) {
        if (QWidget* button = GetDlgItem(id)) button->move(button->pos() + QPoint(dx / 2, dy));
    }
}
