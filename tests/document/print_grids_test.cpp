// The laying-grid command: the order file first, the triangle height correction, the plate
// range and the refusals, and the job it flags.
#include "document/dialogs/print_plates.h"
#include "file_test_support.h"
#include "report_support.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>

#include <optional>

namespace {

// Every test starts from a 4 by 4 design of four colours with plates of 2 by 2 tiles, which the
// dialog counts as four plates, numbered 1 to 4.
class PrintGridsTest : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        Load({"0011", "0011", "2233", "2233"}, 4);
        doc->settings.carplaquex = 2;
        doc->settings.carplaquey = 2;
    }
    // The order file sits beside the design, at its path plus ".xml"; the last test shows it as
    // x.pv2.xml.
    QString OrderFile() const { return doc->path + QStringLiteral(".xml"); }
    // Runs the command; the dialog answers with the range (none: Cancel) and records what it
    // was shown and whether the order file existed by then.
    void Run(std::optional<std::pair<int, int>> range) {
        // The script runs while the dialog is shown, so orderFileBeforeDialog tells whether the
        // order file was written before the user picked a range. With a range it also switches the
        // rulers off, so the test can see that dialog setting carried back.
        ScopedDialogScript script([&](CDialog& dialog) {
            auto& plates = dynamic_cast<CPrintPlaques&>(dialog);
            ++dialogs;
            shownTotal = plates.total;
            shownRange = {plates.from, plates.to};
            orderFileBeforeDialog = QFile::exists(OrderFile());
            if (!range) return IDCANCEL;
            plates.from = range->first;
            plates.to = range->second;
            plates.printRulers = 0;
            return IDOK;
        });
        // The script lives only for this one call, so each Run answers only the dialogs of its own
        // command.
        doc->OnPrintGrids();
    }
    int dialogs = 0;
    int shownTotal = 0;
    std::pair<int, int> shownRange;
    bool orderFileBeforeDialog = false;
};

