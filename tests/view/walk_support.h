// The walk through the real main window: a session started as the program starts, with every
// dialog answered by the walk's own script and the save dialog by a chosen path, and pictures
// of the window written into the build folder. Tests walk the program's commands through it.
#pragma once

#include "document/dialogs/dialog.h"
#include "document/dialogs/message_box.h"
#include "document/pavelor_doc.h"
#include "document/save_dialog.h"
#include "document/tile_palettes.h"
#include "platform/archive.h"
#include "support/test_folders.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/pavelor_view.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

// Works the next file dialog the program opens, once it is up, with `work`.
inline void WhenAFileDialogShows(std::function<void(QFileDialog&)> work) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, work] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        work(*dialog);
    });
    poll->start(0);
}

// A picture of upright stripes four pixels wide in three colours, written as PNG.
inline QString WriteStripes(const QString& path, int width, int height) {
    static const QRgb stripes[] = {0xd03020, 0x20a040, 0x2040c0};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, stripes[x / 4 % 3]);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Writes the document to path as File Save does.
inline void SaveAsFileSaveDoes(CPavelorDoc& saved, const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    DeviceSink sink(file);
    CArchive archive(sink);
    saved.Serialize(archive);
    archive.Flush();
}

class WalkTest : public WindowTest {
  protected:
    struct ChosenSavePath : SaveFileDialog {
        QString path;
        QString Ask(const QString&) override { return path; }
    };

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetDialogScript([this](CDialog& d) { return AnswerDialog(d); });
        Start();
    }
    void TearDown() override {
        session.reset();
        SetDialogScript(nullptr);
        WindowTest::TearDown();
    }
    // Starts the program (again), as a user would: the window shown at a known size.
    void Start(const QStringList& commandLine = {}) {
        session.reset();
        session = std::make_unique<PavelorSession>();
        Doc().saveDialog = &saveAs;
        session->ProcessCommandLine(commandLine);
        Frame().resize(1000, 700);
        Frame().show();
        QCoreApplication::sendPostedEvents();
    }
    // Closes the main window as its close button does. True when the program ended (the
    // session is gone); false when the window stayed open.
    bool Close() {
        if (!Frame().close()) return false;
        session.reset();
        return true;
    }
    // How the walk answers one kind of dialog; any other is cancelled.
    template <class Dialog>
    void Answer(std::function<int(Dialog&)> answer) {
        answers[std::type_index(typeid(Dialog))] = [answer](CDialog& d) {
            return answer(dynamic_cast<Dialog&>(d));
        };
    }
    // How the walk answers every dialog made from this class, which the program may derive
    // one of its own from; a dialog's own class answered by Answer goes first.
    template <class Dialog>
    void AnswerKind(std::function<int(Dialog&)> answer) {
        kindAnswers.push_back([answer](CDialog& d) -> std::optional<int> {
            if (auto* dialog = dynamic_cast<Dialog*>(&d)) return answer(*dialog);
            return std::nullopt;
        });
    }
    // The walk's answer to a dialog: the one for its own class, else the first for its kind,
    // else Cancel.
    int AnswerDialog(CDialog& d) {
        const auto answer = answers.find(std::type_index(typeid(d)));
        if (answer != answers.end()) return answer->second(d);
        for (const auto& kind : kindAnswers)
            if (const std::optional<int> result = kind(d)) return *result;
        return IDCANCEL;
    }
    // Shows this dialog's real window (offscreen) instead of answering it: the hook works its
    // controls as a user would, and sees every dialog opened while it is up. The walk's
    // answers hold again once it is closed.
    int ShowWindow(CDialog& d, DialogShowHook hook) {
        SetDialogScript(nullptr);
        SetDialogShowHook(std::move(hook));
        const int result = d.DoModal();
        SetDialogShowHook(nullptr);
        SetDialogScript([this](CDialog& dialog) { return AnswerDialog(dialog); });
        return result;
    }
    // Opens a design as File > Open does, the file dialog answered with the path.
    void OpenFromMenu(const QString& path) {
        session->chooseFile = [path](FileDialogKind) { return path; };
        Frame().Action(CommandId::FileOpen)->trigger();
        ASSERT_EQ(Doc().openedFile, path);
    }
    // The view as it is drawn now, on the screen.
    QImage Drawn() {
        QCoreApplication::sendPostedEvents();
        return Frame().View().viewport()->grab().toImage();
    }
    // Every message and question of the program's message box is noted in `told`: a question
    // on leaving a changed design gets `leaving`, a notice OK, any other question Cancel.
    void NoteMessages() {
        Answer<CDlgMessageBox>([this](CDlgMessageBox& box) {
            told.append(box.message);
            if (box.buttons == CDlgMessageBox::Buttons::SaveDiscardCancel) return leaving;
            return box.buttons == CDlgMessageBox::Buttons::Ok ? IDOK : IDCANCEL;
        });
    }
    // The answer of a user who takes the palette editor's table as it stands: its OK pressed
    // in its real window (offscreen).
    int TakeInEditor(CDialog& editor) {
        return ShowWindow(editor, [](CDialog& shown) { shown.ClickButton(IDOK); });
    }
    // A picture of stripes imported as the design, as File Import does.
    void ImportStripes(const char* name, int width = 24, int height = 16) {
        const QString picture =
            WriteStripes(dir.filePath(QStringLiteral("%1.png").arg(name)), width, height);
        ASSERT_TRUE(session->OpenDocumentFile(picture));
    }
    // The visible palette-file items of the Palette menu, as it opens, with their checks; the
    // command of one by its text (-1 when there is none).
    std::map<QString, bool> PaletteItems() {
        QMenu* menu = Frame().Popup(3);
        emit menu->aboutToShow();
        std::map<QString, bool> items;
        for (const auto& [command, action] : PaletteFileActions())
            items[action->text()] = action->isChecked();
        return items;
    }
    int PaletteItem(const QString& text) {
        QMenu* menu = Frame().Popup(3);
        emit menu->aboutToShow();
        for (const auto& [command, action] : PaletteFileActions())
            if (action->text() == text) return command;
        return -1;
    }
    std::vector<std::pair<int, QAction*>> PaletteFileActions() {
        std::vector<std::pair<int, QAction*>> shown;
        for (int i = 0; i < kPaletteFileItems; ++i) {
            QAction* action = Frame().Action(kFirstPaletteFileCommand + i);
            if (action && action->isVisible())
                shown.emplace_back(kFirstPaletteFileCommand + i, action);
        }
        return shown;
    }
    // Runs a command as its menu item does; false when it is disabled.
    bool Run(int command) { return Frame().RunCommand(command); }
    // The action of a menu item by its text, once its menu was opened.
    QAction* MenuItem(int menuPosition, const QString& text) {
        QMenu* menu = Frame().Popup(menuPosition);
        if (!menu) return nullptr;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text() == text) return action;
        return nullptr;
    }
    // The main window's title as it is shown: the mark of unsaved changes is a "*" after the
    // design's name.
    QString ShownTitle() {
        QCoreApplication::sendPostedEvents();
        return Frame().windowHandle() ? Frame().windowHandle()->title() : QString();
    }
    // A picture of the whole main window in the build folder.
    QImage Screenshot(const QString& name) {
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
        const QImage image = Frame().grab().toImage();
        const QString path = TestBinFolder() + "/../" + name;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return image;
    }

    // --- The design and the mouse, for the walk's tools ---
    TileRecord At(int column, int row) {
        TileRecord t;
        Doc().designRaster.GetTile(column, row, t);
        return t;
    }
    QRgb Rgb(const PaletteEntry& e) { return qRgb(e.red, e.green, e.blue); }
    QRgb PieceRgb(int column, int row) { return Rgb(Doc().designPalette.colours[At(column, row).colour[0]]); }
    QRgb TileRgb(int t) { return Rgb(Doc().tilePalette.colours[size_t(t)]); }
    std::vector<TileRecord> Block(const CRect& r) {
        std::vector<TileRecord> tiles;
        for (int row = r.top; row < r.bottom; ++row)
            for (int column = r.left; column < r.right; ++column) tiles.push_back(At(column, row));
        return tiles;
    }
    std::vector<uint8_t> Cells() {
        const CTileRaster& raster = Doc().designRaster;
        return raster.data ? std::vector<uint8_t>(raster.data, raster.data + raster.ByteCount())
                           : std::vector<uint8_t>{};
    }
    // The mouse on the view as Qt delivers it.
    void Send(QEvent::Type type, CPoint p, Qt::MouseButtons held) {
        CPavelorView& view = Frame().View();
        const QPointF local(p.x, p.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    void Stroke(const std::vector<CPoint>& points) {
        Send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
        for (size_t i = 1; i < points.size(); ++i) Send(QEvent::MouseMove, points[i], Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
    }
    void ClickOn(int column, int row) { Stroke({PieceOf(column, row)}); }
    // A point of the view whose hit is a piece of this tile (every piece is wider than the
    // steps of the search).
    CPoint PieceOf(int column, int row) {
        CPavelorView& view = Frame().View();
        view.RenderVisibleTiles(view.viewport()->width(), view.viewport()->height());
        for (int y = 1; y < view.viewport()->height(); y += 3)
            for (int x = 1; x < view.viewport()->width(); x += 3) {
                const CPavelorView::Hit hit = view.HitTest({x, y});
                if (hit.onPiece && hit.column == column && hit.row == row) return {x, y};
            }
        ADD_FAILURE() << "no point on tile " << column << "," << row;
        return {};
    }
    void ChooseTile(int t) {
        Frame().ShowTilePalette();
        Frame().OnPaletteButton(Frame().TilePaletteBar(), Frame().TilePaletteBar().FirstCommand() + t);
    }
    void ChooseDesign(int k) {
        Frame().ShowDesignPalette();
        Frame().OnPaletteButton(Frame().DesignPaletteBar(), Frame().DesignPaletteBar().FirstCommand() + k);
    }
    // Runs act with the dialogs it opens shown in their real windows, offscreen, each worked
    // by `work` (one it leaves open is cancelled); then the walk's answers are back.
    void WithShownDialogs(const std::function<void(CDialog&)>& work, const std::function<void()>& act) {
        SetDialogScript(nullptr);
        {
            ScopedDialogShowHook hook(work);
            act();
        }
        SetDialogScript([this](CDialog& d) { return AnswerDialog(d); });
    }
    // --- end of the walk's tools ---

    CPavelorDoc& Doc() { return session->Document(); }
    CMainFrame& Frame() { return session->Frame(); }

    QTemporaryDir dir;
    ChosenSavePath saveAs;
    QStringList told;  // see NoteMessages
    int leaving = IDCANCEL;
    std::unique_ptr<PavelorSession> session;
    std::map<std::type_index, std::function<int(CDialog&)>> answers;
    std::vector<std::function<std::optional<int>(CDialog&)>> kindAnswers;
};
