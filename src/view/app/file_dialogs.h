// The filters and titles of the open and import dialogs, in the UI language.
#pragma once

#include <QString>
#include <QStringList>

enum class FileDialogKind { Open, Import };

// The filter entries in order ("description (patterns)"): every picture type at once, each
// picture type, the document and all files; the open dialog lists the document first. A
// picture type's patterns are its usual extensions, each matching whatever its case; the
// dialogs hide the patterns (QFileDialog::HideNameFilterDetails), which are no reading.
QStringList FileDialogFilters(FileDialogKind kind);
QString FileDialogTitle(FileDialogKind kind);
