/*
 * Finds a path's file name and its extension's dot, so the file kind, base name and design name
 * all agree on one extension.
 */
#include "document/document_names.h"

#include <algorithm>

namespace {

// Index of the first character of the file name.
qsizetype FileNameStart(const QString& path) {
    // With neither separator both searches give -1, so the name starts at 0.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash + 1;
}

// Index of the '.' that starts the file name's extension, or -1.
qsizetype ExtensionDot(const QString& path) {
    const qsizetype start = FileNameStart(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder name or leading the file name is no extension: "a.b/c" gives dot 1, start
    // 4, so -1.
    return dot > start ? dot : -1;
}

}  // namespace

OpenedFileKind KindOfOpenedFile(const QString& path) {
    const qsizetype dot = ExtensionDot(path);
    if (dot < 0) return OpenedFileKind::Picture;
    // The view keeps the dot, which the comparisons below expect.
    const QStringView extension = QStringView(path).mid(dot);
    if (extension.compare(u".pv2", Qt::CaseInsensitive) == 0) return OpenedFileKind::Document;
    if (extension.compare(u".pvm", Qt::CaseInsensitive) == 0) return OpenedFileKind::OlderDocument;
    return OpenedFileKind::Picture;
}

QString BaseNameOfPath(const QString& path) {
    const qsizetype dot = ExtensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString DesignNameOfPath(const QString& path) {
    return BaseNameOfPath(path) + QStringLiteral(".pv2");
}