TEST_F(PrintGridsTest, PrintsTheChosenPlatesAfterWritingTheOrderFile) {
    Run(std::pair{2, 3});
    EXPECT_TRUE(orderFileBeforeDialog);
    EXPECT_EQ(shownTotal, 4);
    // The dialog is offered the whole range, 1 to the plate count.
    EXPECT_EQ(shownRange, (std::pair{1, 4}));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].grid, 1);
    // Only the grids are printed, with no information or palette page.
    EXPECT_EQ(prints[0].information + prints[0].palette, 0);
    EXPECT_EQ(prints[0].from, 2);
    EXPECT_EQ(prints[0].to, 3);
    EXPECT_TRUE(prints[0].undoEqualsDesign);
    // The grid-print flag is cleared again once the job has been handed over.
    EXPECT_EQ(doc->gridPrint, 0);
    EXPECT_EQ(doc->settings.regles, 0);
    // Because printRulers was set to 0 in the dialog, regles is 0 and the document has a change to
    // save.
    EXPECT_EQ(doc->needsSaving, 1);  // the rulers switched off in the dialog, a setting to save
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(PrintGridsTest, TheOrderFileIsWrittenEvenWhenNothingPrints) {
    struct Case {
        const char* what;
        std::optional<std::pair<int, int>> range;
        PavingPattern pattern;
        PrintLabelMode mode;
    };
    const Case cases[] = {
        {"cancel", std::nullopt, PavingPattern::Squares, PrintLabelMode::ColourIndex},
        {"scales in colour", std::pair{1, 4}, PavingPattern::Scales1, PrintLabelMode::ColourFill},
        {"range", std::pair{0, 4}, PavingPattern::Squares, PrintLabelMode::ColourIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed before each case, so finding it when the dialog opens proves that
        // this run wrote it.
        QFile::remove(OrderFile());
        doc->pavingPattern = c.pattern;
        doc->settings.impression = int(c.mode);
        Run(c.range);
        EXPECT_TRUE(orderFileBeforeDialog);
        // Cancel, scales with colour fill (refused with message 501 below) and a range that starts
        // at 0 all print nothing, yet the file was written first.
        EXPECT_TRUE(prints.empty());
    }
}

TEST_F(PrintGridsTest, RefusalsPrintNothing) {
    struct Case {
        PavingPattern pattern;
        PrintLabelMode mode;
        bool emptySymbol;
        int message;  // 0: printed
    };
    // Scale patterns refuse colour fill, while Scales2 prints colour indices. Symbol and
    // tile-number labels are refused with message 500 when colour 3, which the design uses, has an
    // empty symbol. Colour index and colour fill labels print without it.
    const Case cases[] = {
        {PavingPattern::Scales1, PrintLabelMode::ColourFill, false, 501},
        {PavingPattern::Scales2, PrintLabelMode::ColourFill, false, 501},
        {PavingPattern::Scales2, PrintLabelMode::ColourIndex, false, 0},
        {PavingPattern::Squares, PrintLabelMode::Symbol, true, 500},
        {PavingPattern::Squares, PrintLabelMode::TileNumber, true, 500},
        {PavingPattern::Squares, PrintLabelMode::ColourIndex, true, 0},  // symbols not checked
        {PavingPattern::Squares, PrintLabelMode::ColourFill, true, 0},
        {PavingPattern::Squares, PrintLabelMode::Symbol, false, 0},
    };
    for (const Case& c : cases) {
        // The trace folds the pattern and mode into one number, pattern times ten plus mode.
        SCOPED_TRACE(int(c.pattern) * 10 + int(c.mode));
        prints.clear();
        window.messages.clear();
        doc->pavingPattern = c.pattern;
        doc->settings.impression = int(c.mode);
        doc->tilePalette.symbols[3] = c.emptySymbol ? QString() : QStringLiteral("s3");
        Run(std::pair{1, 1});
        if (c.message) {
            EXPECT_EQ(window.messages, QStringList{LoadText(c.message)});
            EXPECT_TRUE(prints.empty());
        } else {
            EXPECT_TRUE(window.messages.isEmpty());
            EXPECT_EQ(prints.size(), 1u);
        }
    }
}

TEST_F(PrintGridsTest, ARangeOutsideThePlatesIsRefusedAndNothingIsMarked) {
    // A range that starts at 0, ends past plate 4, is reversed, is negative or lies wholly beyond
    // the plates is refused with message 2493 filled in with the plate count, 4.
    const std::pair<int, int> ranges[] = {{0, 2}, {1, 5}, {3, 2}, {-1, -1}, {5, 5}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.first * 100 + range.second);
        window.messages.clear();
        doc->needsSaving = 0;
        // The value 7 shows that a refused range is not stored; regles set to 1 shows that the
        // rulers setting is untouched.
        doc->printFrom = doc->printTo = 7;
        doc->settings.regles = 1;
        Run(range);
        EXPECT_EQ(window.messages, QStringList{LoadText(2493).arg(4)});
        EXPECT_TRUE(prints.empty());
        EXPECT_EQ(doc->needsSaving, 0);
        EXPECT_EQ(doc->printFrom, 7);
        EXPECT_EQ(doc->settings.regles, 1);
    }
    // The last plate alone is still accepted.
    Run(std::pair{4, 4});
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(PrintGridsTest, TrianglePlatesGetAnEvenHeightAndAreRebuilt) {
    struct Case {
        int height;
        int corrected;
        bool message;
    };
    // Odd heights become even: 13 goes down to 12 and 3 to 2, while 1 goes up to 2. An even height
    // stays as it is, with no message.
    const Case cases[] = {{13, 12, true}, {12, 12, false}, {3, 2, true}, {1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        window.messages.clear();
        doc->pavingPattern = PavingPattern::Triangles;
        doc->settings.carplaquey = c.height;
        doc->platesUpToDate = 0;
        doc->needsSaving = 0;
        // Cancel: the correction is made before the dialog, so it holds even then.
        Run(std::nullopt);  // the correction stands whatever the dialog answers
        EXPECT_EQ(doc->settings.carplaquey, c.corrected);
        EXPECT_EQ(doc->needsSaving, c.corrected != c.height ? 1 : 0);  // a setting the file keeps
        EXPECT_EQ(window.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(window.messages[0], LoadText(502));
        }
        // The dialog counts the plates of the corrected height: two plates across, and the
        // 4 rows in bands of that height.
        EXPECT_EQ(shownTotal, 2 * ((4 + c.corrected - 1) / c.corrected));
    }
}

// An order file that cannot be written is told with the system's reason, and the grids are
// printed all the same: a folder of that name, and a full disk (a real file-size limit), which
// keeps the earlier order file.
TEST_F(PrintGridsTest, AnOrderFileThatCannotBeWrittenIsToldAndTheGridsPrint) {
    const QString told = LoadText(3544).arg(OrderFile());
    // A folder at the order file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(OrderFile()));
    Run(std::pair{1, 4});
    ASSERT_EQ(window.messages.size(), 1);
    // The message is text 3544 with the path, then a newline, then the system's reason.
    EXPECT_TRUE(window.messages[0].startsWith(told + QStringLiteral("\n")))
        << window.messages[0].toStdString();
    EXPECT_GT(window.messages[0].size(), told.size() + 1) << "no reason given";
    EXPECT_EQ(prints.size(), 1u);
    EXPECT_TRUE(QFileInfo(OrderFile()).isDir());
    ASSERT_TRUE(QDir(OrderFile()).removeRecursively());

    const QByteArray earlier("<PAVELOR>the order sent last week</PAVELOR>\n");
    ASSERT_TRUE(PutFile(OrderFile(), earlier));
    ChildConditions fullDisk;
    fullDisk.fileSizeLimit = 200;
    // The child runs under a 200-byte file-size limit. It reports success only when one grid job
    // printed, and it passes the shown messages back as run.told.
    const LimitedWrite run = RunWriterInChild(fullDisk, [&](std::string& message) {
        window.messages.clear();
        prints.clear();
        Run(std::pair{1, 4});
        message = window.messages.join('\n').toStdString();
        return prints.size() == 1 && prints[0].grid == 1;
    });
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.succeeded) << "the grids were not printed";
    EXPECT_EQ(run.told.find(told.toStdString()), 0u) << run.told;
    // The reason given is the system text for EFBIG, file too large.
    EXPECT_NE(run.told.find(std::strerror(EFBIG)), std::string::npos) << run.told;
    // The failed write leaves the earlier order file as it was. The folder holds no other file,
    // hidden ones included.
    EXPECT_TRUE(ReadAll(OrderFile()) == earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("x.pv2.xml")});
}

}  // namespace
