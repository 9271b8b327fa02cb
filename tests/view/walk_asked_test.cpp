// What the window asks, and when: the text report of a design without a file of its own asks
// where it goes in the file dialog and says where it went; the New and Print grids dialogs
// refuse a value out of range saying the limits, and stay open for the correction.
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_pav.h"
#include "document/dialogs/print_plates.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include <span>
#include <vector>

namespace {

namespace C = CommandId;

constexpr int kNewWidth = 1006;
constexpr int kNewHeight = 1007;
constexpr int kFirstGrid = 1025;
constexpr int kLastGrid = 1026;

// Two numbers typed into a dialog's two edits.
struct Typed {
    const char* first;
    const char* second;
};

// A file dialog as the user saw it: the path it proposed.
struct SeenFileDialog {
    bool seen = false;
    QString proposal;
};

class WalkAskedTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        Doc().documentsFolder = dir.filePath(QStringLiteral("documents"));
        ASSERT_TRUE(QDir().mkpath(Doc().documentsFolder));
        Answer<CDlgMessageBox>([this](CDlgMessageBox& box) {
            told << box.message;
            return replaceAnswer;
        });
        Answer<CInfoPav>([](CInfoPav& d) {
            d.onTextFile();
            return IDOK;
        });
    }
    // The Text file button of the information dialog, the file dialog that shows answered
    // with `choose` typed into it (an empty name cancels it).
    SeenFileDialog Report(const QString& choose) {
        SeenFileDialog seen;
        told.clear();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            watch.stop();
            seen.seen = true;
            const QStringList selected = dialog->selectedFiles();
            seen.proposal = selected.isEmpty() ? QString() : selected.constFirst();
            if (choose.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(choose);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        watch.start(10);
        EXPECT_TRUE(Run(C::Information));
        return seen;
    }
    // A dialog's real window worked by `work`; the message boxes it shows while it is up are
    // noted and closed.
    int WorkWindow(CDialog& d, const std::function<void(CDialog&)>& work) {
        return ShowWindow(d, [&](CDialog& shown) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&shown)) {
                told << box->message;
                box->EndDialog(IDOK);
            } else {
                work(shown);
            }
        });
    }
    // Types each refused pair into the two edits and presses OK, noting whether the window
    // stayed open after each; then the corrected pair, and OK.
    std::vector<bool> TypeEachThenCorrect(CDialog& shown, int firstEdit, int secondEdit,
                                          std::span<const Typed> refused, Typed corrected) {
        std::vector<bool> openAfter;
        const auto type = [&](const Typed& typed) {
            shown.SetDlgItemText(firstEdit, QString::fromUtf8(typed.first));
            shown.SetDlgItemText(secondEdit, QString::fromUtf8(typed.second));
            shown.ClickButton(IDOK);
        };
        for (const Typed& typed : refused) {
            type(typed);
            openAfter.push_back(shown.Window()->isVisible());
        }
        type(corrected);
        return openAfter;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList told;
    int replaceAnswer = IDCANCEL;
};

