#include "view/app/file_dialogs.h"

#include "document/save_dialog.h"
#include "model/text_table.h"

#include <array>

namespace {

struct FilterEntry {
    int textId;  // the description
    const char* pattern;
};

// The picture types in the order the dialogs list them.
constexpr auto kPictureFilters = std::to_array<FilterEntry>({
    {2903, "*.JPG"},
    {2904, "*.BMP"},
    {2905, "*.TIF"},
    {2906, "*.PCX"},
    {2907, "*.PSD"},
    {2908, "*.PCD"},
    {2909, "*.PNG"},
    {2910, "*.TGA"},
    {2911, "*.WBMP"},
});
constexpr FilterEntry kAllFilter{2913, "*.*"};
constexpr int kImportTitleText = 2901;
constexpr int kOpenTitleText = 2902;

}  // namespace

QStringList FileDialogFilters(FileDialogKind kind) {
    QStringList filters;
    if (kind == FileDialogKind::Open) filters << DocumentFileFilter();
    for (const FilterEntry& entry : kPictureFilters)
        filters << FileFilterEntry(entry.textId, entry.pattern);
    if (kind == FileDialogKind::Import) filters << DocumentFileFilter();
    filters << FileFilterEntry(kAllFilter.textId, kAllFilter.pattern);
    return filters;
}

QString FileDialogTitle(FileDialogKind kind) {
    return LoadText(kind == FileDialogKind::Import ? kImportTitleText : kOpenTitleText);
}
