/*
 * Wraps QFileDialog for writing files: filter entries in the UI language, one shared ask routine,
 * and the document Save As built on it.
 */
#include "document/save_dialog.h"

#include "document/dialogs/dialog.h"
#include "model/text/string_table.h"
#include "model/text/text_table.h"

#include <QFileDialog>

namespace {

constexpr int kDocumentFilesText = 2912;

}  // namespace

QString FileFilterEntry(int descriptionTextId, const char* pattern) {
    return QStringLiteral("%1 (%2)").arg(LoadText(descriptionTextId), QLatin1String(pattern));
}

QString DocumentFileFilter() {
    return FileFilterEntry(kDocumentFilesText, "*.pv2");
}

QString AskFileToSave(const QString& title, const QString& proposedName, const QString& filter,
                      const QString& suffix, bool confirmReplace) {
    QFileDialog dialog(DialogOwner(), title, proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt confirms overwrites by default, so its own confirmation is switched off exactly when
    // confirmReplace is false.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmReplace);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposedName);
    // A cancel and an accepted dialog with no selection both give an empty text, which callers
    // read as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtSaveFileDialog::Ask(const QString& proposedName) {
    return AskFileToSave(LoadText(kStringSaveAsTitle), proposedName, DocumentFileFilter(),
                         QStringLiteral("pv2"), true);
}
