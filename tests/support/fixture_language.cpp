/*
 * Builds language-file bytes for tests: each line goes through ScrambleLine and gets "\r\n", then
 * is written one byte per unit for ANSI; the UTF-16 form is handed to BuildScrambledFile.
 */
#include "support/fixture_language.h"

#include "model/text/language_file.h"

#include <QFile>

#include <cstdlib>

QByteArray BuildLanguageFile(const QStringList& lines, LanguageFileEncoding encoding) {
    if (encoding == LanguageFileEncoding::Utf16) return BuildScrambledFile(lines);
    QByteArray bytes;
    for (QString line : lines) {
        ScrambleLine(line);
        line += QStringLiteral("\r\n");
        for (QChar c : line) {
            const char16_t unit = c.unicode();
            // Aborts rather than write a unit that one byte cannot hold, or one from 0x80 to 0x9F
            // that Windows-1252 would decode to another character.
            if (unit > 0xFF || (unit >= 0x80 && unit < 0xA0)) std::abort();
            bytes.append(char(unit));
        }
    }
    return bytes;
}

QByteArray Utf16WithMark(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
