// The tile palette the user chooses, through the real main window: a palette taken in its
// editor is part of the design (the title is marked, leaving asks, the design opened again has
// the palette and its sizes), a Cancel in the editor leaves everything as it was, the ticks of
// the colour choice stay with the palette they were made in, and only what the user changed
// reaches the profile's file at exit.
#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/palette_dialog.h"
#include "document/dialogs/prog_opt.h"
#include "document/palette/palette_grid.h"
#include "model/raster/numeric.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_cell.h"
#include "platform/profile.h"
#include "support/test_folders.h"
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"
#include "walk_support.h"

#include <QDialog>
#include <QFile>
#include <QSettings>

#include <map>
#include <memory>
#include <vector>

namespace {

namespace C = CommandId;

constexpr int kNoTileColourTicked = 3600;

class WalkPaletteChoiceTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        NoteMessages();
    }
    // A picture of stripes imported as the design, at a zoom that shows its tiles.
    void Import(const char* name) {
        ASSERT_NO_FATAL_FAILURE(ImportStripes(name));
        Doc().zoom = 16;
        Frame().RefreshViews();
    }
    // Chooses a palette from the Palette menu; `work` works its editor in its real window.
    void Choose(const QString& palette, const std::function<void(CDialPalette&)>& work) {
        QAction* item = MenuItem(MenuPosition::Palette, palette);
        ASSERT_NE(item, nullptr) << palette.toStdString();
        int editors = 0;
        WithShownDialogs(
            [&](CDialog& shown) {
                if (auto* editor = dynamic_cast<CDialPalette*>(&shown)) {
                    ++editors;
                    work(*editor);
                }
            },
            [&] { item->trigger(); });
        EXPECT_EQ(editors, 1);
    }
    void ChooseAndTake(const QString& palette) {
        Choose(palette, [](CDialPalette& editor) { editor.ClickButton(IDOK); });
    }
    // A shipped palette file as it lies beside the program.
    static void ReadShipped(const QString& name, C2Palette& palette) {
        ASSERT_EQ(palette.LoadFile(TestBinFolder() + "/Palettes/" + name + ".pal"),
                  PaletteFileResult::Done);
    }
    // The colour choice's answer: the ticked rows it showed are noted, then these are ticked.
    void AnswerTheChoice(std::vector<int> tick) {
        Answer<CSelCouleurs>([this, tick](CSelCouleurs& choice) {
            shownTicks.clear();
            for (int row = 1; row < choice.grid->GetRowCount(); ++row)
                if (dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(row, 1))->GetCheck())
                    shownTicks.push_back(row);
            choice.OnSelectNone();
            for (int row : tick)
                dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(row, 1))->SetCheck(true);
            return IDOK;
        });
    }
    QString Marked(const QString& name) { return name + QStringLiteral("* - Pavelor"); }
    QString Unmarked(const QString& name) { return name + QStringLiteral(" - Pavelor"); }

    std::vector<int> shownTicks;
};

