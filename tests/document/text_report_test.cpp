// The text report: its text (a fixed date, both unit systems, every label mode, parts left
// out when their count is 0), the bytes of the file, and where the file goes.
#include "document/report/text_report.h"
#include "document/dialogs/dialog.h"
#include "document/dialogs/text_dialogs.h"
#include "document/write_failure.h"
#include "document_test_support.h"
#include "file_test_support.h"
#include "support/fixture_design.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

const QDateTime kWhen(QDate(2026, 12, 16), QTime(9, 5));

class ReportTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetLanguage(QStringLiteral("409"));
        doc = std::make_unique<CPavelorDoc>(&window);
    }
    // Counts set directly: colour 0 with 5 whole tiles and 3 diagonal halves, colour 1 with
    // 2 diagonal halves, 4 quarters and 1 quarter triangle, colour 2 unused.
    void Counts() {
        doc->title = QStringLiteral("Fontaine");
        DocumentSettings& d = doc->settings;
        d.unites = int(UnitSystem::Metric);
        d.taillecar = 2500;
        d.intercar = 160;
        d.filet = 1;
        d.impression = int(PrintLabelMode::ColourIndex);
        d.carplaquex = d.carplaquey = 12;
        doc->tilePalette.name = QStringLiteral("Ceramique");
        doc->designColourCount = 2;
        doc->columns = 100;
        doc->rows = 50;
        doc->plateCount = 1;
        doc->smallUnitName = QStringLiteral("mm");
        doc->largeUnitName = QStringLiteral("m");
        doc->designPalette.references[0] = QStringLiteral("Rouge 12");
        doc->designPalette.colours[0] = {200, 0, 0, 0};
        doc->designPalette.colours[1] = {10, 20, 30, 0};
        ColourStatistics& s = doc->statistics;
        s.whole[0] = 5;
        s.diagonalHalves[0] = 3;
        s.diagonalHalves[1] = 2;
        s.quarters[1] = 4;
        s.quarterTriangles[1] = 1;
        s.presentTiles = 5000;
        s.classTotals = {5, 0, 5, 4, 1};
        s.cost[0] = 2.5;
        s.cost[1] = 10.75;
        s.totalCost = 13.25;
        d.money = QStringLiteral("Euros");
    }
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(ReportTest, MetricTextInFull) {
    Counts();
    const QString expected = QStringLiteral(
        "16/12/26 09:05\n"
        "Design = Fontaine\n"
        "Tile palette = Ceramique\n"
        "Number of colours = 2\n"
        "Width = 100 tiles\n"
        "Height = 50 tiles\n"
        "Number of grids = 1\n"
        "Grid size = 12 x 12 tiles\n"
        "Size = 2.66 (width) x 1.33 (height) m\n"
        "Area = 3.54 m\u00b2\n"
        "Tile size: 25.0 mm\n"
        "Joint width = 1.6 mm\n"
        "Indirect laying\n"
        "Grid labels: design colour numbers\n"
        "\n"
        "Colour 0  : Rouge 12\n"
        "(5 tiles + 3 diagonal halves) \n"
        "\n"
        "()\n"
        "\n"
        "Cost = 2.50 Euros\n"
        "\n"
        "Colour 1  : R = 10, G = 20, B = 30\n"
        "(2 diagonal halves) \n"
        "\n"
        "(4 quarters + 1 quarter triangles)\n"
        "\n"
        "Cost = 10.75 Euros\n"
        "\n"
        "--------------------------------------------\n"
        "Total Whole = 5\n"
        "Total Halves = 0\n"
        "Total Diagonal halves = 5\n"
        "Total Quarters = 4\n"
        "Total Quarter triangles = 1\n"
        "Total cost = 13.25 Euros\n");
    EXPECT_EQ(TextReport(*doc, kWhen).toStdString(), expected.toStdString());
}

