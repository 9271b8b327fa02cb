// The program's window as it starts: the command line, the menus and their marks, the language
// and help commands, and screenshots of the main window on a design built in code.
#include "document/dialogs/dialog.h"
#include "document/dialogs/message_box.h"
#include "model/text/text_language.h"
#include "platform/archive.h"
#include "support/fixture_document.h"
#include "support/test_folders.h"
#include "view/app/about_dialog.h"
#include "view/app/file_dialogs.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/language_help.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/pavelor_view.h"
#include "window_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

namespace C = CommandId;

class MainWindowTest : public WindowTest {
  protected:
    // A design file written field by field, 3 x 2 tiles.
    QString WriteDesignFile() {
        const QString path = dir.filePath(QStringLiteral("small.pv2"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(BuildDocumentFile(DocumentFileLayout{}));
        return path;
    }
    // The session's window shown on a design built in code, at zoom 10.
    static void ShowDesign(PavelorSession& session, int columns, int rows, int colours) {
        BuildDesign(session.Document(), columns, rows, colours);
        session.Document().zoom = 10;
        session.Frame().resize(1000, 700);
        session.Frame().show();
        session.Frame().RefreshViews();
    }
    QTemporaryDir dir;
};

TEST_F(MainWindowTest, CommandLineOpensTheNamedFile) {
    PavelorSession session;
    const QString path = WriteDesignFile();
    session.ProcessCommandLine({path});
    EXPECT_EQ(session.Document().designLoaded, 1);
    EXPECT_EQ(session.Document().columns, 3);
    EXPECT_EQ(session.RecentFiles().Files(), QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_TRUE(session.Frame().Action(C::RecentFileFirst)->isEnabled());
    EXPECT_TRUE(session.Frame().Action(C::PatternSquares)->isChecked());
}

// A file that cannot be opened leaves the new empty document, with the document's message.
TEST_F(MainWindowTest, CommandLineWithAnUnreadableFileKeepsTheNewDocument) {
    QStringList shown;
    ScopedDialogScript script([&](CDialog& dialog) {
        if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) shown << box->message;
        return IDOK;
    });
    QFile damaged(dir.filePath(QStringLiteral("damaged.pv2")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a design");
    damaged.close();
    for (const QString& path : {dir.filePath(QStringLiteral("missing.pv2")), damaged.fileName()}) {
        shown.clear();
        PavelorSession session;
        session.ProcessCommandLine({path});
        EXPECT_EQ(session.Document().designLoaded, 0) << path.toStdString();
        EXPECT_EQ(shown.size(), 1) << path.toStdString();
        EXPECT_TRUE(session.RecentFiles().Files().isEmpty()) << path.toStdString();
        EXPECT_FALSE(session.Frame().Action(C::FileSave)->isEnabled());
    }
}

TEST_F(MainWindowTest, RecentFilesKeepFourLatestFirst) {
    RecentFileList list(QStringLiteral("Recent"));
    for (const char* name : {"a.pv2", "b.pv2", "c.pv2", "d.pv2", "e.pv2", "c.pv2"})
        list.Add(dir.filePath(QString::fromLatin1(name)));
    QStringList names;
    for (const QString& file : list.Files()) names << QFileInfo(file).fileName();
    EXPECT_EQ(names, (QStringList{"c.pv2", "e.pv2", "d.pv2", "b.pv2"}));
    list.Write(profile);
    RecentFileList again(QStringLiteral("Recent"));
    again.Read(profile);
    EXPECT_EQ(again.Files(), list.Files());
}

// One of the list's own entries given back: added, it comes first and the others stay, once
// each; removed, it goes and the others stay.
TEST_F(MainWindowTest, RecentFilesTakeBackTheirOwnEntries) {
    RecentFileList list(QStringLiteral("Recent"));
    for (const char* name : {"a.pv2", "b.pv2", "c.pv2"})
        list.Add(dir.filePath(QString::fromLatin1(name)));
    const auto names = [&] {
        QStringList names;
        for (const QString& file : list.Files()) names << QFileInfo(file).fileName();
        return names;
    };
    list.Add(list.Files()[1]);
    EXPECT_EQ(names(), (QStringList{"b.pv2", "c.pv2", "a.pv2"}));
    list.Add(list.Files()[2]);
    EXPECT_EQ(names(), (QStringList{"a.pv2", "b.pv2", "c.pv2"}));
    list.Remove(list.Files()[1]);
    EXPECT_EQ(names(), (QStringList{"a.pv2", "c.pv2"}));
}

// Every command of the menus, the tool bar and the keys has an action; menu texts come from
// the UI texts; commands without a handler here are disabled.
TEST_F(MainWindowTest, MenusToolBarAndKeysComeFromTheCommandTable) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    for (const ToolBarButton& button : MainToolBar())
        if (!button.IsSeparator()) {
            EXPECT_NE(frame.Action(button.command), nullptr) << button.command;
        }
    for (const Accelerator& key : Accelerators()) {
        QAction* action = frame.Action(key.command);
        ASSERT_NE(action, nullptr) << key.command;
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key.key))) << key.command;
    }
    EXPECT_EQ(frame.menuBar()->actions().size(), 8);
    EXPECT_EQ(frame.Popup(MenuPosition::File)->title(), LoadText(10));
    EXPECT_EQ(frame.Action(C::FileOpen)->text(), LoadText(31));
    EXPECT_FALSE(frame.Action(C::FileOpen)->icon().isNull());
    // Without a design: the design commands are off; open, about and exit are on.
    EXPECT_TRUE(frame.Action(C::FileOpen)->isEnabled());
    EXPECT_TRUE(frame.Action(C::About)->isEnabled());
    EXPECT_FALSE(frame.Action(C::ToolFill)->isEnabled());
    EXPECT_FALSE(frame.Action(C::ToolNone)->isChecked());
    // With one, the tools work from their buttons; a command without a handler stays off.
    BuildDesign(session.Document(), 20, 10, 6);
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.Action(C::ToolNone)->isChecked());
    frame.Action(C::ToolFill)->trigger();
    EXPECT_TRUE(frame.Action(C::ToolFill)->isChecked());
    EXPECT_FALSE(frame.Action(C::ToolNone)->isChecked());
    frame.Action(C::ToolEraser)->trigger();
    EXPECT_FALSE(frame.Action(C::ToolFill)->isChecked());
    EXPECT_TRUE(frame.Action(C::ToolEraser)->isChecked());
    frame.Action(C::PatternHexagons)->trigger();
    EXPECT_EQ(session.Document().pavingPattern, PavingPattern::Hexagons);
    EXPECT_TRUE(frame.Action(C::PatternHexagons)->isChecked());
    EXPECT_TRUE(frame.Action(C::Resize)->isEnabled());
    EXPECT_FALSE(frame.Action(C::InsertKey)->isEnabled());
    EXPECT_FALSE(frame.RunCommand(C::InsertKey));
}

