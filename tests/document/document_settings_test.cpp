/*
 * These tests check how a document takes its settings from the profile at construction and writes
 * them back when destroyed. Construction fills the settings from the profile, or from
 * language-based choices on a first start, and derives the render colours, zoom and printer state
 * from them. Destruction writes every key back, but only groups the user changed while a document
 * was open take the document's values. The tests use the fixture's in-memory profile and recording
 * window, and they control when the destructor writes by scoping each document.
 */
#include "document/dialogs/palette_dialog.h"
#include "document/dialogs/pav_config.h"
#include "document/palette/palette_grid.h"
#include "document_test_support.h"
#include "support/fixture_document.h"

#include <functional>

#include <memory>
#include <optional>

namespace {

// Every key the destructor writes to the settings section. The exit test checks that each one
// exists and that nothing else does, apart from the UI language entry.
const char* const kAllKeys[] = {
    "intercar",       "taillecar",      "coljoint",      "colfond",          "filet",
    "impression",     "grillescouleur", "numerosgrille", "cresol",           "mlargeur",
    "mhauteur",       "motif",          "unites",        "format",           "money",
    "lance0",         "view0",          "direction",     "decalage",         "regles",
    "colfondR",       "colfondV",       "colfondB",      "coljointR",        "coljointV",
    "coljointB",      "rulers",         "lastPalCheck",  "lastFamilleCheck", "carplaquex",
    "carplaquey",     "superpose",      "palettefile",   "affichage",        "typexp",
    "TextureCarreaux"};

using SettingsTest = DocumentTest;

TEST_F(SettingsTest, AnEmptyProfileGivesTheDefaults) {
    // The settings must equal a default-built table, except lance0, which the first start sets to
    // 1, and the default palette file.
    CPavelorDoc doc(&window);
    DocumentSettings expected;  // the defaults of the table
    expected.lance0 = 1;
    expected.palettefile = QStringLiteral("Ceramique.pal");
    EXPECT_EQ(doc.settings, expected);
    EXPECT_EQ(doc.renderColours.background, (RgbColour{255, 255, 255}));
    EXPECT_EQ(doc.renderColours.joint, (RgbColour{192, 192, 192}));
    EXPECT_EQ(doc.zoom, 2);
    EXPECT_EQ(doc.fileVersion, 23);
    EXPECT_EQ(doc.screenRaster.mode, 1);
    EXPECT_EQ(doc.screenRaster.width, doc.screenWidth);
    EXPECT_EQ(doc.screenRaster.height, doc.screenHeight);
    EXPECT_NE(doc.screenRaster.data, nullptr);
    EXPECT_EQ(doc.randomState.state1, 25489631);
    EXPECT_EQ(doc.randomState.state2, 1254678);
    EXPECT_EQ(doc.blend.steps, 4);
    EXPECT_EQ(doc.designColourCount, 1);
    EXPECT_EQ(doc.tileColourCount, 256);
}

TEST_F(SettingsTest, FirstRunChoosesCurrencyUnitsAndPaperByTheWholeLanguageId) {
    struct Case {
        const char* language;
        const char* money;
        int unites, format, intercar, taillecar, cresol, smallUnit, largeUnit;
    };
    // Each case gives a language id, the choices a first start should make from it, and the text
    // ids of the two unit names. 809 shares its last two hex digits with 409 but still gets the
    // Euro choices, so the choice compares the whole id.
    const Case cases[] = {
        {"409", "Dollars", 1, 1, 63, 1000, 6, 904, 906},
        {"40c", "Euros", 0, 0, 160, 2500, 15, 903, 905},
        {"809", "Euros", 0, 0, 160, 2500, 15, 903, 905},  // English, not 1033
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A fresh profile per case keeps lance0 at 0, so every case takes the first-run path.
        MemoryProfile fresh;
        SetCurrentProfile(&fresh);
        fresh.SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"), c.language);
        // The text tables are reset so that LoadText reads the unit names in the language just
        // set.
        ResetTextTables();
        {
            CPavelorDoc doc(&window);
            EXPECT_EQ(doc.settings.money, c.money);
            EXPECT_EQ(doc.settings.unites, c.unites);
            EXPECT_EQ(doc.settings.format, c.format);
            EXPECT_EQ(doc.settings.intercar, c.intercar);
            EXPECT_EQ(doc.settings.taillecar, c.taillecar);
            EXPECT_EQ(doc.settings.cresol, c.cresol);
            EXPECT_EQ(doc.smallUnitName, LoadText(c.smallUnit));
            EXPECT_EQ(doc.largeUnitName, LoadText(c.largeUnit));
            // The window records each paper format it is given, and the most recent one must match
            // the chosen format.
            EXPECT_EQ(window.paperFormats.back(), c.format);
            EXPECT_FALSE(window.paperResets.back());
        }
        // The document has been destroyed here, so its exit write has already marked the first
        // start as done.
        EXPECT_EQ(fresh.GetInt(kDocumentSettingsSection, "lance0", 0), 1);
        // A second start keeps what the first chose, whatever the language now.
        fresh.SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"),
                        QString(c.language) == "409" ? "40c" : "409");
        // With lance0 now 1, the second document reads the stored choices and ignores the switched
        // language.
        ResetTextTables();
        CPavelorDoc again(&window);
        EXPECT_EQ(again.settings.money, c.money);
        EXPECT_EQ(again.settings.unites, c.unites);
        EXPECT_EQ(again.settings.taillecar, c.taillecar);
    }
    // Each loop's fresh profile has been destroyed by now, so the current profile is pointed back
    // at the fixture's before TearDown runs.
    SetCurrentProfile(&profile);
}