TEST_F(ReportTest, ImperialSizesAndLengths) {
    Counts();
    doc->settings.unites = int(UnitSystem::Imperial);
    doc->settings.filet = 0;
    doc->smallUnitName = QStringLiteral("in");
    doc->largeUnitName = QStringLiteral("ft");
    const QString text = TextReport(*doc, kWhen);
    // 100 x 2.66 / 12 feet by 50 x 2.66 / 12; 5000 x 2660^2 / 10^6 / 144 square feet.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Size = 22.17 (width) x 11.08 (height) ft\nArea = 245.68 ft\u00b2\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Tile size: 2.50 in\n Joint width = 0.16 in\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nDirect laying\n")));
}

TEST_F(ReportTest, EveryLabelMode) {
    Counts();
    doc->tilePalette.colours[7] = {200, 0, 0, 0};  // colour 0's tile; colour 1 has none
    doc->tileColourCount = 8;
    doc->designPalette.symbols[0] = QStringLiteral("\u2665");
    struct Case {
        PrintLabelMode mode;
        const char* modeLine;
        const char* label0;
        const char* label1;
    };
    const Case cases[] = {
        {PrintLabelMode::ColourIndex, "Grid labels: design colour numbers", "0", "1"},
        {PrintLabelMode::TileNumber, "Grid labels: tile numbers", "7", "?"},
        {PrintLabelMode::Symbol, "Grid labels: symbols", "\u2665", "?"},
        {PrintLabelMode::ColourFill, "Grid labels: colours", "0", "1"},
    };
    for (const Case& c : cases) {
        doc->settings.impression = int(c.mode);
        const QString text = TextReport(*doc, kWhen);
        SCOPED_TRACE(c.modeLine);
        EXPECT_TRUE(text.contains(QStringLiteral("\n%1\n\nColour %2  : Rouge 12\n")
                                      .arg(QString::fromUtf8(c.modeLine),
                                           QString::fromUtf8(c.label0))));
        EXPECT_TRUE(text.contains(QStringLiteral("\nColour %1  : R = 10")
                                      .arg(QString::fromUtf8(c.label1))));
    }
}

TEST(ReportBytes, Utf8WithMarkAndCrLf) {
    const QByteArray bytes = TextReportBytes(QStringLiteral("a\nb\u00b2\n\n"));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF" "a\r\nb\xC2\xB2\r\n\r\n"));
}