TEST_F(MainWindowTest, LanguageCommandStoresTheKeyTheTextsAreReadFrom) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    frame.OnLanguage(C::LanguageFrench);
    EXPECT_EQ(profile.GetString(kUiLanguageSection, kUiLanguageKey, QString()), "40c");
    EXPECT_EQ(GetUiLanguage(), 1036);
    EXPECT_EQ(frame.Popup(MenuPosition::File)->title(), LoadText(10));
    const QString french = frame.Action(C::FileOpen)->text();
    frame.OnLanguage(C::LanguageEnglish);
    EXPECT_EQ(GetUiLanguage(), 1033);
    EXPECT_NE(frame.Action(C::FileOpen)->text(), french);
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.Action(C::LanguageEnglish)->isChecked());
    EXPECT_FALSE(frame.Action(C::LanguageFrench)->isChecked());
    // Arabic's files are named 180.
    MemoryProfile fresh;
    EXPECT_TRUE(StoreUiLanguage(fresh, 0x180));
    EXPECT_EQ(fresh.GetString(kUiLanguageSection, kUiLanguageKey, QString()), "180");
    const size_t written = fresh.Count();
    EXPECT_FALSE(StoreUiLanguage(fresh, 0x180));
    EXPECT_EQ(fresh.Count(), written);
}

// What the message line shows: its message, or the idle text without one.
QString ShownOnMessageLine(CMainFrame& frame) {
    QStatusBar* bar = frame.statusBar();
    if (!bar->currentMessage().isEmpty()) return bar->currentMessage();
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisibleTo(bar)) return label->text();
    return QString();
}

TEST_F(MainWindowTest, TheMessageLineTakesTheNewLanguageAtOnce) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    const QString englishIdle = LoadText(2620);
    EXPECT_EQ(ShownOnMessageLine(frame), englishIdle);
    const QString englishMessage = LoadText(554);
    frame.SetMessageText(englishMessage);
    EXPECT_EQ(ShownOnMessageLine(frame), englishMessage);

    ASSERT_TRUE(frame.RunCommand(C::LanguageFrench));
    const QString frenchIdle = LoadText(2620);
    EXPECT_NE(frenchIdle, englishIdle);
    EXPECT_EQ(ShownOnMessageLine(frame), frenchIdle);
    EXPECT_EQ(frame.MessageText(), QString());
    // A message shows over the idle text, which comes back once it is cleared.
    frame.SetMessageText(LoadText(553));
    EXPECT_EQ(ShownOnMessageLine(frame), LoadText(553));
    frame.SetMessageText(QString());
    EXPECT_EQ(ShownOnMessageLine(frame), frenchIdle);

    ASSERT_TRUE(frame.RunCommand(C::LanguageEnglish));
    EXPECT_EQ(ShownOnMessageLine(frame), englishIdle);
}

