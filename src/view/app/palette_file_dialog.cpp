/*
 * Turns a PaletteFileRequest into a modal QFileDialog and returns the path the user chose, or an
 * empty string. The request's save flag picks both the accept mode and whether the file must
 * already exist. PaletteNameFilters reduces the request's '|'-separated filter text to the
 * dialog's name filters.
 */
#include "view/app/palette_file_dialog.h"

#include "document/dialogs/dialog.h"

#include <QFileDialog>
#include <QFileInfo>

// Splits on '|' and keeps the even-indexed parts that have a partner after them: "Palette files
// (*.pal)|*.pal||" splits into "Palette files (*.pal)", "*.pal", "", "", so i=0 keeps the
// description and i=2 finds an empty part and skips it; an odd last part is dropped.
QStringList PaletteNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) filters.push_back(parts[i]);
    return filters;
}

QString QtPaletteFileDialog::Ask(const PaletteFileRequest& request) {
    const QFileInfo initial(request.initialPath);
    QFileDialog dialog(DialogOwner());
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setNameFilters(PaletteNameFilters(request.filter));
    // The initial path is a folder and a pattern: the dialog starts in that folder.
    if (initial.path() != QStringLiteral(".")) dialog.setDirectory(initial.path());
    // A cancel, or an accept with nothing selected, gives an empty path; otherwise the first
    // selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}
