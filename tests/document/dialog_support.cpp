/*
 * Test helpers that show the design dialogs for real and drive them. UiLanguage points the text
 * tables at its own profile and the test binary folder, and picks the UI language by writing it
 * into that profile and dropping the loaded tables. ShownDialog::Run hooks the showing of dialogs
 * so that DoModal opens a real window and passes the caller's work the dialog it was given; any
 * message box that pops up meanwhile is answered OK and its text is kept. AllDialogs lists each
 * dialog with a maker and a snapshot of its members, which ChangeEveryControl and ShowEveryDialog
 * use for the per-dialog tests.
 */
#include "dialog_support.h"

#include "document/dialogs/fusion.h"
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_pav.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/print_plates.h"
#include "document/dialogs/prog_opt.h"
#include "document/dialogs/rows_columns.h"
#include "document/dialogs/text_dialogs.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_ctrl.h"
#include "platform/program_folder.h"
#include "support/test_folders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

UiLanguage::UiLanguage(const char* language) {
    // The profile is set before Switch, because Switch writes the language into it.
    SetCurrentProfile(&profile_);
    SetProgramFolder(TestBinFolder());
    Switch(language);
}

UiLanguage::~UiLanguage() {
    // Undoes the constructor in reverse order, so no later test finds text tables loaded for this
    // profile.
    ResetTextTables();
    SetProgramFolder(QString());
    SetCurrentProfile(nullptr);
}

void UiLanguage::Switch(const char* language) {
    // Dropping the loaded tables makes the next LoadText read the texts of the new language.
    profile_.SetString("Narvek", "ThreadLocal", language);
    ResetTextTables();
}

int ShownDialog::Run(CDialog& dialog, const std::function<void(CDialog&)>& work) {
    // The hook catches every dialog shown while Run lasts, not just this one, and goes away when
    // Run returns.
    ScopedDialogShowHook hook([&](CDialog& shown) {
        if (&shown == &dialog) {
            work(shown);
        } else if (auto* box = dynamic_cast<CDlgMessageBox*>(&shown)) {
            messages << box->message;
            // Message boxes are answered OK at once, so a refusal cannot hold the test up. The
            // texts are kept for the test to check.
            box->ClickButton(IDOK);
        } else {
            // Any other dialog fails the test but is not closed by the hook.
            ADD_FAILURE() << "unexpected dialog " << shown.TemplateId();
        }
    });
    return dialog.DoModal();
}

void Type(CDialog& dialog, int id, const QString& text) {
    auto* edit = dialog.Item<QLineEdit>(id);
    // ASSERT in a void function returns early when the id is not an edit.
    ASSERT_NE(edit, nullptr) << "edit " << id;
    edit->setText(text);
}

void SetChecked(CDialog& dialog, int id, bool checked) {
    auto* button = dialog.Item<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << "button " << id;
    // Clicking only on a change keeps a check box from toggling back, and still sends the signals
    // a user's click would send.
    if (button->isChecked() != checked) button->click();
}

