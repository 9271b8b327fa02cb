#include "view/app/file_dialogs.h"

#include <array>

namespace {

constexpr int kFrench = 1036;

struct FilterEntry {
    const char* french;
    const char* english;
};

// The description of each entry holds its pattern, as the dialog reads it.
constexpr auto kPictureFilters = std::to_array<FilterEntry>({
    {"Fichiers JPEG (*.JPG)", "JPEG Files (*.JPG)"},
    {"Fichiers BMP Windows (*.BMP)", "Windows BMP Files (*.BMP)"},
    {"Fichiers TIFF (*.TIF)", "TIFF Files (*.TIF)"},
    {"Fichiers PCX ZSoft (*.PCX)", "ZSoft PCX Files (*.PCX)"},
    {"Fichiers Adobe Photoshop (*.PSD)", "Adobe Photoshop Files (*.PSD)"},
    {"Fichiers Kodak PhotoCD (*.PCD)", "Kodak PhotoCD Files (*.PCD)"},
    {"Fichiers PNG (*.PNG)", "PNG Files (*.PNG)"},
    {"Fichiers Targa TGA (*.TGA)", "Targa TGA Files (*.TGA)"},
    {"Fichiers Bitmap Wireless (*.WBMP)", "Wireless Bitmap Files (*.WBMP)"},
});
constexpr FilterEntry kDocumentFilter{"Fichiers Pavelor (*.pv2)", "Pavelor Files (*.pv2)"};
constexpr FilterEntry kAllFilter{"Tous les fichiers (*.*)", "All files (*.*)"};

QString Text(const FilterEntry& entry, bool french) {
    return QString::fromUtf8(french ? entry.french : entry.english);
}

}  // namespace

QStringList FileDialogFilters(FileDialogKind kind, int uiLanguage) {
    const bool french = uiLanguage == kFrench;
    QStringList filters;
    if (kind == FileDialogKind::Open) filters << Text(kDocumentFilter, french);
    for (const FilterEntry& entry : kPictureFilters) filters << Text(entry, french);
    if (kind == FileDialogKind::Import) filters << Text(kDocumentFilter, french);
    filters << Text(kAllFilter, french);
    return filters;
}

QString FileDialogTitle(FileDialogKind kind, int uiLanguage) {
    const bool french = uiLanguage == kFrench;
    if (kind == FileDialogKind::Import)
        return french ? QStringLiteral("Importer fichier image") : QStringLiteral("Import image file");
    return french ? QStringLiteral("Ouvrir fichier pavelor") : QStringLiteral("Open pavelor file");
}
