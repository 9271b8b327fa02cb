// The language command's store and the help folder of a language: what the main frame's
// language and help commands decide, without a window.
#pragma once

#include <QString>

#include <functional>

class Profile;

// The language id as the profile stores it: lower-case hexadecimal ("40c", Arabic "180").
QString LanguageText(int language);

// Stores the UI language under the key that GetUiLanguage reads (and, as before, under the
// program's own key). Nothing is written when that key already holds it; true when written.
bool StoreUiLanguage(Profile& profile, int language);

// The help folder of a UI language below the program folder (with a trailing '/'): the first
// that exists of Help/LOC, Help/<id>, Help/<primary id> for ids of 0x500 and above, Help/409,
// and Help/40C, which is taken without a test. Ids in upper-case hexadecimal.
QString HelpFolder(const QString& programFolder, int language,
                   const std::function<bool(const QString&)>& folderExists);
