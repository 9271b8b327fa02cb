// Every dialog of the design commands: Cancel keeps what the caller preset, OK takes what the
// user changed, the texts come from the language files, the unit labels follow the unit
// system; the message box and the information dialog.
#include "dialog_support.h"

#include "document/dialogs/fusion.h"
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/pav_config.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

// Each dialog is made afresh for each button, so changes made during the Cancel run cannot reach
// the OK run. The members are snapshotted as strings before the window opens and compared again
// after DoModal returns.
TEST(DesignDialogs, CancelKeepsEveryMemberAsPresetWhileOkTakesTheControls) {
    UiLanguage english("409");
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.name);
        for (const int button : {IDCANCEL, IDOK}) {
            std::unique_ptr<CDialog> dialog = c.make();
            const QStringList preset = c.members(*dialog);
            ShownDialog shown;
            const int result = shown.Run(*dialog, [&](CDialog& d) {
                ChangeEveryControl(d);
                if (button == IDCANCEL) {
                    // reject() ends the dialog the way Escape does, so dialogs with no Cancel
                    // button at all are covered too.
                    d.Window()->reject();  // Escape: also the dialog without a Cancel button
                } else {
                    d.ClickButton(IDOK);
                }
            });
            EXPECT_EQ(result, button);
            // ChangeEveryControl types 77 into every edit, and every dialog must accept it without
            // a refusal box.
            EXPECT_TRUE(shown.messages.isEmpty());
            if (button == IDCANCEL) {
                EXPECT_EQ(c.members(*dialog), preset);
            } else if (!QString(c.name).startsWith("message_box")) {
                EXPECT_NE(c.members(*dialog), preset) << "OK takes the changed controls";
            }
        }
    }
}

// In English no control keeps a French template text, except those that are the same in
// both languages; in French every text is there.
TEST(DesignDialogs, TextsComeFromTheLanguageFiles) {
    // Starts in English; ShowEveryDialog itself switches through both languages.
    UiLanguage language("409");
    // These texts are identical in the template and in English, so for them the inequality below
    // cannot hold.
    const QStringList sameInEnglish = {"OK", "A4", "A3", "A2", "A1", "A0", "mm", "m"};
    ShowEveryDialog(language, [&](const DialogCase&, const char* lang, CDialog& d) {
        for (const DialogControl& control : d.Template().controls) {
            const QString templateText = QString::fromUtf8(control.text);
            // Controls with no template text are skipped, and so are all controls carrying
            // IDC_STATIC, which are not addressed by their own id here.
            if (templateText.isEmpty() || control.id == IDC_STATIC) continue;
            const QString text = d.GetDlgItemText(control.id);
            EXPECT_FALSE(text.trimmed().isEmpty()) << control.id;
            // Only the English run checks that the template text was replaced, because the
            // templates carry the French texts.
            if (QString(lang) == "409" && !sameInEnglish.contains(templateText)) {
                EXPECT_NE(text, templateText) << control.id;
            }
        }
    });
}

// Each row is checked only while its own dialog is shown, once with the English text and once with
// the French text.
TEST(DesignDialogs, ChosenTextsInEnglishAndFrench) {
    UiLanguage language("409");
    struct Case {
        const char* dialog;
        int control;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {"new_pav", 1131, "tiles", "carreaux"},
        {"new_pav", IDCANCEL, "Cancel", "Annuler"},
        {"rows_columns", 1012, "top", "haut"},
        {"print_plates", 394, "to", "à"},
        {"pav_config", 1044, "Colours", "Couleurs"},
        {"pav_config", 1046, "Tile numbers", "Numéros carreaux"},
        {"info_pav", 261, "Palette :", "Palette :"},
        {"info_pav", 32952, "Text file", "Fichier texte"},
        {"info_pav", 1012, "m ²", "m ²"},
        {"fusion", 1069, "Width", "Largeur"},
        {"prog_opt", 1047, "US Letter", "Lettre US"},
        {"texte", 411, "Enter the text:", "Saisir le texte :"},
        // The text report's buttons take UI texts like every other dialog.
        {"ftexte", IDOK, "OK", "OK"},
        {"ftexte", IDCANCEL, "Cancel", "Annuler"},
        // A question is answered Yes or No.
        {"message_box", IDOK, "Yes", "Oui"},
        {"message_box", IDCANCEL, "No", "Non"},
    };
    ShowEveryDialog(language, [&](const DialogCase& dialogCase, const char* lang, CDialog& d) {
        for (const Case& c : cases) {
            // Building a std::string makes this a comparison of texts rather than of pointers,
            // whatever the type of name.
            if (dialogCase.name != std::string(c.dialog)) continue;
            EXPECT_EQ(d.GetDlgItemText(c.control),
                      QString::fromUtf8(QString(lang) == "409" ? c.english : c.french))
                << c.control;
        }
    });
}

