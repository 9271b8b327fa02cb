// The dialog base: scripted answers, the data exchange both ways on real windows, the refusal
// of a non-number, radio groups in template order, reals in the UI language.
#include "dialog_support.h"

#include "document/dialogs/colour_choice.h"
#include "document/dialogs/fusion.h"
#include "document/dialogs/new_pav.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/print_plates.h"
#include "document/dialogs/rows_columns.h"
#include "model/text/text_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

// While the script is in scope, DoModal opens no window; it hands the dialog to the script and
// returns whatever the script answers.
TEST(DialogScript, AnswersDoModalWithoutAWindow) {
    int asked = 0;
    ScopedDialogScript script([&](CDialog& dialog) {
        ++asked;
        EXPECT_EQ(dialog.Window(), nullptr);
        EXPECT_EQ(dialog.TemplateId(), 142);
        auto& size = dynamic_cast<CNewPav&>(dialog);
        size.width = 64;
        // The first dialog gets IDOK and the second gets IDCANCEL, while both get width 64.
        return asked == 1 ? IDOK : IDCANCEL;
    });
    CNewPav first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.width, 64);
    // The script did not set height, so it keeps its default of 20.
    EXPECT_EQ(first.height, 20);
    CNewPav second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST(DialogExchange, UntouchedValuesComeBackAndTypedOnesAreTaken) {
    UiLanguage english("409");
    CNewPav size;
    ShownDialog shown;
    EXPECT_EQ(shown.Run(size,
                        [](CDialog& dialog) {
                            // The shown texts are the defaults, 20 by 20, and they come back
                            // unchanged on OK.
                            EXPECT_EQ(dialog.GetDlgItemText(1006), "20");
                            EXPECT_EQ(dialog.GetDlgItemText(1007), "20");
                            dialog.ClickButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(size.height, 20);
    // The window exists only during DoModal, so Window() is null again once it returns.
    EXPECT_EQ(size.Window(), nullptr) << "the window lives only during DoModal";

    CLC rows;
    rows.title = "Add rows or columns";
    rows.topCount = 1;
    EXPECT_EQ(shown.Run(rows,
                        [](CDialog& dialog) {
                            EXPECT_EQ(dialog.GetDlgItemText(1010), "Add rows or columns");
                            // top is preset to 1, so 1012 is already checked; SetChecked leaves it
                            // as it is, and top stays 1.
                            SetChecked(dialog, 1012, true);
                            SetChecked(dialog, 1015, true);
                            // Spaces around a whole number are accepted and trimmed, so " 3 "
                            // gives 3.
                            Type(dialog, 1016, " 3 ");
                            Type(dialog, 1020, "-2");
                            dialog.ClickButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(rows.top, 1);
    EXPECT_EQ(rows.bottom, 0);
    EXPECT_EQ(rows.right, 1);
    EXPECT_EQ(rows.topCount, 3);
    // A negative count is taken as typed, with no check of its range.
    EXPECT_EQ(rows.rightCount, -2) << "no range is checked";
    EXPECT_TRUE(shown.messages.isEmpty());
}

TEST(DialogExchange, NonNumberIsRefusedAndTheDialogStaysOpen) {
    UiLanguage english("409");
    const QString notANumber = QStringLiteral("Please enter a whole number.");
    // 16384 is the largest side allowed, so typing 16385 must bring up this message.
    const QString limits = QStringLiteral(
        "A design must have from 1 x 1 tiles up to 16384 tiles a side and 8388608 tiles in all.");
    struct Case {
        const char* typed;
        QString refusal;  // empty: accepted
    };
    // 99999999999 cannot fit in an int, yet it gets the limits message rather than the
    // not-a-number one, just as 0 and -3 do.
    const Case cases[] = {
        {"12", {}},          {"+12", {}},         {"abc", notANumber},     {"", notANumber},
        {"1.5", notANumber}, {"12a", notANumber}, {"99999999999", limits}, {"0", limits},
        {"-3", limits},      {"16385", limits}};
    for (const Case& c : cases) {
        const bool accepted = c.refusal.isEmpty();
        SCOPED_TRACE(c.typed);
        CNewPav size;
        ShownDialog shown;
        bool stayedOpen = false;
        const int result = shown.Run(size, [&](CDialog& dialog) {
            Type(dialog, 1006, QString::fromUtf8(c.typed));
            Type(dialog, 1007, "9");
            dialog.ClickButton(IDOK);
            // A refused OK keeps the window visible, and that is how the test tells refusal from
            // acceptance.
            stayedOpen = dialog.Window()->isVisible();
            if (!stayedOpen) return;
            // The width edit 1006 is read before the height edit 1007, so after a refusal height
            // still holds 20 rather than 9.
            EXPECT_EQ(size.height, 20) << "the exchange stops at the refused edit";
            // Focus moves to the edit whose text was refused.
            EXPECT_EQ(dialog.Window()->focusWidget(), dialog.GetDlgItem(1006));
            Type(dialog, 1006, "30");
            dialog.ClickButton(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(stayedOpen, !accepted);
        EXPECT_EQ(size.width, accepted ? 12 : 30);
        EXPECT_EQ(size.height, 9);
        // Each refused case brings up exactly one message, and an accepted case brings up none.
        EXPECT_EQ(shown.messages, accepted ? QStringList{} : QStringList{c.refusal});
    }
}

TEST(DialogExchange, RealsAreShownAndReadInTheUiLanguage) {
    UiLanguage language("409");
    struct Case {
        const char* language;
        float preset;
        const char* shown;
        const char* typed;
        float taken;
    };
    // French shows a decimal comma but also reads a point. 1234567 is shown in full, without
    // exponent or grouping, and spaces around a typed number are trimmed.
    const Case cases[] = {
        {"409", 2.5f, "2.5", "3.75", 3.75f},
        {"40c", 2.5f, "2,5", "3,75", 3.75f},
        {"40c", 0.1f, "0,1", "7.5", 7.5f},  // a point is read too
        {"40c", 1234567.0f, "1234567", " 12,5 ", 12.5f},
        {"409", 0.1f, "0.1", "", 0.1f},  // empty: refused, then left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.typed);
        language.Switch(c.language);
        CFusion resize;
        resize.size = c.preset;
        ShownDialog shown;
        EXPECT_EQ(shown.Run(resize,
                            [&](CDialog& dialog) {
                                EXPECT_EQ(dialog.GetDlgItemText(32955), c.shown);
                                Type(dialog, 32955, c.typed);
                                dialog.ClickButton(IDOK);
                                if (!dialog.Window()->isVisible()) return;
                                // After a refusal the shown text is typed back, so the value is
                                // taken as it was; the empty case thus ends with 0.1.
                                Type(dialog, 32955, c.shown);
                                dialog.ClickButton(IDOK);
                            }),
                  IDOK);
        EXPECT_EQ(resize.size, c.taken);
        if (!*c.typed) {
            // An empty real is refused with text 2103.
            EXPECT_EQ(shown.messages, QStringList{LoadText(2103)});
        }
    }

    // Doubles untouched come back exactly, whatever their digits.
    language.Switch("40c");
    CPavConfig config;
    config.tileSize = 25.4;
    // If the shown text for one third were read back, digits would be lost; the expectation
    // requires the exact double after OK.
    config.jointWidth = 1.0 / 3.0;
    ShownDialog shown;
    EXPECT_EQ(shown.Run(config,
                        [](CDialog& dialog) {
                            EXPECT_EQ(dialog.GetDlgItemText(1004), "25,4");
                            dialog.ClickButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(config.tileSize, 25.4);
    EXPECT_EQ(config.jointWidth, 1.0 / 3.0);
}

TEST(DialogExchange, RadioGroupsCountTheirButtonsInTemplateOrder) {
    UiLanguage english("409");
    // The label-mode buttons in template order; their ids run otherwise.
    const int labelButtons[] = {1043, 1046, 1045, 1044};
    // -1 stands for nothing checked when preset and for nothing clicked when chosen. Both cases
    // are crossed with every button.
    for (int preset = -1; preset < 4; ++preset) {
        for (int chosen = -1; chosen < 4; ++chosen) {
            SCOPED_TRACE(testing::Message() << "preset " << preset << " chosen " << chosen);
            CPavConfig config;
            config.labelMode = preset;
            ShownDialog shown;
            shown.Run(config, [&](CDialog& dialog) {
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(dialog.Item<QAbstractButton>(labelButtons[i])->isChecked(),
                              i == preset);
                }
                if (chosen >= 0) SetChecked(dialog, labelButtons[chosen], true);
                dialog.ClickButton(IDOK);
            });
            // With no click, the preset comes back, including -1.
            EXPECT_EQ(config.labelMode, chosen >= 0 ? chosen : preset);
            // The other groups of the dialog are apart.
            EXPECT_EQ(config.gridInk, -1);
            EXPECT_EQ(config.layingMethod, -1);
            EXPECT_EQ(config.plateNumbering, 0);
        }
    }
}

TEST(DialogExchange, ComboIndexesAndCustomColours) {
    UiLanguage english("409");
    int chooserCalls = 0;
    std::optional<COLORREF> answer;
    // The chooser stands in for the colour dialog. It is handed the current custom joint colour
    // and returns the scripted answer, or nothing when cancelled.
    SetColourChooser([&](COLORREF initial) {
        ++chooserCalls;
        EXPECT_EQ(initial, MakeColorRef(1, 2, 3));
        return answer;
    });
    struct Case {
        int jointItem;  // chosen by the user
        std::optional<COLORREF> answer;
        int calls;
        COLORREF joint;
    };
    // Item 3 is the custom item. Choosing it calls the chooser once, and a cancelled chooser keeps
    // the old custom colour. Item 2 never calls the chooser.
    const Case cases[] = {
        {3, MakeColorRef(9, 8, 7), 1, MakeColorRef(9, 8, 7)},
        {3, std::nullopt, 1, MakeColorRef(1, 2, 3)},  // cancelled
        {2, MakeColorRef(9, 8, 7), 0, MakeColorRef(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jointItem);
        chooserCalls = 0;
        answer = c.answer;
        CPavConfig config;
        config.customJointColour = MakeColorRef(1, 2, 3);
        config.customBackgroundColour = MakeColorRef(4, 5, 6);
        config.backgroundColourMode = 2;
        ShownDialog shown;
        EXPECT_EQ(shown.Run(config,
                            [&](CDialog& dialog) {
                                auto* joint = dialog.Item<QComboBox>(111);
                                // jointColourMode is not set, so its default shows as index 1.
                                // backgroundColourMode 2 shows as index 2.
                                EXPECT_EQ(joint->currentIndex(), 1);
                                EXPECT_EQ(joint->count(), 4);
                                EXPECT_EQ(dialog.Item<QComboBox>(113)->currentIndex(), 2);
                                joint->setCurrentIndex(c.jointItem);
                                // setCurrentIndex does not emit activated, so the signal is
                                // emitted by hand the way a user's choice would emit it.
                                emit joint->activated(c.jointItem);
                                dialog.ClickButton(IDOK);
                            }),
                  IDOK);
        EXPECT_EQ(chooserCalls, c.calls);
        EXPECT_EQ(config.jointColourMode, c.jointItem);
        EXPECT_EQ(config.customJointColour, c.joint);
        EXPECT_EQ(config.customBackgroundColour, MakeColorRef(4, 5, 6));
        // The dialog's pointer to its combo is cleared once the window is gone.
        EXPECT_EQ(config.jointColourCombo, nullptr) << "no pointer outlives the window";
    }
    // Removes the chooser so later tests do not get this test's lambda.
    SetColourChooser(nullptr);
}

TEST(DialogExchange, EscapeAndTheCloseBoxCancel) {
    UiLanguage english("409");
    CPrintPlaques plates;
    plates.from = 1;
    ShownDialog shown;
    EXPECT_EQ(shown.Run(plates,
                        [](CDialog& dialog) {
                            Type(dialog, 1025, "5");
                            // 5 was typed but rejected, so from stays 1.
                            dialog.Window()->reject();
                        }),
              IDCANCEL);
    EXPECT_EQ(plates.from, 1);
    // A hook that leaves the dialog open gets it cancelled rather than hanging.
    EXPECT_EQ(shown.Run(plates, [](CDialog&) {}), IDCANCEL);
}
