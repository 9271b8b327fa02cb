// Why a document file that could not be read whole was refused, for the line under the one
// that names it: empty, not a design file at all, of a newer version, or damaged.
#pragma once

#include <QString>

// Reads the head of the file again on its own (the design's size, settings, names and the
// version): a head that is not a design file's says so; a sound head of a version above the
// program's names both versions; any other is a damaged design file.
QString UnreadableDocumentReason(const QString& filePath);
