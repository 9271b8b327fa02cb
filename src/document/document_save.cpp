// Saving: Save, Save As, the name proposal and the write of the committed design. A file is
// written beside its target and renamed over it, so a failed save never loses the old file.
#include "document/document_save.h"

#include "document/pavelor_doc.h"
#include "document/save_dialog.h"
#include "document/write_failure.h"
#include "model/text/string_table.h"
#include "model/text/text_table.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kDocumentExtension = QStringLiteral(".pv2");
constexpr int kTextSourcePictureRefused = 3103;

// The file's name as the framework titles a document.
QString TitleOfPath(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

}  // namespace

bool HasDocumentExtension(const QString& name) {
    return name.endsWith(kDocumentExtension, Qt::CaseInsensitive);
}

bool IsReadOnlyFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    // The owner's write bit is the file's read-only attribute; it holds for every user.
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

QString ProposedSaveName(const QString& pathName, const QString& title, bool replace) {
    if (replace && pathName.isEmpty()) {
        QString name = title;
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0) name.truncate(dot);
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar c = name[i];
            if (c == u' ' || c == u'#' || c == u'%' || c == u';' || c == u'/' || c == u'\\') {
                name.truncate(i);
                break;
            }
        }
        return name + kDocumentExtension;
    }
    return HasDocumentExtension(pathName) ? pathName : pathName + kDocumentExtension;
}

void CPavelorDoc::SetTitle(const QString& text) {
    title = text;
    Window().ShowDocumentTitle(title);
}

void CPavelorDoc::TakePathName(const QString& name) {
    if (name.isEmpty()) return;
    pathName = name;
    SetTitle(TitleOfPath(name));
}

void CPavelorDoc::SetPathName(const QString& name) {
    TakePathName(name);
    Window().AddRecentFile(name);
}

// Save and Save As start from the document's path; it becomes the name the design is known by
// (its title, the recent-file list) only once a save succeeded. A save that failed or was
// cancelled leaves the title naming what it named, not a file that may not exist.
void CPavelorDoc::OnFileSave() {
    const QString known = pathName;
    if (!path.isEmpty()) pathName = path;
    if (!DoFileSave()) pathName = known;
}

bool CPavelorDoc::OnFileSaveAs() {
    const QString known = pathName;
    if (!path.isEmpty()) pathName = path;
    const bool saved = DoSave(QString(), true);
    if (!saved) pathName = known;
    return saved;
}

bool CPavelorDoc::DoFileSave() {
    // A name made from the picture read (or the new design's) is never written unasked: a file
    // of that name beside the picture may be another design.
    const bool madeUpName = nameNeedsConfirming && path == documentName;
    if (madeUpName || !QFileInfo::exists(path) || IsReadOnlyFile(path))
        return DoSave(QString(), true);
    return DoSave(path, true);
}

bool CPavelorDoc::DoSave(const QString& name, bool replace) {
    QString newName = name;
    if (newName.isEmpty()) {
        // The title stays the design's own until a file is written: a cancelled dialog
        // leaves the design's name as it was.
        newName = AskSaveName(ProposedSaveName(pathName, title, replace));
        if (newName.isEmpty()) return false;
    }
    WaitCursor wait(Window());
    if (!SaveDocument(newName)) return false;
    if (replace) {
        SetPathName(newName);
        // The file written is the design's from now on: closing saves there, not under the
        // name the design was opened or made up with.
        path = documentName = newName;
        nameNeedsConfirming = 0;
    }
    return true;
}

QString CPavelorDoc::AskSaveName(const QString& proposal) {
    QtSaveFileDialog qtDialog;
    SaveFileDialog* dialog = saveDialog ? saveDialog : &qtDialog;
    return dialog->Ask(proposal);
}

bool CPavelorDoc::SaveDocument(const QString& name) {
    Commit();
    WaitCursor wait(Window());
    if (WouldReplaceSourcePicture(name)) {
        Window().MessageBox(LoadText(kTextSourcePictureRefused).arg(name), MessageKind::Notice);
        return false;
    }
    if (IsReadOnlyFile(name)) {
        Window().MessageBox(LoadText(kStringAccessDenied).arg(name), MessageKind::Notice);
        return false;
    }
    AtomicFile file(name);
    if (!file.Open()) {
        Window().MessageBox(SaveFailureMessage(name, file.ErrorString(), file.Failure()),
                            MessageKind::Notice);
        return false;
    }
    try {
        std::unique_ptr<ByteSink> sink =
            fileSink ? fileSink(file.Device()) : std::make_unique<DeviceSink>(file.Device());
        {
            CArchive archive(*sink);
            Serialize(archive);
            archive.Flush();
        }
        // What the archive met once it could no longer throw.
        if (sink->Failed()) file.Fail(QString::fromStdString(sink->Failure()));
    } catch (const ArchiveError& e) {
        file.Fail(QString::fromUtf8(e.what()));
    }
    if (!file.Commit()) {
        Window().MessageBox(SaveFailureMessage(name, file.ErrorString(), file.Failure()),
                            MessageKind::Notice);
        return false;
    }
    needsSaving = 0;
    return true;
}
