/*
 * Turns a language id into the text the profile keeps, and picks a language's help folder.
 * StoreUiLanguage compares with the UI-language key before writing both keys. HelpFolder builds a
 * fixed candidate list and lets the caller's test say which folder exists.
 */
#include "view/frame/language_help.h"

#include "model/text/text_language.h"
#include "platform/profile.h"

namespace {

// The program's own key, which also keeps the language.
const QString kProgramSection = QStringLiteral("Pavelor");

QString HexUpper(int id) {
    // Upper case for folder names, so 0x40c becomes 40C.
    return QString::number(id, 16).toUpper();
}

}  // namespace

QString LanguageText(int language) {
    return QString::number(language, 16);
}

bool StoreUiLanguage(Profile& profile, int language) {
    const QString text = LanguageText(language);
    const std::optional<QVariant> stored = profile.Value(kUiLanguageSection, kUiLanguageKey);
    if (stored && stored->toString() == text) return false;
    profile.SetString(kUiLanguageSection, kUiLanguageKey, text);
    profile.SetString(kProgramSection, kUiLanguageKey, text);
    return true;
}

QString HelpFolder(const QString& programFolder, int language,
                   const std::function<bool(const QString&)>& folderExists) {
    const QString help = programFolder + QStringLiteral("Help/");
    QStringList candidates{help + QStringLiteral("LOC/"), help + HexUpper(language) + '/'};
    // For example, 0x80C gives (0x80C & 0x3FF) | 0x400 = 0x40C, so Help/40C/ is tried right after
    // Help/80C/.
    if (language >= 0x500) candidates << help + HexUpper((language & 0x3FF) | 0x400) + '/';
    candidates << help + QStringLiteral("409/");
    for (const QString& folder : candidates)
        if (folderExists(folder)) return folder;
    return help + QStringLiteral("40C/");
}
