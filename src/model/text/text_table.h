// The table of UI texts: every text the user sees is looked up by its numeric id, in the
// language file of the UI language, completed from the English file, with the built-in
// string table for ids that the files lack.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Texts and their ids in the order appended (ascending ids for well-formed files).
struct TextTable {
    QStringList texts;
    std::vector<uint32_t> ids;

    bool IsLoaded() const { return !texts.isEmpty(); }
    void Append(uint32_t id, const QString& text);
    void Clear();
    // The index of an id (binary search), -1 when absent.
    int Find(uint32_t id) const;
};

// The text of an id in a table: an alias "##<id>" gives the text of that id; an alias chain
// that comes back to an id already passed gives an empty text; an id the table lacks gives
// the string table's text, or an empty text when it has none either.
QString LookupText(const TextTable& table, uint32_t id);

// The text of an id in the current UI language; -1 gives an empty text and loads nothing.
// The first call (and the first after ResetTextTables) loads the language files.
QString LoadText(int id);

// Empties the table; the next LoadText reads the language files again.
void ResetTextTables();

// Gives the built-in string table's texts alone, reading no language file and reporting none
// missing, until the next ResetTextTables: for the build's tools, which run before any
// language file is made and whose output must not hang on one.
void UseBuiltInTextsOnly();

// The table as loaded so far.
const TextTable& CurrentTextTable();

// 1, 0 or -1 as a is above, equal to or below b, comparing as unsigned.
int CompareTextIds(const uint32_t& a, const uint32_t& b);

// Where the table reports a language file that cannot be read. The window layer shows the
// message in a message box; without one the message goes to the log.
class TextTableMessages {
  public:
    virtual ~TextTableMessages() = default;
    virtual void ShowFileError(const QString& message) = 0;
};

// Installs the receiver of the table's messages (not owned); nullptr removes it.
void SetTextTableMessages(TextTableMessages* messages);
