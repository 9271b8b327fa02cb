// The configuration and preferences commands: what the dialogs are offered, what OK takes back
// (rounding, colour modes, the triangle rule, refusals), and the unit conversions.
#include "document/dialogs/message_box.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/prog_opt.h"
#include "document_test_support.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>

namespace {

// Each SetUp builds a fresh document in metric units with a 25.00 tile (2500), a 1.60 joint (160),
// grey joint and white background modes, plates up to date and nothing to save. Tests can then
// tell exactly what an OK changed and what it left alone.
class ConfigurationTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->settings.unites = int(UnitSystem::Metric);
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        doc->settings.coljoint = int(JointColourMode::Grey);
        doc->settings.colfond = int(BackgroundColourMode::White);
        // These render colours match neither fixed mode checked below (black 0,0,0 or grey
        // 192,192,192), so a check can tell a kept colour from a replaced one.
        doc->renderColours.joint = {10, 20, 30};
        doc->renderColours.background = {40, 50, 60};
        doc->platesUpToDate = 1;
        doc->needsSaving = 0;
    }
    // Answers the configuration with edit; message boxes are recorded and answered OK.
    void Configure(const std::function<void(CPavConfig&)>& edit, int answer = IDOK) {
        // The script answers every dialog OnConfiguration shows. Message boxes are recorded and
        // answered first; any other dialog must be the configuration, and the reference
        // dynamic_cast throws std::bad_cast for anything else, which fails the test.
        ScopedDialogScript script([&](CDialog& d) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&d)) {
                messages << box->message;
                return IDOK;
            }
            auto& config = dynamic_cast<CPavConfig&>(d);
            // What the dialog was offered is recorded before edit runs, so a test can check the
            // offer even when edit overwrites it.
            offered = config.tileSize;
            offeredJoint = config.customJointColour;
            edit(config);
            return answer;
        });
        doc->OnConfiguration();
    }

    std::unique_ptr<CPavelorDoc> doc;
    QStringList messages;
    // The tile size and custom joint colour the last configuration dialog was offered; zero until
    // one is shown.
    double offered = 0;
    COLORREF offeredJoint = 0;
};

// before prepares the document ahead of the dialog and may be null; edit plays the user's changes;
// check sees the document and the messages shown.
struct ConfigCase {
    const char* name;
    std::function<void(CPavelorDoc&)> before;
    std::function<void(CPavConfig&)> edit;
    std::function<void(const CPavelorDoc&, const QStringList& messages)> check;
};