TEST(ReportNames, NameAndTarget) {
    EXPECT_EQ(ReportName(QStringLiteral("fontaine")), QStringLiteral("fontaine_T.txt"));
    EXPECT_EQ(ReportName(QStringLiteral("a.b.pv2")), QStringLiteral("a.b_T.txt"));
    EXPECT_EQ(ReportName(QStringLiteral("photo.jpg")), QStringLiteral("photo_T.txt"));
    EXPECT_EQ(ReportName(QStringLiteral(".pv2")), QStringLiteral(".pv2_T.txt"));
    struct Case {
        const char* name;
        const char* target;  // in folder "/d"; empty: refused
    };
    const Case cases[] = {
        {"a", "/d/a.txt"},         {"a.txt", "/d/a.txt"},       {"A.TXT", "/d/A.TXT"},
        {"x.pv2", "/d/x.pv2.txt"}, {"../a", ""},               {"a/b", ""},
        {"a\\b", ""},              {"..", ""},                  {"", ""},
        {"  ", ""},                {"c:a", ""},                 {"/d/a.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTarget(QStringLiteral("/d"), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.target))
            << c.name;
}

// The report written through the Text file dialog into a temporary folder.
class ReportFileTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        doc->documentsFolder = dir.filePath(QStringLiteral("documents"));
        QDir(dir.path()).mkpath(QStringLiteral("documents"));
        QDir(dir.path()).mkpath(QStringLiteral("a.pv2"));
        const std::vector<std::string> picture = {"011", "001"};
        doc->columns = 3;
        doc->rows = 2;
        doc->designRaster = DesignFromPicture(picture);
        doc->undoRaster = DesignFromPicture(picture);
        doc->designLoaded = 1;
        doc->designPalette.colours[0] = {200, 0, 0, 0};
        doc->designPalette.colours[1] = {10, 20, 30, 0};
        doc->designColourCount = 2;
        doc->reportFileName = [this](const QString& proposal) {
            asked.push_back(proposal);
            return chosen;
        };
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    // What the user hears after a report was written.
    QString Written(const QString& name) const {
        return LoadText(ReportTexts::kWritten).arg(File(name));
    }
    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every file below the folder with its bytes.
    std::map<QString, QByteArray> Files() const {
        std::map<QString, QByteArray> files;
        for (const QString& sub : {QString(), QStringLiteral("a.pv2/"),
                                   QStringLiteral("documents/")})
            for (const QString& name : QDir(File(sub)).entryList(QDir::Files | QDir::Hidden))
                files[sub + name] = Read(File(sub + name));
        return files;
    }
    // Runs the Text file command answering the dialog with `edited` (null: the proposal).
    // The proposal shown is kept in `proposed`.
    void Run(const char* edited, int answer = IDOK) {
        ScopedDialogScript script([&](CDialog& dialog) {
            auto& names = dynamic_cast<CFTexte&>(dialog);
            proposed = names.fileName;
            if (edited) names.fileName = QString::fromUtf8(edited);
            return answer;
        });
        EXPECT_EQ(doc->WriteTextReport(), 1);
    }
    QTemporaryDir dir;
    QString proposed;
    // The file dialog of a design without a file of its own: the proposals it showed, and
    // the path the user chooses (empty: Cancel).
    QStringList asked;
    QString chosen;
};

TEST_F(ReportFileTest, WhereTheReportGoes) {
    struct Case {
        const char* title;
        const char* path;  // in the folder
        const char* edited;
        const char* target;  // in the folder; empty: refused with a message
    };
    const Case cases[] = {
        {"fontaine.pv2", "fontaine.pv2", nullptr, "fontaine_T.txt"},
        {"X.PV2", "X.PV2", nullptr, "X_T.txt"},
        {"a.b.pv2", "a.b.pv2", nullptr, "a.b_T.txt"},
        {".pv2", ".pv2", nullptr, ".pv2_T.txt"},
        {"photo.jpg", "photo.jpg", nullptr, "photo_T.txt"},
        {"x.pv2", "a.pv2/x.pv2", nullptr, "a.pv2/x_T.txt"},
        {"x.pv2", "x.pv2", "a", "a.txt"},
        {"x.pv2", "x.pv2", "a.txt", "a.txt"},
        {"x.pv2", "x.pv2", "x.pv2", "x.pv2.txt"},
        {"x.pv2", "x.pv2", "../a", ""},
        {"x.pv2", "x.pv2", "a.pv2/b", ""},
        {"x.pv2", "x.pv2", "", ""},
        {"r.txt", "r.txt", "r", ""},  // never over the document's own file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" / ") + (c.edited ? c.edited : "-"));
        QDir(File(QString())).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("a.pv2"))));
        ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("documents"))));
        doc->title = QString::fromUtf8(c.title);
        doc->path = File(QString::fromUtf8(c.path));
        doc->pathName = doc->path;
        Put(QString::fromUtf8(c.path), QByteArray("design bytes"));
        Put(QStringLiteral("photo.jpg"), QByteArray("picture bytes"));
        std::map<QString, QByteArray> before = Files();
        window.messages.clear();

        Run(c.edited);
        std::map<QString, QByteArray> after = Files();
        if (*c.target) {
            const QString target = QString::fromUtf8(c.target);
            if (!c.edited) {
                EXPECT_EQ(proposed, QFileInfo(target).fileName());
            }
            ASSERT_EQ(after.count(target), 1u);
            EXPECT_TRUE(after[target].startsWith("\xEF\xBB\xBF"));
            after.erase(target);
            EXPECT_EQ(window.messages, QStringList{Written(target)});
        } else {
            EXPECT_EQ(window.messages.size(), 1);
        }
        EXPECT_TRUE(asked.isEmpty()) << "a design with a file of its own proposes a name only";
        EXPECT_EQ(after, before);  // nothing else written, the document and picture unchanged
    }
}

