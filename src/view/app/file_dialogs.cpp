#include "view/app/file_dialogs.h"

#include "document/save_dialog.h"
#include "model/text/text_table.h"

#include <array>

namespace {

struct FilterEntry {
    int textId;              // the description
    const char* extensions;  // the usual spellings, in lower case, separated by blanks
};

// The picture types in the order the dialogs list them.
constexpr auto kPictureFilters = std::to_array<FilterEntry>({
    {2903, "jpg jpeg jpe"},
    {2904, "bmp dib"},
    {2905, "tif tiff"},
    {2906, "pcx"},
    {2907, "psd"},
    {2908, "pcd"},
    {2909, "png"},
    {2910, "tga"},
    {2911, "wbmp"},
});
constexpr int kAllPicturesText = 3111;
constexpr int kAllFilesText = 2913;
constexpr int kImportTitleText = 2901;
constexpr int kOpenTitleText = 2902;

// "*.ext" with each letter as a set of both its cases ("*.[jJ][pP][gG]"): a file dialog that
// matches patterns as they are written (the desktop's own, on Linux) then finds the file
// whatever the case of its extension.
QString AnyCasePattern(const QString& extension) {
    QString pattern = QStringLiteral("*.");
    for (const QChar c : extension) {
        if (c.isLetter())
            pattern += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            pattern += c;
    }
    return pattern;
}

QStringList Patterns(const char* extensions) {
    QStringList patterns;
    for (const QString& extension : QString::fromLatin1(extensions).split(u' ', Qt::SkipEmptyParts))
        patterns << AnyCasePattern(extension);
    return patterns;
}

QString Entry(int textId, const QStringList& patterns) {
    return QStringLiteral("%1 (%2)").arg(LoadText(textId), patterns.join(u' '));
}

}  // namespace

QStringList FileDialogFilters(FileDialogKind kind) {
    QStringList filters;
    if (kind == FileDialogKind::Open) filters << DocumentFileFilter();
    QStringList everyPicture;
    for (const FilterEntry& entry : kPictureFilters) everyPicture << Patterns(entry.extensions);
    filters << Entry(kAllPicturesText, everyPicture);
    for (const FilterEntry& entry : kPictureFilters)
        filters << Entry(entry.textId, Patterns(entry.extensions));
    if (kind == FileDialogKind::Import) filters << DocumentFileFilter();
    filters << FileFilterEntry(kAllFilesText, "*.*");
    return filters;
}

QString FileDialogTitle(FileDialogKind kind) {
    return LoadText(kind == FileDialogKind::Import ? kImportTitleText : kOpenTitleText);
}