TEST(DesignDialogs, ColourCombosListTheirItems) {
    // 40c is the French case, so the item texts are checked in French.
    UiLanguage language("40c");
    CPavConfig config;
    ShownDialog shown;
    shown.Run(config, [](CDialog& d) {
        const auto items = [&](int id) {
            QStringList texts;
            auto* combo = d.Item<QComboBox>(id);
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
            return texts;
        };
        // The joint combo 111 lists four items, while the background combo 113 lists three and has
        // no black.
        EXPECT_EQ(items(111), (QStringList{"Blanc", "Gris", "Noir", "Personnalisée"}));
        EXPECT_EQ(items(113), (QStringList{"Blanc", "Gris", "Personnalisée"}));
        // Clicking OK closes the window, which lets Run return.
        d.ClickButton(IDOK);
    });
}

// The small unit comes from the configuration dialog's size labels and the large unit from the
// information and resize dialogs.
TEST(DesignDialogs, UnitLabelsFollowTheUnitSystem) {
    UiLanguage english("409");
    struct Case {
        int unitSystem;
        const char* small;  // the configuration's tile and joint sizes
        const char* large;  // the information and resize dialogs' lengths
    };
    // -1 lies outside the listed systems and gets the same labels as 2: millimetres for small
    // sizes and feet for large ones.
    for (const Case& c :
         {Case{0, "mm", "m"}, Case{1, "in", "ft"}, Case{2, "mm", "ft"}, Case{-1, "mm", "ft"}}) {
        SCOPED_TRACE(c.unitSystem);
        // A single ShownDialog serves all three runs, and its messages accumulate across them.
        ShownDialog shown;
        CPavConfig config;
        config.unitSystem = c.unitSystem;
        shown.Run(config, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(1082), c.small);
            EXPECT_EQ(d.GetDlgItemText(1083), c.small);
            d.ClickButton(IDOK);
        });
        CInfoPav info;
        info.unitSystem = c.unitSystem;
        shown.Run(info, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(1008), c.large);
            // The area label is the large unit followed by " ²", so system 0 gives "m ²" and
            // system 1 gives "ft ²".
            EXPECT_EQ(d.GetDlgItemText(1012), QString(c.large) + " ²");
            d.ClickButton(IDOK);
        });
        CFusion resize;
        resize.unitSystem = c.unitSystem;
        shown.Run(resize, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(1071), c.large);
            d.ClickButton(IDOK);
        });
    }
}

