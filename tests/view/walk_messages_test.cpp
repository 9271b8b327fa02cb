// What the main window tells the user: failures and the file dialogs in the language chosen in
// the Language menu, a notice with one OK button and a question with two, and a failed import
// whose message comes over the main window once its progress has gone.
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_palette_dialog.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTimer>

#include <vector>

namespace {

constexpr int kTextNotADesignFile = 3105;

namespace C = CommandId;

// A message box as the user saw it.
struct ToldBox {
    QString message;
    bool ok = false;          // the OK button shows
    bool cancel = false;      // the Cancel button shows
    QWidget* over = nullptr;  // the window it came over
    bool progressGone = false;
    bool arrowPointer = false;
};

// A file dialog as the user saw it; it is cancelled.
struct SeenFileDialog {
    bool seen = false;
    QString title;
    QStringList filters;
    QWidget* over = nullptr;
};

// Watches for the next modal file dialog, notes it and cancels it (a bounded wait).
void CancelNextFileDialog(SeenFileDialog& seen) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            seen = {true, dialog->windowTitle(), dialog->nameFilters(), dialog->parentWidget()};
            dialog->reject();
        } else if (++*ticks < 1000) {
            return;
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

class WalkMessagesTest : public WalkTest {
  protected:
    void ImportPlainPicture() {
        QImage picture(12, 8, QImage::Format_RGB888);
        picture.fill(qRgb(30, 90, 160));
        const QString path = dir.filePath(QStringLiteral("plain.png"));
        ASSERT_TRUE(picture.save(path, "PNG"));
        ASSERT_TRUE(session->OpenDocumentFile(path));
    }
    // Runs act with every dialog in its real window: message boxes are noted and answered
    // (Cancel where they ask, else OK), every other dialog is cancelled.
    std::vector<ToldBox> Told(const std::function<void()>& act) {
        std::vector<ToldBox> told;
        WithShownDialogs(
            [&](CDialog& shown) {
                auto* box = dynamic_cast<CDlgMessageBox*>(&shown);
                if (!box) return;
                ToldBox t;
                t.message = box->message;
                t.ok = box->GetDlgItem(IDOK)->isVisible();
                t.cancel = box->GetDlgItem(IDCANCEL)->isVisible();
                t.over = box->Window()->parentWidget();
                t.progressGone = Frame().findChildren<QProgressDialog*>().isEmpty();
                t.arrowPointer = !QApplication::overrideCursor() ||
                                 QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
                told.push_back(t);
                box->ClickButton(t.cancel ? IDCANCEL : IDOK);
            },
            act);
        return told;
    }
};

// In each language of the Language menu, the failed open and save and the file dialogs speak
// that language.
TEST_F(WalkMessagesTest, FailuresAndFileDialogsSpeakTheChosenLanguage) {
    ImportPlainPicture();
    const QString damaged = dir.filePath(QStringLiteral("damaged.pv2"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a design at all");
    }
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/walk.pv2"));
    struct Language {
        int command;
        const char* openFailed;
        const char* saveFailed;
        const char* saveTitle;
        const char* importTitle;
        const char* firstPictureFilter;
    };
    const Language languages[] = {
        {C::LanguageEnglish, "The document could not be opened.",
         "The document could not be saved.", "Save As", "Import image file", "Picture Files ("},
        {C::LanguageFrench, "L'ouverture du document a échoué.",
         "L'enregistrement du document a échoué.", "Enregistrer sous", "Importer fichier image",
         "Fichiers Image ("},
        {C::LanguageEnglish, "The document could not be opened.",
         "The document could not be saved.", "Save As", "Import image file", "Picture Files ("},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.saveTitle);
        QAction* choose = Frame().Action(language.command);
        ASSERT_NE(choose, nullptr);
        choose->trigger();

        std::vector<ToldBox> told = Told([&] { EXPECT_FALSE(session->OpenDocumentFile(damaged)); });
        ASSERT_EQ(told.size(), 1u);
        // The failure, the file on a line of its own, and under it why: a text file is no
        // design file.
        EXPECT_EQ(told[0].message, QStringLiteral("%1\n%2\n%3")
                                       .arg(QString::fromUtf8(language.openFailed), damaged,
                                            LoadText(kTextNotADesignFile)));
        EXPECT_TRUE(told[0].ok && !told[0].cancel) << "a failure only informs";

        saveAs.path = unwritable;
        const QString title = Frame().windowTitle();
        told = Told([&] { Frame().Action(C::FileSaveAs)->trigger(); });
        EXPECT_EQ(Frame().windowTitle(), title) << "the title names no file that was not written";
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].message.startsWith(QString::fromUtf8(language.saveFailed)))
            << told[0].message.toStdString();
        EXPECT_TRUE(told[0].message.contains(unwritable));
        EXPECT_FALSE(QFile::exists(unwritable));

        // The program's own save dialog and the import dialog, over the main window.
        Doc().saveDialog = nullptr;
        SeenFileDialog saveDialog;
        CancelNextFileDialog(saveDialog);
        Frame().Action(C::FileSaveAs)->trigger();
        ASSERT_TRUE(saveDialog.seen);
        EXPECT_EQ(saveDialog.title, QString::fromUtf8(language.saveTitle));
        EXPECT_EQ(saveDialog.over, &Frame());
        Doc().saveDialog = &saveAs;

        SeenFileDialog importDialog;
        CancelNextFileDialog(importDialog);
        Frame().Action(C::ImportPicture)->trigger();
        ASSERT_TRUE(importDialog.seen);
        EXPECT_EQ(importDialog.title, QString::fromUtf8(language.importTitle));
        ASSERT_FALSE(importDialog.filters.isEmpty());
        EXPECT_TRUE(importDialog.filters.front().startsWith(
            QString::fromUtf8(language.firstPictureFilter)))
            << importDialog.filters.front().toStdString();
        EXPECT_EQ(importDialog.over, &Frame());
    }
}

