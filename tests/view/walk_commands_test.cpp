// The walk goes on from an imported design through the main window's commands as a user reaches
// them: every paving pattern, the mouse tools, the selection's copy, paste and mirror, resize
// and added rows, undo, save and reopen, the printed pages into PDF files, the text report and
// the French menus. Each step leaves a picture of the window in the build folder.
#include "document/dialogs/fusion.h"
#include "document/dialogs/info_pav.h"
#include "document/dialogs/palette_dialog.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/print_plates.h"
#include "document/dialogs/rows_columns.h"
#include "document/dialogs/text_dialogs.h"
#include "support/test_folders.h"
#include "view/commands/command_ids.h"
#include "view/frame/print_frame_commands.h"
#include "view/print/print_commands.h"
#include "walk_support.h"

#include <QFile>
#include <QPrinter>
#include <QSet>

#include <vector>

namespace {

namespace C = CommandId;

// Every print dialog accepted, and every job written to the one PDF file the walk names.
struct PdfOnlyDialogs final : PrintDialogs {
    QString* target;
    explicit PdfOnlyDialogs(QString* file) : target(file) {}
    bool ChoosePrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*target);
        return true;
    }
    bool PageSetup(QPrinter&) override { return true; }
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        paint(printer);
    }
    QString PdfFileName(const QString&) override { return *target; }
};

// A picture of colour bands six pixels wide running down-right: a handful of colours, so every
// tile's neighbours differ and a mirrored block differs from the original.
QString WriteBands(const QString& path, int width, int height) {
    static const QRgb bands[] = {0xd03020, 0x20a040, 0x2040c0, 0xe0c030, 0x803090, 0x10a0a0};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, bands[(x + y / 2) / 6 % 6]);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

bool StartsAsPdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-" && file.size() > 1000;
}

using WalkCommandsTest = WalkTest;