// Every new design is New.pv2 and an imported picture goes by the picture's name until it is
// saved: their report asks where it goes, from that name, says where it went, and asks before
// it replaces a report of the name, which may be another design's.
TEST_F(WalkAskedTest, TheReportOfADesignWithoutAFileAsksWhereItGoes) {
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("meadow.png")), 12, 8);
    const QByteArray pictureBytes = Read(picture);
    struct Case {
        const char* design;
        std::function<void()> make;
        QString proposal;
    };
    const Case cases[] = {
        {"new design",
         [this] {
             Answer<CNewPav>([](CNewPav&) { return IDOK; });
             ASSERT_TRUE(Run(C::FileNew));
         },
         dir.filePath(QStringLiteral("documents/New_T.txt"))},
        {"imported picture", [&] { ASSERT_TRUE(session->OpenDocumentFile(picture)); },
         dir.filePath(QStringLiteral("meadow_T.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        c.make();
        const QString chosen = dir.filePath(QStringLiteral("%1 report").arg(c.design));
        SeenFileDialog seen = Report(chosen);
        ASSERT_TRUE(seen.seen) << "the report's file is asked for";
        EXPECT_EQ(seen.proposal, c.proposal);
        EXPECT_TRUE(Read(chosen + ".txt").startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(told, QStringList{"The report was written to " + chosen + ".txt."});
        EXPECT_FALSE(QFile::exists(c.proposal));

        // The proposal taken where an earlier design's report lies: asked, kept on Cancel.
        QFile earlier(c.proposal);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the report of another design");
        earlier.close();
        seen = Report(c.proposal);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(told, QStringList{"The report " + c.proposal +
                                    " already exists and may be another design's. Do you want "
                                    "to replace it?"});
        EXPECT_EQ(Read(c.proposal), QByteArray("the report of another design"));
        // Replaced once the user says so.
        replaceAnswer = IDOK;
        seen = Report(c.proposal);
        replaceAnswer = IDCANCEL;
        EXPECT_EQ(told.size(), 2);
        EXPECT_TRUE(Read(c.proposal).startsWith("\xEF\xBB\xBF"));
    }
    EXPECT_EQ(Read(picture), pictureBytes);
}

// The New dialog refuses a size beyond the limits, however long the number, saying them;
// it stays open with the refused value selected, and the corrected size makes the design.
TEST_F(WalkAskedTest, TheNewDialogSaysTheLimitsAndStaysOpen) {
    const QString limits = QStringLiteral(
        "A design must have from 1 x 1 tiles up to 16384 tiles a side and 8388608 tiles in all.");
    // Width and height.
    const Typed refused[] = {
        {"99999999999", "20"}, {"20", "16385"}, {"0", "20"}, {"16384", "16384"}};
    std::vector<bool> openAfter;
    Answer<CNewPav>([&](CNewPav& d) {
        return WorkWindow(d, [&](CDialog& shown) {
            openAfter = TypeEachThenCorrect(shown, kNewWidth, kNewHeight, refused, {"30", "12"});
        });
    });
    ASSERT_TRUE(Run(C::FileNew));
    EXPECT_EQ(told, QStringList(std::size(refused), limits));
    EXPECT_EQ(openAfter, std::vector<bool>(std::size(refused), true));
    EXPECT_EQ(Doc().designLoaded, 1);
    EXPECT_EQ(Doc().columns, 30);
    EXPECT_EQ(Doc().rows, 12);
}

// Print grids refuses a range outside the plates, or one whose first grid comes after its
// last, saying the limits; it stays open, and the corrected range is printed.
TEST_F(WalkAskedTest, ThePrintGridsDialogSaysTheRangeAndStaysOpen) {
    BuildDesign(Doc(), 24, 12, 6);
    Doc().settings.carplaquex = 12;
    Doc().settings.carplaquey = 12;
    Frame().RefreshViews();
    std::vector<std::pair<int, int>> printed;
    Doc().printFlaggedPages = [&] {
        printed.emplace_back(Doc().printFrom, Doc().printTo);
        return true;
    };
    // The first and the last grid.
    const Typed refused[] = {{"1", "3"}, {"0", "1"}, {"2", "1"}, {"99999999999", "2"}};
    std::vector<bool> openAfter;
    int plates = 0;
    Answer<CPrintPlaques>([&](CPrintPlaques& d) {
        return WorkWindow(d, [&](CDialog& shown) {
            plates = d.total;
            openAfter = TypeEachThenCorrect(shown, kFirstGrid, kLastGrid, refused, {"2", "2"});
        });
    });
    ASSERT_TRUE(Run(C::PrintGrids));
    ASSERT_EQ(plates, 2);
    const QString range = QStringLiteral(
        "The grids to print must lie between 1 and 2, the first not after the last.");
    EXPECT_EQ(told, QStringList(std::size(refused), range));
    EXPECT_EQ(openAfter, std::vector<bool>(std::size(refused), true));
    EXPECT_EQ(printed, (std::vector<std::pair<int, int>>{{2, 2}}));
}

}  // namespace
