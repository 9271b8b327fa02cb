#include "document/save_dialog.h"

#include "model/string_table.h"
#include "model/text_table.h"

#include <QApplication>
#include <QFileDialog>

QString QtSaveFileDialog::Ask(const QString& proposedName) {
    QFileDialog dialog(QApplication::activeWindow(), LoadText(kStringSaveAsTitle), proposedName,
                       QStringLiteral("Pavelor (*.pv2)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pv2"));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}
