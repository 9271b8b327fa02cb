// Where the help and web commands find their pages.
#pragma once

#include <QString>

// The profile section of the web addresses; the program reads it and never writes it.
inline const QString kWebAddressSection = QStringLiteral("Narvek\\PavelorWeb");
inline const QString kWebSiteKey = QStringLiteral("website");

// The key of the forum address of a UI language: French, Spanish, Italian and German have
// their own, every other language the general one.
QString ForumAddressKey(int language);

// The help page on ordering in the program folder (with a trailing '/'): the French page for
// French, the English one for every other language.
QString OrderingHelpPage(const QString& programFolder, int language);