TEST_F(WalkCommandsTest, AnImportedDesignGoesThroughTheMainCommands) {
    const QString picture = WriteBands(dir.filePath(QStringLiteral("bands.png")), 40, 30);
    ASSERT_TRUE(session->OpenDocumentFile(picture));
    ASSERT_EQ(Doc().columns, 40);
    ASSERT_EQ(Doc().rows, 30);
    Answer<CDialPalette>([](CDialPalette&) { return IDCANCEL; });
    QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
    ASSERT_NE(ceramics, nullptr);
    ceramics->trigger();
    ASSERT_GT(Doc().tileColourCount, 4);
    Doc().zoom = 16;

    // Every paving pattern, drawn; the walk goes on in squares.
    const struct {
        int command;
        PavingPattern pattern;
    } patterns[] = {{C::PatternSquares45, PavingPattern::Squares45},
                    {C::PatternCircles, PavingPattern::Circles},
                    {C::PatternTriangles, PavingPattern::Triangles},
                    {C::PatternHexagons, PavingPattern::Hexagons},
                    {C::PatternScales1, PavingPattern::Scales1},
                    {C::PatternScales2, PavingPattern::Scales2},
                    {C::PatternCrossedJoints, PavingPattern::CrossedJoints},
                    {C::PatternSquares, PavingPattern::Squares}};
    for (const auto& p : patterns) {
        ASSERT_TRUE(Run(p.command)) << int(p.pattern);
        EXPECT_EQ(Doc().pavingPattern, p.pattern);
        EXPECT_TRUE(Frame().Action(p.command)->isChecked()) << int(p.pattern);
        Screenshot(QStringLiteral("walk_pattern_%1.png").arg(int(p.pattern)));
        // The six bands of the picture all show.
        const QImage view = Frame().View().viewport()->grab().toImage();
        QSet<QRgb> shown;
        for (int y = 0; y < view.height(); y += 2)
            for (int x = 0; x < view.width(); x += 2) shown.insert(view.pixel(x, y));
        EXPECT_GE(shown.size(), 6) << int(p.pattern);
    }

    // The mouse tools, each on a tile of its own.
    ASSERT_TRUE(Run(C::ToolCutHalves));
    ChooseTile(1);
    ClickOn(2, 2);
    EXPECT_NE(At(2, 2).division, 0);
    Screenshot(QStringLiteral("walk_tool_cut.png"));

    ASSERT_TRUE(Run(C::ToolRecolour));
    ChooseTile(2);
    ASSERT_NE(PieceRgb(6, 4), TileRgb(2));
    ClickOn(6, 4);
    EXPECT_EQ(PieceRgb(6, 4), TileRgb(2));

    ASSERT_TRUE(Run(C::ToolFill));
    ChooseTile(3);
    ASSERT_NE(PieceRgb(9, 9), TileRgb(3));
    ClickOn(9, 9);
    EXPECT_EQ(PieceRgb(9, 9), TileRgb(3));
    Screenshot(QStringLiteral("walk_tool_fill.png"));

    ASSERT_TRUE(Run(C::ToolEraser));
    ChooseDesign(0);
    const QRgb erased = Rgb(Doc().designPalette.colours[0]);
    ASSERT_NE(PieceRgb(15, 12), erased);
    Stroke({PieceOf(14, 12), PieceOf(15, 12), PieceOf(16, 12)});
    for (int column = 14; column <= 16; ++column) EXPECT_EQ(PieceRgb(column, 12), erased) << column;

    ASSERT_TRUE(Run(C::ToolRemoveRestore));
    ClickOn(20, 6);
    EXPECT_NE(At(20, 6).absent, 0);
    Screenshot(QStringLiteral("walk_tool_remove.png"));

    // A band selected, copied, pasted ten columns on and mirrored there.
    ASSERT_TRUE(Run(C::ToolSelection));
    Stroke({PieceOf(1, 20), PieceOf(3, 22), PieceOf(5, 24)});
    const CRect band = Doc().currentSelection;
    ASSERT_EQ(band, (CRect{1, 20, 6, 25}));
    const std::vector<TileRecord> original = Block(band);
    ASSERT_TRUE(Run(C::EditCopy));
    Stroke({PieceOf(2, 21), PieceOf(7, 21), PieceOf(12, 21)});
    const CRect target = Doc().currentSelection;
    ASSERT_EQ(target, (CRect{11, 20, 16, 25}));
    ASSERT_TRUE(Run(C::EditPaste));
    EXPECT_EQ(Block(target), original);
    Screenshot(QStringLiteral("walk_paste.png"));
    ASSERT_TRUE(Run(C::MirrorHorizontal));
    EXPECT_NE(Block(target), original);
    for (int row = 0; row < band.Height(); ++row)
        for (int i = 0; i < band.Width(); ++i)
            EXPECT_EQ(At(target.left + i, target.top + row),
                      original[size_t(row * band.Width() + band.Width() - 1 - i)])
                << i << "," << row;
    Screenshot(QStringLiteral("walk_mirror.png"));
    ASSERT_TRUE(Run(C::Undo));
    EXPECT_EQ(Block(target), original);
    ASSERT_TRUE(Run(C::ToolNone));

    // Resized to twice the width, then undone.
    const std::vector<uint8_t> edited = Cells();
    Answer<CFusion>([](CFusion& d) {
        d.size *= 2;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Resize));
    EXPECT_NEAR(Doc().columns, 80, 1);
    EXPECT_NEAR(Doc().rows, 60, 1);
    Screenshot(QStringLiteral("walk_resized.png"));
    ASSERT_TRUE(Run(C::Undo));
    EXPECT_EQ(Doc().columns, 40);
    EXPECT_EQ(Doc().rows, 30);
    EXPECT_EQ(Cells(), edited);

    // Two rows added at the bottom: the design above them stays.
    const CRect whole{0, 0, 40, 30};
    const std::vector<TileRecord> before = Block(whole);
    Answer<CLC>([](CLC& d) {
        d.bottom = 1;
        d.bottomCount = 2;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::AddRowsColumns));
    EXPECT_EQ(Doc().columns, 40);
    EXPECT_EQ(Doc().rows, 32);
    EXPECT_EQ(Block(whole), before);
    Screenshot(QStringLiteral("walk_rows_added.png"));

    // Plates of 10 x 8 tiles: 4 x 4 of them on the design once it is saved.
    AnswerKind<CPavConfig>([](CPavConfig& d) {
        d.plateWidth = 10;
        d.plateHeight = 8;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Configuration));
    EXPECT_EQ(Doc().settings.carplaquex, 10);
    EXPECT_EQ(Doc().settings.carplaquey, 8);
    EXPECT_EQ(Block(whole), before);

    // Saved, closed and opened again the same.
    saveAs.path = dir.filePath(QStringLiteral("walk commands.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    const std::vector<uint8_t> saved = Cells();
    const int colours = Doc().designColourCount;
    ASSERT_TRUE(Close());
    Start({saveAs.path});
    EXPECT_EQ(Doc().columns, 40);
    EXPECT_EQ(Doc().rows, 32);
    EXPECT_EQ(Doc().designColourCount, colours);
    EXPECT_EQ(Cells(), saved);
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    EXPECT_EQ(Doc().settings.carplaquex, 10);
    EXPECT_EQ(Doc().plateCount, 16);
    Screenshot(QStringLiteral("walk_reopened.png"));

    // The picture, the information pages, the palette pages and a plate's grid printed into
    // PDF files in the build folder.
    QString pdf;
    const auto fresh = [](const char* name) {
        const QString path = TestBinFolder() + "/../" + QLatin1String(name);
        QFile::remove(path);
        return path;
    };
    BindPrintCommands(Frame(), Doc(), std::make_unique<PdfOnlyDialogs>(&pdf));
    QPrinter printer(QPrinter::HighResolution);
    PdfOnlyDialogs flagged(&pdf);
    Doc().printFlaggedPages = [&] {
        return PrintFlaggedJob(Doc(), printer, flagged) == PrintOutcome::Printed;
    };
    pdf = fresh("walk_picture.pdf");
    ASSERT_TRUE(Run(C::FilePrint));
    EXPECT_TRUE(StartsAsPdf(pdf)) << pdf.toStdString();
    pdf = fresh("walk_information.pdf");
    Answer<CInfoPav>([](CInfoPav& d) {
        d.onPrint();
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Information));
    EXPECT_TRUE(StartsAsPdf(pdf)) << pdf.toStdString();
    pdf = fresh("walk_palette.pdf");
    Answer<CDialPalette>([](CDialPalette& d) {
        d.OnPrint();
        return IDCANCEL;
    });
    MenuItem(3, QStringLiteral("Ceramique"))->trigger();
    EXPECT_TRUE(StartsAsPdf(pdf)) << pdf.toStdString();
    pdf = fresh("walk_grids.pdf");
    int platesShown = 0;
    Answer<CPrintPlaques>([&](CPrintPlaques& d) {
        platesShown = d.total;
        d.to = d.from;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::PrintGrids));
    EXPECT_EQ(platesShown, 16);
    EXPECT_TRUE(StartsAsPdf(pdf)) << pdf.toStdString();
    EXPECT_EQ(Cells(), saved);

    // The text report beside the design, from the information dialog.
    Answer<CInfoPav>([](CInfoPav& d) {
        d.onTextFile();
        return IDOK;
    });
    Answer<CFTexte>([](CFTexte& d) {
        d.fileName = QStringLiteral("walk report.txt");
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Information));
    QFile report(dir.filePath(QStringLiteral("walk report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_GT(report.size(), 100);

    // The menus in French, then in English again.
    const QString english = Frame().Popup(0)->title();
    const QString undo = Frame().Action(C::Undo)->text();
    ASSERT_TRUE(Run(C::LanguageFrench));
    EXPECT_NE(Frame().Popup(0)->title(), english);
    Screenshot(QStringLiteral("walk_french.png"));
    ASSERT_TRUE(Run(C::LanguageEnglish));
    EXPECT_EQ(Frame().Popup(0)->title(), english);
    EXPECT_EQ(Frame().Action(C::Undo)->text(), undo);
    EXPECT_EQ(Cells(), saved);
}

}  // namespace
