// What the gallery commands decide about an entry, without a document.
#pragma once

#include <QString>

// Whether a gallery entry is a bare file name (no folder, no drive, not "." or ".."), the only
// kind whose files are deleted.
bool IsGalleryFileName(const QString& entry);

// The number an entry starts with ("12 Roses": 12); 0 when it starts with none.
int GalleryEntryNumber(const QString& entry);

// The design of an entry and its thumbnail, in the Images folder of the program folder (with a
// trailing '/').
struct GalleryFiles {
    QString design;
    QString thumbnail;
};
GalleryFiles GalleryFilesOf(const QString& programFolder, const QString& entry);