namespace {

QString N(double value) {
    // Seventeen significant digits represent any double exactly, so two snapshots are equal only
    // when the values are.
    return QString::number(value, 'g', 17);
}

// The information dialog with a grid filled as the information command fills it.
class InfoWithGrid : public CInfoPav {
  public:
    // Eight columns and four rows: a heading row 40 pixels high, two reference rows coloured white
    // on blue and on red, and a grey last row. Every cell is centred and read-only. grid points at
    // this dialog's own grid, which lives exactly as long as the dialog.
    InfoWithGrid() {
        ownGrid.SetColumnCount(8);
        ownGrid.SetRowCount(4);
        ownGrid.SetFixedRowCount(1);
        const int widths[] = {65, 50, 60, 84, 84, 84, 84, 84};
        const int headings[] = {561, 563, 552, 860, 861, 862, 863};
        for (int col = 0; col < 8; ++col) {
            ownGrid.SetColumnWidth(col, widths[col]);
            // Seven columns take text headings, and the eighth puts Euros into text 3433.
            ownGrid.SetItemText(0, col, col < 7 ? LoadText(headings[col])
                                                : LoadText(3433).arg(QStringLiteral("Euros")));
        }
        ownGrid.SetRowHeight(0, 40);
        const char* references[] = {"B12", "R07"};
        for (int row = 1; row <= 2; ++row) {
            ownGrid.SetItemText(row, 0, references[row - 1]);
            ownGrid.SetItemBkColour(
                row, 0, row == 1 ? MakeColorRef(20, 40, 160) : MakeColorRef(200, 30, 30));
            ownGrid.SetItemFgColour(row, 0, MakeColorRef(255, 255, 255));
            for (int col = 1; col < 8; ++col)
                ownGrid.SetItemText(row, col, QString::number(row * col));
        }
        ownGrid.SetItemText(3, 0, LoadText(575));
        for (int col = 0; col < 8; ++col) {
            ownGrid.SetItemBkColour(3, col, MakeColorRef(128, 128, 128));
            for (int row = 0; row < 4; ++row) {
                ownGrid.SetItemFormat(row, col, DT_CENTER | DT_VCENTER);
                ownGrid.SetItemState(row, col, kCellReadOnly);
            }
        }
        grid = &ownGrid;
    }
    CGridCtrl ownGrid;
};

template <class T>
const T& As(const CDialog& dialog) {
    // A reference dynamic_cast throws std::bad_cast when the dialog is of another type.
    return dynamic_cast<const T&>(dialog);
}

}  // namespace

const std::vector<DialogCase>& AllDialogs() {
    // Built once, on the first call. The makers run later, at each make, so LoadText gives the
    // texts of whichever language is current then.
    static const std::vector<DialogCase> cases = {
        {"message_box",
         [] {
             auto box = std::make_unique<CDlgMessageBox>();
             box->message = LoadText(514);
             box->buttons = CDlgMessageBox::Buttons::YesNo;
             return box;
         },
         [](const CDialog& d) { return QStringList{As<CDlgMessageBox>(d).message}; }},
        {"message_box_save",
         [] {
             auto box = std::make_unique<CDlgMessageBox>();
             // The long file name widens the question text.
             box->message = LoadText(2272).arg("a garden with a long name.pv2");
             box->buttons = CDlgMessageBox::Buttons::SaveDiscardCancel;
             return box;
         },
         [](const CDialog& d) { return QStringList{As<CDlgMessageBox>(d).message}; }},
        {"message_box_long",
         [] {
             auto box = std::make_unique<CDlgMessageBox>();
             // A long path with no spaces, so the box has to grow.
             box->message = QString("%1 : %2").arg(
                 LoadText(908),
                 "/home/someone/Pictures/holidays/2026/a-very-long-folder-name-"
                 "for-the-summer/IMG_20260815_163012_with_a_long_name.jpg");
             return box;
         },
         [](const CDialog& d) { return QStringList{As<CDlgMessageBox>(d).message}; }},
        {"new_pav",
         [] {
             auto dialog = std::make_unique<CNewPav>();
             dialog->width = 31;
             dialog->height = 17;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CNewPav>(d);
             return QStringList{N(x.width), N(x.height)};
         }},
        {"rows_columns",
         [] {
             auto dialog = std::make_unique<CLC>();
             dialog->title = LoadText(900);
             dialog->top = 1;
             // The chained assignment sets all four counts to 1.
             dialog->topCount = dialog->bottomCount = dialog->leftCount = dialog->rightCount = 1;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CLC>(d);
             return QStringList{x.title,       N(x.top),         N(x.bottom),
                                N(x.topCount), N(x.bottomCount), N(x.left),
                                N(x.right),    N(x.leftCount),   N(x.rightCount)};
         }},
        {"print_plates",
         [] {
             auto dialog = std::make_unique<CPrintPlaques>();
             dialog->total = 120;
             dialog->from = 1;
             dialog->to = 120;
             dialog->printRulers = 1;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CPrintPlaques>(d);
             return QStringList{N(x.total), N(x.from), N(x.to), N(x.printRulers)};
         }},
        {"pav_config",
         [] {
             auto dialog = std::make_unique<CPavConfig>();
             dialog->plateWidth = 12;
             dialog->plateHeight = 10;
             dialog->layingMethod = 0;
             dialog->gridInk = 0;
             dialog->plateNumbering = 0;
             dialog->labelMode = 1;
             dialog->jointColourMode = 2;
             dialog->backgroundColourMode = 1;
             dialog->tileSize = 23.5;
             dialog->jointWidth = 1.5;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CPavConfig>(d);
             // Every member becomes a string, so changing any one of them makes the OK snapshot
             // differ.
             return QStringList{N(x.plateWidth),        N(x.plateHeight),
                                N(x.layingMethod),      N(x.plateOffset),
                                N(x.gridInk),           N(x.plateNumbers),
                                N(x.jointColourMode),   N(x.backgroundColourMode),
                                N(x.customJointColour), N(x.customBackgroundColour),
                                N(x.plateNumbering),    N(x.labelMode),
                                N(x.tileSize),          N(x.jointWidth)};
         }},
        {"texte",
         [] {
             auto dialog = std::make_unique<CTexteDlg>();
             dialog->text = "Pavelor";
             return dialog;
         },
         [](const CDialog& d) { return QStringList{As<CTexteDlg>(d).text}; }},
        {"info_pav",
         [] {
             auto dialog = std::make_unique<InfoWithGrid>();
             dialog->paletteName = "Ceramique";
             dialog->colourCount = 2;
             dialog->width = 40;
             dialog->height = 30;
             dialog->plateCount = 12;
             dialog->realWidth = 1.04f;
             dialog->realHeight = 0.78f;
             dialog->area = 0.811f;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CInfoPav>(d);
             return QStringList{x.paletteName,   N(x.colourCount), N(x.width),      N(x.height),
                                N(x.plateCount), N(x.realWidth),   N(x.realHeight), N(x.area)};
         }},
        {"fusion",
         [] {
             auto dialog = std::make_unique<CFusion>();
             dialog->size = 1.25f;
             dialog->measuredSide = 0;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CFusion>(d);
             return QStringList{N(x.size), N(x.measuredSide)};
         }},
        {"prog_opt",
         [] {
             auto dialog = std::make_unique<CProgOpt>();
             dialog->unitSystem = 0;
             dialog->paperFormat = 2;
             return dialog;
         },
         [](const CDialog& d) {
             const auto& x = As<CProgOpt>(d);
             return QStringList{N(x.unitSystem), N(x.paperFormat)};
         }},
        {"ftexte",
         [] {
             auto dialog = std::make_unique<CFTexte>();
             dialog->fileName = "Design_T.txt";
             return dialog;
         },
         [](const CDialog& d) { return QStringList{As<CFTexte>(d).fileName}; }},
    };
    return cases;
}

