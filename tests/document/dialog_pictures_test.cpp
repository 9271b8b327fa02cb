// A picture of every dialog in English and French, written into the build folder
// (pictures/dialogs/<dialog>-<language>.png), and the checks a person would make on them: no
// text cut off, no control over another, every control inside the window.
#include "dialog_support.h"
#include "support/test_folders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// Where the texts of a control do not fit, the reason; empty when they do.
QString Clipped(const QWidget* widget) {
    // A label is clipped when its wrapped text needs more height than it has, or when a single
    // word, which cannot be broken, is wider than the label.
    if (auto* label = dynamic_cast<const QLabel*>(widget)) {
        if (label->heightForWidth(label->width()) > label->height()) return "label wraps beyond";
        // Words are split at whitespace and at zero-width spaces, which are the places a label can
        // break a line.
        static const QRegularExpression kBreaks(QStringLiteral("[\\s\\x{200B}]+"));
        const QFontMetrics metrics(label->font());
        for (const QString& word : label->text().split(kBreaks, Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > label->width()) return "word wider: " + word;
        }
        return {};
    }
    if (auto* button = dynamic_cast<const QAbstractButton*>(widget)) {
        const QFontMetrics metrics(button->font());
        // A button needs its text width plus 8 pixels. A check box or radio button needs its text
        // width plus the indicator width plus 6.
        int needed = metrics.horizontalAdvance(button->text());
        if (dynamic_cast<const QCheckBox*>(button) || dynamic_cast<const QRadioButton*>(button)) {
            needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
        } else {
            needed += 8;
        }
        if (needed > button->width())
            return QString("needs %1 px, has %2").arg(needed).arg(button->width());
    }
    // Widgets that are neither labels nor buttons never count as clipped.
    return {};
}

bool Overlaps(const QWidget* widget) {
    // Hidden widgets cannot overlap anything on screen. Group boxes are left out because they
    // enclose the controls of their group.
    return widget->isVisible() && !dynamic_cast<const QGroupBox*>(widget);
}

}  // namespace

TEST(DialogPictures, EveryDialogInEnglishAndFrenchFitsItsTexts) {
    UiLanguage language("409");
    // The pictures go into a folder beside the test binary folder; mkpath also succeeds when the
    // folder already exists.
    const QString folder = TestBinFolder() + "/../pictures/dialogs";
    ASSERT_TRUE(QDir().mkpath(folder));
    ShowEveryDialog(language, [&](const DialogCase& c, const char* lang, CDialog& d) {
        QDialog* window = d.Window();
        // The file name is made of the dialog's name and the language code, for example
        // new_pav-40c.png.
        const QString file = QString("%1/%2-%3.png").arg(folder, c.name, lang);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        std::vector<std::pair<int, QWidget*>> widgets;
        for (const DialogControl& control : d.Template().controls) {
            QWidget* widget = d.GetDlgItem(control.id);
            // Static controls and ids with no widget are skipped.
            if (control.id == IDC_STATIC || !widget) continue;
            widgets.emplace_back(control.id, widget);
            EXPECT_TRUE(window->rect().contains(widget->geometry())) << control.id;
            EXPECT_EQ(Clipped(widget).toStdString(), "")
                << control.id << " " << d.GetDlgItemText(control.id).toStdString();
        }
        // Every pair of kept controls is tested once, with k always greater than i.
        for (size_t i = 0; i < widgets.size(); ++i) {
            for (size_t k = i + 1; k < widgets.size(); ++k) {
                const auto& [a, first] = widgets[i];
                const auto& [b, second] = widgets[k];
                if (!Overlaps(first) || !Overlaps(second)) continue;
                EXPECT_FALSE(first->geometry().intersects(second->geometry())) << a << " and " << b;
            }
        }
    });
}
