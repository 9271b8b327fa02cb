#include "model/text/text_table.h"

#include "model/text/language_file.h"
#include "model/text/string_table.h"
#include "model/text/text_language.h"
#include "platform/program_folder.h"
#include "platform/text_file_reader.h"

#include <QtDebug>

#include <optional>

void TextTable::Append(uint32_t id, const QString& text) {
    texts.append(text);
    ids.push_back(id);
}

void TextTable::Clear() {
    texts.clear();
    ids.clear();
}

int TextTable::Find(uint32_t id) const {
    size_t low = 0;
    size_t high = ids.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const int order = CompareTextIds(ids[mid], id);
        if (order == 0) return int(mid);
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return -1;
}

int CompareTextIds(const uint32_t& a, const uint32_t& b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

QString LookupText(const TextTable& table, uint32_t id) {
    // A chain of aliases that passes more entries than the table holds has come back to one
    // of them: it would go round for ever, so it ends with an empty text.
    for (size_t hops = 0;; ++hops) {
        const int at = table.Find(id);
        if (at < 0) return FindStringResource(id).value_or(QString());
        const QString& text = table.texts[at];
        if (!text.startsWith(QStringLiteral("##"))) return text;
        if (hops >= table.ids.size()) return QString();
        id = uint32_t(ParseTextId(QStringView(text).mid(2)));
    }
}

namespace {

TextTable table;
TextTableMessages* messages = nullptr;
bool loading = false;

QString FileErrorMessage(const FileError& error) {
    int id = kStringNoErrorMessage;
    switch (error.cause()) {
        case FileError::Cause::None:
            break;
        case FileError::Cause::FileNotFound:
            id = kStringFileNotFound;
            break;
        case FileError::Cause::AccessDenied:
            id = kStringAccessDenied;
            break;
        case FileError::Cause::Generic:
            id = kStringFileError;
            break;
    }
    // In the language of the file that could be read, if one could; else the built-in text.
    QString message = LookupText(table, uint32_t(id));
    return message.contains(QStringLiteral("%1")) ? message.arg(error.fileName()) : message;
}

// Reads the language files into the table. A file that cannot be read is reported once; the
// table then holds at least one entry, so the files are not tried again until the next reset.
void LoadTextTables() {
    loading = true;
    const QString folder = ProgramFolder();
    const QString englishPath = folder + LanguageFileName(QStringLiteral("409"));
    const QString chosenPath = ChooseLanguageFile(folder, GetUiLanguage());
    const bool chosenIsEnglish = chosenPath.compare(englishPath, Qt::CaseInsensitive) == 0;

    std::optional<FileError> failure;
    std::optional<TextFileReader> chosen;
    std::optional<TextFileReader> english;
    try {
        chosen.emplace(chosenPath);
    } catch (const FileError& error) {
        failure = error;
    }
    if (chosen && !chosenIsEnglish) {
        try {
            english.emplace(englishPath);
        } catch (const FileError& error) {
            failure = error;
        }
    }
    if (chosen) AppendLanguageFiles(*chosen, english ? &*english : nullptr, table);
    if (failure) {
        if (!table.IsLoaded()) table.Append(0, QString());
        const QString message = FileErrorMessage(*failure);
        if (messages)
            messages->ShowFileError(message);
        else
            qWarning("%s", qPrintable(message));
    }
    loading = false;
}

}  // namespace

QString LoadText(int id) {
    if (id == -1) return QString();
    if (!table.IsLoaded() && !loading) LoadTextTables();
    return LookupText(table, uint32_t(id));
}

void ResetTextTables() {
    table.Clear();
}

void UseBuiltInTextsOnly() {
    // The same table as when no language file could be read: one empty entry, which holds no
    // id in use, so that every lookup goes to the string table and no file is tried again.
    table.Clear();
    table.Append(0, QString());
}

const TextTable& CurrentTextTable() {
    return table;
}

void SetTextTableMessages(TextTableMessages* receiver) {
    messages = receiver;
}