// The costs of the tile palette's prices (a pack of 330), in the design's currency, on disk.
TEST_F(ReportFileTest, TheFileGivesEachColoursCostAndTheTotal) {
    doc->title = QStringLiteral("x.pv2");
    doc->path = File(QStringLiteral("x.pv2"));
    doc->settings.money = QStringLiteral("Dollars");
    doc->tilePalette.colours[0] = {200, 0, 0, 0};
    doc->tilePalette.colours[1] = {10, 20, 30, 0};
    doc->tilePalette.references[0] = QStringLiteral("Rouge");
    doc->tilePalette.prices[0] = 66;
    doc->tilePalette.prices[1] = 99;
    doc->tilePalette.unitsPerPack = 330;
    doc->tileColourCount = 2;
    Run(nullptr);
    const QByteArray bytes = Read(File(QStringLiteral("x_T.txt")));
    EXPECT_TRUE(bytes.contains("Colour 0  : Rouge\r\n(3 tiles) \r\n\r\n()\r\n\r\n"
                               "Cost = 0.60 Dollars\r\n\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("(3 tiles) \r\n\r\n()\r\n\r\nCost = 0.90 Dollars\r\n"));
    EXPECT_TRUE(bytes.endsWith("Total Quarter triangles = 0\r\nTotal cost = 1.50 Dollars\r\n"))
        << bytes.toStdString();
}

// Designs of one folder whose names share their start each write a report of their own; a
// name the user gives that would replace another file is written only once they say so.
TEST_F(ReportFileTest, EachDesignHasItsOwnReportAndAnotherIsReplacedOnlyWhenAsked) {
    const auto design = [&](const char* name) {
        doc->title = QString::fromUtf8(name);
        doc->path = File(doc->title);
    };
    design("my.design.pv2");
    Run(nullptr);
    design("my.other.pv2");
    Run(nullptr);
    EXPECT_EQ(proposed, QStringLiteral("my.other_T.txt"));
    const QByteArray first = Read(File(QStringLiteral("my.design_T.txt")));
    EXPECT_TRUE(first.contains("Design = my.design.pv2\r\n")) << first.toStdString();
    EXPECT_TRUE(Read(File(QStringLiteral("my.other_T.txt"))).contains("Design = my.other.pv2\r\n"));
    EXPECT_EQ(window.messages, (QStringList{Written(QStringLiteral("my.design_T.txt")),
                                            Written(QStringLiteral("my.other_T.txt"))}));

    // my.other's report under my.design's name: asked, and kept on Cancel.
    window.messages.clear();
    window.messageKinds.clear();
    window.answers = {kMessageCancel};
    Run("my.design_T.txt");
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0], LoadText(3436).arg(File(QStringLiteral("my.design_T.txt"))));
    EXPECT_EQ(window.messageKinds[0], MessageKind::Question);
    EXPECT_EQ(Read(File(QStringLiteral("my.design_T.txt"))), first);
    window.answers = {kMessageOk};
    Run("my.design_T.txt");
    EXPECT_EQ(window.messages.size(), 3);
    EXPECT_EQ(window.messages.back(), Written(QStringLiteral("my.design_T.txt")));
    EXPECT_TRUE(Read(File(QStringLiteral("my.design_T.txt"))).contains("Design = my.other.pv2\r\n"));

    // A design's own report is written again without a question.
    design("my.design.pv2");
    window.messages.clear();
    Run(nullptr);
    EXPECT_EQ(window.messages, QStringList{Written(QStringLiteral("my.design_T.txt"))});
    EXPECT_TRUE(Read(File(QStringLiteral("my.design_T.txt"))).contains("Design = my.design.pv2\r\n"));
}