// Each palette taken in its editor, and the editor's OK on the palette in force, leave the
// design changed: the title is marked and leaving asks. Saved there, the design opened again
// has that palette and its tile size and joint width, in the design's units.
TEST_F(WalkPaletteChoiceTest, APaletteTakenInItsEditorIsPartOfTheDesign) {
    struct Case {
        const char* name;
        int unites;
        const char* palette;  // empty: the palette in force
    };
    const Case cases[] = {
        {"Galets in a metric design", 0, "Galets"},
        {"Galets in an imperial design", 1, "Galets"},
        {"Verre-Mosaique in an imperial design", 1, "Verre-Mosaique"},
        {"the palette in force, chosen again", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile = MemoryProfile();
        SetLanguage(QStringLiteral("409"));
        Start();
        ASSERT_NO_FATAL_FAILURE(Import("choice"));
        Answer<CProgOpt>([&](CProgOpt& d) {
            d.unitSystem = c.unites;
            return IDOK;
        });
        ASSERT_TRUE(Run(C::Preferences));
        const QString saved = dir.filePath(QStringLiteral("choice.pv2"));
        QFile::remove(saved);
        saveAs.path = saved;
        ASSERT_TRUE(Run(C::FileSaveAs));
        ASSERT_EQ(ShownTitle(), Unmarked("choice.pv2"));

        const QString palette = *c.palette ? QString::fromUtf8(c.palette) : Doc().tilePalette.name;
        ChooseAndTake(palette);
        EXPECT_EQ(ShownTitle(), Marked("choice.pv2"));

        // Leaving asks, and the answer Save writes the design into its file.
        told.clear();
        leaving = IDOK;
        ASSERT_TRUE(Close());
        EXPECT_EQ(told.size(), 1);
        C2Palette shipped;
        ASSERT_NO_FATAL_FAILURE(ReadShipped(palette, shipped));
        const auto inDesignUnits = [&](int hundredthsOfMillimetre) {
            return c.unites == 0 ? hundredthsOfMillimetre
                                 : RoundToInt(hundredthsOfMillimetre / 2.54);
        };
        Start({saved});
        EXPECT_EQ(Doc().settings.palettefile, palette + QStringLiteral(".pal"));
        EXPECT_EQ(Doc().tilePalette.name, palette);
        EXPECT_EQ(Doc().settings.unites, c.unites);
        EXPECT_EQ(Doc().settings.taillecar, inDesignUnits(shipped.tileSize));
        EXPECT_EQ(Doc().settings.intercar, inDesignUnits(shipped.jointWidth));
        EXPECT_EQ(ShownTitle(), Unmarked("choice.pv2"));
    }
}

// Cancel in the editor of a palette chosen from the menu, also after Insert and Delete, leaves
// the tile palette, the menu's check, the design and the profile as they were.
TEST_F(WalkPaletteChoiceTest, CancelInTheEditorLeavesThePaletteItsCheckAndTheProfile) {
    ASSERT_NO_FATAL_FAILURE(Import("cancel"));
    ChooseAndTake(QStringLiteral("Galets"));
    saveAs.path = dir.filePath(QStringLiteral("cancel.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    const std::vector<uint8_t> palette = Stored(Doc().tilePalette);
    const std::vector<uint8_t> design = Stored(Doc().designPalette);
    const std::map<QString, bool> items = PaletteItems();
    ASSERT_TRUE(items.at(QStringLiteral("Galets")));
    const int galets = PaletteItem(QStringLiteral("Galets"));

    Choose(QStringLiteral("Ceramique"), [](CDialPalette& editor) {
        editor.grid->SetFocusCell(2, PaletteGridColumn::kReference);
        editor.ClickButton(3);  // Insert
        editor.grid->SetFocusCell(4, PaletteGridColumn::kReference);
        editor.ClickButton(4);  // Delete
        editor.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(Stored(Doc().tilePalette), palette);
    EXPECT_EQ(Stored(Doc().designPalette), design);
    EXPECT_EQ(PaletteItems(), items);
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Galets.pal"));
    EXPECT_EQ(ShownTitle(), Unmarked("cancel.pv2"));

    // Leaving asks nothing, neither for the design nor for a palette to save.
    told.clear();
    ASSERT_TRUE(Close());
    EXPECT_EQ(told, QStringList());
    EXPECT_EQ(ProfileString("palettefile"), QStringLiteral("Galets.pal"));
    EXPECT_EQ(ProfileInt("lastPalCheck"), galets);
}

// The ticks of the colour choice belong to the palette they were made in: the reduction and
// the blend offer them again with that palette, and a choice in another palette starts with
// nothing ticked, as on the first run.
TEST_F(WalkPaletteChoiceTest, TheColourChoiceStaysWithThePaletteItWasMadeIn) {
    const std::vector<int> three{2, 5, 7};
    struct Case {
        const char* name;
        bool blend;  // else the colour reduction
    };
    for (const Case& c : {Case{"the colour reduction", false}, Case{"a blend", true}}) {
        SCOPED_TRACE(c.name);
        profile = MemoryProfile();
        SetLanguage(QStringLiteral("409"));
        Start();
        leaving = IDNO;  // a design left is discarded
        ASSERT_NO_FATAL_FAILURE(Import("ticks"));
        ChooseAndTake(QStringLiteral("Verre-Mosaique"));
        AnswerTheChoice(three);
        if (c.blend) {
            Answer<CMelange>([](CMelange& table) { return table.Accept() ? IDOK : IDCANCEL; });
            Answer<CMelange2>([](CMelange2&) { return IDOK; });  // the blend is kept
            ASSERT_TRUE(Run(C::ToolBlend));
            ClickOn(2, 2);
        } else {
            ASSERT_TRUE(Run(C::ColourReduction));
        }
        EXPECT_EQ(shownTicks, std::vector<int>{}) << "the first choice";
        // Offered again in the same palette, and in the design saved and opened again.
        AnswerTheChoice(three);
        ASSERT_TRUE(Run(C::ColourReduction));
        EXPECT_EQ(shownTicks, three);
        saveAs.path = dir.filePath(QStringLiteral("ticks.pv2"));
        QFile::remove(saveAs.path);
        ASSERT_TRUE(Run(C::FileSaveAs));
        ASSERT_TRUE(Close());
        Start({saveAs.path});
        AnswerTheChoice(three);
        ASSERT_TRUE(Run(C::ColourReduction));
        EXPECT_EQ(shownTicks, three);

        // Another picture, another palette: nothing ticked.
        ASSERT_NO_FATAL_FAILURE(Import("other"));
        ChooseAndTake(QStringLiteral("Ceramique"));
        AnswerTheChoice({3});
        ASSERT_TRUE(Run(C::ColourReduction));
        EXPECT_EQ(shownTicks, std::vector<int>{});
        EXPECT_EQ(Doc().blend.selectedCount, 1);
    }
}

// OK with no colour ticked says why and chooses nothing: in the dialog's window, which stays
// open, and for an answer given without it, which changes nothing.
TEST_F(WalkPaletteChoiceTest, OkWithNoColourTickedSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Import("none"));
    const std::vector<uint8_t> cells = Cells();
    QStringList shownMessages;
    bool stayedOpen = false;
    WithShownDialogs(
        [&](CDialog& shown) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&shown)) {
                shownMessages.append(box->message);
                box->Window()->grab().save(TestBinFolder() + "/../walk_no_colour_ticked.png");
                box->ClickButton(IDOK);
                return;
            }
            auto& choice = dynamic_cast<CSelCouleurs&>(shown);
            choice.ClickButton(4);  // none
            choice.ClickButton(IDOK);
            stayedOpen = choice.Window()->isVisible();
            choice.ClickButton(IDCANCEL);
        },
        [&] { ASSERT_TRUE(Run(C::ColourReduction)); });
    EXPECT_EQ(shownMessages, QStringList{LoadText(kNoTileColourTicked)});
    EXPECT_TRUE(stayedOpen);

    told.clear();
    AnswerTheChoice({});
    ASSERT_TRUE(Run(C::ColourReduction));
    EXPECT_EQ(told, QStringList{LoadText(kNoTileColourTicked)});
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(ShownTitle(), Unmarked("none.png"));
}

// The user's own tile palette file stays in the profile's file unless the user chose another:
// a design naming its palette is opened, the palette bars are switched or hidden (which takes
// the Palette menu's check away), and the program is left.
TEST_F(WalkPaletteChoiceTest, OnlyThePaletteTheUserChoseReachesTheProfile) {
    // A design naming Ceramique, made with the default palette.
    ASSERT_NO_FATAL_FAILURE(Import("profile"));
    ASSERT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    const int galets = PaletteItem(QStringLiteral("Galets"));
    const int ceramique = PaletteItem(QStringLiteral("Ceramique"));
    ASSERT_NE(galets, -1);
    const QString design = dir.filePath(QStringLiteral("profile.pv2"));
    saveAs.path = design;
    ASSERT_TRUE(Run(C::FileSaveAs));
    ASSERT_TRUE(Close());

    struct Case {
        const char* name;
        std::function<void()> act;
        const char* palettefile;
        int lastPalCheck;
    };
    const Case cases[] = {
        {"nothing done", [] {}, "Galets.pal", galets},
        {"F3: the design palette bar", [&] { ASSERT_TRUE(Run(C::ShowDesignPalette)); },
         "Galets.pal", -1},
        {"the palette bars hidden", [&] { ASSERT_TRUE(Run(C::HidePalettes)); }, "Galets.pal", -1},
        {"Ceramique chosen from the menu", [&] { ChooseAndTake(QStringLiteral("Ceramique")); },
         "Ceramique.pal", ceramique},
    };
    const QString ini = dir.filePath(QStringLiteral("profile.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        {
            // The user's profile: Galets, checked in the Palette menu.
            auto file = std::make_unique<SettingsProfile>(
                std::make_unique<QSettings>(ini, QSettings::IniFormat));
            file->SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"),
                            QStringLiteral("409"));
            file->SetInt(kDocumentSettingsSection, QStringLiteral("lance0"), 1);
            file->SetString(kDocumentSettingsSection, QStringLiteral("palettefile"),
                            QStringLiteral("Galets.pal"));
            file->SetInt(kDocumentSettingsSection, QStringLiteral("lastPalCheck"), galets);
            SetCurrentProfile(file.get());
            Start({design});
            ASSERT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
            leaving = IDNO;  // a changed design is left unsaved
            c.act();
            ASSERT_TRUE(Close());
            SetCurrentProfile(&profile);
        }
        // The file as the profile wrote it.
        QSettings written(ini, QSettings::IniFormat);
        EXPECT_EQ(written.value(QStringLiteral("Narvek/Pavelor/palettefile")).toString(),
                  QString::fromUtf8(c.palettefile));
        EXPECT_EQ(written.value(QStringLiteral("Narvek/Pavelor/lastPalCheck")).toInt(),
                  c.lastPalCheck);
        QFile text(ini);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll().contains(QByteArray("Pavelor\\palettefile=") +
                                            QByteArray(c.palettefile) + '\n'));
    }
}

}  // namespace
