// The walk through the real main window: a session started as the program starts, with every
// dialog answered by the walk's own script and the save dialog by a chosen path, and pictures
// of the window written into the build folder. Tests walk the program's commands through it.
#pragma once

#include "document/dialogs/dialog.h"
#include "document/pavelor_doc.h"
#include "document/save_dialog.h"
#include "view/app/pavelor_app.h"
#include "view/frame/main_frame.h"
#include "window_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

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
    // Ends the program as closing the main window does.
    void Close() {
        Doc().OnCloseDocument();
        session.reset();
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
    // A picture of the whole main window in the build folder.
    QImage Screenshot(const QString& name) {
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
        const QImage image = Frame().grab().toImage();
        const QString path = QStringLiteral(PAVELOR_BIN_DIR "/../") + name;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return image;
    }

    CPavelorDoc& Doc() { return session->Document(); }
    CMainFrame& Frame() { return session->Frame(); }

    QTemporaryDir dir;
    ChosenSavePath saveAs;
    std::unique_ptr<PavelorSession> session;
    std::map<std::type_index, std::function<int(CDialog&)>> answers;
    std::vector<std::function<std::optional<int>(CDialog&)>> kindAnswers;
};