TEST_F(ConfigurationTest, OkTakesTheValuesBack) {
    // Lengths are stored as whole hundredths of a millimetre. 25.05 times 100 comes out just under
    // 2505 in floating point, so expecting 2505 proves it is rounded rather than cut off; 25.004
    // gives 2500.4 and rounds down to 2500.
    const std::vector<ConfigCase> cases = {
        {"hundredths rounded up", nullptr, [](CPavConfig& c) { c.tileSize = 25.05; },
         [](const CPavelorDoc& d, const QStringList&) { EXPECT_EQ(d.settings.taillecar, 2505); }},
        {"rounded down", nullptr, [](CPavConfig& c) { c.tileSize = 25.004; c.jointWidth = 0; },
         [](const CPavelorDoc& d, const QStringList&) {
             EXPECT_EQ(d.settings.taillecar, 2500);
             EXPECT_EQ(d.settings.intercar, 0);
         }},
        {"thousandths of an inch",
         [](CPavelorDoc& d) { d.settings.unites = int(UnitSystem::Imperial); },
         [](CPavConfig& c) { EXPECT_EQ(c.tileSize, 2.5); c.tileSize = 1; c.jointWidth = 0.063; },
         [](const CPavelorDoc& d, const QStringList&) {
             // In imperial units lengths are thousandths of an inch: the stored 2500 is offered as
             // 2.5, then 1 is taken back as 1000 and 0.063 as 63.
             EXPECT_EQ(d.settings.taillecar, 1000);
             EXPECT_EQ(d.settings.intercar, 63);
         }},
        {"triangles: 13 becomes 12", [](CPavelorDoc& d) { d.pavingPattern = PavingPattern::Triangles; },
         [](CPavConfig& c) { c.plateHeight = 13; },
         [](const CPavelorDoc& d, const QStringList& m) {
             // The triangle pattern keeps the plate height even. An odd 13 goes down to 12 with
             // message 502, and 1 goes up to 2 rather than down to 0.
             EXPECT_EQ(d.settings.carplaquey, 12);
             EXPECT_EQ(m, QStringList{LoadText(502)});
         }},
        {"triangles: 1 becomes 2", [](CPavelorDoc& d) { d.pavingPattern = PavingPattern::Triangles; },
         [](CPavConfig& c) { c.plateHeight = 1; },
         [](const CPavelorDoc& d, const QStringList&) { EXPECT_EQ(d.settings.carplaquey, 2); }},
        {"squares keep an odd height", nullptr, [](CPavConfig& c) { c.plateHeight = 13; },
         [](const CPavelorDoc& d, const QStringList& m) {
             EXPECT_EQ(d.settings.carplaquey, 13);
             EXPECT_TRUE(m.isEmpty());
         }},
        {"fixed colours", nullptr,
         [](CPavConfig& c) {
             c.jointColourMode = int(JointColourMode::Black);
             c.backgroundColourMode = int(BackgroundColourMode::Grey);
         },
         [](const CPavelorDoc& d, const QStringList&) {
             // Fixed modes replace the render colours outright: a black joint, and a grey
             // background of 192,192,192.
             EXPECT_EQ(d.renderColours.joint.ToColorRef(), MakeColorRef(0, 0, 0));
             EXPECT_EQ(d.renderColours.background.ToColorRef(), MakeColorRef(192, 192, 192));
         }},
        {"unknown modes keep their colours", nullptr,
         [](CPavConfig& c) { c.jointColourMode = 7; c.backgroundColourMode = -1; },
         [](const CPavelorDoc& d, const QStringList&) {
             // Mode numbers the document does not know are still stored, as coljoint 7 shows, but
             // neither render colour is touched.
             EXPECT_EQ(d.renderColours.joint.ToColorRef(), MakeColorRef(10, 20, 30));
             EXPECT_EQ(d.renderColours.background.ToColorRef(), MakeColorRef(40, 50, 60));
             EXPECT_EQ(d.settings.coljoint, 7);
         }},
        {"custom colour without confirmation keeps the current one", nullptr,
         [](CPavConfig& c) { c.jointColourMode = int(JointColourMode::Custom); },
         [](const CPavelorDoc& d, const QStringList&) {
             // The dialog is offered the current joint colour as its custom colour, so choosing
             // Custom without picking another colour takes back 10,20,30 unchanged.
             EXPECT_EQ(d.renderColours.joint.ToColorRef(), MakeColorRef(10, 20, 30));
         }},
        {"custom colour confirmed", nullptr,
         [](CPavConfig& c) {
             c.backgroundColourMode = int(BackgroundColourMode::Custom);
             c.customBackgroundColour = MakeColorRef(1, 2, 3);
         },
         [](const CPavelorDoc& d, const QStringList&) {
             EXPECT_EQ(d.renderColours.background.ToColorRef(), MakeColorRef(1, 2, 3));
         }},
        {"other choices", nullptr,
         [](CPavConfig& c) {
             c.plateWidth = 20; c.layingMethod = 0; c.plateNumbering = 1; c.plateOffset = 1;
             c.gridInk = 1; c.labelMode = 3; c.plateNumbers = 0;
         },
         [](const CPavelorDoc& d, const QStringList&) {
             // Each dialog field lands in its own setting under the setting's own name, for
             // example plateWidth in carplaquex and labelMode in impression.
             EXPECT_EQ(d.settings.carplaquex, 20);
             EXPECT_EQ(d.settings.filet, 0);
             EXPECT_EQ(d.settings.direction, 1);
             EXPECT_EQ(d.settings.decalage, 1);
             EXPECT_EQ(d.settings.grillescouleur, 1);
             EXPECT_EQ(d.settings.impression, 3);
             EXPECT_EQ(d.settings.numerosgrille, 0);
         }},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for every case and replaces the document, so no case sees what an
        // earlier one changed.
        SetUp();
        messages.clear();
        if (c.before) c.before(*doc);
        Configure(c.edit);
        c.check(*doc, messages);
        // Whatever was edited, an accepted dialog drops the plates, marks the document for saving
        // and marks the symbol images stale.
        EXPECT_EQ(doc->platesUpToDate, 0);
        EXPECT_EQ(doc->needsSaving, 1);
        EXPECT_EQ(doc->symbolImagesStale, 1);
    }
}

TEST_F(ConfigurationTest, OffersTheSettingsInTheirUnit) {
    Configure([](CPavConfig& c) {
        EXPECT_EQ(c.jointWidth, 1.6);
        EXPECT_EQ(c.plateWidth, 12);
        EXPECT_EQ(c.jointColourMode, int(JointColourMode::Grey));
    }, IDCANCEL);
    // Metric 2500 and 160 are offered as 25.0 and 1.6, and the custom joint colour offered is the
    // current render colour.
    EXPECT_EQ(offered, 25.0);
    EXPECT_EQ(offeredJoint, MakeColorRef(10, 20, 30));
    EXPECT_EQ(doc->platesUpToDate, 1);  // cancelled: nothing changes
    EXPECT_EQ(doc->needsSaving, 0);
}