TEST_F(MainWindowTest, HelpFolderFallsBackThroughTheList) {
    struct Case {
        int language;
        QStringList existing;
        QString chosen;
    };
    const Case cases[] = {
        {1036, {"LOC", "40C"}, "LOC"}, {1036, {"409", "40C"}, "40C"}, {2058, {"40A", "409"}, "40A"},
        {2058, {"80A", "40A"}, "80A"}, {1034, {"409"}, "409"},        {1033, {}, "40C"},
        {0x180, {"180"}, "180"},
    };
    for (const Case& c : cases) {
        const QString folder = HelpFolder("/p/", c.language, [&](const QString& f) {
            return c.existing.contains(f.section('/', -2, -2));
        });
        EXPECT_EQ(folder, "/p/Help/" + c.chosen + "/") << c.language;
    }
    PavelorSession session;
    QString opened;
    session.Frame().openHelp = [&](const QString& path) {
        opened = path;
        return true;
    };
    ASSERT_TRUE(session.Frame().RunCommand(C::HelpTopics));
    EXPECT_TRUE(opened.endsWith("Help/409/Index.htm")) << opened.toStdString();
    EXPECT_TRUE(QFile::exists(opened));
}

// The open and import dialogs speak the language of the UI texts: French for every French
// language, English for a language without texts of its own.
TEST_F(MainWindowTest, FileDialogsAndAboutSpeakTheUiLanguage) {
    struct Case {
        const char* language;
        const char* openFirst;
        const char* importFirst;  // the description of every picture type at once
        const char* jpeg;
        const char* last;
        const char* openTitle;
    };
    const Case cases[] = {
        {"40c", "Fichiers Pavelor (*.pv2)", "Fichiers Image", "Fichiers JPEG",
         "Tous les fichiers (*.*)", "Ouvrir fichier pavelor"},
        {"80c", "Fichiers Pavelor (*.pv2)", "Fichiers Image", "Fichiers JPEG",
         "Tous les fichiers (*.*)", "Ouvrir fichier pavelor"},
        {"410", "Pavelor Files (*.pv2)", "Picture Files", "JPEG Files", "All files (*.*)",
         "Open pavelor file"},
        {"409", "Pavelor Files (*.pv2)", "Picture Files", "JPEG Files", "All files (*.*)",
         "Open pavelor file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(QString::fromLatin1(c.language));
        const QStringList open = FileDialogFilters(FileDialogKind::Open);
        const QStringList import = FileDialogFilters(FileDialogKind::Import);
        ASSERT_EQ(open.size(), 12);
        ASSERT_EQ(import.size(), 12);
        EXPECT_EQ(open.front(), QString::fromUtf8(c.openFirst));
        EXPECT_TRUE(import.front().startsWith(QString::fromUtf8(c.importFirst) + " ("))
            << import.front().toStdString();
        EXPECT_EQ(open[1], import.front());  // after the document entry
        EXPECT_TRUE(import[1].startsWith(QString::fromUtf8(c.jpeg) + " ("));
        EXPECT_EQ(import[10], QString::fromUtf8(c.openFirst));  // the document entry last but one
        EXPECT_EQ(open.back(), QString::fromUtf8(c.last));
        EXPECT_EQ(FileDialogTitle(FileDialogKind::Open), QString::fromUtf8(c.openTitle));
    }
    CAboutDlg about;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(about.Line(k)->text(), LoadText(200 + k));
}

// The view shows the design as the renderer draws it (the screen raster the drawing fills),
// and a scroll step moves the picture by whole tiles.
TEST_F(MainWindowTest, ViewShowsTheRenderedTilesAndScrollsByTiles) {
    PavelorSession session;
    CPavelorDoc& doc = session.Document();
    CMainFrame& frame = session.Frame();
    ShowDesign(session, 200, 150, 12);
    CPavelorView& view = frame.View();
    const QImage first = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_GT(first.width(), 100);
    ASSERT_TRUE(view.RenderVisibleTiles(view.viewport()->width(), view.viewport()->height()));
    const CTileRaster& screen = doc.screenRaster;
    ASSERT_EQ(screen.width, first.width());
    for (int y : {3, 47, 91})
        for (int x : {5, 52, 99}) {
            const uint8_t* p = screen.data + (size_t(y) * screen.width + x) * 3;
            EXPECT_EQ(first.pixelColor(x, y), QColor(p[0], p[1], p[2])) << x << "," << y;
        }
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    // The thumb goes as far as the first column of the last page: the whole tiles the view
    // holds before the design's end.
    const int lastPage = 200 - view.viewport()->width() / doc.zoom;
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), lastPage);
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.firstColumn, 1);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 1);
    const QImage moved = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB888);
    // Squares at zoom 10: a tile is 10 pixels wide with its joint.
    for (int x : {0, 33, 250}) EXPECT_EQ(moved.pixelColor(x, 40), first.pixelColor(x + 10, 40));
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view.firstColumn, lastPage);
}

