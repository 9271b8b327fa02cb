// Windows language ids (LCID) of locales, standing in for the thread locale of Windows.
#pragma once

#include <QLocale>

// The language id of a locale: the id of its language and territory when the table holds
// one, else that of its language's main territory, else 0x409 (English, United States).
int LanguageIdOfLocale(const QLocale& locale);

// The language id of the process's locale (QLocale's default, which tests may set).
int ThreadLocaleId();
