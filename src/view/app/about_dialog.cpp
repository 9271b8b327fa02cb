/*
 * Builds the About box as a grid. The program's icon, scaled to 32 by 32, sits in column 0 across
 * the five rows of text. The five text labels fill column 1, one per row. The OK button's box
 * fills row 5 across both columns. Line() gives the kept labels back for inspection.
 */
#include "view/app/about_dialog.h"

#include "model/text/text_table.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kFirstAboutText = 201;
constexpr int kOkText = 1;
constexpr int kAboutTitleText = 162;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // Every '&' and every "..." is removed from the title text, so a text carrying mnemonic marks
    // or trailing dots shows as plain words.
    setWindowTitle(LoadText(kAboutTitleText).remove('&').remove(QStringLiteral("...")));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    layout->addWidget(icon, 0, 0, 5, 1, Qt::AlignTop);
    for (int k = 0; k < 5; ++k) {
        lines_[k] = new QLabel(LoadText(kFirstAboutText + k), this);
        layout->addWidget(lines_[k], k, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(LoadText(kOkText), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 5, 0, 1, 2, Qt::AlignHCenter);
}

const QLabel* CAboutDlg::Line(int k) const {
    // A k outside 1 to 5 gives null rather than reading past the array; k = 1 gives the label in
    // row 0.
    return k >= 1 && k <= 5 ? lines_[k - 1] : nullptr;
}
