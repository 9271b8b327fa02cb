// The filters and titles of the open and import dialogs, in the UI language.
#pragma once

#include <QString>
#include <QStringList>

enum class FileDialogKind { Open, Import };

// The filter entries in order ("description (patterns)"): the picture types, the document and
// all files; the open dialog lists the document first.
QStringList FileDialogFilters(FileDialogKind kind);
QString FileDialogTitle(FileDialogKind kind);
