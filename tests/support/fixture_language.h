// Builds language files as the program reads them: every line scrambled with the program's
// constant, as UTF-16LE with a byte-order mark or as Windows-1252 (ANSI) text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class LanguageFileEncoding { Utf16, Ansi };

// The lines end with "\r\n". For ANSI every scrambled unit must be a Windows-1252 byte that
// decodes to itself (below 0x80 or from 0xA0 to 0xFF).
QByteArray BuildLanguageFile(const QStringList& lines,
                             LanguageFileEncoding encoding = LanguageFileEncoding::Utf16);

// Plain text (not scrambled) as UTF-16LE with a byte-order mark, line ends as the text has them.
QByteArray Utf16WithMark(const QString& text);

// Writes bytes to a file; false when that fails.
bool WriteBytes(const QString& path, const QByteArray& bytes);
