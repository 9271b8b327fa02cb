// Looking at a design through the real main window: the zoom steps and the printing of the
// grids change nothing of it (no mark in the title, nothing asked on leaving), while the zoom it
// is shown at goes with its next save; joints hidden by the smallest zoom come back when the
// zoom allows them, after the design is opened again and for the next picture imported too.
#include "document/dialogs/message_box.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/print_plates.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>

namespace {

namespace C = CommandId;

constexpr int kColumns = 24;
constexpr int kRows = 16;

class WalkLookingTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        NoteMessages();
    }
    void Import(const char* name) { ImportStripes(name, kColumns, kRows); }
    // Zoom steps out, as the button does, down to the smallest zoom.
    void ZoomOutFully() {
        for (int step = 0; step < 200 && Doc().zoom > 2; ++step) ASSERT_TRUE(Run(C::ZoomOut));
        ASSERT_EQ(Doc().zoom, 2);
    }
    // The tiles of the design's first row and column, as the view draws them, that show the
    // joint colour (the stripes have none of it).
    int TilesWithJoints() {
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
        const QImage view = Frame().View().viewport()->grab().toImage();
        const QRgb joint = qRgb(192, 192, 192);
        const int s = Doc().zoom;
        int tiles = 0;
        for (int t = 0; t < kColumns + kRows; ++t) {
            const int left = t < kColumns ? t * s : 0;
            const int top = t < kColumns ? 0 : (t - kColumns) * s;
            bool found = false;
            for (int y = top; y < top + s && !found; ++y)
                for (int x = left; x < left + s && !found; ++x)
                    found = (view.pixel(x, y) & 0xFFFFFF) == (joint & 0xFFFFFF);
            tiles += found ? 1 : 0;
        }
        return tiles;
    }
    bool JointsButtonOn() {
        Frame().UpdateCommandStates();
        return Frame().Action(C::ToggleJoints)->isChecked();
    }
};

// A design saved at the smallest zoom, where no joints are drawn, opened again: a zoom step in
// brings its joints back, and the Show the joints button with them; so does a zoom step in on
// the next picture imported.
TEST_F(WalkLookingTest, JointsHiddenByTheSmallestZoomComeBackAfterReopening) {
    ASSERT_NO_FATAL_FAILURE(Import("joints"));
    while (Doc().zoom < 8) ASSERT_TRUE(Run(C::ZoomIn));
    ASSERT_TRUE(JointsButtonOn());
    ASSERT_EQ(TilesWithJoints(), kColumns + kRows);
    ASSERT_NO_FATAL_FAILURE(ZoomOutFully());
    EXPECT_FALSE(JointsButtonOn());
    EXPECT_EQ(TilesWithJoints(), 0);
    const QString saved = dir.filePath(QStringLiteral("joints.pv2"));
    saveAs.path = saved;
    ASSERT_TRUE(Run(C::FileSaveAs));

    for (const bool importAfter : {false, true}) {
        SCOPED_TRACE(importAfter ? "a picture imported after it" : "the design opened again");
        ASSERT_TRUE(Close());
        Start({saved});
        ASSERT_EQ(Doc().zoom, 2);
        EXPECT_FALSE(JointsButtonOn());
        if (importAfter) {
            ASSERT_NO_FATAL_FAILURE(Import("next"));
            ASSERT_EQ(Doc().zoom, 2);
        }
        ASSERT_TRUE(Run(C::ZoomIn));
        EXPECT_TRUE(JointsButtonOn());
        EXPECT_EQ(TilesWithJoints(), kColumns + kRows);
    }
}

// Zoom steps and printed grids leave the title unmarked, and leaving asks nothing and writes
// nothing; once the design has a change, its save takes the zoom it is shown at.
TEST_F(WalkLookingTest, LookingAndPrintingMarkNothingAndTheZoomGoesWithTheNextSave) {
    ASSERT_NO_FATAL_FAILURE(Import("looking"));
    const QString saved = dir.filePath(QStringLiteral("looking.pv2"));
    saveAs.path = saved;
    ASSERT_TRUE(Run(C::FileSaveAs));
    const QString unmarked = QStringLiteral("looking.pv2 - Pavelor");
    ASSERT_EQ(ShownTitle(), unmarked);
    const auto fileBytes = [&] {
        QFile file(saved);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray bytes = fileBytes();

    int printed = 0;
    Answer<CPrintPlaques>([](CPrintPlaques&) { return IDOK; });
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"a zoom step in", [&] { ASSERT_TRUE(Run(C::ZoomIn)); }},
        {"another", [&] { ASSERT_TRUE(Run(C::ZoomIn)); }},
        {"a zoom step out", [&] { ASSERT_TRUE(Run(C::ZoomOut)); }},
        {"the grids printed", [&] { ASSERT_TRUE(Run(C::PrintGrids)); }},
        {"a zoom step in after printing", [&] { ASSERT_TRUE(Run(C::ZoomIn)); }},
    };
    const auto look = [&] {
        Doc().printFlaggedPages = [&] {
            ++printed;
            return true;
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            EXPECT_EQ(ShownTitle(), unmarked);
            EXPECT_FALSE(Frame().isWindowModified());
        }
    };
    look();
    EXPECT_EQ(printed, 1);
    told.clear();
    ASSERT_TRUE(Close());
    EXPECT_EQ(told, QStringList());
    EXPECT_EQ(fileBytes(), bytes);

    // Opened again and looked at; then a change of the plates marks it, and leaving saves it
    // with the zoom shown.
    Start({saved});
    look();
    const int shownZoom = Doc().zoom;
    ASSERT_NE(shownZoom, 2);
    AnswerKind<CPavConfig>([](CPavConfig& d) {
        d.plateWidth = 6;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Configuration));
    EXPECT_EQ(ShownTitle(), QStringLiteral("looking.pv2* - Pavelor"));
    leaving = IDOK;
    told.clear();
    ASSERT_TRUE(Close());
    EXPECT_EQ(told.size(), 1);
    Start({saved});
    EXPECT_EQ(Doc().settings.carplaquex, 6);
    EXPECT_EQ(Doc().zoom, shownZoom);
}

}  // namespace
