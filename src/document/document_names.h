// Names derived from a path, and the kind of file a path names. Both separators ('/' and '\')
// end a folder name.
#pragma once

#include <QString>

enum class OpenedFileKind { Document, OlderDocument, Picture };

// The kind by the extension of the file name, in any case: ".pv2" a document file, ".pvm" an
// older document, anything else a picture. Folder names play no part.
OpenedFileKind KindOfOpenedFile(const QString& path);
// The path without the extension of its file name: everything before the last '.' of the file
// name, unless that '.' is its first character (or there is none): then the whole path.
QString BaseNameOfPath(const QString& path);
// The base name followed by ".pv2".
QString DesignNameOfPath(const QString& path);