// The short message keeps the template size. The long path and the six-times repeated text make
// the box grow.
TEST(MessageBox, InformsWithOkAndCancelAndGrowsForALongMessage) {
    UiLanguage english("409");
    struct Case {
        QString message;
        bool grows;
    };
    // The long x and y runs give the path segments with no space in them, so the label can only
    // break the text where the box supplies break points.
    const QString path = "/home/someone/designs/" + QString(40, 'x') + "/" + QString(60, 'y') +
                         "/mosaic-with-a-long-name.pv2";
    const Case cases[] = {
        {LoadText(500), false},
        {QString("%1 : %2").arg(LoadText(908), path), true},
        {QString(LoadText(961) + " ").repeated(6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        CDlgMessageBox box;
        box.message = c.message;
        ShownDialog shown;
        EXPECT_EQ(shown.Run(box,
                            [&](CDialog& d) {
                                EXPECT_EQ(d.GetDlgItemText(IDOK), "OK");
                                EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Cancel");
                                auto* label = d.Item<QLabel>(1171);
                                // The label may carry U+200B zero-width spaces as break points.
                                // With them removed, the shown text must equal the message.
                                EXPECT_EQ(label->text().remove(QChar(0x200B)), c.message);
                                // The template's 267 by 73 dialog units are mapped to pixels, and
                                // any other window size counts as grown.
                                const QSize templateSize = d.MapDialogRect(0, 0, 267, 73).size();
                                EXPECT_EQ(d.Window()->size() != templateSize, c.grows);
                                // The whole text is inside the label, the label inside the box
                                // and above the buttons.
                                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                                EXPECT_TRUE(d.Window()->rect().contains(label->geometry()));
                                EXPECT_GE(d.GetDlgItem(IDOK)->y(), label->geometry().bottom());
                                EXPECT_TRUE(d.Window()->rect().contains(
                                    d.GetDlgItem(IDCANCEL)->geometry()));
                                // Cancel answers the box, and Run returns IDCANCEL.
                                d.ClickButton(IDCANCEL);
                            }),
                  IDCANCEL);
    }
}

// The question whether to save a changed design: Save, Discard and Cancel in the UI language,
// side by side in that order under the message, each giving its own answer.
TEST(MessageBox, TheSaveQuestionAnswersSaveDiscardOrCancel) {
    // Each case switches the language before making the box, so the button texts load in that
    // language.
    UiLanguage language("409");
    struct Case {
        const char* language;
        int button;
        const char* save;
        const char* discard;
        const char* cancel;
    };
    // Discard (IDNO) is clicked in both languages, and each of Save, Discard and Cancel is clicked
    // at least once.
    const Case cases[] = {
        {"409", IDOK, "Save", "Discard", "Cancel"},
        {"409", IDNO, "Save", "Discard", "Cancel"},
        {"40c", IDCANCEL, "Enregistrer", "Ne pas enregistrer", "Annuler"},
        {"40c", IDNO, "Enregistrer", "Ne pas enregistrer", "Annuler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.button);
        language.Switch(c.language);
        CDlgMessageBox box;
        // arg puts the file name into the question text.
        box.message = LoadText(2272).arg("garden.pv2");
        box.buttons = CDlgMessageBox::Buttons::SaveDiscardCancel;
        ShownDialog shown;
        EXPECT_EQ(shown.Run(box,
                            [&](CDialog& d) {
                                QWidget* save = d.GetDlgItem(IDOK);
                                QWidget* discard = d.GetDlgItem(IDNO);
                                QWidget* cancel = d.GetDlgItem(IDCANCEL);
                                EXPECT_EQ(d.GetDlgItemText(IDOK), c.save);
                                EXPECT_EQ(d.GetDlgItemText(IDNO), c.discard);
                                EXPECT_EQ(d.GetDlgItemText(IDCANCEL), c.cancel);
                                for (QWidget* button : {save, discard, cancel}) {
                                    EXPECT_TRUE(button->isVisible());
                                    EXPECT_TRUE(d.Window()->rect().contains(button->geometry()));
                                }
                                // Strict inequalities require a gap between the buttons, with
                                // Save, Discard and Cancel in that order from left to right.
                                EXPECT_LT(save->geometry().right(), discard->geometry().left());
                                EXPECT_LT(discard->geometry().right(), cancel->geometry().left());
                                // All three buttons sit on the same row.
                                EXPECT_EQ(save->y(), cancel->y());
                                EXPECT_EQ(save->y(), discard->y());
                                d.ClickButton(c.button);
                            }),
                  c.button);
    }
    // The other boxes have no No of their own.
    CDlgMessageBox notice;
    notice.message = LoadText(500);
    ShownDialog shown;
    shown.Run(notice, [](CDialog& d) {
        // A box with the default buttons still has an IDNO widget, but it stays hidden.
        EXPECT_FALSE(d.GetDlgItem(IDNO)->isVisible());
        d.ClickButton(IDOK);
    });
}

TEST(InfoDialog, ShowsTheCallersGridAndItsButtonsRunTheCallersActions) {
    UiLanguage english("409");
    CGridCtrl grid;
    // The caller's grid has seven columns and three rows, one of them fixed, and the reference B12
    // sits in cell (1,0) so the test can see the content survive each run.
    grid.SetColumnCount(7);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(1);
    grid.SetItemText(1, 0, "B12");
    // 32941 runs the print action and 32952 the text-file action. All three buttons end the dialog
    // with IDOK.
    for (const int button : {32941, 32952, IDOK}) {
        SCOPED_TRACE(button);
        int printed = 0;
        int written = 0;
        CInfoPav info;
        info.grid = &grid;
        // The counters show that each action runs once and only for its own button.
        info.onPrint = [&] { ++printed; };
        info.onTextFile = [&] { ++written; };
        ShownDialog shown;
        EXPECT_EQ(shown.Run(info,
                            [&](CDialog& d) {
                                // The information dialog has no Cancel button.
                                EXPECT_EQ(d.GetDlgItem(IDCANCEL), nullptr);
                                // While the dialog is shown, the caller's table is reparented into
                                // its window and answers as control 1030.
                                EXPECT_EQ(grid.Table()->parentWidget(), d.Window());
                                EXPECT_TRUE(grid.Table()->isVisible());
                                EXPECT_EQ(d.GetDlgItem(1030), grid.Table());
                                d.ClickButton(button);
                            }),
                  IDOK);
        EXPECT_EQ(printed, button == 32941 ? 1 : 0);
        EXPECT_EQ(written, button == 32952 ? 1 : 0);
        // After DoModal the grid is detached with its cells intact, which is what lets the same
        // grid be lent again in the next pass of the loop.
        EXPECT_FALSE(grid.IsAttached()) << "the grid goes back to its owner";
        EXPECT_EQ(grid.GetItemText(1, 0), "B12");
    }
}
