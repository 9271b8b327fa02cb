#include "view/app/pavelor_app.h"

#include "document/document_settings.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"
#include "view/app/about_dialog.h"
#include "view/app/command_line.h"
#include "view/app/file_dialogs.h"
#include "view/commands/command_ids.h"
#include "view/design_view/pavelor_view.h"
#include "view/frame/main_frame.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

namespace C = CommandId;

// The framework keeps the recent files below the program's key and title.
const QString kRecentFileSection = QStringLiteral("Narvek\\Pavelor\\Pavelor\\Recent File List");
constexpr int kRestoredWidth = 520;
constexpr int kRestoredHeight = 460;

}  // namespace

PavelorSession::PavelorSession() : recent_(kRecentFileSection) {
    doc_ = std::make_unique<CPavelorDoc>();
    frame_ = std::make_unique<CMainFrame>(*doc_);
    doc_->SetWindow(frame_.get());
    doc_->paletteFileDialog = &paletteFiles_;
    doc_->printerAttached = frame_->HasPrinter() ? 1 : 0;
    // The start-up's call: the empty document is titled, so that the first New makes a design.
    doc_->OnNewDocument();
    recent_.Read(CurrentProfile());
    BindApplicationCommands();
    ShowRecentFiles();
    frame_->View().OnUpdate();
}

PavelorSession::~PavelorSession() {
    recent_.Write(CurrentProfile());
    // The frame goes first: it detaches itself from the document.
    frame_.reset();
    doc_.reset();
}

void PavelorSession::BindApplicationCommands() {
    frame_->SetHandler(C::FileOpen, [this] { OnFileOpen(); });
    frame_->SetHandler(C::ImportPicture, [this] { OnFileImport(); });
    frame_->SetHandler(C::FileNew, [this] {
        // The open design is left first; staying, or a Cancel in its save, keeps it.
        if (doc_->SaveModified() && doc_->OnNewDocument()) {
            frame_->ResetViewOrigin();
            frame_->ShowPaletteBars();
        }
        frame_->RefreshViews();
    });
    frame_->onAddRecentFile = [this](const QString& path) {
        recent_.Add(path);
        ShowRecentFiles();
    };
    frame_->SetHandler(C::About, [this] { OnAppAbout(); });
    frame_->SetHandler(C::AppExit, [this] { OnAppExit(); });
    for (int i = 0; i < RecentFileList::kSize; ++i)
        frame_->SetHandler(C::RecentFileFirst + i, [this, i] {
            if (i < recent_.Files().size()) OpenDocumentFile(recent_.Files()[i]);
        });
}

void PavelorSession::ShowRecentFiles() {
    frame_->SetRecentFiles(recent_.Files());
}

void PavelorSession::ProcessCommandLine(const QStringList& arguments) {
    const CommandLine line = ReadCommandLine(arguments);
    if (line.kind == CommandLine::Kind::Start && !line.file.isEmpty()) OpenDocumentFile(line.file);
}

void PavelorSession::ShowMainWindow() {
    frame_->resize(kRestoredWidth, kRestoredHeight);
    frame_->showMaximized();
}

bool PavelorSession::OpenDocumentFile(QString path) {
    CPavelorDoc& doc = *doc_;
    // The open design is left first; staying, or a Cancel in its save, keeps it and opens
    // nothing.
    if (!doc.SaveModified()) {
        frame_->RefreshViews();
        return false;
    }
    if (!doc.OnOpenDocument(QFileInfo(path).absoluteFilePath())) {
        recent_.Remove(path);
        ShowRecentFiles();
        return false;
    }
    doc.ClearEditTools();
    recent_.Add(path);
    ShowRecentFiles();
    // The open counted the statistics of the tiles it laid.
    doc.KeepingCounts([this] {
        frame_->ResetViewOrigin();
        frame_->ShowPaletteBars();
        frame_->RefreshViews();
    });
    return true;
}

void PavelorSession::OnFileOpen() {
    OpenFromDialog(FileDialogKind::Open);
}

void PavelorSession::OnFileImport() {
    OpenFromDialog(FileDialogKind::Import);
}

void PavelorSession::OpenFromDialog(FileDialogKind kind) {
    QString path;
    if (chooseFile) {
        path = chooseFile(kind);
    } else {
        const QStringList filters = FileDialogFilters(kind);
        path = QFileDialog::getOpenFileName(frame_.get(), FileDialogTitle(kind), QString(),
                                            filters.join(QStringLiteral(";;")), nullptr,
                                            QFileDialog::HideNameFilterDetails);
    }
    if (!path.isEmpty()) OpenDocumentFile(path);
}

void PavelorSession::OnAppAbout() {
    CAboutDlg about(frame_.get());
    about.exec();
}

void PavelorSession::OnAppExit() {
    frame_->close();
}

CPavelorApp::CPavelorApp(int& argc, char** argv) : QApplication(argc, argv) {}

CPavelorApp::~CPavelorApp() = default;

bool CPavelorApp::InitInstance() {
    // The profile lives under the maker's key and the program's title.
    setOrganizationName(QStringLiteral("Narvek"));
    setApplicationName(QStringLiteral("Pavelor"));
    // What Qt left of the command line once it took its own options (-platform, -style...).
    QStringList arguments = this->arguments();
    const QString program =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.takeFirst()).fileName();
    const CommandLine line = ReadCommandLine(arguments);
    if (line.kind != CommandLine::Kind::Start) {
        startStatus_ = AnswerCommandLine(line, program);
        return false;
    }
    session_ = std::make_unique<PavelorSession>();
    session_->ProcessCommandLine(arguments);
    session_->ShowMainWindow();
    return true;
}
