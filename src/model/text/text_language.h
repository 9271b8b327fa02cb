// The UI language: a Windows language id, from the profile value "ThreadLocal" under the
// maker's key or, without one, from the locale of the process.
#pragma once

#include <QString>

// Where the language command stores the UI language.
inline const QString kUiLanguageSection = QStringLiteral("Narvek");
inline const QString kUiLanguageKey = QStringLiteral("ThreadLocal");

// "ThreadLocal" read as hexadecimal text; the locale's id when it is missing, unreadable or 0.
int GetUiLanguage();
// The primary form of the UI language: (id AND 0x3FF) OR 0x400.
int GetUiPrimaryLanguage();
