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

QString QtSaveFileDialog::Ask(const QString& proposedName) {
    QFileDialog dialog(DialogOwner(), LoadText(kStringSaveAsTitle), proposedName,
                       DocumentFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pv2"));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}
