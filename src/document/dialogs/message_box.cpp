#include "document/dialogs/message_box.h"

#include "model/text/text_table.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <array>

namespace {

constexpr int kMessage = 1171;
// UI texts of the buttons of a question.
constexpr int kTextYes = 2100;
constexpr int kTextNo = 2101;
// UI texts of the buttons of the question asked before changes are left.
constexpr int kTextSave = 3500;
constexpr int kTextDiscard = 3501;

const DialogTemplate kTemplate{
    228,
    267,
    73,
    {
        {IDOK, ControlKind::Button, 78, 52, 50, 14, "OK", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 139, 52, 50, 14, "Annuler"},
        {kMessage, ControlKind::Static, 7, 12, 253, 28, "Static", kStyleCentred},
        // Shown only for a question with three answers, between Save and Cancel.
        {IDNO, ControlKind::Button, 108, 52, 50, 14, "Non"},
    }};
// Between two buttons of a row, and from the window's edge, in dialog units.
constexpr int kButtonGap = 11;
constexpr int kEdgeMargin = 7;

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
    const bool leaving = buttons == Buttons::SaveDiscardCancel;
    SetDlgItemText(IDOK, LoadText(leaving ? kTextSave : yesNo ? kTextYes : 1));
    SetDlgItemText(IDCANCEL, LoadText(yesNo ? kTextNo : 2));
    SetDlgItemText(IDNO, LoadText(leaving ? kTextDiscard : kTextNo));
    SetDlgItemText(kMessage, Breakable(message));
    CDialog::OnInitDialog();
    FitMessage();
    PlaceButtons();
    return true;
}

// A notice keeps its OK button alone, in the middle under the message; the question before
// changes are left has Save, Discard and Cancel in a row in the middle, each as wide as its
// text needs (the window widens when the row would not fit).
void CDlgMessageBox::PlaceButtons() {
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* no = GetDlgItem(IDNO);
    QDialog* window = Window();
    if (!ok || !cancel || !no || !window) return;
    if (buttons != Buttons::SaveDiscardCancel) no->hide();
    if (buttons == Buttons::Ok) {
        cancel->hide();
        ok->move((window->width() - ok->width()) / 2, ok->y());
    } else if (buttons == Buttons::SaveDiscardCancel) {
        const int gap = MapDialogRect(0, 0, kButtonGap, 0).width();
        const int margin = MapDialogRect(0, 0, kEdgeMargin, 0).width();
        const std::array<QWidget*, 3> row{ok, no, cancel};
        int total = gap * int(row.size() - 1);
        for (QWidget* button : row) {
            button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
            total += button->width();
        }
        const int dx = total + 2 * margin - window->width();
        if (dx > 0) {
            window->setFixedSize(window->width() + dx, window->height());
            if (QWidget* label = GetDlgItem(kMessage))
                label->move(label->pos() + QPoint(dx / 2, 0));
        }
        int x = (window->width() - total) / 2;
        for (QWidget* button : row) {
            button->move(x, ok->y());
            x += button->width() + gap;
        }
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