// Each refusal names its field through its own text: 2332 plate width, 2333 plate height, 2334
// tile size, 2335 joint width. A tile of 0.004 is 0.4 hundredths, which rounds to 0 and is refused
// like 0 itself.
TEST_F(ConfigurationTest, RefusedValuesChangeNothingAndNameTheirField) {
    struct Refusal {
        std::function<void(CPavConfig&)> edit;
        int text;
    };
    const std::vector<Refusal> refusals = {
        {[](CPavConfig& c) { c.plateWidth = 0; }, 2332},
        {[](CPavConfig& c) { c.plateWidth = 1001; }, 2332},
        {[](CPavConfig& c) { c.plateHeight = -3; }, 2333},
        {[](CPavConfig& c) { c.tileSize = 0; }, 2334},
        {[](CPavConfig& c) { c.tileSize = 0.004; }, 2334},  // rounds to 0
        {[](CPavConfig& c) { c.tileSize = 1e12; }, 2334},
        {[](CPavConfig& c) { c.jointWidth = -0.01; }, 2335},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        SetUp();
        messages.clear();
        const DocumentSettings before = doc->settings;
        // Black joint mode is chosen too, so a refused value is shown to discard every other
        // change from the same dialog, the colour mode included.
        Configure([&](CPavConfig& c) {
            c.jointColourMode = int(JointColourMode::Black);
            r.edit(c);
        });
        EXPECT_EQ(doc->settings, before);
        EXPECT_EQ(doc->renderColours.joint.ToColorRef(), MakeColorRef(10, 20, 30));
        EXPECT_EQ(doc->platesUpToDate, 1);
        EXPECT_EQ(doc->needsSaving, 0);
        ASSERT_EQ(messages.size(), 1);
        // The refusal texts carry an argument, such as the 1000 limit below, so only the part
        // before the first '%' is compared.
        EXPECT_TRUE(messages[0].startsWith(LoadText(r.text).section('%', 0, 0)));
    }
}

// On the real dialog a refused OK leaves it open with what was typed.
TEST_F(ConfigurationTest, RefusedOkKeepsTheDialogOpen) {
    bool stayedOpen = false;
    // This hook drives the real dialog. Edit 1007 gets "0" and OK is pressed; the refusal box is
    // recorded and closed, and the dialog must still be visible holding "0". Then "16" is
    // accepted.
    ScopedDialogShowHook hook([&](CDialog& shown) {
        if (auto* box = dynamic_cast<CDlgMessageBox*>(&shown)) {
            messages << box->message;
            box->ClickButton(IDOK);
            return;
        }
        shown.Item<QLineEdit>(1007)->setText("0");
        shown.ClickButton(IDOK);
        stayedOpen = shown.Window()->isVisible() && shown.GetDlgItemText(1007) == "0";
        shown.Item<QLineEdit>(1007)->setText("16");
        shown.ClickButton(IDOK);
    });
    doc->OnConfiguration();
    EXPECT_TRUE(stayedOpen);
    // The plate-width refusal names its upper bound of 1000, which is why 1001 was refused above.
    EXPECT_EQ(messages, QStringList{LoadText(2332).arg(1000)});
    EXPECT_EQ(doc->settings.carplaquex, 16);
}

// The views are refreshed and the palette bar shown only once a design is loaded; with no design
// the same OK refreshes nothing.
TEST_F(ConfigurationTest, PaletteBarsAndViewsFollowALoadedDesign) {
    Configure([](CPavConfig&) {});
    EXPECT_EQ(window.refreshes, 0);
    doc->designLoaded = 1;
    Configure([](CPavConfig&) {});
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(window.paletteBarShows, 1);
}

