/*
 * Reads and writes the scrambled UTF-16 language files and turns their lines into id/text entries.
 * BuildScrambledFile produces the stored byte form. On load, ReadTextLine unscrambles each raw
 * line with ScrambleLine and splits it with ParseTextLine, which uses ParseTextId for the id and
 * ReplaceEscapes for the text. AppendLanguageFiles then merges the chosen file with an English one
 * by id. ChooseLanguageFile decides which file to open by trying file names in a fixed order.
 */
#include "model/text/language_file.h"

#include "model/text/text_fields.h"
#include "model/text/text_table.h"
#include "platform/text_file_reader.h"

#include <QFileInfo>

#include <climits>
#include <utility>

void ScrambleLine(QString& line) {
    // XOR with one key is its own inverse, so the same call both scrambles and unscrambles.
    for (QChar& c : line) c = QChar(char16_t(c.unicode() ^ kTextScrambleKey));
}

bool CanScramble(QChar c) {
    const char16_t scrambled = char16_t(c.unicode() ^ kTextScrambleKey);
    return scrambled != u'\n' && scrambled != u'\r';
}

QByteArray BuildScrambledFile(const QStringList& lines) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QString line : lines) {
        ScrambleLine(line);
        // The line end is added after scrambling, so it stays a real "\r\n" the reader can split
        // on.
        line += QStringLiteral("\r\n");
        for (QChar c : line) {
            // Low byte first, then high byte: UTF-16LE.
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    return bytes;
}

int ParseTextId(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The blanks are the space and the control codes 9 to 13.
    while (i < n && (text[i] == QChar(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QChar('+') || text[i] == QChar('-'))) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < n && text[i] >= QChar('0') && text[i] <= QChar('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Clamping at INT_MAX + 1 stops long digit runs from overflowing, yet still lets
        // "-2147483648" reach INT_MIN exactly; "99999999999" ends as INT_MAX.
        if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;
    }
    if (negative) return value > INT_MAX ? INT_MIN : -int(value);
    return value > INT_MAX ? INT_MAX : int(value);
}

QString ReplaceEscapes(const QString& text) {
    if (!text.contains(QChar('\\'))) return text;
    // Each escape in its turn over the whole text, as the language files are written for: a
    // backslash doubled before an n still makes a line break, and any run of backslashes left
    // ends as one.
    QString out = ReplaceAll(text, QStringLiteral("\\n"), QStringLiteral("\n"));
    out = ReplaceAll(std::move(out), QStringLiteral("\\r"), QStringLiteral("\r"));
    out = ReplaceAll(std::move(out), QStringLiteral("\\t"), QStringLiteral("\t"));
    return ReplaceAll(std::move(out), QStringLiteral("\\\\"), QStringLiteral("\\"));
}

bool ParseTextLine(const QString& line, TextLine& out) {
    const qsizetype semicolon = line.indexOf(QChar(';'));
    if (semicolon < 0) return false;
    const int id = ParseTextId(QStringView(line).left(semicolon));
    // Id 0 also covers a line with no digits before ";", such as "abc;x".
    if (id == 0) return false;
    out.id = uint32_t(id);
    // Only the first ";" splits the line, so "12;a;b" gives id 12 and text "a;b".
    out.text = ReplaceEscapes(line.mid(semicolon + 1));
    return true;
}

QString LanguageFileName(const QString& name) {
    return QStringLiteral("Text_Pavelor-") + name + QStringLiteral(".fil");
}

namespace {

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

QString Hex(int id) {
    // For example, 1033 becomes "409".
    return QString::number(uint32_t(id), 16).toUpper();
}

}  // namespace

QString ChooseLanguageFile(const QString& folder, int uiLanguage) {
    QString candidate = folder + LanguageFileName(QStringLiteral("LOC"));
    if (FileExists(candidate)) return candidate;
    candidate = folder + LanguageFileName(Hex(uiLanguage));
    if (FileExists(candidate)) return candidate;
    if (uiLanguage > 0x4FF) {
        // Keeps the low 10 bits and sets 0x400, so 0x80C is tried as 0x40C.
        candidate = folder + LanguageFileName(Hex((uiLanguage & 0x3FF) | 0x400));
        if (FileExists(candidate)) return candidate;
    }
    // This name is returned without checking that the file exists.
    return folder + LanguageFileName(QStringLiteral("409"));
}

namespace {

// Reads the next valid line of a file into `line`; false at the end of the file.
bool ReadTextLine(TextFileReader& file, QString& raw, TextLine& line) {
    while (file.ReadString(raw)) {
        ScrambleLine(raw);
        if (ParseTextLine(raw, line)) return true;
    }
    return false;
}

}  // namespace

void AppendLanguageFiles(TextFileReader& chosen, TextFileReader* english, TextTable& table) {
    QString raw;
    TextLine e;
    // With no English reader, englishLeft stays false and only the chosen lines are appended.
    bool englishLeft = english && ReadTextLine(*english, raw, e);
    uint32_t last = 0;
    TextLine l;
    while (ReadTextLine(chosen, raw, l)) {
        // English entries below this line's id that lie beyond the last one appended.
        while (englishLeft && e.id < l.id) {
            // Ids at or below last are dropped, so an English line never repeats an id already
            // appended. Example: chosen 5, 10 and English 3, 5, 7, 12 give 3, 5, 7, 10; English 12
            // is never reached.
            if (e.id > last) {
                table.Append(e.id, e.text);
                last = e.id;
            }
            englishLeft = ReadTextLine(*english, raw, e);
        }
        // A chosen line is always appended, even when its id does not exceed last.
        table.Append(l.id, l.text);
        last = l.id;
    }
}