// A picture that cannot be read: the progress of the import has gone and the pointer is the
// arrow when the message shows, and the message comes over the main window even while another
// window of the desktop was the active one.
TEST_F(WalkMessagesTest, AFailedImportTellsOverTheMainWindowOnceItsProgressHasGone) {
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    const std::vector<ToldBox> told =
        Told([&] { EXPECT_FALSE(session->OpenDocumentFile(broken)); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].message.contains(broken)) << told[0].message.toStdString();
    EXPECT_TRUE(told[0].progressGone);
    EXPECT_TRUE(told[0].arrowPointer);
    EXPECT_EQ(told[0].over, &Frame());
    EXPECT_TRUE(told[0].ok && !told[0].cancel);
    EXPECT_TRUE(Frame().findChildren<QProgressDialog*>().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A refusal shows OK alone; a question still asks OK or Cancel and is acted on only after OK.
TEST_F(WalkMessagesTest, NoticesShowOneButtonAndQuestionsTwo) {
    ImportPlainPicture();
    // The fill tool clicked with no colour chosen.
    Frame().Action(C::ToolFill)->trigger();
    Frame().DesignPaletteBar().ClearSelection();
    Frame().TilePaletteBar().ClearSelection();
    std::vector<ToldBox> told = Told([&] { ClickOn(2, 2); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].message, LoadText(912));
    EXPECT_TRUE(told[0].ok);
    EXPECT_FALSE(told[0].cancel);
    EXPECT_EQ(told[0].over, &Frame());

    // A new tile palette while the tile palette has changes: whether to save them first.
    Doc().tilePaletteChanged = 1;
    told = Told([&] { Frame().Action(C::NewTilePalette)->trigger(); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].message, LoadText(514));
    EXPECT_TRUE(told[0].ok);
    EXPECT_TRUE(told[0].cancel);
    EXPECT_EQ(Doc().tilePaletteChanged, 1) << "Cancel saves nothing";
}

}  // namespace