// Preferences: a unit switch converts the lengths, and back again; every answer, OK or not,
// drops the plates, names the units and redraws.
TEST_F(ConfigurationTest, PreferencesConvertLengthsBetweenUnits) {
    // Each step picks a unit system and an answer, then gives the stored lengths and small unit
    // name expected afterwards.
    struct Step {
        int units;
        int answer;
        int32_t taillecar, intercar, cresol;
        const char* smallUnit;
    };
    doc->settings.unites = int(UnitSystem::Imperial);
    doc->settings.taillecar = 1000;
    doc->settings.intercar = 63;
    doc->settings.cresol = 15;
    // One inch is 25.4 mm, so 1000 thousandths becomes 2540 and 63 becomes 160, while cresol goes
    // from 15 to 38 (15 times 2.54 is 38.1). A cancelled switch converts nothing, yet still drops
    // the plates and redraws. Switching back restores 1000, 63 and 15 exactly. Choosing the
    // current units again changes nothing.
    const Step steps[] = {
        {0, IDOK, 2540, 160, 38, "mm"},
        {1, IDCANCEL, 2540, 160, 38, "mm"},
        {1, IDOK, 1000, 63, 15, "po"},
        {1, IDOK, 1000, 63, 15, "po"},
    };
    int refreshes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.units * 10 + s.answer);
        doc->platesUpToDate = 1;
        doc->needsSaving = 0;
        doc->smallUnitName.clear();
        ScopedDialogScript script([&](CDialog& d) {
            auto& options = dynamic_cast<CProgOpt&>(d);
            options.unitSystem = s.units;
            options.paperFormat = int(PaperFormat::A3);
            return s.answer;
        });
        doc->OnPreferences();
        EXPECT_EQ(doc->settings.taillecar, s.taillecar);
        EXPECT_EQ(doc->settings.intercar, s.intercar);
        EXPECT_EQ(doc->settings.cresol, s.cresol);
        EXPECT_EQ(doc->smallUnitName, s.smallUnit);
        EXPECT_EQ(doc->platesUpToDate, 0);
        EXPECT_EQ(doc->needsSaving, s.answer == IDOK ? 1 : 0);
        EXPECT_EQ(window.refreshes, ++refreshes);
    }
    // The paper format from the last accepted dialog is kept.
    EXPECT_EQ(doc->settings.format, int(PaperFormat::A3));
}

// Switching the units back and forth gives back exactly what was entered; a length edited in
// between is converted from its new value, the others still come back exactly.
TEST_F(ConfigurationTest, AUnitRoundTripGivesBackWhatWasEntered) {
    // Each call opens the preferences, sets only the unit system and accepts.
    const auto switchTo = [this](int units) {
        ScopedDialogScript script([units](CDialog& d) {
            dynamic_cast<CProgOpt&>(d).unitSystem = units;
            return IDOK;
        });
        doc->OnPreferences();
    };
    doc->settings.cresol = 15;
    struct Step {
        const char* name;
        std::function<void()> act;
        int32_t taillecar, intercar, cresol;
    };
    // 25 mm is 0.984 in, stored as 984. Converting 984 back would give 2499, but 2500 returns, so
    // a length nobody edited comes back exactly as entered. The tile edited to 1.1 in converts
    // from its new value: 1.1 times 25.4 is 27.94 mm, stored as 2794.
    const Step steps[] = {
        {"to inches", [&] { switchTo(1); }, 984, 63, 6},
        {"back to millimetres", [&] { switchTo(0); }, 2500, 160, 15},
        {"to inches again", [&] { switchTo(1); }, 984, 63, 6},
        {"back again", [&] { switchTo(0); }, 2500, 160, 15},
        {"to inches, the tile set to 1.1 in",
         [&] {
             switchTo(1);
             Configure([](CPavConfig& c) { c.tileSize = 1.1; });
         },
         1100, 63, 6},
        {"back to millimetres", [&] { switchTo(0); }, 2794, 160, 15},
        {"to inches", [&] { switchTo(1); }, 1100, 63, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(doc->settings.taillecar, s.taillecar);
        EXPECT_EQ(doc->settings.intercar, s.intercar);
        EXPECT_EQ(doc->settings.cresol, s.cresol);
    }
}

// A real-number edit that reads "nan" or "inf" holds no number: the configuration refuses it
// as it refuses any non-number, and the joint width keeps its value.
TEST_F(ConfigurationTest, NotANumberAndInfinityAreRefused) {
    // "1e999" overflows a double to infinity, so it is refused along with the spelled-out forms.
    // Edit 1005 holds the joint width.
    for (const char* typed : {"nan", "NaN", "inf", "-inf", "infinity", "1e999"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        bool refused = false;
        ScopedDialogShowHook hook([&](CDialog& shown) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&shown)) {
                messages << box->message;
                box->ClickButton(IDOK);
                return;
            }
            shown.Item<QLineEdit>(1005)->setText(QString::fromLatin1(typed));
            shown.ClickButton(IDOK);
            // The dialog still being visible after OK shows the value was refused; Cancel then
            // closes it, so nothing is taken back.
            refused = shown.Window()->isVisible();
            shown.ClickButton(IDCANCEL);
        });
        doc->OnConfiguration();
        EXPECT_TRUE(refused);
        EXPECT_EQ(messages, QStringList{LoadText(2103)});
        EXPECT_EQ(doc->settings.intercar, 160);
        EXPECT_EQ(doc->needsSaving, 0);
    }
}

}  // namespace
