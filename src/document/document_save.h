// Names of saved documents.
#pragma once

#include <QString>

// Whether a name ends with the document extension ".pv2", in any case.
bool HasDocumentExtension(const QString& name);
// Whether a file exists and its owner may not write it.
bool IsReadOnlyFile(const QString& path);
// The name Save As proposes: with replace and no path name, the title cut before its first
// '.' (unless that is its first character) and then before the first of " #%;/\", with
// ".pv2"; otherwise the path name, with ".pv2" appended unless it ends so.
QString ProposedSaveName(const QString& pathName, const QString& title, bool replace);