void ChangeEveryControl(CDialog& dialog) {
    const std::vector<DialogControl>& controls = dialog.Template().controls;
    // Null widgets fall through every cast, since dynamic_cast of null gives null.
    for (const DialogControl& control : controls) {
        QWidget* widget = dialog.GetDlgItem(control.id);
        if (auto* edit = dynamic_cast<QLineEdit*>(widget); edit && !edit->isReadOnly()) {
            // Read-only edits are left alone; every writable edit gets 77.
            edit->setText("77");
        } else if (auto* radio = dynamic_cast<QRadioButton*>(widget)) {
            radio->click();
        } else if (auto* check = dynamic_cast<QAbstractButton*>(widget);
                   check && check->isCheckable()) {
            check->click();
        } else if (auto* combo = dynamic_cast<QComboBox*>(widget)) {
            // Index 0 is taken, which differs from each preset index above 0.
            combo->setCurrentIndex(0);
        }
    }
}

void ShowEveryDialog(UiLanguage& language, const DialogLook& look) {
    // English comes first, then French. Each dialog is made after the switch so that its texts
    // load in that language.
    for (const char* lang : {"409", "40c"}) {
        language.Switch(lang);
        for (const DialogCase& c : AllDialogs()) {
            SCOPED_TRACE(testing::Message() << c.name << " " << lang);
            std::unique_ptr<CDialog> dialog = c.make();
            ShownDialog shown;
            shown.Run(*dialog, [&](CDialog& d) {
                look(c, lang, d);
                // After the look, OK closes the dialog, so each one in turn is shown, looked at
                // and closed.
                d.ClickButton(IDOK);
            });
        }
    }
}