TEST_F(ReportFileTest, CancelWritesNothing) {
    doc->title = QStringLiteral("x.pv2");
    doc->path = File(QStringLiteral("x.pv2"));
    Run(nullptr, IDCANCEL);
    EXPECT_TRUE(Files().empty());
}

TEST_F(ReportFileTest, NamesInAnyScriptReadBackExactly) {
    const QString greek = QStringLiteral("\u03a8\u03b7\u03c6\u03b9\u03b4\u03c9\u03c4\u03cc");
    const QString chinese = QStringLiteral("\u9a6c\u8d5b\u514b");
    const QString arabic = QStringLiteral("\u0641\u0633\u064a\u0641\u0633\u0627\u0621");
    doc->title = greek;
    doc->path = File(greek + QStringLiteral(".pv2"));
    doc->tilePalette.name = chinese;
    doc->designPalette.references[0] = arabic;
    doc->tilePalette.colours[3] = {200, 0, 0, 0};
    doc->tilePalette.references[3] = arabic;
    Run(nullptr);
    const QByteArray bytes = Read(File(greek + QStringLiteral("_T.txt")));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(text.contains(QStringLiteral("Design = ") + greek + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tile palette = ") + chinese + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" : ") + arabic + QStringLiteral("\r\n")));
    // Every line ends in CR LF, the last one too.
    EXPECT_EQ(text.count(QStringLiteral("\n")), text.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Below the date line the file holds the report's text exactly.
    QString expected = TextReport(*doc, kWhen);
    expected = expected.mid(expected.indexOf(QLatin1Char('\n')) + 1);
    EXPECT_EQ(text.mid(text.indexOf(QLatin1Char('\n')) + 1).toStdString(),
              expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString());
}

TEST_F(ReportFileTest, AFailedWriteKeepsTheOldReportAndNamesTheFile) {
    doc->title = QStringLiteral("x.pv2");
    doc->path = File(QStringLiteral("x.pv2"));
    Put(QStringLiteral("x_T.txt"), QByteArray("old report"));
    doc->fileSink = [](QIODevice& device) { return std::make_unique<FailingSink>(device, 20); };
    Run(nullptr);
    EXPECT_EQ(Read(File(QStringLiteral("x_T.txt"))), QByteArray("old report"));
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(File(QStringLiteral("x_T.txt"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("x_T.txt")});

    // Without an earlier report there is no previous file to speak of.
    ASSERT_TRUE(QFile::remove(File(QStringLiteral("x_T.txt"))));
    window.messages.clear();
    Run(nullptr);
    EXPECT_EQ(window.messages,
              QStringList{WithReason(
                  LoadText(ReportTexts::kCannotWriteNew).arg(File(QStringLiteral("x_T.txt"))),
                  QStringLiteral("no space left on the device"))});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A new design and a picture imported but not saved go by a made-up name only: where their
// report goes is asked, from the made-up name, and the user hears where it was written; a
// report already there (the last new design's) is replaced only when they say so.
TEST_F(ReportFileTest, ADesignWithoutAFileOfItsOwnAsksWhereItsReportGoes) {
    const QString picture = File(QStringLiteral("photo.png"));
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QByteArray pictureBytes = Read(picture);
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("chosen"))));
    struct Case {
        const char* design;
        std::function<bool()> make;
        const char* proposal;  // in the folder
    };
    const Case cases[] = {
        {"new design",
         [this] {
             ScopedDialogScript script([](CDialog&) { return IDOK; });
             return doc->OnNewDocument();
         },
         "documents/New_T.txt"},
        {"imported picture", [&] { return doc->OnOpenDocument(picture); }, "photo_T.txt"},
    };
    doc->OnNewDocument();  // the start-up: no design yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        ASSERT_TRUE(c.make());
        const QString proposal = File(QString::fromUtf8(c.proposal));
        window.messages.clear();
        asked.clear();
        proposed.clear();
        chosen = File(QStringLiteral("chosen/") + QFileInfo(proposal).baseName());
        Run(nullptr);
        EXPECT_TRUE(proposed.isEmpty()) << "no report name beside a made-up file";
        EXPECT_EQ(asked, QStringList{proposal});
        const QString written = QStringLiteral("chosen/") + QFileInfo(proposal).fileName();
        EXPECT_TRUE(Read(File(written)).startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(window.messages, QStringList{Written(written)});

        // Over the report of the last design of that name: asked, and kept on Cancel.
        Put(QString::fromUtf8(c.proposal), QByteArray("the last design's report"));
        window.messages.clear();
        window.answers = {kMessageCancel};
        chosen = proposal;
        Run(nullptr);
        EXPECT_EQ(window.messages, QStringList{LoadText(ReportTexts::kReplaceOther).arg(proposal)});
        EXPECT_EQ(Read(proposal), QByteArray("the last design's report"));

        // Cancel in the file dialog writes nothing.
        const std::map<QString, QByteArray> before = Files();
        window.messages.clear();
        chosen.clear();
        Run(nullptr);
        EXPECT_TRUE(window.messages.isEmpty());
        EXPECT_EQ(Files(), before);
    }
    EXPECT_EQ(Read(picture), pictureBytes);
}

// A name a report cannot take, a folder's or a read-only file's, is refused saying why,
// without asking first whether to replace it; whether the name was proposed beside the
// design's file or chosen in the file dialog.
TEST_F(ReportFileTest, ANameThatCannotTakeTheReportIsRefusedSayingWhy) {
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("folder.txt"))));
    Put(QStringLiteral("locked.txt"), QByteArray("read-only bytes"));
    ASSERT_TRUE(QFile::setPermissions(File(QStringLiteral("locked.txt")),
                                      QFile::ReadOwner | QFile::ReadUser));
    struct Case {
        const char* name;
        bool ownFile;  // the design has a file: the name is edited; else chosen
        int why;
    };
    const Case cases[] = {
        {"folder", true, ReportTexts::kIsFolder},
        {"locked", true, ReportTexts::kReadOnly},
        {"folder.txt", false, ReportTexts::kIsFolder},
        {"locked.txt", false, ReportTexts::kReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->title = QStringLiteral("x.pv2");
        doc->path = c.ownFile ? File(QStringLiteral("x.pv2")) : QString();
        chosen = File(QString::fromUtf8(c.name));
        const std::map<QString, QByteArray> before = Files();
        window.messages.clear();
        window.messageKinds.clear();
        Run(c.ownFile ? c.name : nullptr);
        const QString target = File(QFileInfo(QString::fromUtf8(c.name)).baseName() + ".txt");
        EXPECT_EQ(window.messages, QStringList{LoadText(c.why).arg(target)});
        EXPECT_EQ(window.messageKinds, std::vector<MessageKind>{MessageKind::Notice});
        EXPECT_EQ(Files(), before);
        EXPECT_TRUE(QFileInfo(File(QStringLiteral("folder.txt"))).isDir());
    }
}

TEST_F(ReportFileTest, TheReportSettlesTheDesignFirst) {
    // Colour 1 unused and colour 2 in use: the compaction moves it to 1, in both rasters.
    const std::vector<std::string> picture = {"022", "002"};
    doc->designRaster = DesignFromPicture(picture);
    doc->undoRaster = DesignFromPicture(picture);
    doc->designPalette.colours[2] = {1, 2, 3, 0};
    doc->designColourCount = 3;
    doc->title = QStringLiteral("x.pv2");
    doc->path = File(QStringLiteral("x.pv2"));
    Run(nullptr, IDCANCEL);
    EXPECT_EQ(doc->designColourCount, 2);
    EXPECT_EQ(PictureOfDesign(doc->designRaster), (std::vector<std::string>{"011", "001"}));
    EXPECT_EQ(PictureOfDesign(doc->undoRaster), PictureOfDesign(doc->designRaster));
    EXPECT_EQ(doc->platesUpToDate, 1);
    EXPECT_EQ(doc->statistics.whole[1], 3);
}

}  // namespace