// With textures on, an unreadable texture file is told once, after the drawing pass and not
// inside it; its pieces are drawn flat meanwhile.
TEST_F(MainWindowTest, AnUnreadableTextureIsToldOnceAfterDrawing) {
    PavelorSession session;
    CPavelorDoc& doc = session.Document();
    BuildDesign(doc, 6, 4, 2);
    doc.tilePalette.name = QStringLiteral("Galets");
    doc.tilePalette.kind = PaletteKind::Textured1;
    doc.settings.TextureCarreaux = 1;
    const QString bad = dir.filePath(QStringLiteral("Palettes/Galets/T0/1.bmp"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(bad).path()));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM not a picture");
    file.close();
    SetProgramFolder(dir.path() + u'/');
    QStringList told;
    ScopedDialogScript script([&](CDialog& d) {
        if (auto* box = dynamic_cast<CDlgMessageBox*>(&d)) told.append(box->message);
        return IDOK;
    });
    doc.zoom = 10;
    session.Frame().resize(600, 400);
    session.Frame().show();
    for (int pass = 0; pass < 3; ++pass) {
        session.Frame().View().viewport()->grab();
        if (pass == 0) {
            EXPECT_TRUE(told.isEmpty());  // nothing inside the drawing
        }
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(bad)) << told[0].toStdString();
}

// Screenshots of the whole main window at zoom 10 in two patterns, in the build folder.
TEST_F(MainWindowTest, ScreenshotsOfTheMainWindow) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    ShowDesign(session, 120, 90, 40);
    frame.ShowDesignPalette();
    ASSERT_TRUE(frame.RunCommand(C::DesignPaletteButtonFirst + 4));
    EXPECT_EQ(frame.MessageText(), QStringLiteral("T2 (s2)"));
    const struct {
        int command;
        const char* file;
    } shots[] = {{C::PatternSquares, "main_window_squares.png"},
                 {C::PatternHexagons, "main_window_hexagons.png"}};
    for (const auto& shot : shots) {
        ASSERT_TRUE(frame.RunCommand(shot.command));
        frame.RefreshViews();
        EXPECT_EQ(frame.MessageText(), QStringLiteral("T2 (s2)"));
        QCoreApplication::sendPostedEvents();  // the pending layouts, as a shown window has them
        const QImage image = frame.grab().toImage();
        const QString path = TestBinFolder() + "/../" + shot.file;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        // The view is not blank: the design's colours show.
        QSet<QRgb> colours;
        const QImage view = frame.View().viewport()->grab().toImage();
        for (int y = 0; y < view.height(); y += 7)
            for (int x = 0; x < view.width(); x += 7) colours.insert(view.pixel(x, y));
        EXPECT_GT(colours.size(), 10) << shot.file;
    }
}

}  // namespace

namespace {

// A generated design stored as the document stores it and opened as the program opens a file
// named on its command line: the same tiles come back, in the pattern they were saved in. The
// file stays in the build folder for tools/screenshot.
TEST_F(MainWindowTest, AGeneratedDesignSavedAndReopenedIsTheSame) {
    const QString path = TestBinFolder() + "/../generated_design.pv2";
    std::vector<uint8_t> cells;
    {
        CPavelorDoc doc;
        BuildDesign(doc, 120, 90, 40);
        doc.zoom = 10;
        doc.SetPavingPattern(PavingPattern::Hexagons);
        cells.assign(doc.designRaster.data, doc.designRaster.data + doc.designRaster.ByteCount());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        DeviceSink sink(file);
        CArchive archive(sink);
        doc.Serialize(archive);
        archive.Flush();
    }
    PavelorSession session;
    session.ProcessCommandLine({path});
    const CPavelorDoc& doc = session.Document();
    ASSERT_EQ(doc.designLoaded, 1);
    EXPECT_EQ(doc.columns, 120);
    EXPECT_EQ(doc.rows, 90);
    EXPECT_EQ(doc.zoom, 10);
    EXPECT_EQ(doc.pavingPattern, PavingPattern::Hexagons);
    EXPECT_EQ(std::vector<uint8_t>(doc.designRaster.data,
                                   doc.designRaster.data + doc.designRaster.ByteCount()),
              cells);
    EXPECT_TRUE(session.Frame().Action(C::PatternHexagons)->isChecked());
}

}  // namespace
