// The program: CPavelorApp is the Qt application; PavelorSession is what it starts, the one
// document with its main window and the application's own commands (open, the recent files,
// About, Exit). The session needs a running application but no other start-up, so tests build
// it as the program does.
#pragma once

#include "view/app/file_dialogs.h"
#include "view/app/palette_file_dialog.h"
#include "view/app/recent_files.h"

#include <QApplication>
#include <QStringList>

#include <functional>
#include <memory>

class CMainFrame;
class CPavelorDoc;

class PavelorSession {
  public:
    // Builds the document and its window; the document gets the start-up's call of
    // OnNewDocument (no design yet).
    PavelorSession();
    // Ends the window and the document without the close path: that runs when the window is
    // closed (File > Exit or the window's close button), never here.
    ~PavelorSession();
    PavelorSession(const PavelorSession&) = delete;
    PavelorSession& operator=(const PavelorSession&) = delete;

    // The command line without the program name (ReadCommandLine): the file it names is
    // opened; without one, or when it cannot be opened (the document then says why), the new
    // empty document stays.
    void ProcessCommandLine(const QStringList& arguments);
    // Shows the main window maximised, with 520 x 460 as its restored size.
    void ShowMainWindow();

    // Opens a document file or a picture into the document, once the open design was left
    // (when it changed, the user saved it or let it go, CPavelorDoc::SaveModified); false, with the document as it
    // was, when the user kept the open design or the file cannot be read. The path is taken
    // by value: it may be an entry of the recent-file list, which saving the open design
    // rewrites.
    bool OpenDocumentFile(QString path);
    void OnFileOpen();
    void OnFileImport();
    void OnAppAbout();
    // Closes the main window, which leaves the design as closing does; nothing is committed
    // before, so that staying keeps the last change undoable.
    void OnAppExit();

    // How the open and import dialogs are answered: the chosen path, empty when cancelled.
    // The program's file dialog when unset.
    std::function<QString(FileDialogKind kind)> chooseFile;

    CPavelorDoc& Document() { return *doc_; }
    CMainFrame& Frame() { return *frame_; }
    const RecentFileList& RecentFiles() const { return recent_; }

  private:
    void BindApplicationCommands();
    void ShowRecentFiles();
    void OpenFromDialog(FileDialogKind kind);

    std::unique_ptr<CPavelorDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    RecentFileList recent_;
    // Where the document's tile palettes are opened from and saved to.
    QtPaletteFileDialog paletteFiles_;
};

class CPavelorApp : public QApplication {
  public:
    CPavelorApp(int& argc, char** argv);
    ~CPavelorApp() override;
    // Starts the program; false ends it, with StartStatus() as its exit status: a command
    // line that asks for no window (an unknown option) is answered instead.
    bool InitInstance();
    int StartStatus() const { return startStatus_; }

  private:
    std::unique_ptr<PavelorSession> session_;
    int startStatus_ = 0;
};
