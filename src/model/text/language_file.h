// The language files "Text_Pavelor-<name>.fil" beside the program: lines "id;text" whose
// UTF-16 units are each scrambled with one constant.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

class TextFileReader;
struct TextTable;

// The program's one scrambling constant. Applying it twice gives the line back. It keeps
// printable text away from the line ends: no text character scrambles to "\n" or "\r".
inline constexpr char16_t kTextScrambleKey = 0x0015;

// Scrambles (or unscrambles) every unit of a line in place.
void ScrambleLine(QString& line);

// Whether a character can be stored: false for the few that would scramble into a line end.
bool CanScramble(QChar c);

// A language file as the program reads it: the byte-order mark, then every line scrambled and
// ended with "\r\n", as UTF-16LE. Lines must hold only characters that CanScramble.
QByteArray BuildScrambledFile(const QStringList& lines);

// The decimal number at the start of a text: leading blanks, an optional sign, digits; the
// first other character ends it; no digits give 0. Values beyond int saturate.
int ParseTextId(QStringView text);

// Replaces the escapes in this order, each everywhere in the text by ReplaceAll: \n by a line
// feed, \r by a carriage return, \t by a tab, then two backslashes by one (so a run of any
// length ends as one). Any other backslash stays.
QString ReplaceEscapes(const QString& text);

struct TextLine {
    uint32_t id = 0;
    QString text;
};

// Takes an unscrambled line apart: false for a line without ";" or with id 0.
bool ParseTextLine(const QString& line, TextLine& out);

// The file name part "Text_Pavelor-<name>.fil".
QString LanguageFileName(const QString& name);

// The language file to load from a folder (ending in '/') for a UI language: the LOC file,
// else the language's own, else (for ids above 0x4FF) its primary language's, else English.
QString ChooseLanguageFile(const QString& folder, int uiLanguage);

// Appends the lines of the chosen file to the table, completed from the English file
// (nullptr when the chosen file is the English one or no English file could be opened):
// English entries come in between the chosen ones, never beyond the chosen file's last id.
void AppendLanguageFiles(TextFileReader& chosen, TextFileReader* english, TextTable& table);