TEST_F(SettingsTest, ColourModesSetTheBackgroundAndJointColours) {
    struct Case {
        const char* name;
        std::optional<int> coljoint, colfond;
        std::vector<std::pair<const char*, int>> stored;
        RgbColour joint, background;
    };
    const Case cases[] = {
        {"defaults", {}, {}, {}, {192, 192, 192}, {255, 255, 255}},
        {"white joints, grey ground", 0, 1, {}, {255, 255, 255}, {192, 192, 192}},
        {"black joints", 2, 0, {}, {0, 0, 0}, {255, 255, 255}},
        {"custom without components", 3, 2, {}, {192, 192, 192}, {255, 255, 255}},
        {"custom components",
         3,
         2,
         {{"coljointR", 1},
          {"coljointV", 2},
          {"coljointB", 3},
          {"colfondR", 4},
          {"colfondV", 5},
          {"colfondB", 6}},
         {1, 2, 3},
         {4, 5, 6}},
        {"low byte of each component",
         3,
         2,
         {{"coljointR", 256 + 7}, {"colfondR", 300}, {"colfondB", -1}},
         {7, 192, 192},
         {44, 255, 255}},
        {"components of a preset mode are not read",
         1,
         0,
         {{"coljointR", 9}, {"colfondR", 9}},
         {192, 192, 192},
         {255, 255, 255}},
        {"unknown modes", 7, 5, {}, {192, 192, 192}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is cleared per case so that components stored by an earlier case cannot leak
        // into a later one.
        profile = MemoryProfile();
        // Modes left unset fall back to grey joints on a white ground. Joint mode 0 is white,
        // joint mode 2 is black and background mode 1 is grey. Joint mode 3 and background mode 2
        // read the R, V and B components.
        if (c.coljoint) SetProfile("coljoint", *c.coljoint);
        if (c.colfond) SetProfile("colfond", *c.colfond);
        // Only the low byte of each component is kept: 263 gives 7, 300 gives 44, and -1 gives
        // 255. A missing component keeps 192 for joints and 255 for the background.
        for (const auto& [key, value] : c.stored) SetProfile(key, value);
        CPavelorDoc doc(&window);
        EXPECT_EQ(doc.renderColours.joint, c.joint);
        EXPECT_EQ(doc.renderColours.background, c.background);
    }
}

TEST_F(SettingsTest, ExitWritesEverySettingWithTheColoursInForce) {
    // The background mode is grey but colfondR holds 10. At exit all three background components
    // must be written as 192, the colour in force, not the stored 10.
    SetProfile("colfond", 1);
    SetProfile("colfondR", 10);
    SetProfile("TextureCarreaux", 2);
    SetProfile("rulers", 0);
    SetProfile("superpose", 5);
    {
        CPavelorDoc doc(&window);
        // A stored TextureCarreaux of 2 is read as 0, and 0 is written back.
        EXPECT_EQ(doc.settings.TextureCarreaux, 0);
        doc.settings.lastPalCheck = 33100;
        doc.settings.palettefile = QStringLiteral("Debutant.pal");
    }
    for (const char* key : kAllKeys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(profile.Value(kDocumentSettingsSection, QLatin1String(key)).has_value());
    }
    // The extra entry is the UI language that the fixture stores in its own section.
    EXPECT_EQ(profile.Count(), std::size(kAllKeys) + 1);  // and the UI language
    EXPECT_EQ(ProfileInt("colfondR"), 192);
    EXPECT_EQ(ProfileInt("colfondV"), 192);
    EXPECT_EQ(ProfileInt("colfondB"), 192);
    EXPECT_EQ(ProfileInt("coljointR"), 192);
    EXPECT_EQ(ProfileInt("TextureCarreaux"), 0);
    EXPECT_EQ(ProfileInt("rulers"), 0);
    EXPECT_EQ(ProfileInt("superpose"), 5);
    EXPECT_EQ(ProfileInt("lastPalCheck"), 33100);
    EXPECT_EQ(ProfileString("palettefile"), "Debutant.pal");
    // The money value comes from the 40c language that the fixture sets before the first start.
    EXPECT_EQ(ProfileString("money"), "Euros");
    // What was written reads back to the same settings.
    const DocumentSettings written = [&] {
        // This document reads what the first one wrote and then writes it again on leaving the
        // lambda. The next document must read the same table, so a write followed by a read is
        // stable.
        CPavelorDoc doc(&window);
        return doc.settings;
    }();
    CPavelorDoc again(&window);
    EXPECT_EQ(again.settings, written);
}

TEST_F(SettingsTest, SymbolDisplayStartsAtTheSymbolZoom) {
    // Display modes 1 and 2 start at zoom 20, and modes 0 and 3 keep the default zoom of 2.
    for (const auto& [affichage, zoom] : {std::pair{0, 2}, {1, 20}, {2, 20}, {3, 2}}) {
        SetProfile("affichage", affichage);
        CPavelorDoc doc(&window);
        EXPECT_EQ(doc.zoom, zoom) << affichage;
    }
}

TEST_F(SettingsTest, ADocumentsSettingsReachTheProfileOnlyWhereTheUserChangedThem) {
    // Every key set here is later overwritten in memory by a document file or by the test. The
    // exit write checks which of those values reach the profile.
    SetProfile("taillecar", 2000);
    SetProfile("carplaquex", 9);
    SetProfile("regles", 1);
    SetProfile("numerosgrille", 1);
    {
        CPavelorDoc doc(&window);
        doc.settings.carplaquex = 20;  // changed before any document is read
        DocumentFileLayout first = DistinctDocumentLayout(23);
        LoadDocumentBytes(doc, BuildDocumentFile(first));
        // The file's tile size replaces 2000 in memory, but the profile keeps 2000 because the
        // user never changed it.
        EXPECT_EQ(doc.settings.taillecar, 2400);
        doc.settings.regles = 0;  // changed while the document is open
        doc.settings.rulers = 0;  // a setting the file does not hold
        DocumentFileLayout second = DistinctDocumentLayout(23);
        second.numerosgrille = 40;
        second.regles = 5;
        // The second file brings regles 5 and numerosgrille 40. The profile must still get the
        // user's regles of 0 and keep its numerosgrille of 1.
        LoadDocumentBytes(doc, BuildDocumentFile(second));
        EXPECT_EQ(doc.settings.regles, 5);
    }
    EXPECT_EQ(ProfileInt("taillecar"), 2000);
    EXPECT_EQ(ProfileInt("carplaquex"), 20);
    EXPECT_EQ(ProfileInt("regles"), 0);
    EXPECT_EQ(ProfileInt("rulers"), 0);
    EXPECT_EQ(ProfileInt("numerosgrille"), 1);
    // Keys that were never in the profile are written with the values in force, here the defaults
    // and the language-based money.
    EXPECT_EQ(ProfileInt("decalage"), 0);
    EXPECT_EQ(ProfileString("money"), "Euros");
    EXPECT_EQ(ProfileString("palettefile"), "Ceramique.pal");
}

// Settings that only make sense together reach the profile together: the unit system with its
// lengths, a colour mode with its colour, the tile palette file with the checked Palette item
// (the check taken away goes alone, leaving the user's palette file).
// A group the user left alone keeps the profile's values whole; one the user changed while a
// document was open is written whole from the values in force.
TEST_F(SettingsTest, SettingsThatBelongTogetherReachTheProfileTogether) {
    // A metric profile with a custom joint colour and Ceramique chosen from the Palette menu.
    const auto startProfile = [this] {
        // Each case starts from the same metric profile, so the profile values the cases expect
        // differ only by what that case's user step changed.
        profile = MemoryProfile();
        SetLanguage(QStringLiteral("40c"));
        SetProfile("lance0", 1);
        SetProfile("unites", 0);
        SetProfile("taillecar", 2500);
        SetProfile("intercar", 160);
        SetProfile("cresol", 15);
        SetProfile("coljoint", 3);
        SetProfile("coljointR", 200);
        SetProfile("coljointV", 10);
        SetProfile("coljointB", 20);
        SetProfile("lastPalCheck", 31923);
        profile.SetString(kDocumentSettingsSection, QStringLiteral("palettefile"),
                          QStringLiteral("Ceramique.pal"));
    };
    // An imperial document with grey joints and the Galets palette.
    DocumentFileLayout imperial;
    // The document file differs from the profile in every group, so any group written from the
    // document shows up in the profile.
    imperial.unites = 1;
    imperial.taillecar = 1000;
    imperial.intercar = 63;
    imperial.coljoint = 1;
    imperial.palettefile = QStringLiteral("Galets.pal");
    const QByteArray file = BuildDocumentFile(imperial);
    struct Case {
        const char* name;
        std::function<void(CPavelorDoc&)> user;  // what the user does with the document open
        int unites, taillecar, intercar, cresol;
        int coljoint;
        RgbColour joint;
        const char* palettefile;
        int lastPalCheck;  // kGalets: the Galets item's
    };
    // The Galets menu id is only known once the document builds its menu, so this marker tells the
    // check loop to compare against the id recorded during the run.
    constexpr int kGalets = -2;
    const RgbColour custom{200, 10, 20}, grey{192, 192, 192};
    const Case cases[] = {
        {"nothing changed", [](CPavelorDoc&) {}, 0, 2500, 160, 15, 3, custom, "Ceramique.pal",
         31923},
        {"a 1.1-inch tile entered in the configuration",
         [](CPavelorDoc& doc) {
             ScopedDialogScript script([](CDialog& d) {
                 // Returning IDOK after setting 1.1 makes the configuration write the unit group
                 // and the joint colour group from the document's values in force. The 1.1 tile
                 // becomes a taillecar of 1100, the palette file is untouched, and cresol 6 is
                 // expected, although the test sets no cresol.
                 dynamic_cast<CPavConfig&>(d).tileSize = 1.1;
                 return IDOK;
             });
             doc.OnConfiguration();
         },
         1, 1100, 63, 6, 1, grey, "Ceramique.pal", 31923},
        {"Galets, the document's palette, chosen from the menu",
         [](CPavelorDoc& doc) {
             // The palette editor takes its table.
             ScopedDialogScript script([&doc](CDialog& d) {
                 auto* editor = dynamic_cast<CDialPalette*>(&d);
                 int row = -1;
                 // The script cancels unless the dialog is the palette editor and the document
                 // accepts its grid. So Galets counts as chosen only when the editor step
                 // succeeds.
                 if (!editor || doc.ApplyTilePaletteGrid(editor->grid, &row) != 0) return IDCANCEL;
                 return IDOK;
             });
             doc.BuildPaletteMenu();
             for (const auto& [id, text] : doc.paletteMenuItems)
                 if (text == QStringLiteral("Galets")) doc.OnSelectTilePaletteFile(id);
         },
         0, 2500, 160, 15, 3, custom, "Galets.pal", kGalets},
        // The check goes as the palette bars are hidden or switched: the check alone.
        {"the check taken away", [](CPavelorDoc& doc) { doc.settings.lastPalCheck = -1; }, 0, 2500,
         160, 15, 3, custom, "Ceramique.pal", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startProfile();
        int galets = -1;
        {
            CPavelorDoc doc(&window);
            LoadDocumentBytes(doc, file);
            c.user(doc);
            // The menu is read before the document is destroyed, so the Galets id is still
            // available for the lastPalCheck check.
            for (const auto& [id, text] : doc.paletteMenuItems)
                if (text == QStringLiteral("Galets")) galets = id;
        }
        EXPECT_EQ(ProfileInt("unites"), c.unites);
        EXPECT_EQ(ProfileInt("taillecar"), c.taillecar);
        EXPECT_EQ(ProfileInt("intercar"), c.intercar);
        EXPECT_EQ(ProfileInt("cresol"), c.cresol);
        EXPECT_EQ(ProfileInt("coljoint"), c.coljoint);
        EXPECT_EQ(ProfileInt("coljointR"), c.joint.red);
        EXPECT_EQ(ProfileInt("coljointV"), c.joint.green);
        EXPECT_EQ(ProfileInt("coljointB"), c.joint.blue);
        EXPECT_EQ(ProfileString("palettefile"), c.palettefile);
        // Only the Galets case expects the recorded menu id. The other cases expect their fixed
        // value, including -1 when the check was removed without touching the palette file.
        if (c.lastPalCheck == kGalets) {
            ASSERT_NE(galets, -1);
            EXPECT_EQ(ProfileInt("lastPalCheck"), galets);
        } else {
            EXPECT_EQ(ProfileInt("lastPalCheck"), c.lastPalCheck);
        }
        // The next start has what the user left: the same tile and joints as written.
        CPavelorDoc next(&window);
        // A new document reads the profile just written and must show the same tile and joint
        // colour that the user left.
        EXPECT_EQ(next.settings.unites, c.unites);
        EXPECT_EQ(next.settings.taillecar, c.taillecar);
        EXPECT_EQ(next.renderColours.joint, c.joint);
    }
}

TEST_F(SettingsTest, ThePrinterContextFollowsTheWindow) {
    window.printer = true;
    CPavelorDoc withPrinter(&window);
    // printerAttached copies whether the window has a printer. A document built without a window
    // gets 0.
    EXPECT_EQ(withPrinter.printerAttached, 1);
    CPavelorDoc headless;
    EXPECT_EQ(headless.printerAttached, 0);
}

}  // namespace
