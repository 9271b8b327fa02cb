// The gallery of sample designs kept in the program's Images folder: the current entry, and
// deleting its design with its thumbnail. Nothing in the program fills the list of entries;
// each entry is a design's file name without extension, starting with the design's number.
#include "document/gallery.h"

#include "document/pavelor_doc.h"
#include "model/text/text_table.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int kTextConfirmDelete = 242;
constexpr int kTextNotAGalleryDesign = 2522;
constexpr int kTextCannotDelete = 2523;

// Removes a file that is there; false only when it is there and stays.
bool RemoveIfPresent(const QString& path) {
    return !QFileInfo::exists(path) || QFile::remove(path);
}

}  // namespace

bool IsGalleryFileName(const QString& entry) {
    if (entry.trimmed().isEmpty() || entry == QLatin1String(".") || entry == QLatin1String(".."))
        return false;
    for (const QChar c : entry)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 0x20) return false;
    return true;
}

int GalleryEntryNumber(const QString& entry) {
    // The number the entry starts with, read as the C library's atoi reads it.
    qsizetype i = 0;
    while (i < entry.size() && (entry[i] == ' ' || entry[i] == '\t')) ++i;
    bool negative = false;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) negative = entry[i++] == '-';
    qint64 value = 0;
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) {
        value = value * 10 + (entry[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max()) return 0;
    }
    return int(negative ? -value : value);
}

GalleryFiles GalleryFilesOf(const QString& programFolder, const QString& entry) {
    return {programFolder + QStringLiteral("Images/") + entry + QStringLiteral(".pv2"),
            programFolder + QStringLiteral("Images/Vignettes/") + entry + QStringLiteral(".jpg")};
}

void CPavelorDoc::OnDeleteGalleryItem() {
    if (Window().MessageBox(LoadText(kTextConfirmDelete)) != kMessageOk) return;
    if (galleryIndex < 0 || galleryIndex >= galleryList.size()) return;
    const QString entry = galleryList[galleryIndex];
    // An entry reaches only its own two files in the Images folder, never a path elsewhere.
    if (!IsGalleryFileName(entry)) {
        Window().MessageBox(LoadText(kTextNotAGalleryDesign).arg(entry), MessageKind::Notice);
        return;
    }
    const GalleryFiles files = GalleryFilesOf(programFolder, entry);
    for (const QString& file : {files.design, files.thumbnail})
        if (!RemoveIfPresent(file))
            Window().MessageBox(LoadText(kTextCannotDelete).arg(file), MessageKind::Notice);
    SelectGalleryItem(0);
}

void CPavelorDoc::SelectGalleryItem(int index) {
    const int previous = galleryIndex;
    galleryIndex = index;
    // A changed design goes under its own name; a name the user has not confirmed is never
    // written unasked.
    if (previous >= 0 && needsSaving && !nameNeedsConfirming && !documentName.isEmpty())
        DoSave(documentName, true);
    if (index < 0 || index >= galleryList.size()) return;
    galleryNumber = GalleryEntryNumber(galleryList[index]);
    RefreshViews();
}
